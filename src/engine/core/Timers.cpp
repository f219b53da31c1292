/*
 * Keeps delayed and repeating calls in one vector and runs the due ones from Tick. Cancelling only
 * marks an entry; the vector shrinks solely at the end of Tick, so a callback may cancel or add
 * timers while the loop is running.
 */
#include "engine/core/Timers.h"

#include <algorithm>

#include "engine/core/Clock.h"

namespace eng {

double Timers::Now(TimeKind k) const { return k == TimeKind::Game ? clock_.time() : clock_.unscaledTime(); }

TimerId Timers::After(Ref<Object> owner, double seconds, std::function<void()> fn, TimeKind kind) {
    timers_.push_back({++nextId_, owner, !owner, Now(kind) + seconds, 0, kind, std::move(fn)});
    return nextId_;
}

TimerId Timers::Every(Ref<Object> owner, double firstDelay, double interval, std::function<void()> fn,
                      TimeKind kind) {
    // The floor of 0.001 s keeps an interval of 0 from being taken for a one-shot call.
    timers_.push_back(
        {++nextId_, owner, !owner, Now(kind) + firstDelay, std::max(interval, 1e-3), kind, std::move(fn)});
    return nextId_;
}

void Timers::Cancel(TimerId id) {
    for (Timer& t : timers_)
        if (t.id == id) t.cancelled = true;
}

void Timers::CancelAll(const Object& owner) {
    for (Timer& t : timers_)
        if (!t.ownerless && t.owner.handle() == owner.handle()) t.cancelled = true;
}

void Timers::Tick() {
    // Timers added by a callback lie beyond this count and wait for the next Tick, even with a
    // delay of 0.
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count && i < timers_.size(); ++i) {
        Timer& t = timers_[i];
        if (t.cancelled || (!t.ownerless && !t.owner)) {
            t.cancelled = true;
            continue;
        }
        if (Now(t.kind) < t.due) continue;
        std::function<void()> fn = t.fn;  // the call may add timers and move the vector
        if (t.interval > 0)
            t.due += t.interval;
        else
            t.cancelled = true;
        const TimerId id = t.id;
        // After this call `t` may point into freed storage, so the entry is found again by id.
        // With interval 1, due 5 and now 9, the call runs once, due becomes 6 and is then moved to
        // 10.
        fn();
        // A repeating call whose due time fell far behind (a long pause) catches up once, not in a burst.
        for (Timer& again : timers_)
            if (again.id == id && again.interval > 0 && again.due <= Now(again.kind))
                again.due = Now(again.kind) + again.interval;
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

}  // namespace eng
