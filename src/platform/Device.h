#pragma once
// Device: the phone's own services that the game asks for. Calls return at once; what the system then
// shows is outside the game. Reach it with platform::Get<platform::Device>(world).

#include <memory>
#include <string_view>

#include "platform/Port.h"

namespace platform {

class Device {
  public:
    virtual ~Device() = default;
    /// Opens a system settings screen by its intent action, e.g. "android.settings.WIFI_SETTINGS".
    virtual void OpenSettings(std::string_view action) = 0;
    /// Opens a web page in the system's browser.
    virtual void OpenUrl(std::string_view url) = 0;
    /// A constant haptic pulse: `amplitude` 0 to 1, `frequency` 0 to 1 (the motor's own at 0), `seconds`
    /// long.
    virtual void PlayHaptic(float amplitude, float frequency, float seconds) = 0;
};

template <>
std::unique_ptr<Device> Make<Device>(eng::World& world);

}  // namespace platform
