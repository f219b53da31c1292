/*
 * Puts the remote-configuration and analytics singletons under this object, then starts the
 * platform's dependency check without waiting for its answer. The answer is posted to the main
 * thread, where it sets the shared IsInitialized flag, is announced to the observers and ends in
 * OnFinished.
 */
#include "services/firebase/FirebaseManager.h"

#include <spdlog/spdlog.h>

#include "engine/core/Node.h"
#include "foundation/messaging/NotificationCenter.h"
#include "platform/MainThread.h"
#include "services/analytics/GAManager.h"
#include "services/firebase/IFirebaseObserver.h"
#include "services/firebase/RemoteConfigManager.h"

namespace Tovan::Firebase {

eng::Routine FirebaseManager::Loader() {
    spdlog::info("FirebaseManager: Init RemoteConfigManager");
    // Remote configuration starts from the notification that follows the check, so its manager has
    // to be in place before the check begins.
    RemoteConfig::RemoteConfigManager::Instance().node().SetParent(&node());
    spdlog::info("FirebaseManager: Init GAManager");
    Analytics::GAManager::Instance().node().SetParent(&node());
    spdlog::info("FirebaseManager: Firebase dependencies checking starting...");
    const platform::MainThread::Poster post = world().Service<platform::MainThread>().poster();
    const eng::Ref<FirebaseManager> self(this);
    platform::Get<platform::Analytics>(world()).CheckAndFixDependenciesAsync(
        [post, self](platform::DependencyStatus status) {
            // The manager is looked up only inside the posted step, so one destroyed in the
            // meantime is skipped.
            post.Post([self, status] {
                if (FirebaseManager* manager = self.Get()) manager->OnDependenciesChecked(status);
            });
        });
    co_return;
}

void FirebaseManager::OnDependenciesChecked(platform::DependencyStatus status) {
    auto& hub = Utilities::NotificationCenter::DefaultCenter();
    if (status == platform::DependencyStatus::Available) {
        spdlog::info("FirebaseManager: Firebase dependencies checking done");
        // Set before the notification, so an observer that reads the flag while handling it sees
        // the new value.
        IsInitialized = true;
        hub.PostNotification(this, IFirebaseObserver::Events::OnFirebaseAvailable);
    } else {
        IsInitialized = false;
        hub.PostNotification(this, IFirebaseObserver::Events::OnFirebaseUnavailable, status);
        spdlog::error("FirebaseManager: Could not resolve all Firebase dependencies: {}",
                      platform::EnumName(status));
    }
    OnFinished();
}

}  // namespace Tovan::Firebase
