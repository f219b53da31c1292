#pragma once
// Notifications: the phone's local notifications, shown by the system at their fire time whether or not
// the game runs. Reach it with platform::Get<platform::Notifications>(world).

#include <memory>
#include <string>

#include "engine/storage/DateText.h"
#include "platform/Port.h"

namespace platform {

/// A channel the notifications are sent on.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  ///< the system's default importance
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;  ///< an icon resource of the app package
    std::string largeIcon;
    eng::DateTime fireTime{};
};

class Notifications {
  public:
    virtual ~Notifications() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Books `notification` on the channel `channelId`; returns its id, which `Cancel` takes.
    virtual int Send(const LocalNotification& notification, const std::string& channelId) = 0;
    /// Withdraws a booked notification. An id that is not booked (already shown, or unknown) is ignored.
    virtual void Cancel(int id) = 0;
};

template <>
std::unique_ptr<Notifications> Make<Notifications>(eng::World& world);

}  // namespace platform
