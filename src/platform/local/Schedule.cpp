/*
 * Keeps a list of timed callbacks and, from an input phase hook, runs those due by time and then
 * by order of asking.
 */
#include "platform/local/Schedule.h"

#include <algorithm>

#include "engine/core/World.h"

namespace platform::local {

Schedule::Schedule(eng::World& world) : world_(world) {
    world.AddHook(eng::Phase::Input, [this] { Tick(); });
}

void Schedule::Later(double seconds, std::function<void()> fn) {
    pieces_.push_back(
        {world_.clock().unscaledTime() + seconds, world_.clock().frameCount(), ++order_, std::move(fn)});
}

void Schedule::Tick() {
    const double now = world_.clock().unscaledTime();
    const std::uint64_t frame = world_.clock().frameCount();
    // Due pieces leave the list before any runs, because a piece may call Later, which can
    // invalidate iterators into pieces_.
    std::vector<Piece> due;
    for (auto it = pieces_.begin(); it != pieces_.end();) {
        // With 0 seconds the time has come at once; the frame number alone holds the piece back.
        if (it->due <= now && it->askedInFrame < frame) {
            due.push_back(std::move(*it));
            it = pieces_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(), [](const Piece& a, const Piece& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // What a piece asks for meanwhile waits at least for the next frame.
    for (Piece& p : due) p.run();
}

}  // namespace platform::local
