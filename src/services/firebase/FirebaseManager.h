#pragma once
// FirebaseManager: starts the analytics platform. It hangs the remote-configuration service and the
// analytics wrapper under its own object, runs the platform's dependency check and announces the
// outcome on the default hub: "OnFirebaseAvailable", or "OnFirebaseUnavailable" with the status.

#include "foundation/singleton/SingletonManager.h"
#include "platform/Analytics.h"

namespace Tovan::Firebase {

class FirebaseManager : public Utilities::SingletonManager<FirebaseManager> {
  public:
    /// True once the dependency check has reported the platform available; guarded analytics events
    /// are dropped until then. False again when the manager goes with its world.
    static inline bool IsInitialized = false;

  protected:
    eng::Routine Loader() override;
    void OnAwake() override { IsInitialized = false; }
    void OnDestroyed() override { IsInitialized = false; }

  private:
    /// Main thread: the end of the dependency check.
    void OnDependenciesChecked(platform::DependencyStatus status);
};

}  // namespace Tovan::Firebase
