#pragma once
// The typed event bus: publish a value record, and every live subscriber of that type receives it at once.

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Event.h"

namespace eng {

class EventBus {
  public:
    template <class E>
    SubscriptionId Subscribe(Ref<Object> owner, std::function<void(const E&)> cb) {
        return Channel<E>().Subscribe(owner, std::move(cb));
    }
    template <class E>
    void Unsubscribe(SubscriptionId id) {
        Channel<E>().Unsubscribe(id);
    }
    template <class E>
    void Publish(const E& e) {
        Channel<E>().Invoke(e);
    }

  private:
    struct Base {
        virtual ~Base() = default;
    };
    template <class E>
    struct Holder : Base {
        Event<const E&> event;
    };
    template <class E>
    Event<const E&>& Channel() {
        auto& slot = channels_[std::type_index(typeid(E))];
        if (!slot) slot = std::make_unique<Holder<E>>();
        return static_cast<Holder<E>*>(slot.get())->event;
    }
    std::unordered_map<std::type_index, std::unique_ptr<Base>> channels_;
};

}  // namespace eng
