/*
 * Resumes coroutines and decides when each is due. Step reads the Wait that the last co_await left
 * in the promise and resumes the coroutine only when Ready agrees. The clock and frame waits
 * compare against CurrentNow, so that must be set before stepping. An exception leaving a
 * coroutine body is counted and logged, and the coroutine then reads as finished.
 */
#include "engine/core/Routine.h"

#include <spdlog/spdlog.h>

#include <atomic>
#include <exception>

namespace eng {

namespace {
std::atomic<int> failures{0};
}  // namespace

int RoutineFailures() { return failures.load(); }

void Routine::promise_type::unhandled_exception() {
    ++failures;
    try {
        throw;
    } catch (const std::exception& e) {
        spdlog::error("Routine failed: {}", e.what());
    } catch (...) {
        spdlog::error("Routine failed");
    }
}

namespace routine_detail {

Now& CurrentNow() {
    static Now now;
    return now;
}

namespace {

bool Ready(Wait& w, bool endOfFrame) {
    const Now& now = CurrentNow();
    switch (w.kind) {
        case Wait::Kind::None:
            return !endOfFrame;
        case Wait::Kind::EndOfFrame:
            return endOfFrame;
        case Wait::Kind::NextFrame:
            if (endOfFrame) return false;
            // Counts frames, not calls: set with 3 in frame 10, it has 2 left in frame 11 and is
            // ready in frame 13, even if frames 11 and 12 were never checked.
            if (now.frame > w.frame) {
                w.framesLeft -= static_cast<int>(now.frame - w.frame);
                w.frame = now.frame;
            }
            return w.framesLeft <= 0;
        case Wait::Kind::GameSeconds:
            return !endOfFrame && now.gameTime >= w.until;
        case Wait::Kind::RealSeconds:
            return !endOfFrame && now.realTime >= w.until;
        case Wait::Kind::Condition:
            return !endOfFrame && w.test(w.storage) != w.negate;
        case Wait::Kind::Child:
            return false;
    }
    return false;
}

}  // namespace

bool Step(Routine::Handle h, bool endOfFrame) {
    auto& p = h.promise();
    if (p.wait.kind == Wait::Kind::Child) {
        // A finished child is freed and its parent resumed in the same call, so no frame passes
        // between them.
        if (!Step(p.child, endOfFrame)) return false;
        p.child.destroy();
        p.child = {};
    } else if (!Ready(p.wait, endOfFrame)) {
        return false;
    }
    // Cleared before resume(), because the next co_await writes its own kind during that call.
    p.wait.kind = Wait::Kind::None;
    h.resume();
    return h.done();
}

bool Begin(Routine::Handle h) {
    h.resume();
    return h.done();
}

}  // namespace routine_detail
}  // namespace eng
