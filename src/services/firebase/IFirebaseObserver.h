#pragma once
// What the analytics platform's start-up announces on the default hub.

#include "foundation/messaging/Notification.h"

namespace Tovan::Firebase {

class IFirebaseObserver {
  public:
    struct Events {
        static constexpr const char* OnFirebaseAvailable = "OnFirebaseAvailable";
        static constexpr const char* OnFirebaseUnavailable = "OnFirebaseUnavailable";
    };

    virtual ~IFirebaseObserver() = default;
    virtual void OnFirebaseAvailable(const Utilities::Notification&) {}
    /// The data is the platform::DependencyStatus that the check reported.
    virtual void OnFirebaseUnavailable(const Utilities::Notification&) {}
};

}  // namespace Tovan::Firebase
