#pragma once
// Worker: the background thread on which a local service answers, as the real services answer on
// theirs. Jobs run one at a time in the order given. A deterministic world waits at the start of each
// frame until the worker is idle (see MainThread.h), so that answers land in the same frame every run.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/core/World.h"

namespace platform::local {

class Worker {
  public:
    explicit Worker(eng::World& world);
    /// Waits for the running job; the jobs still queued are dropped (the world is going).
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    /// Queues `job`. Any thread, jobs included.
    void Run(std::function<void()> job);
    /// Returns once nothing is queued or running. Not from a job.
    void WaitIdle();

  private:
    void Loop();

    eng::World& world_;
    int settler_ = 0;
    std::mutex lock_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false, stop_ = false;
    std::thread thread_;
};

}  // namespace platform::local
