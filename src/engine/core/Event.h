#pragma once
// Event<Args...>: a list of callbacks, each held for an owner and dropped when the owner is gone.
// Use it for the static and instance events that components raise (loading done, sound requests...).

#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

using SubscriptionId = std::uint64_t;

template <class... Args>
class Event {
  public:
    using Callback = std::function<void(Args...)>;

    /// Adds a callback that lives while `owner` does; an empty owner keeps it until unsubscribed.
    SubscriptionId Subscribe(Ref<Object> owner, Callback cb) {
        entries_.push_back({++nextId_, owner, !owner, std::move(cb)});
        return nextId_;
    }
    void Unsubscribe(SubscriptionId id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    bool HasHandlers() const {
        for (const Entry& e : entries_)
            if (e.permanent || e.owner) return true;
        return false;
    }
    /// Calls every live callback in subscription order. Callbacks added meanwhile wait for the next call.
    void Invoke(Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return !e.permanent && !e.owner; });
        const std::size_t count = entries_.size();
        std::vector<SubscriptionId> ids;
        ids.reserve(count);
        for (std::size_t i = 0; i < count; ++i) ids.push_back(entries_[i].id);
        for (SubscriptionId id : ids) {
            for (Entry& e : entries_) {
                if (e.id != id) continue;
                if (e.permanent || e.owner) {
                    Callback cb = e.callback;  // the callback may unsubscribe itself
                    cb(args...);
                }
                break;
            }
        }
    }
    void operator()(Args... args) { Invoke(args...); }
    void Clear() { entries_.clear(); }

  private:
    struct Entry {
        SubscriptionId id;
        Ref<Object> owner;
        bool permanent;
        Callback callback;
    };
    std::vector<Entry> entries_;
    SubscriptionId nextId_ = 0;
};

}  // namespace eng
