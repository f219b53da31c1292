/*
 * Keeps a table of observers by message name and turns each post into a queued delivery. A post
 * copies the observer list under the table lock, wraps the message in a shared pointer and hands
 * both to the dispatcher. The delivery then sends to each observer's object, where the wrapper
 * made by HandleNotification unpacks the message. A separate lock guards the default hub's
 * creation and address.
 */
#include "foundation/messaging/NotificationCenter.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "foundation/messaging/MainThreadDispatcher.h"

namespace Tovan::Utilities {
namespace {

// Guards the creation of the default hub, and its address for other threads, which cannot read Refs.
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}
eng::Ref<NotificationCenter>& DefaultRef() {
    static eng::Ref<NotificationCenter> hub;
    return hub;
}
NotificationCenter*& DefaultForOtherThreads() {
    static NotificationCenter* hub = nullptr;
    return hub;
}

std::string HandlerName(const std::string& messageName) {
    const size_t dot = messageName.rfind('.');
    // "Ads.Manager.OnReady" gives "OnReady"; a name without a dot is used whole.
    return dot == std::string::npos ? messageName : messageName.substr(dot + 1);
}

}  // namespace

void HandleNotification(eng::Component& component, std::string handlerName, NotificationHandler handler) {
    component.HandleMessage(std::move(handlerName), [handler = std::move(handler)](const std::any& arg) {
        // The cast matches the exact type that PostNotification puts in the argument, a shared
        // pointer to a const Notification. If only one side changed, handlers would silently stop
        // being called. Messages of the same name with another argument are ignored for the same
        // reason.
        if (auto* n = std::any_cast<std::shared_ptr<const Notification>>(&arg)) handler(**n);
    });
}

NotificationCenter& NotificationCenter::DefaultCenter() {
    if (!MainThreadDispatcher::IsMainThread()) {
        std::lock_guard guard(Lock());
        if (NotificationCenter* hub = DefaultForOtherThreads()) return *hub;
        throw std::logic_error("NotificationCenter: create the default hub on the main thread first");
    }
    if (NotificationCenter* hub = DefaultRef().Get()) return *hub;
    // Deliveries need the dispatcher, and other threads may post as soon as the hub exists.
    MainThreadDispatcher::Instance();
    // Taken only after the dispatcher exists, so none of its creation runs under this
    // non-recursive mutex. The hub is looked up again because the first look was made without the
    // lock.
    std::lock_guard guard(Lock());
    if (NotificationCenter* hub = DefaultRef().Get()) return *hub;
    eng::World* world = eng::World::Current();
    if (!world) throw std::logic_error("NotificationCenter: there is no world to create the default hub in");
    eng::Node& node = world->CreateNode("Default Notification Center");
    NotificationCenter& hub = node.Add<NotificationCenter>();
    DefaultRef() = &hub;
    DefaultForOtherThreads() = &hub;
    node.DontDestroyOnLoad();
    return hub;
}

void NotificationCenter::OnDestroy() {
    std::lock_guard guard(Lock());
    // Another hub component may be destroyed without touching the default one. When the default
    // itself goes, both references are cleared together, and the next main-thread call to
    // DefaultCenter builds a new hub.
    if (DefaultForOtherThreads() == this) {
        DefaultForOtherThreads() = nullptr;
        DefaultRef().Reset();
    }
}

void NotificationCenter::AddObserver(eng::Component& observer, const std::string& name) {
    if (name.empty()) {
        spdlog::info("Null name specified for notification in AddObserver.");
        return;
    }
    std::lock_guard guard(tableLock_);
    ObserverList& list = _notifications[name];
    eng::Ref<eng::Component> ref(observer);
    // Registering twice keeps one entry, so a post reaches the observer once and a single removal
    // is enough.
    if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

void NotificationCenter::AddObserver(eng::Component& observer, const std::string& name,
                                     const eng::Component*) {
    AddObserver(observer, name);
}

void NotificationCenter::RemoveObserver(eng::Component& observer, const std::string& name) {
    std::lock_guard guard(tableLock_);
    auto found = _notifications.find(name);
    if (found == _notifications.end()) return;
    std::erase(found->second, eng::Ref<eng::Component>(observer));
    if (found->second.empty()) _notifications.erase(found);
}

// A destroyed observer still counts until it is removed or a delivery for this name finds it gone.
size_t NotificationCenter::ObserverCount(const std::string& name) {
    std::lock_guard guard(tableLock_);
    auto found = _notifications.find(name);
    return found == _notifications.end() ? 0 : found->second.size();
}

void NotificationCenter::PostNotification(eng::Component* aSender, std::string aName) {
    PostNotification(Notification(aSender, std::move(aName)));
}

void NotificationCenter::PostNotification(eng::Component* aSender, std::string aName, std::any aData) {
    PostNotification(Notification(aSender, std::move(aName), std::move(aData)));
}

void NotificationCenter::PostNotification(Notification aNotification) {
    spdlog::info("PostNotification: {}", aNotification.name);
    if (aNotification.name.empty()) {
        spdlog::info("Null name sent to PostNotification.");
        return;
    }
    // Copied out so that the table lock is released before the work is queued. The drain holds the
    // queue's lock while a delivery may take the table lock; holding the table lock while waiting
    // for the queue could therefore deadlock.
    ObserverList observers;
    {
        std::lock_guard guard(tableLock_);
        auto found = _notifications.find(aNotification.name);
        if (found == _notifications.end()) {
            spdlog::info("Notify list not found in PostNotification.");
            return;
        }
        // Only the observers registered by now hear this post.
        observers = found->second;
    }
    auto notification = std::make_shared<const Notification>(std::move(aNotification));
    // The hub may be destroyed before the delivery runs. Observers are still served from the copy
    // then, and only the cleanup of the table is skipped.
    eng::Ref<NotificationCenter> hub(this);
    MainThreadDispatcher::RunOnMainThread([hub, observers = std::move(observers), notification] {
        ObserverList gone;
        const std::any arg = notification;
        const std::string handler = HandlerName(notification->name);
        // No table lock is held while handlers run, so they may register, unregister or post. Such
        // changes do not touch this round: an observer unregistered after the post still hears it
        // if it is alive.
        for (const eng::Ref<eng::Component>& observer : observers) {
            if (eng::Component* target = observer.Get())
                target->node().SendMessage(handler, arg);
            else
                gone.push_back(observer);
        }
        NotificationCenter* self = hub.Get();
        if (gone.empty() || !self) return;
        std::lock_guard guard(self->tableLock_);
        // Searched afresh, since a handler may have removed the whole entry or the table may have
        // changed since the post.
        auto found = self->_notifications.find(notification->name);
        if (found == self->_notifications.end()) return;
        std::erase_if(found->second, [&](const eng::Ref<eng::Component>& r) {
            return std::find(gone.begin(), gone.end(), r) != gone.end();
        });
    });
}

}  // namespace Tovan::Utilities
