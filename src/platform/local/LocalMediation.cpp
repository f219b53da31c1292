// The desktop's ad mediation: house ads for the maker's other games, served without an account or a
// network. It behaves like a real service in what the game can see: starting and loading take time and
// can fail, a full-screen ad covers and pauses the app until it is closed, banners and medium rectangles
// are drawn and refresh themselves, and impressions and taps are reported. services.json steers it
// ("ads": {"fill": true|false, "show": "complete"|"skip"|"fail"}), read afresh at each load and show;
// while "network" is false every load fails, as it would offline. Every hand-over is written to the
// outbox as service "ads".
//
// A full-screen ad counts down 3 seconds; a rewarded ad closed before that earns nothing. In a
// deterministic world (the playtest tool, the tests) nobody is there to close it, so it closes itself
// once the countdown is over; with "skip" it closes itself before, in any world.

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <map>
#include <optional>

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "platform/Mediation.h"
#include "platform/local/HouseAdViews.h"
#include "platform/local/Outbox.h"
#include "platform/local/Schedule.h"
#include "platform/local/ServicesFile.h"

namespace platform {
namespace {

using local::art::HouseCreative;
using local::art::HouseCreatives;

// Keeps a slot for each full-screen ad unit and a view for each banner or medium rectangle, and
// moves them through loading, showing and closing with timed callbacks. Calls from the game change
// state and write to the outbox; the events for the game are raised later, from Later callbacks,
// so a listener isn't run inside the call that caused it. While a full-screen ad or the debugging
// screen covers the app, PausedTick does the work instead of the normal frame. Full-screen ads
// must be loaded before each show, while views load and refresh by themselves once Initialize has
// finished.
constexpr double kStartSeconds = 1.2;
constexpr double kLoadSeconds = 1.5;
constexpr double kViewLoadSeconds = 1.0;
constexpr double kViewRefreshSeconds = 30;
constexpr double kViewRetrySeconds = 10;
constexpr double kCountdownSeconds = 3;
constexpr double kSelfCloseSeconds = 3.5;  // deterministic worlds, "complete"
constexpr double kSkipSeconds = 1.5;       // "skip"
constexpr const char* kNetwork = "Tovan House Ads";

// StateOf takes a nonzero code on a view as a failed load, so none of these may be 0.
enum ErrorCode { kNoFill = 204, kNotReady = -24, kDisplayFailed = -23, kNotStarted = -1, kNoNetwork = -1009 };

/// Why a load finds nothing, if it doesn't: no network, then no fill.
std::optional<MediationErrorInfo> LoadFailure(const local::ServicesConfig& config) {
    if (!config.network) return MediationErrorInfo{kNoNetwork, "No Network", "The device is offline"};
    if (!config.adsFill)
        return MediationErrorInfo{kNoFill, "No Fill", "No ad is available for this unit right now"};
    return std::nullopt;
}

/// What each format earns an impression, and its name on the debugging screen; by AdFormat.
struct FormatFacts {
    double revenue;
    const char* label;
};
// The rows must stay in the order of AdFormat's values, because Facts indexes by the enum's
// number. A row too few would compile and leave a null label and zero revenue.
constexpr FormatFacts kFacts[kAdFormatCount] = {{0.006, "App open"},
                                                {0.0008, "Banner"},
                                                {0.012, "Interstitial"},
                                                {0.0016, "Medium rectangle"},
                                                {0.02, "Rewarded"}};
const FormatFacts& Facts(AdFormat f) { return kFacts[static_cast<int>(f)]; }

class LocalMediation final : public Mediation {
  public:
    explicit LocalMediation(eng::World& world)
        : world_(world),
          outbox_(world.Service<local::Outbox>()),
          services_(world.Service<local::ServicesFile>()),
          schedule_(world) {
        // Normal frames stop while the app is covered, so the countdown and the taps hang on this
        // hook.
        world.AddHook(eng::Phase::Paused, [this] { PausedTick(); });
    }

    void Initialize() override {
        // starting_ stays true for good, so a second call does nothing, during the start or after
        // it.
        if (starting_) return;
        starting_ = true;
        spdlog::info("LocalMediation: starting");
        outbox_.Post("ads", "initialize", {});
        Later(kStartSeconds, [this] {
            // Set before the event, so that a listener can load ads or create views straight from
            // initialized.
            started_ = true;
            outbox_.Post("ads", "initialized", {{"countryCode", kCountry}});
            spdlog::info("LocalMediation: started");
            initialized.Invoke(GetConfiguration());
            // Views created before the start were not loaded, as LoadView returns early until
            // started_ is true. This picks them up; those a listener has just created are loading
            // already and are passed over.
            for (auto& [key, view] : views_)
                if (!view.loaded && !view.loading) LoadView(key);
        });
    }
    bool IsInitialized() const override { return started_; }
    MediationConfiguration GetConfiguration() const override {
        return started_ ? MediationConfiguration{kCountry} : MediationConfiguration{};
    }

    // ---- Views

    void CreateAdView(AdFormat f, const std::string& unit, AdViewPosition position) override {
        // Creating a view that exists gives back the same one, so a second call just moves it.
        if (View* v = MakeView(f, unit)) {
            v->preset = static_cast<int>(position);
            v->custom = false;
            Place(*v);
        }
    }
    void CreateAdView(AdFormat f, const std::string& unit, glm::vec2 topLeft) override {
        if (View* v = MakeView(f, unit)) {
            v->custom = true;
            v->topLeft = topLeft;
            Place(*v);
        }
    }
    void SetAdViewBackgroundColor(AdFormat f, const std::string& unit, glm::vec4 rgba) override {
        // An unknown view is passed over in silence here, while showing, hiding or moving one logs
        // a warning.
        if (View* v = FindView(f, unit))
            if (eng::ui::Image* strip = v->parts.strip.Get()) strip->color = rgba;
    }
    void ShowAdView(AdFormat f, const std::string& unit) override {
        View* v = FindView(f, unit);
        if (!v) return NoView(f, unit);
        outbox_.Post("ads", "view_show", {{"format", AdFormatText(f)}, {"adUnitId", unit}});
        v->visible = true;
        // A view asked for before its ad has arrived stays inactive; visible remembers the wish,
        // and ViewLoaded activates the root.
        if (eng::Node* root = v->parts.root.Get()) root->SetActive(v->loaded);
        // Covers an ad that loaded while hidden: its first show counts the impression, and hiding
        // and showing it again adds none until ViewLoaded clears the flag for a new ad.
        if (v->loaded && !v->impressionCounted) Impression(f, unit, *v);
    }
    void HideAdView(AdFormat f, const std::string& unit) override {
        View* v = FindView(f, unit);
        if (!v) return NoView(f, unit);
        outbox_.Post("ads", "view_hide", {{"format", AdFormatText(f)}, {"adUnitId", unit}});
        // The view keeps its ad and its refresh timer, so showing it again needs no new load.
        v->visible = false;
        if (eng::Node* root = v->parts.root.Get()) root->SetActive(false);
    }
    void UpdateAdViewPosition(AdFormat f, const std::string& unit, AdViewPosition position) override {
        View* v = FindView(f, unit);
        if (!v) return NoView(f, unit);
        v->preset = static_cast<int>(position);
        // Gives up a custom corner set earlier; topLeft keeps its value, but Place is told not to
        // use it.
        v->custom = false;
        Place(*v);
    }

    // ---- Full-screen ads

    bool IsAdReady(AdFormat f, const std::string& unit) override {
        // find, not [], so that asking does not create a slot; a slot would turn the debugging
        // screen's "Never asked" into "Not loaded".
        auto found = fullScreen_.find({f, unit});
        return found != fullScreen_.end() && found->second.state == State::Ready;
    }

    void LoadAd(AdFormat f, const std::string& unit) override {
        if (!IsFullScreen(f)) {
            spdlog::warn("LocalMediation: {} ads load by themselves", AdFormatText(f));
            return;
        }
        FullScreen& slot = fullScreen_[{f, unit}];
        // A load is accepted from Idle or Failed. A repeated call in the other states is ignored
        // without an event, so a loaded ad isn't replaced.
        if (slot.state == State::Loading || slot.state == State::Ready || slot.state == State::Showing)
            return;
        outbox_.Post("ads", "load", {{"format", AdFormatText(f)}, {"adUnitId", unit}});
        if (!started_) {
            slot.state = State::Failed;
            slot.error = {kNotStarted, "The SDK has not started", ""};
            // The slot has failed already, but the event waits for a later callback, so that
            // LoadAd returns first.
            Later(0, [this, f, unit] { FailLoad(f, unit); });
            return;
        }
        slot.state = State::Loading;
        Later(kLoadSeconds, [this, f, unit] {
            // Looked up again by key, so the callback holds no reference across the wait.
            FullScreen& s = fullScreen_[{f, unit}];
            if (s.state != State::Loading) return;
            // The settings are read when the wait ends, so a network switched off during the 1.5
            // seconds makes this load fail.
            if (auto failure = LoadFailure(*services_.config())) {
                s.state = State::Failed;
                s.error = *failure;
                return FailLoad(f, unit);
            }
            // Ready comes before the loaded event, so that a listener may call ShowAd from it.
            s.state = State::Ready;
            // Chosen now and kept in the slot, so that ShowAd shows the promotion that was
            // prepared here.
            s.creative = NextCreative(f);
            local::PrepareFullScreenAd(world_, HouseCreatives()[s.creative]);
            const MediationAdInfo info = Info(f, unit, "");
            outbox_.Post("ads", "loaded",
                         {{"format", AdFormatText(f)}, {"adUnitId", unit}, {"network", kNetwork}});
            spdlog::info("LocalMediation: {} {} loaded", AdFormatText(f), unit);
            events(f).loaded.Invoke(unit, info);
        });
    }

    void ShowAd(AdFormat f, const std::string& unit, const std::string& placement) override {
        // Written before the checks, so the outbox holds refused shows as well.
        outbox_.Post("ads", "show",
                     {{"format", AdFormatText(f)}, {"adUnitId", unit}, {"placement", placement}});
        auto found = fullScreen_.find({f, unit});
        if (found == fullScreen_.end() || found->second.state != State::Ready)
            return FailShow(f, unit, placement, {kNotReady, "No ad is ready to show", ""});
        // The slot stays Ready, so the same ad can be shown once the screen is free.
        if (showing_ || debugger_)
            return FailShow(f, unit, placement, {kNotReady, "Another ad is on screen", ""});
        FullScreen& slot = found->second;
        if (services_.config()->adsShow == "fail") {
            // A display failure uses up the ad: the game must load again before another show.
            slot.state = State::Idle;
            return FailShow(f, unit, placement, {kDisplayFailed, "The ad failed to display", ""});
        }
        slot.state = State::Showing;
        const HouseCreative& creative = HouseCreatives()[slot.creative];
        Showing s;
        s.format = f;
        s.unit = unit;
        // This one record, placement included, goes with the ad to its displayed, revenue,
        // clicked, reward and hidden events.
        s.info = Info(f, unit, placement);
        s.skip = services_.config()->adsShow == "skip";
        eng::Node& canvas = local::AdCanvas(world_, "LocalFullScreenAds", local::kFullScreenSortingOrder);
        canvas.Get<eng::ui::Canvas>()->coversScreen = true;  // its backdrop is opaque, edge to edge
        s.parts = local::BuildFullScreenAd(canvas, "houseAd", creative, f == AdFormat::Rewarded);
        local::ShowCountdown(s.parts, kCountdownSeconds, kCountdownSeconds);
        s.parts.close->OnClick(eng::Ref<eng::Object>(s.parts.close.Get()), [this] { CloseAd(); });
        s.parts.install->OnClick(eng::Ref<eng::Object>(s.parts.install.Get()), [this] { ClickAd(); });
        // Stored before the app is covered, since PausedTick returns early without it.
        showing_ = std::move(s);
        spdlog::info("LocalMediation: showing {} {} ({})", AdFormatText(f), unit, creative.game);
        world_.SetCovered(true);
        // The game is paused now; it hears of the show when it runs again, as on a phone.
        Later(0, [this, f, unit, info = showing_->info] {
            outbox_.Post("ads", "displayed", {{"format", AdFormatText(f)}, {"adUnitId", unit}});
            events(f).displayed.Invoke(unit, info);
            Paid(f, unit, info);
        });
    }

    void ShowMediationDebugger() override {
        // One cover at a time: the request is dropped without an event if an ad or this screen is
        // up.
        if (showing_ || debugger_) return;
        outbox_.Post("ads", "debugger", {});
        std::vector<std::pair<std::string, std::string>> rows;
        // One row per format in enum order; RefreshDebugger relies on row i being format i.
        for (int i = 0; i < kAdFormatCount; ++i) {
            const auto f = static_cast<AdFormat>(i);
            rows.emplace_back(Facts(f).label, UnitOf(f));
        }
        eng::Node& canvas = local::AdCanvas(world_, "LocalAdDebugger", local::kFullScreenSortingOrder);
        debugger_ = local::BuildDebugger(canvas, rows);
        debugger_->close->OnClick(eng::Ref<eng::Object>(debugger_->close.Get()), [this] { CloseDebugger(); });
        // Fills in the states before the first paused frame, which would otherwise be the first to
        // do so.
        RefreshDebugger();
        world_.SetCovered(true);
    }

  private:
    // The usual round is Idle, Loading, Ready, Showing and back to Idle on closing. A failed load
    // ends in Failed, from which LoadAd may try again; a failed display goes from Ready to Idle.
    enum class State { Idle, Loading, Ready, Showing, Failed };
    using Key = std::pair<AdFormat, std::string>;
    static constexpr const char* kCountry = "US";

    struct FullScreen {
        State state = State::Idle;
        int creative = 0;
        // Kept after the event, as the debugging screen shows its code while the slot is Failed.
        MediationErrorInfo error;
    };
    // custom decides which position counts: topLeft when true, preset when false.
    struct View {
        AdFormat format = AdFormat::Banner;
        int preset = static_cast<int>(AdViewPosition::BottomCenter);
        bool custom = false;
        glm::vec2 topLeft{0};
        // visible is what the game asked for, loaded whether there is an ad to draw; the root is
        // active when both hold. loaded isn't cleared again, so a refresh that fails leaves the
        // earlier ad in place.
        bool visible = false, loaded = false, loading = false, impressionCounted = false;
        int creative = 0;
        MediationErrorInfo error;
        local::AdView parts;
    };
    struct Showing {
        AdFormat format = AdFormat::Interstitial;
        std::string unit;
        MediationAdInfo info;
        local::FullScreenAd parts;
        // Seconds on screen, added up from paused frames; decides both self-closing and the
        // reward.
        double watched = 0;
        bool skip = false;
    };

    void Later(double seconds, std::function<void()> fn) { schedule_.Later(seconds, std::move(fn)); }

    /// While an ad covers the app: its countdown, and the taps on it.
    void PausedTick() {
        // The world can be paused for other reasons, such as LocalDevice's trip to the settings;
        // then there is nothing to do here.
        if (!showing_ && !debugger_) return;
        auto& ui = world_.Service<eng::ui::UiSystem>();
        ui.ProcessInput();
        if (debugger_) RefreshDebugger();
        // Tested again because ProcessInput may have run CloseAd or CloseDebugger and emptied
        // these.
        if (showing_) {
            Showing& s = *showing_;
            s.watched += world_.pausedDelta();
            // The remainder passed goes below zero after the countdown: at 3.4 seconds watched it
            // is -0.4.
            local::ShowCountdown(s.parts, kCountdownSeconds - s.watched, kCountdownSeconds);
            // skip wins over the deterministic rule, so such an ad closes at 1.5 seconds and not
            // at 3.5.
            const bool selfClose =
                s.skip ? s.watched >= kSkipSeconds : world_.deterministic() && s.watched >= kSelfCloseSeconds;
            // Must stay the last use of s, which refers into showing_, and CloseAd empties that.
            if (selfClose) CloseAd();
        }
        // Comes last, so that the texts changed above are laid out in this same frame.
        ui.UpdateLayout();
    }

    void CloseAd() {
        if (!showing_) return;
        // Moved out before the reset, as the unit, info and time watched are still needed for the
        // closing events.
        Showing s = std::move(*showing_);
        showing_.reset();
        // A rewarded ad closed by itself at 3.5 seconds earns, since 3.5 is at least 3; with
        // "skip" it closes at about 1.5 and earns nothing. Other formats don't earn however long
        // they run.
        const bool earned = s.format == AdFormat::Rewarded && s.watched >= kCountdownSeconds;
        // Idle before the hidden event, so that a listener can load the next ad from it.
        fullScreen_[{s.format, s.unit}].state = State::Idle;
        if (eng::Node* root = s.parts.root.Get()) world_.Destroy(*root);
        spdlog::info("LocalMediation: {} {} closed after {:.1f} s", AdFormatText(s.format), s.unit,
                     s.watched);
        world_.SetCovered(false);
        Later(0, [this, s, earned] {
            // The reward goes out before hidden, so a listener knows by the time of hidden whether
            // it was earned.
            if (earned) {
                const MediationReward reward{"Reward", 1};
                outbox_.Post("ads", "reward",
                             {{"format", AdFormatText(s.format)},
                              {"adUnitId", s.unit},
                              {"label", reward.label},
                              {"amount", reward.amount}});
                events(s.format).rewardReceived.Invoke(s.unit, reward, s.info);
            }
            // watchedSeconds is capped at the countdown: 3.5 seconds are written as 3, and 1.6
            // stay 1.6.
            outbox_.Post("ads", "hidden",
                         {{"format", AdFormatText(s.format)},
                          {"adUnitId", s.unit},
                          {"placement", s.info.placement},
                          {"watchedSeconds", std::min(s.watched, kCountdownSeconds)}});
            events(s.format).hidden.Invoke(s.unit, s.info);
        });
    }

    void ClickAd() {
        if (!showing_) return;
        // A tap on the ad is reported and nothing more; the ad stays up and its countdown goes on.
        Clicked(showing_->format, showing_->unit, showing_->info);
    }

    // Shared by full-screen ads and views. The outbox has the tap at once, while the listeners
    // hear of it in a later callback, which holds its own copies.
    void Clicked(AdFormat f, const std::string& unit, const MediationAdInfo& info) {
        outbox_.Post("ads", "click",
                     {{"format", AdFormatText(f)}, {"adUnitId", unit}, {"placement", info.placement}});
        Later(0, [this, f, unit, info] { events(f).clicked.Invoke(unit, info); });
    }

    void CloseDebugger() {
        if (!debugger_) return;
        if (eng::Node* root = debugger_->root.Get()) world_.Destroy(*root);
        debugger_.reset();
        // Undoes the covering done in ShowMediationDebugger; without it the game would stay
        // paused.
        world_.SetCovered(false);
    }

    void FailLoad(AdFormat f, const std::string& unit) {
        // A copy, so that the outbox, the log and the event agree even if a listener loads this
        // unit again. The caller must have stored the error in the slot first.
        const MediationErrorInfo error = fullScreen_[{f, unit}].error;
        outbox_.Post("ads", "load_failed",
                     {{"format", AdFormatText(f)},
                      {"adUnitId", unit},
                      {"code", error.code},
                      {"message", error.message}});
        spdlog::info("LocalMediation: {} {} failed to load: {}", AdFormatText(f), unit, error.message);
        events(f).loadFailed.Invoke(unit, error);
    }

    void FailShow(AdFormat f, const std::string& unit, const std::string& placement,
                  MediationErrorInfo error) {
        // Puts both the record and the event off, so that ShowAd returns before the game hears of
        // the failure. The slot's state is the caller's business.
        Later(0, [this, f, unit, placement, error] {
            outbox_.Post("ads", "display_failed",
                         {{"format", AdFormatText(f)},
                          {"adUnitId", unit},
                          {"code", error.code},
                          {"message", error.message}});
            events(f).displayFailed.Invoke(unit, error, Info(f, unit, placement));
        });
    }

    // One impression's revenue, for full-screen ads and views alike. Callers are already inside a
    // deferred callback, so the event is raised directly.
    void Paid(AdFormat f, const std::string& unit, const MediationAdInfo& info) {
        outbox_.Post("ads", "revenue",
                     {{"format", AdFormatText(f)},
                      {"adUnitId", unit},
                      {"network", info.networkName},
                      {"placement", info.placement},
                      {"revenue", info.revenue},
                      {"precision", info.revenuePrecision}});
        events(f).revenuePaid.Invoke(unit, info);
    }

    static MediationAdInfo Info(AdFormat f, const std::string& unit, const std::string& placement) {
        // Filled by position, so the values must keep the order of MediationAdInfo's fields. An
        // interstitial, for instance, gets 0.012 as its revenue; loads and views pass an empty
        // placement.
        return {unit, AdFormatText(f), kNetwork, placement, Facts(f).revenue, "estimated"};
    }

    /// Each format goes round the promotions from its own starting point.
    int NextCreative(AdFormat f) {
        const auto i = static_cast<std::size_t>(f);
        // With four promotions, say, the interstitial (index 2) would get 2, 3, 0, 1 and then 2
        // again. The list must not be empty, as its size is the divisor. Called after a load has
        // succeeded, so failed loads skip no promotion.
        return static_cast<int>((served_[i]++ + i) % HouseCreatives().size());
    }

    // ---- Views

    View* FindView(AdFormat f, const std::string& unit) {
        // Null for an unknown view. The pointer stays good while other views are added, since map
        // entries don't move and views_ has none removed.
        auto found = views_.find({f, unit});
        return found == views_.end() ? nullptr : &found->second;
    }
    void NoView(AdFormat f, const std::string& unit) {
        spdlog::warn("LocalMediation: there is no {} view {}", AdFormatText(f), unit);
    }

    View* MakeView(AdFormat f, const std::string& unit) {
        // Refused with a warning and null, so callers must test the result before they place the
        // view.
        if (IsFullScreen(f)) {
            spdlog::warn("LocalMediation: {} ads are not shown in views", AdFormatText(f));
            return nullptr;
        }
        if (View* existing = FindView(f, unit)) return existing;
        View& v = views_[{f, unit}];
        v.format = f;
        eng::Node& canvas = local::AdCanvas(world_, "LocalAdViews", local::kAdViewSortingOrder);
        v.parts =
            local::BuildAdView(canvas, f == AdFormat::MRec ? "mrecView" : "bannerView", f == AdFormat::MRec);
        outbox_.Post("ads", "view_create", {{"format", AdFormatText(f)}, {"adUnitId", unit}});
        // Starts the view's own cycle of loads. Before the start it does nothing, and Initialize's
        // callback makes the first load instead.
        LoadView({f, unit});
        return &v;
    }

    void Place(View& v) {
        local::PlaceAdView(v.parts, v.format == AdFormat::MRec, v.preset, v.custom, v.topLeft);
    }

    void LoadView(const Key& key) {
        View* v = FindView(key.first, key.second);
        // loading keeps a second request from starting while one is under way.
        if (!v || v->loading || !started_) return;
        v->loading = true;
        outbox_.Post("ads", "load", {{"format", AdFormatText(key.first)}, {"adUnitId", key.second}});
        // Begins one round of a view's cycle: ViewLoaded then queues a refresh or a retry, which
        // leads back here. Calling LoadView from a new place while such a timer is waiting would
        // start a second cycle beside the first.
        Later(kViewLoadSeconds, [this, key] { ViewLoaded(key); });
    }

    void ViewLoaded(const Key& key) {
        View* v = FindView(key.first, key.second);
        if (!v) return;
        const auto [f, unit] = key;
        // Cleared on both outcomes; left set, it would make LoadView refuse the retry and the
        // refresh.
        v->loading = false;
        if (auto failure = LoadFailure(*services_.config())) {
            // loaded is left alone, so a view that had an ad goes on showing it while the retry
            // waits its 10 seconds.
            v->error = *failure;
            outbox_.Post("ads", "load_failed",
                         {{"format", AdFormatText(f)},
                          {"adUnitId", unit},
                          {"code", v->error.code},
                          {"message", v->error.message}});
            events(f).loadFailed.Invoke(unit, v->error);
            Later(kViewRetrySeconds, [this, key] { LoadView(key); });
            return;
        }
        v->loaded = true;
        // StateOf looks at the error before loaded, so an old one would keep the row on "Failed".
        v->error = {};
        // A refreshed ad is a new impression, even in a view that has been on screen all along.
        v->impressionCounted = false;
        v->creative = NextCreative(f);
        local::FillAdView(v->parts, HouseCreatives()[v->creative], f == AdFormat::MRec);
        if (eng::ui::Button* b = v->parts.button.Get()) {
            b->OnClick(eng::Ref<eng::Object>(b),
                       [this, key] { Clicked(key.first, key.second, Info(key.first, key.second, "")); });
        }
        // An ad that arrives for a hidden view is kept ready but not drawn.
        if (eng::Node* root = v->parts.root.Get()) root->SetActive(v->visible);
        outbox_.Post("ads", "loaded",
                     {{"format", AdFormatText(f)}, {"adUnitId", unit}, {"network", kNetwork}});
        events(f).loaded.Invoke(unit, Info(f, unit, ""));
        if (View* still = FindView(f, unit); still && still->visible) Impression(f, unit, *still);
        Later(kViewRefreshSeconds, [this, key] { RefreshView(key); });
    }

    void RefreshView(const Key& key) {
        View* v = FindView(key.first, key.second);
        if (!v) return;
        // A hidden view isn't refreshed but looked at again 30 seconds later. Hidden at 30 seconds
        // and shown at 40, it asks for its new ad at 60 and has it at about 61.
        if (v->visible)
            LoadView(key);
        else
            Later(kViewRefreshSeconds, [this, key] { RefreshView(key); });
    }

    void Impression(AdFormat f, const std::string& unit, View& v) {
        v.impressionCounted = true;  // one a load
        // The info is made now and copied, so the payment needs nothing from the view when it
        // runs.
        Later(0, [this, f, unit, info = Info(f, unit, "")] { Paid(f, unit, info); });
    }

    // ---- Debugging screen

    std::string UnitOf(AdFormat f) const {
        // Takes the first entry of the format in key order, so with units "a" and "b" the row
        // shows "a". StateOf searches the same way, which keeps a row's unit and state together.
        for (const auto& [key, slot] : fullScreen_)
            if (key.first == f) return key.second;
        for (const auto& [key, view] : views_)
            if (key.first == f) return key.second;
        return "-";
    }

    std::pair<std::string, glm::vec4> StateOf(AdFormat f) const {
        constexpr glm::vec4 kGood{0.13f, 0.6f, 0.3f, 1}, kBusy{0.85f, 0.5f, 0.05f, 1},
            kBad{0.8f, 0.1f, 0.25f, 1}, kIdle{0.5f, 0.4f, 0.55f, 1};
        // Comes before the slots are looked at, so nothing else is shown until the start is over.
        if (!started_) return {starting_ ? "Starting..." : "Not started", kIdle};
        if (IsFullScreen(f)) {
            for (const auto& [key, slot] : fullScreen_) {
                if (key.first != f) continue;
                switch (slot.state) {
                    case State::Idle:
                        return {"Not loaded", kIdle};
                    case State::Loading:
                        return {"Loading...", kBusy};
                    case State::Ready:
                        return {"Ready", kGood};
                    case State::Showing:
                        return {"Showing", kGood};
                    case State::Failed:
                        return {fmt::format("Failed ({})", slot.error.code), kBad};
                }
            }
            // No slot exists for the format, as LoadAd has not been called for it; "Not loaded"
            // means a slot is there but idle.
            return {"Never asked", kIdle};
        }
        for (const auto& [key, view] : views_) {
            if (key.first != f) continue;
            // The order matters: a load under way hides an earlier error, and an error hides an
            // older ad that is still on screen.
            if (view.loading) return {"Loading...", kBusy};
            if (view.error.code) return {fmt::format("Failed ({})", view.error.code), kBad};
            if (view.loaded) return {view.visible ? "On screen" : "Loaded, hidden", kGood};
            return {"Created", kIdle};
        }
        return {"Not created", kIdle};
    }

    void RefreshDebugger() {
        // Needs debugger_ to be set. Bounded by the screen's own rows too, in case it has fewer
        // than there are formats.
        for (int i = 0; i < kAdFormatCount && i < static_cast<int>(debugger_->states.size()); ++i) {
            if (eng::ui::Text* t = debugger_->states[i].Get()) {
                auto [text, colour] = StateOf(static_cast<AdFormat>(i));
                t->text = text;
                t->color = colour;
            }
        }
        if (eng::ui::Text* footer = debugger_->footer.Get()) {
            auto config = services_.config();
            footer->text =
                fmt::format("{} - country {} - fill {} - show {}", started_ ? "Started" : "Not started",
                            started_ ? kCountry : "-", config->adsFill ? "on" : "off", config->adsShow);
        }
    }

    eng::World& world_;
    local::Outbox& outbox_;
    local::ServicesFile& services_;
    bool starting_ = false, started_ = false;
    // Keyed by format and unit, so two units of one format load and show on their own. Entries
    // stay for the life of the object.
    std::map<Key, FullScreen> fullScreen_;
    std::map<Key, View> views_;
    // Set exactly while a full-screen ad is up, from ShowAd to CloseAd.
    std::optional<Showing> showing_;
    std::optional<local::DebuggerScreen> debugger_;
    // Declared after the maps and screens, so it is destroyed before them; its callbacks capture
    // this and use those members.
    local::Schedule schedule_;
    // Successful loads per format, counted on without wrapping to the list's size; NextCreative
    // takes the remainder.
    std::uint64_t served_[kAdFormatCount] = {};
};

}  // namespace

template <>
std::unique_ptr<Mediation> Make<Mediation>(eng::World& world) {
    // Kept behind a pointer, as the paused hook and the queued callbacks hold this object's
    // address.
    return std::make_unique<LocalMediation>(world);
}

}  // namespace platform
