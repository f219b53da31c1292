/*
 * Names the notifications of a remote-configuration fetch and gives each an empty handler, so an
 * observer overrides just the ones it needs.
 */
#pragma once
// What remote configuration announces on the default hub.

#include "foundation/messaging/Notification.h"

namespace Tovan::Firebase::RemoteConfig {

class IRemoteConfigEventObserver {
  public:
    struct Events {
        // Sent when the last fetch is recorded as failed or as still pending.
        static constexpr const char* OnRemoteConfigUnavailable = "OnRemoteConfigUnavailable";
        static constexpr const char* OnRemoteConfigStartToFetching = "OnRemoteConfigStartToFetching";
        // Sent after ParseData has run for a successful fetch.
        static constexpr const char* OnRemoteConfigUpdated = "OnRemoteConfigUpdated";
    };

    virtual ~IRemoteConfigEventObserver() = default;
    virtual void OnRemoteConfigUnavailable(const Utilities::Notification&) {}
    virtual void OnRemoteConfigStartToFetching(const Utilities::Notification&) {}
    virtual void OnRemoteConfigUpdated(const Utilities::Notification&) {}
};

}  // namespace Tovan::Firebase::RemoteConfig
