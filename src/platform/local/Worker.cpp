/*
 * Runs queued jobs one by one on its own thread. Loop releases the lock while a job runs, so a job
 * can queue another. WaitIdle is registered with MainThread as a settler for the worker's
 * lifetime.
 */
#include "platform/local/Worker.h"

#include <spdlog/spdlog.h>

#include <exception>

#include "platform/MainThread.h"

namespace platform::local {

Worker::Worker(eng::World& world) : world_(world) {
    settler_ = world.Service<MainThread>().AddSettler([this] { WaitIdle(); });
    thread_ = std::thread([this] { Loop(); });
}

Worker::~Worker() {
    // Removed before the thread stops, so the settler cannot be called on a destroyed worker.
    if (auto* main = world_.FindService<MainThread>()) main->RemoveSettler(settler_);
    {
        std::lock_guard guard(lock_);
        stop_ = true;
        if (!jobs_.empty()) spdlog::info("Worker: {} queued jobs dropped at shutdown", jobs_.size());
        jobs_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void Worker::Run(std::function<void()> job) {
    {
        std::lock_guard guard(lock_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void Worker::WaitIdle() {
    std::unique_lock guard(lock_);
    idle_.wait(guard, [this] { return jobs_.empty() && !busy_; });
}

void Worker::Loop() {
    std::unique_lock guard(lock_);
    for (;;) {
        wake_.wait(guard, [this] { return stop_ || !jobs_.empty(); });
        // Tested before the queue is looked at, so stopping wins over waiting jobs.
        if (stop_) break;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        // Keeps WaitIdle waiting while the job is out of the queue but not finished.
        busy_ = true;
        guard.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            spdlog::error("Worker: a job failed: {}", e.what());
        }
        guard.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

}  // namespace platform::local
