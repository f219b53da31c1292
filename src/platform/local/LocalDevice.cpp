// The desktop's device: nothing is opened; each request is written to the outbox and logged, for the
// developer and the playtests to see. The texts are data only, never run.

#include <spdlog/spdlog.h>

#include "platform/Device.h"
#include "platform/local/Outbox.h"

namespace platform {

namespace {

class LocalDevice final : public Device {
  public:
    explicit LocalDevice(eng::World& world) : outbox_(world.Service<local::Outbox>()) {}

    void OpenSettings(std::string_view action) override {
        spdlog::info("Device: open settings {}", action);
        outbox_.Post("device", "open_settings", {{"action", action}});
    }
    void OpenUrl(std::string_view url) override {
        spdlog::info("Device: open {}", url);
        outbox_.Post("device", "open_url", {{"url", url}});
    }

  private:
    local::Outbox& outbox_;
};

}  // namespace

template <>
std::unique_ptr<Device> Make<Device>(eng::World& world) {
    return std::make_unique<LocalDevice>(world);
}

}  // namespace platform
