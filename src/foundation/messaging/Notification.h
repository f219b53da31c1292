#pragma once
// One message of the hub: who sent it, its name, and what it carries.

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tovan::Utilities {

/// Built once per post and shared by every receiver.
struct Notification {
    eng::Ref<eng::Component> sender;  // may be empty
    std::string name;
    std::any data;  // the payload, or empty

    Notification(eng::Ref<eng::Component> aSender, std::string aName, std::any aData = {})
        : sender(aSender), name(std::move(aName)), data(std::move(aData)) {}

    /// The payload as a T, or nullptr when it holds nothing or something else.
    template <class T>
    const T* Data() const {
        return std::any_cast<T>(&data);
    }
};

using NotificationHandler = std::function<void(const Notification&)>;

/// Gives `component` the handler that the hub calls for messages named `handlerName` (the text after
/// a message name's last '.'). A later handler of the same name replaces the earlier one.
void HandleNotification(eng::Component& component, std::string handlerName, NotificationHandler handler);

/// The same for a member function: `HandleNotification(*this, "OnAdsManagerReady", &Ads::OnReady)`.
template <class C>
void HandleNotification(C& component, std::string handlerName, void (C::*method)(const Notification&)) {
    C* self = &component;
    HandleNotification(component, std::move(handlerName),
                       [self, method](const Notification& n) { (self->*method)(n); });
}

}  // namespace Tovan::Utilities
