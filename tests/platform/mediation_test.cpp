/*
 * Drives the desktop's ad services through whole ad lifetimes and checks what the game hears, when
 * it hears it and what reaches the outbox. Listen turns events into short lines in heard, so that
 * their order can be compared as a list. The usual path is Start, Listen, LoadReady, ShowAd and
 * then Run, because answers arrive on later frames. Services rewrites the settings file in
 * mid-test to make loads or shows fail, and Tap presses the ad's own buttons through pointer
 * input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "platform/Mediation.h"
#include "platform/NativeAds.h"
#include "platform/local/Outbox.h"
#include "support/AppFrames.h"
#include "support/TempFolder.h"

namespace {

using platform::AdFormat;
using platform::MediationAdInfo;
using platform::MediationErrorInfo;

/// A world on its own data folder, with the desktop's ad services and a record of what they report.
class LocalAds : public ::testing::Test {
  protected:
    // The order of these members matters: the world is built on the folder's path, and ads and
    // owner are references into the world.
    TempFolder folder;
    eng::World world{eng::World::Options{.dataDir = folder.path()}};
    platform::Mediation& ads = platform::Get<platform::Mediation>(world);
    eng::Node& owner = world.CreateNode("listener");
    std::vector<std::string> heard;

    LocalAds() { world.input().SetScreenSize(540, 960); }

    void Frame() { AppFrame(world); }
    void Run(double seconds) { RunApp(world, seconds); }
    void Services(const std::string& json) {
        folder.Write("services.json", json);
        Run(1.1);  // the file is looked at once a second
    }

    // Call it once per format in a test, as a second call would subscribe again and double each
    // line. Failures carry their code and payments their placement, for example "REWARDED paid
    // Shop".
    void Listen(AdFormat f) {
        const std::string name = platform::AdFormatText(f);
        auto& e = ads.events(f);
        const eng::Ref<eng::Object> o(&owner);
        e.loaded.Subscribe(o, [this, name](auto&, auto&) { heard.push_back(name + " loaded"); });
        e.loadFailed.Subscribe(o, [this, name](auto&, const MediationErrorInfo& err) {
            heard.push_back(name + " load failed " + std::to_string(err.code));
        });
        e.displayed.Subscribe(o, [this, name](auto&, auto&) { heard.push_back(name + " displayed"); });
        e.displayFailed.Subscribe(o, [this, name](auto&, const MediationErrorInfo& err, auto&) {
            heard.push_back(name + " display failed " + std::to_string(err.code));
        });
        e.clicked.Subscribe(o, [this, name](auto&, auto&) { heard.push_back(name + " clicked"); });
        e.revenuePaid.Subscribe(o, [this, name](auto&, const MediationAdInfo& info) {
            heard.push_back(name + " paid " + info.placement);
        });
        e.hidden.Subscribe(o, [this, name](auto&, auto&) { heard.push_back(name + " hidden"); });
        e.rewardReceived.Subscribe(
            o, [this, name](auto&, auto&, auto&) { heard.push_back(name + " rewarded"); });
    }

    // Returns void because ASSERT_TRUE needs that. A failed assertion leaves this helper only, and
    // the test body goes on.
    void Start() {
        ads.Initialize();
        Run(1.5);
        ASSERT_TRUE(ads.IsInitialized());
    }
    // 2 s are enough for a load, which is not yet done after 1 s but is by then. It also adds a
    // "loaded" line, so tests that compare the whole of heard clear it afterwards.
    void LoadReady(AdFormat f, const std::string& unit) {
        ads.LoadAd(f, unit);
        Run(2);
        ASSERT_TRUE(ads.IsAdReady(f, unit));
    }

    void Tap(const std::string& name) {
        auto& ui = world.Service<eng::ui::UiSystem>();
        eng::Node* target = nullptr;
        // Takes the first node of that name under the persistent roots, in root order.
        for (auto& root : world.scenes().persistent().roots())
            if (!target) target = root->FindDeep(name);
        ASSERT_TRUE(target) << name;
        auto at = ui.TapPoint(*target);
        ASSERT_TRUE(at);
        // Press and release each get a frame of their own, so the UI sees them as two separate
        // states of the pointer.
        world.input().PushPointer({eng::PointerEvent::Type::Down, *at});
        Frame();
        world.input().PushPointer({eng::PointerEvent::Type::Up, *at});
        Frame();
    }

    /// The outbox's lines of service "ads".
    std::vector<nlohmann::json> Outbox() {
        // Lines may still be waiting to be written, so they are flushed before the file is read.
        world.Service<platform::local::Outbox>().Flush();
        std::vector<nlohmann::json> out;
        std::ifstream in(folder / "outbox.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            if (j["service"] == "ads") out.push_back(j);
        }
        return out;
    }
    std::vector<std::string> OutboxNames() {
        std::vector<std::string> out;
        for (auto& j : Outbox()) out.push_back(j["name"].get<std::string>());
        return out;
    }
};

TEST_F(LocalAds, StartingAndLoadingTakeTimeAndAnswerOnALaterFrame) {
    int started = 0;
    ads.initialized.Subscribe(eng::Ref<eng::Object>(&owner), [&](const platform::MediationConfiguration& c) {
        ++started;
        EXPECT_EQ(c.countryCode, "US");
    });
    ads.Initialize();
    // A second call while the first is under way must not raise initialized again, hence started
    // is 1 below.
    ads.Initialize();
    Frame();
    EXPECT_FALSE(ads.IsInitialized());
    Run(1.5);
    EXPECT_EQ(started, 1);

    Listen(AdFormat::Interstitial);
    ads.LoadAd(AdFormat::Interstitial, "INTER");
    ads.LoadAd(AdFormat::Interstitial, "INTER");  // one load at a time
    Run(1);
    EXPECT_FALSE(ads.IsAdReady(AdFormat::Interstitial, "INTER"));
    Run(1);
    EXPECT_TRUE(ads.IsAdReady(AdFormat::Interstitial, "INTER"));
    EXPECT_EQ(heard, std::vector<std::string>{"INTER loaded"});
    const auto names = OutboxNames();
    // The outbox tells a load that was ignored from one that ran unheard: two calls leave a single
    // "load" line.
    EXPECT_EQ(std::count(names.begin(), names.end(), "load"), 1);
}

TEST_F(LocalAds, WithoutFillOrOfflineLoadsFailAndAChangeOfTheFileIsHeeded) {
    Start();
    Listen(AdFormat::Rewarded);
    struct Case {
        const char* file;
        int code;
    } cases[] = {{R"({"ads": {"fill": false}})", 204}, {R"({"network": false})", -1009}};
    for (const Case& c : cases) {
        // Both rounds run in the same world, so the second also shows that a changed file replaces
        // the earlier settings.
        Services(c.file);
        ads.LoadAd(AdFormat::Rewarded, "REWARDED");
        Run(2);
        EXPECT_FALSE(ads.IsAdReady(AdFormat::Rewarded, "REWARDED")) << c.file;
        EXPECT_EQ(heard, std::vector<std::string>{"REWARDED load failed " + std::to_string(c.code)})
            << c.file;
        heard.clear();
    }
    Services(R"({"ads": {"fill": true}})");
    ads.LoadAd(AdFormat::Rewarded, "REWARDED");
    Run(2);
    EXPECT_EQ(heard, std::vector<std::string>{"REWARDED loaded"});
    const auto lines = Outbox();
    // Finds the first failure, which is the one without fill, as that case ran first. Its code is
    // therefore 204 and not -1009.
    auto failed =
        std::find_if(lines.begin(), lines.end(), [](auto& j) { return j["name"] == "load_failed"; });
    ASSERT_NE(failed, lines.end());
    EXPECT_EQ((*failed)["params"]["code"], 204);
    EXPECT_EQ((*failed)["params"]["format"], "REWARDED");
}

TEST_F(LocalAds, ARewardedAdCoversThePausedGameAndReportsOnceItIsClosed) {
    Start();
    Listen(AdFormat::Rewarded);
    LoadReady(AdFormat::Rewarded, "REWARDED");
    heard.clear();
    ads.ShowAd(AdFormat::Rewarded, "REWARDED", "Shop");
    // Checked with no frame in between: the pause starts inside ShowAd.
    EXPECT_TRUE(world.paused());
    EXPECT_TRUE(world.covered());
    Run(3);
    EXPECT_TRUE(world.paused()) << "the countdown runs in paused frames";
    EXPECT_TRUE(heard.empty()) << "the game hears nothing while it is paused";
    // 3 s after the show the ad is still up, and by 4 s it has closed itself. The events held back
    // until then arrive together, in the order they happened.
    Run(1);  // nobody closes it in a deterministic world: it closes itself after its countdown
    EXPECT_FALSE(world.paused());
    EXPECT_EQ(heard, (std::vector<std::string>{"REWARDED displayed", "REWARDED paid Shop",
                                               "REWARDED rewarded", "REWARDED hidden"}));
    EXPECT_FALSE(ads.IsAdReady(AdFormat::Rewarded, "REWARDED")) << "an ad shows once";
    auto names = OutboxNames();
    // Drops what Start and LoadReady wrote, so that only the show itself is compared.
    names.erase(names.begin(), names.begin() + 4);  // initialize, initialized, load, loaded
    EXPECT_EQ(names, (std::vector<std::string>{"show", "displayed", "revenue", "reward", "hidden"}));
    // Searches the whole text of each line, so the key would be found at any depth of the JSON.
    for (auto& j : Outbox()) EXPECT_FALSE(j.dump().find("sdkKey") != std::string::npos);
}

TEST_F(LocalAds, ClosingEarlyOrSkippingEarnsNothingAndAFailedShowLeavesTheGameRunning) {
    Start();
    Listen(AdFormat::Rewarded);
    LoadReady(AdFormat::Rewarded, "REWARDED");
    ads.ShowAd(AdFormat::Rewarded, "REWARDED", "early");
    Run(1);
    // 1 s in, well before the countdown is over, so this close must not earn the reward.
    Tap("closeBtn");
    Run(0.1);
    EXPECT_FALSE(world.paused());

    Services(R"({"ads": {"show": "skip"}})");
    LoadReady(AdFormat::Rewarded, "REWARDED");
    ads.ShowAd(AdFormat::Rewarded, "REWARDED", "skipped");
    Run(2);  // closes itself before the countdown is over
    EXPECT_FALSE(world.paused());

    Services(R"({"ads": {"show": "fail"}})");
    // Loads still succeed with this setting. Only the show fails, and it must not leave the world
    // paused.
    LoadReady(AdFormat::Rewarded, "REWARDED");
    ads.ShowAd(AdFormat::Rewarded, "REWARDED", "failing");
    EXPECT_FALSE(world.paused());
    Run(0.1);
    // No load comes before this one. The failed show has used up the ad, so this show fails for
    // want of one.
    ads.ShowAd(AdFormat::Rewarded, "REWARDED", "none ready");
    Run(0.1);
    // heard is never cleared here, so the counts cover all four shows: two closed without a reward
    // and two failed, each with its own code.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "REWARDED rewarded"), 0);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "REWARDED hidden"), 2);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "REWARDED display failed -23"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "REWARDED display failed -24"), 1);
}

TEST_F(LocalAds, AnInterstitialsTapIsReportedAfterItsClose) {
    Start();
    Listen(AdFormat::Interstitial);
    LoadReady(AdFormat::Interstitial, "INTER");
    heard.clear();
    ads.ShowAd(AdFormat::Interstitial, "INTER", "Home");
    Run(0.5);
    Tap("installBtn");
    EXPECT_TRUE(world.paused()) << "the ad stays after a tap on it";
    Run(4);
    // The tap came at 0.5 s, but "clicked" is heard only once the game runs again, after "paid"
    // and just before "hidden".
    EXPECT_EQ(heard, (std::vector<std::string>{"INTER displayed", "INTER paid Home", "INTER clicked",
                                               "INTER hidden"}));
}

TEST_F(LocalAds, BannersLoadByThemselvesAndArePaidForWhenShown) {
    Start();
    Listen(AdFormat::Banner);
    // No LoadAd call follows: creating the view starts the load by itself.
    ads.CreateAdView(AdFormat::Banner, "BANNER", platform::AdViewPosition::BottomCenter);
    Run(1.5);
    EXPECT_EQ(heard, std::vector<std::string>{"BANNER loaded"}) << "hidden: no impression yet";
    ads.ShowAdView(AdFormat::Banner, "BANNER");
    Run(0.1);
    Tap("creative");
    Run(0.1);
    ads.HideAdView(AdFormat::Banner, "BANNER");
    // ShowAdView takes no placement, so the line ends in a blank after "paid". Hiding the banner
    // adds no "hidden" line, unlike the ads that cover the game.
    EXPECT_EQ(heard, (std::vector<std::string>{"BANNER loaded", "BANNER paid ", "BANNER clicked"}));
    EXPECT_FALSE(world.paused()) << "a banner never covers the game";
}

TEST_F(LocalAds, TheDebuggingScreenCoversTheAppUntilClosed) {
    Start();
    ads.ShowMediationDebugger();
    EXPECT_TRUE(world.covered());
    Run(0.2);
    Tap("closeBtn");
    Run(0.1);
    EXPECT_FALSE(world.covered());
}

TEST_F(LocalAds, NativeAdsFillTheGamesPanelAndArePaidForOnceRegistered) {
    auto& sdk = platform::Get<platform::NativeAds>(world);
    bool started = false;
    // Native ads have a start of their own, so this test does not call the fixture's Start.
    sdk.Initialize([&] { started = true; });
    Run(1);
    ASSERT_TRUE(started);
    auto loader = sdk.CreateLoader("NATIVE");
    std::shared_ptr<platform::NativeAd> ad;
    std::vector<std::int64_t> paid;
    loader->loaded.Subscribe(eng::Ref<eng::Object>(&owner),
                             [&](std::shared_ptr<platform::NativeAd> a) { ad = a; });
    loader->LoadAd();
    Run(1.5);
    ASSERT_TRUE(ad);
    EXPECT_FALSE(ad->GetHeadlineText().empty());
    EXPECT_TRUE(ad->GetIconTexture());
    ad->paid.Subscribe(eng::Ref<eng::Object>(&owner), [&](std::int64_t v) { paid.push_back(v); });
    eng::Node& plain = world.CreateNode("no rectangle");
    EXPECT_FALSE(ad->RegisterIconImageGameObject(plain)) << "a part that cannot take taps";
    eng::Node& part = world.CreateNode("headline");
    // Called for its effect on the node: the part has a rectangle afterwards and can be
    // registered, unlike the plain node above.
    eng::ui::Rt(part);
    EXPECT_TRUE(ad->RegisterHeadlineTextGameObject(part));
    EXPECT_TRUE(ad->RegisterCallToActionGameObject(part));
    // Registering alone pays nothing. The impression counts on a following frame, and once only,
    // although two parts were registered.
    EXPECT_TRUE(paid.empty());
    Run(0.1);
    ASSERT_EQ(paid.size(), 1u) << "one impression per ad";

    folder.Write("services.json", R"({"ads": {"fill": false}})");
    Run(1.1);
    std::vector<std::string> failures;
    loader->failedToLoad.Subscribe(eng::Ref<eng::Object>(&owner),
                                   [&](const std::string& m) { failures.push_back(m); });
    loader->LoadAd();
    Run(1.5);
    EXPECT_EQ(failures, std::vector<std::string>{"No fill."});
    loader->LoadAd();
    // Dropped while its load is under way. The 1.5 s that follow would be enough for a second "No
    // fill.", so a count still at 1 shows that the answer was discarded.
    loader.reset();  // a loader let go answers nothing
    Run(1.5);
    EXPECT_EQ(failures.size(), 1u);
}

}  // namespace
