// The desktop's device: nothing is opened and nothing shakes; each request is written to the outbox and
// logged, for the developer and the playtests to see. The texts are data only, never run. A settings screen
// would cover the game as on a phone, so the app goes to the background and comes back a moment later, as a
// player who looked at the settings and returned.

#include <spdlog/spdlog.h>

#include "platform/Device.h"
#include "platform/local/Outbox.h"

namespace platform {

namespace {

class LocalDevice final : public Device {
  public:
    explicit LocalDevice(eng::World& world) : world_(world), outbox_(world.Service<local::Outbox>()) {
        world.AddHook(eng::Phase::Paused, [this] { WhileAway(); });
    }

    void OpenSettings(std::string_view action) override {
        spdlog::info("Device: open settings {}", action);
        outbox_.Post("device", "open_settings", {{"action", action}});
        if (world_.paused()) return;
        world_.SetPaused(true);
        awaySeconds_ = kAwaySeconds;
    }
    void OpenUrl(std::string_view url) override {
        spdlog::info("Device: open {}", url);
        outbox_.Post("device", "open_url", {{"url", url}});
    }
    void PlayHaptic(float amplitude, float frequency, float seconds) override {
        outbox_.Post("device", "haptic",
                     {{"amplitude", amplitude}, {"frequency", frequency}, {"seconds", seconds}});
    }

  private:
    static constexpr float kAwaySeconds = 1.0f;

    // Paused frames: the player comes back from the settings screen.
    void WhileAway() {
        if (awaySeconds_ <= 0) return;
        awaySeconds_ -= world_.pausedDelta();
        if (awaySeconds_ > 0) return;
        spdlog::info("Device: back from the settings");
        world_.SetPaused(false);
    }

    eng::World& world_;
    local::Outbox& outbox_;
    float awaySeconds_ = 0;
};

}  // namespace

template <>
std::unique_ptr<Device> Make<Device>(eng::World& world) {
    return std::make_unique<LocalDevice>(world);
}

}  // namespace platform
