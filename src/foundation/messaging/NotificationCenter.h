#pragma once
// The in-process message hub: components register for a message name, and a post reaches each of
// them later, on the main thread, through the main-thread dispatcher.

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/messaging/Notification.h"

namespace Tovan::Utilities {

/// A post never delivers within itself. It copies the name's observer list as it stands and queues
/// the delivery on the dispatcher; in the next drain every observer of that copy still alive has
/// the handler named like the message called on every component of its object that has one (see
/// `HandleNotification`), and observers found gone are then dropped from the list.
///
/// Threads: registration and removal belong to the main thread; posts may come from any thread once
/// the hub and the dispatcher exist. The observer table has its own lock, so a post from a worker
/// never reads it while the main thread changes it.
class NotificationCenter : public eng::Component {
  public:
    /// The process-wide hub, created on first use (main thread) as the object "Default Notification
    /// Center" that survives scene loads, together with the dispatcher. Another thread may reach it
    /// once it exists; it must then outlive that thread's posts.
    static NotificationCenter& DefaultCenter();

    void AddObserver(eng::Component& observer, const std::string& name);
    /// `sender` is accepted and ignored: observers hear a name from every sender.
    void AddObserver(eng::Component& observer, const std::string& name, const eng::Component* sender);
    void RemoveObserver(eng::Component& observer, const std::string& name);

    void PostNotification(eng::Component* aSender, std::string aName);
    void PostNotification(eng::Component* aSender, std::string aName, std::any aData);
    void PostNotification(Notification aNotification);

    /// How many observers are registered for `name`.
    size_t ObserverCount(const std::string& name);

  protected:
    void OnDestroy() override;

  private:
    using ObserverList = std::vector<eng::Ref<eng::Component>>;

    std::mutex tableLock_;
    std::unordered_map<std::string, ObserverList> _notifications;
};

}  // namespace Tovan::Utilities
