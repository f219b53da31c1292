#pragma once
// Delayed and repeating calls. Each has an owner and dies with it; unlike routines they go on while the
// owner's node is switched off. Game-time calls stand still at time scale 0.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

class Clock;
enum class TimeKind : std::uint8_t { Game, Real };
using TimerId = std::uint64_t;

class Timers {
  public:
    explicit Timers(const Clock& clock) : clock_(clock) {}

    /// Calls `fn` once after `seconds`.
    TimerId After(Ref<Object> owner, double seconds, std::function<void()> fn,
                  TimeKind kind = TimeKind::Game);
    /// Calls `fn` after `firstDelay`, then every `interval` seconds.
    TimerId Every(Ref<Object> owner, double firstDelay, double interval, std::function<void()> fn,
                  TimeKind kind = TimeKind::Game);
    void Cancel(TimerId id);
    void CancelAll(const Object& owner);
    /// Runs the calls that are due. Called once a frame by the world.
    void Tick();
    std::size_t size() const { return timers_.size(); }

  private:
    struct Timer {
        TimerId id;
        Ref<Object> owner;
        bool ownerless;
        double due;
        double interval;  // 0: once
        TimeKind kind;
        std::function<void()> fn;
        bool cancelled = false;
    };
    double Now(TimeKind k) const;
    const Clock& clock_;
    std::vector<Timer> timers_;
    TimerId nextId_ = 0;
};

}  // namespace eng
