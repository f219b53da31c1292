#pragma once
// The world's three clocks: game time (scaled, stands still at time scale 0), real time (unscaled),
// and wall time (the calendar; movable in tests and in the playtest tool).

#include <chrono>
#include <cstdint>

namespace eng {

using WallTime = std::chrono::system_clock::time_point;

class Clock {
  public:
    static constexpr float kFixedDeltaTime = 0.02f;

    double time() const { return time_; }                  ///< game seconds since start
    double unscaledTime() const { return unscaledTime_; }  ///< real seconds since start
    double fixedTime() const { return fixedTime_; }
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    std::uint64_t frameCount() const { return frameCount_; }

    /// The wall clock: the system clock, or a pinned moment that then moves with real time, plus any
    /// offset a tool has applied.
    WallTime Now() const {
        if (!pinned_) return std::chrono::system_clock::now() + offset_;
        auto since = std::chrono::duration<double>(unscaledTime_ - pinnedReal_);
        return pinnedAt_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(since) + offset_;
    }
    void PinWallClock(WallTime at) {
        pinned_ = true;
        pinnedAt_ = at;
        pinnedReal_ = unscaledTime_;
        offset_ = {};
    }
    void MoveWallClock(std::chrono::seconds by) { offset_ += by; }

    /// Advances by one frame of `realDelta` seconds (at most a third of a second). Returns the game delta.
    float Advance(float realDelta) {
        if (realDelta < 0) realDelta = 0;
        if (realDelta > kMaxDelta) realDelta = kMaxDelta;
        unscaledDeltaTime_ = realDelta;
        unscaledTime_ += realDelta;
        deltaTime_ = realDelta * timeScale_;
        time_ += deltaTime_;
        ++frameCount_;
        return deltaTime_;
    }
    void AdvanceFixed() { fixedTime_ += kFixedDeltaTime; }

  private:
    static constexpr float kMaxDelta = 1.0f / 3.0f;

    double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    std::uint64_t frameCount_ = 0;
    bool pinned_ = false;
    WallTime pinnedAt_{};
    double pinnedReal_ = 0;
    std::chrono::system_clock::duration offset_{};
};

}  // namespace eng
