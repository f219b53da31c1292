/*
 * Carries work from other threads to the game's thread through one locked queue: posters append to
 * it, and a hook in the world's Input phase empties it. Posters hold the queue weakly, so it ends
 * with this object and not with the last poster.
 */
#include "platform/MainThread.h"

#include <spdlog/spdlog.h>

#include <exception>

namespace platform {

struct MainThread::Poster::State {
    std::mutex lock;
    std::vector<std::function<void()>> queue;
};

MainThread::MainThread(eng::World& world)
    : state_(std::make_shared<Poster::State>()), deterministic_(world.deterministic()) {
    world.AddHook(eng::Phase::Input, [this] { Drain(); });
}

void MainThread::Poster::Post(std::function<void()> continuation) const {
    if (auto state = state_.lock()) {
        std::lock_guard guard(state->lock);
        state->queue.push_back(std::move(continuation));
    }
}

MainThread::Poster MainThread::poster() const {
    Poster p;
    p.state_ = state_;
    return p;
}

int MainThread::AddSettler(std::function<void()> waitIdle) {
    settlers_.emplace_back(++nextSettler_, std::move(waitIdle));
    return nextSettler_;
}

void MainThread::RemoveSettler(int id) {
    std::erase_if(settlers_, [id](const auto& s) { return s.first == id; });
}

void MainThread::Drain() {
    // Settling comes before the swap, so whatever the sources post while finishing joins this
    // batch.
    if (deterministic_)
        for (auto& [id, waitIdle] : settlers_) waitIdle();
    std::vector<std::function<void()>> ready;
    {
        // Continuations run after the lock is released, so one may post again without deadlock;
        // that work waits for the next drain.
        std::lock_guard guard(state_->lock);
        ready.swap(state_->queue);
    }
    for (auto& continuation : ready) {
        try {
            continuation();
        } catch (const std::exception& e) {
            spdlog::error("MainThread: a continuation failed: {}", e.what());
        }
    }
}

}  // namespace platform
