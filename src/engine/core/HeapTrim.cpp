/*
 * Runs heap trims on one background thread: callers set a flag under the mutex and wake it, and
 * the flag merges requests that arrive close together.
 */
#include "engine/core/HeapTrim.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

namespace {

// One thread, started at the first call and joined when the program ends.
class Trimmer {
  public:
    ~Trimmer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

    void Ask() {
        {
            std::lock_guard lock(mutex_);
            pending_ = true;
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        }
        wake_.notify_one();
    }

  private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return pending_ || stop_; });
            // Stopping wins over a pending request, so the program's end waits at most for a trim
            // already running.
            if (stop_) return;
            // Cleared before the trim, so three calls during it leave the flag set and cause one
            // more pass.
            pending_ = false;
            lock.unlock();
#if defined(__GLIBC__)
            malloc_trim(0);
#endif
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool pending_ = false, stop_ = false;
    std::thread thread_;
};

}  // namespace

void TrimHeapSoon() {
    static Trimmer trimmer;
    trimmer.Ask();
}

}  // namespace eng
