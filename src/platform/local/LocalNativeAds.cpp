// The desktop's native ads: the same house promotions as the mediation's, handed to the game's own
// panel as texts and pictures. Starting and loading take time, and "ads.fill" in services.json decides
// whether a load finds an ad; while "network" is false none does. A registered part of the panel takes
// taps for the ad; the first registration counts the impression, and the ad is paid for on the next
// frame. Everything handed over is written to the outbox as service "ads".

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "platform/NativeAds.h"
#include "platform/local/HouseAdArt.h"
#include "platform/local/Outbox.h"
#include "platform/local/Schedule.h"
#include "platform/local/ServicesFile.h"

namespace platform {
namespace {

// Simulates a native ad service in which one shared Core holds the start flag, the ad counter and
// the schedule. LocalNativeAds owns the Core, while loaders and ads lock a weak pointer to it for
// each use. Control runs from Initialize, which sets the flag after a delay, through a loader's
// LoadAd to its delayed Answer, which either reports an error or builds an ad. Registering that
// ad's parts then connects taps and schedules the single payment. The caller must hold on to the
// loader until it answers and to the ad for as long as taps should count.
constexpr double kStartSeconds = 0.5;
// Longer than the start delay, so a load requested right after Initialize is answered at 1.0 s,
// when the flag set at 0.5 s is already true.
constexpr double kLoadSeconds = 1.0;

/// Takes the taps on a registered part that has no button of its own.
class NativeAdTapArea final : public eng::Component, public eng::ui::PointerListener {
  public:
    std::function<void()> onTap;
    unsigned pointerEvents() const override { return eng::ui::kPointerClick; }
    void OnPointerClick(eng::ui::PointerData&) override {
        if (onTap) onTap();
    }
};

/// What the service's ads and loaders share with it; they hold it weakly and fall silent once the
/// world has gone.
struct Core {
    // These references own nothing, so the world and its services must outlive the Core.
    eng::World& world;
    local::Outbox& outbox;
    local::ServicesFile& services;
    local::Schedule schedule;
    bool started = false;
    // Shared by all loaders, so the rotation continues from one ad unit to the next. Failed loads
    // do not advance it.
    std::uint64_t served = 0;
    explicit Core(eng::World& w)
        : world(w),
          outbox(w.Service<local::Outbox>()),
          services(w.Service<local::ServicesFile>()),
          schedule(w) {}
};

// Must be created through a shared_ptr: otherwise weak_from_this is empty, and taps and the
// payment silently do nothing.
class LocalNativeAd final : public NativeAd, public std::enable_shared_from_this<LocalNativeAd> {
  public:
    LocalNativeAd(std::weak_ptr<Core> core, std::string unit, const local::art::HouseCreative& creative,
                  std::int64_t valueMicros)
        : core_(std::move(core)), unit_(std::move(unit)), creative_(creative), valueMicros_(valueMicros) {}

    std::shared_ptr<eng::ui::Sprite> GetIconTexture() const override {
        return Sprites("native.icon." + creative_.key, creative_.art(), {160, 160});
    }
    std::string GetHeadlineText() const override { return creative_.game; }
    std::string GetAdvertiserText() const override { return "Tovan Games"; }
    std::string GetCallToActionText() const override { return creative_.callToAction; }
    std::shared_ptr<eng::ui::Sprite> GetAdChoicesLogoTexture() const override {
        // Callers must accept null here, as not every creative carries the mark.
        if (!creative_.adChoices) return nullptr;
        return Sprites("native.adchoices", local::art::AdChoicesMark(), {40, 40});
    }

    bool RegisterIconImageGameObject(eng::Node& node) override { return Register(node, "icon"); }
    bool RegisterHeadlineTextGameObject(eng::Node& node) override { return Register(node, "headline"); }
    bool RegisterBodyTextGameObject(eng::Node& node) override { return Register(node, "body"); }
    bool RegisterAdChoicesLogoGameObject(eng::Node& node) override { return Register(node, "adChoices"); }
    bool RegisterAdvertiserTextGameObject(eng::Node& node) override { return Register(node, "advertiser"); }
    bool RegisterCallToActionGameObject(eng::Node& node) override { return Register(node, "callToAction"); }

  private:
    std::shared_ptr<eng::ui::Sprite> Sprites(const std::string& key, const std::string& svg,
                                             glm::vec2 size) const {
        auto core = core_.lock();
        if (!core) return nullptr;
        return core->world.Service<eng::ui::UiSystem>().sprites().Svg("localads." + key, svg, size);
    }

    bool Register(eng::Node& node, const char* part) {
        auto core = core_.lock();
        if (!core || !node.Get<eng::ui::RectTransform>()) return false;
        // A weak pointer keeps the panel's handlers from holding the ad alive; once its last owner
        // drops it, taps do nothing.
        std::weak_ptr<LocalNativeAd> self = weak_from_this();
        // The lambda keeps the bare pointer to the part's name, which is sound because the callers
        // pass string literals. A temporary string would dangle by the time of the tap.
        auto tap = [self, part] {
            if (auto ad = self.lock()) ad->Tapped(part);
        };
        if (auto* button = node.Get<eng::ui::Button>()) {
            button->OnClick(eng::Ref<eng::Object>(button), tap);
        } else {
            auto* area = node.Get<NativeAdTapArea>();
            // An area left by an earlier registration is reused and its handler replaced, so the
            // node reports to the latest ad only.
            if (!area) area = &node.Add<NativeAdTapArea>();
            area->onTap = tap;
            if (auto* graphic = node.Get<eng::ui::Graphic>()) graphic->raycastTarget = true;
        }
        // Set before scheduling, so registering all six parts still yields one impression. A
        // registration that returned false above does not count.
        if (!impression_) {
            impression_ = true;
            core->schedule.Later(0, [self] {
                // The locked pointer keeps the ad alive during the call, even if a paid listener
                // drops its own reference.
                if (auto ad = self.lock()) ad->Paid();
            });
        }
        return true;
    }

    void Tapped(const char* part) {
        if (auto core = core_.lock())
            core->outbox.Post("ads", "native_click",
                              {{"adUnitId", unit_}, {"part", part}, {"game", creative_.game}});
        spdlog::info("LocalNativeAds: {} tapped ({})", creative_.game, part);
    }

    void Paid() {
        auto core = core_.lock();
        if (!core) return;
        core->outbox.Post("ads", "native_impression", {{"adUnitId", unit_}, {"valueMicros", valueMicros_}});
        paid.Invoke(valueMicros_);
    }

    std::weak_ptr<Core> core_;
    std::string unit_;
    // Not a copy: the creative must outlive the ad.
    const local::art::HouseCreative& creative_;
    std::int64_t valueMicros_;
    bool impression_ = false;
};

class LocalNativeAdLoader final : public NativeAdLoader,
                                  public std::enable_shared_from_this<LocalNativeAdLoader> {
  public:
    LocalNativeAdLoader(std::weak_ptr<Core> core, std::string unit)
        : core_(std::move(core)), unit_(std::move(unit)) {}

    void LoadAd() override {
        auto core = core_.lock();
        if (!core) return;
        core->outbox.Post("ads", "native_load", {{"adUnitId", unit_}});
        std::weak_ptr<LocalNativeAdLoader> self = weak_from_this();
        core->schedule.Later(kLoadSeconds, [self] {
            if (auto loader = self.lock()) loader->Answer();
        });
    }

  private:
    void Answer() {
        auto core = core_.lock();
        if (!core) return;
        std::string error;
        // Checked when the answer is due, not when the load was requested. The first reason found
        // wins, so an unstarted service that is also offline reports only that it has not started.
        if (!core->started) error = "The SDK has not started.";
        if (error.empty() && !core->services.config()->network) error = "The device is offline.";
        if (error.empty() && !core->services.config()->adsFill) error = "No fill.";
        if (!error.empty()) {
            core->outbox.Post("ads", "native_load_failed", {{"adUnitId", unit_}, {"message", error}});
            failedToLoad.Invoke(error);
            return;
        }
        const auto& creatives = local::art::HouseCreatives();
        // The list must not be empty, or the remainder divides by zero. With three creatives and
        // four ads already served, 4 % 3 picks index 1, worth 1200 + 150 = 1350 micros.
        const std::size_t pick = core->served++ % creatives.size();
        const std::int64_t value = 1200 + 150 * static_cast<std::int64_t>(pick);
        core->outbox.Post("ads", "native_loaded", {{"adUnitId", unit_}, {"game", creatives[pick].game}});
        // Only the listeners receive the ad; if none keeps the pointer, it is destroyed when this
        // call ends.
        loaded.Invoke(std::make_shared<LocalNativeAd>(core_, unit_, creatives[pick], value));
    }

    std::weak_ptr<Core> core_;
    std::string unit_;
};

class LocalNativeAds final : public NativeAds {
  public:
    explicit LocalNativeAds(eng::World& world) : core_(std::make_shared<Core>(world)) {}

    void Initialize(std::function<void()> done) override {
        core_->outbox.Post("ads", "native_initialize", {});
        // The schedule lives inside the Core, so a callback holding a shared pointer would form a
        // cycle. The flag is set before done runs, so done may start loading at once.
        std::weak_ptr<Core> core = core_;
        core_->schedule.Later(kStartSeconds, [core, done = std::move(done)] {
            if (auto c = core.lock()) c->started = true;
            if (done) done();
        });
    }

    std::shared_ptr<NativeAdLoader> CreateLoader(const std::string& adUnitId) override {
        return std::make_shared<LocalNativeAdLoader>(core_, adUnitId);
    }

  private:
    std::shared_ptr<Core> core_;
};

}  // namespace

template <>
std::unique_ptr<NativeAds> Make<NativeAds>(eng::World& world) {
    return std::make_unique<LocalNativeAds>(world);
}

}  // namespace platform
