#pragma once
// Hands work from any thread to the main thread: actions queued here run during the next frame's
// update, in the order they were queued.

#include <functional>
#include <future>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Tovan::Utilities {

/// The process's one queue of main-thread work and the persistent component that drains it.
///
/// The queue is shared by the whole process and guarded by one lock. A frame's drain holds that lock
/// from the first action to the last, so an action queued from another thread meanwhile waits for
/// the drain to end, and an action queued on the main thread during the drain (a handler that posts
/// again) runs in the same drain. The dispatcher must exist before another thread queues anything;
/// create it on the main thread with `Instance()` (the message hub does so on its first post).
class MainThreadDispatcher : public eng::Component {
  public:
    /// The live dispatcher, created on first use as the object "Main Thread Dispatcher" that survives
    /// scene loads. Main thread only.
    static MainThreadDispatcher& Instance();
    /// True on the thread that created the dispatcher (and, before there is one, on every thread).
    static bool IsMainThread();

    /// Queues the start of `action` on the dispatcher; its first step runs in the drain. Any thread.
    static void RunOnMainThread(eng::Routine action);
    /// Queues `action` wrapped by `ActionWrapper`. Any thread.
    static void RunOnMainThread(std::function<void()> action);
    /// A routine that runs `a`, then waits one frame and ends.
    static eng::Routine ActionWrapper(std::function<void()> a);
    /// Queues `action`; the result becomes true once it has run on the main thread, or holds what it
    /// threw. Never wait for the result on the main thread: the action runs only in a later frame.
    static std::future<bool> RunOnMainThreadAsync(std::function<void()> action);

    /// Actions waiting for the next drain.
    static size_t QueuedCount();

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    static void Enqueue(std::function<void()> action);
    void Drain();
};

}  // namespace Tovan::Utilities
