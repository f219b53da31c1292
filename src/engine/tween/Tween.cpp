/*
 * Runs the clock of tweens and the timeline of sequences. Advance and Kill go through GoTo, which
 * turns a position in seconds into a loop and a progress, eases it and hands it to Apply. A
 * sequence's Apply moves its own playhead and calls GoTo on the tweens it holds, so nesting works
 * by recursion. Callbacks may kill a tween or its owner midway, so the dead flag is checked again
 * after they run.
 */
#include "engine/tween/Tween.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {
namespace tween_detail {

int Core::Count() const {
    if (duration <= 0 || loops < 0) return 1;
    return loops;
}

// With delay 0.2, duration 0.5 and 3 loops this is 1.7.
double Core::Span() const { return delay + static_cast<double>(duration) * Count(); }

// Odd yoyo loops mirror the progress before easing, so the way back retraces the same curve: loop
// 1 at 0.25 shows the ease at 0.75.
void Core::ApplyAt(int loop, float local, bool fire) {
    const float forward = loopType == LoopType::Yoyo && loop % 2 == 1 ? 1 - local : local;
    Apply(loop, EaseValue(ease, forward), fire);
}

void Core::GoTo(double p, bool fire) {
    if (dead_) return;
    if (!OwnerAlive()) {
        dead_ = true;
        return;
    }
    const bool infinite = Infinite() && duration > 0;
    const double total = infinite ? std::numeric_limits<double>::infinity() : Span();
    p = std::clamp(p, 0.0, total);
    // position_ starts at -1, so the first placement at 0 is not taken for a repeat.
    if (p == position_) return;
    position_ = p;
    if (p < delay) {
        // Sent back before its start (a sequence rewinding): show the start values again.
        if (started_) ApplyAt(0, 0, false);
        completed_ = false;
        return;
    }
    if (!started_) {
        started_ = true;
        Startup();
    }
    // Starts from the end of the last loop, which holds for an empty tween or a position at the
    // full span. With 2 loops of 0.5 s, 0.5 gives loop 1 at 0, while 1.0 gives k = 2 and stays at
    // loop 1, progress 1.
    int loop = Count() - 1;
    float local = 1;
    if (duration > 0) {
        const double k = std::floor((p - delay) / duration);
        if (infinite || k < Count()) {
            loop = static_cast<int>(std::min<double>(k, std::numeric_limits<int>::max()));
            local = static_cast<float>((p - delay - k * duration) / duration);
        }
    }
    ApplyAt(loop, local, fire);
    if (dead_) return;
    const bool atEnd = p >= total;
    if (fire && atEnd && !completed_) {
        // Set before the call, so a Kill(true) made inside onComplete does not run it again.
        completed_ = true;
        if (onComplete) onComplete();
        return;
    }
    completed_ = atEnd;
}

void Core::Advance(double dt) {
    // Treats the unplaced position -1 as 0, so the first step covers dt and no more.
    GoTo(std::max(position_, 0.0) + dt, true);
    // A nested tween stays alive after completing, since its sequence may rewind and replay it.
    if (!dead_ && completed_ && !nested) End();
}

void Core::Kill(bool complete) {
    if (dead_) return;
    if (!OwnerAlive()) {
        dead_ = true;
        return;
    }
    if (complete) {
        if (Infinite() && duration > 0) {
            // For ever loops have no end: finish the loop in play.
            if (!started_) {
                started_ = true;
                Startup();
            }
            const double t = std::max(position_ - delay, 0.0);
            ApplyAt(static_cast<int>(std::floor(t / duration)), 1, true);
            if (!dead_ && onComplete) onComplete();
        } else {
            GoTo(Span(), true);
            if (!dead_ && !completed_) {  // already at its end: complete without moving
                completed_ = true;
                if (onComplete) onComplete();
            }
        }
        if (dead_) return;
    }
    End();
}

void Core::End() { dead_ = true; }

// ---- Sequence

bool SequenceCore::Insert(double at, const std::shared_ptr<Core>& tween) {
    // A started sequence takes no more tweens. `nested` keeps one tween from being driven by two
    // sequences.
    if (!tween || tween.get() == this || tween->nested || tween->started() || tween->dead() || started())
        return false;
    tween->nested = true;
    at = std::max(at, 0.0);
    Place({at, tween, {}});
    lastStart = at;
    Extend(at + tween->Span());
    return true;
}

void SequenceCore::InsertCall(double at, std::function<void()> call) {
    at = std::max(at, 0.0);
    Place({at, nullptr, std::move(call)});
    Extend(at);
}

void SequenceCore::Place(Item item) {
    auto pos = std::upper_bound(items_.begin(), items_.end(), item.start,
                                [](double t, const Item& i) { return t < i.start; });
    items_.insert(pos, std::move(item));
}

// Positions within a loop arrive already mirrored for yoyo. When a long step skips loops, each is
// played to its end first, so going from loop 0 to loop 2 still runs the calls left in loops 0 and
// 1.
void SequenceCore::Apply(int loop, float e, bool fire) {
    const double target = std::clamp(static_cast<double>(e) * duration, 0.0, static_cast<double>(duration));
    if (loop < innerLoop_) innerLoop_ = loop;  // a parent sequence sent it back
    while (innerLoop_ < loop) {
        // Play out the loop that has ended, then start the next where its loop type says.
        const bool backwards = loopType == LoopType::Yoyo && innerLoop_ % 2 == 1;
        Move(inner_, backwards ? 0 : duration, fire);
        if (dead() || !OwnerAlive()) return;
        ++innerLoop_;
        // Rewinds without firing; yoyo skips this because its next loop begins where this one
        // ended.
        if (loopType != LoopType::Yoyo) Move(duration, 0, false);
    }
    Move(inner_, target, fire);
}

void SequenceCore::Move(double from, double to, bool fire) {
    if (to >= from) {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            Item& item = items_[i];
            if (item.start > to) break;
            if (item.tween) {
                // Items already past their end are clamped to the same position again, and GoTo
                // returns early, so they don't overwrite later tweens.
                item.tween->GoTo(to - item.start, fire);
            } else if (fire && item.start > from) {
                // The start is compared strictly: moving from 1.0 to 1.5 skips a call at 1.0,
                // which ran before, and runs one at 1.5. The copy keeps the function whole while
                // it runs.
                auto call = item.call;
                call();
            }
            if (dead() || !OwnerAlive()) return;
        }
        inner_ = to;
        return;
    }
    // Backwards, latest first, so that where two tweens drive one value the earlier one wins.
    for (std::size_t i = items_.size(); i-- > 0;)
        if (items_[i].tween && items_[i].start <= from)
            items_[i].tween->GoTo(std::max(0.0, to - items_[i].start), false);
    // Back at the start, the calls at time 0 are due again.
    inner_ = to <= 0 ? -1 : to;
}

}  // namespace tween_detail

// ---- Sequence handle

tween_detail::SequenceCore* Sequence::Seq() const {
    // The cast is unchecked, so a Sequence handle must refer to a SequenceCore; an ended one gives
    // null.
    return static_cast<tween_detail::SequenceCore*>(Live().get());
}

Sequence& Sequence::Put(double at, const Tween& t) {
    auto* s = Seq();
    if (!s) return *this;
    if (!s->Insert(at, t.core_.lock()))
        spdlog::warn("Sequence: a tween that already runs, has ended or sits in a sequence was not added");
    return *this;
}

Sequence& Sequence::Append(const Tween& t) {
    auto* s = Seq();
    return s ? Put(s->duration, t) : *this;
}
// lastStart is moved by tweens alone: after Append and AppendInterval, Join still starts with the
// appended tween. With no tween yet it is 0.
Sequence& Sequence::Join(const Tween& t) {
    auto* s = Seq();
    return s ? Put(s->lastStart, t) : *this;
}
Sequence& Sequence::Insert(float at, const Tween& t) { return Put(at, t); }

Sequence& Sequence::AppendInterval(float seconds) {
    // Ignored without a log once the sequence has started; a negative gap counts as 0.
    if (auto* s = Seq(); s && !s->started()) s->Extend(s->duration + std::max(0.0f, seconds));
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> call) {
    if (auto* s = Seq(); s && !s->started()) s->InsertCall(s->duration, std::move(call));
    return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> call) {
    if (auto* s = Seq(); s && !s->started()) s->InsertCall(at, std::move(call));
    return *this;
}

}  // namespace eng
