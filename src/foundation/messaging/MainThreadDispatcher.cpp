#include "foundation/messaging/MainThreadDispatcher.h"

#include <spdlog/spdlog.h>

#include <atomic>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace Tovan::Utilities {
namespace {

// The queue and its lock live for the whole process, like the threads that may post into it. The lock
// is recursive because an action that runs during the drain may queue another one.
struct ExecutionQueue {
    std::recursive_mutex lock;
    std::deque<std::function<void()>> actions;
};

ExecutionQueue& Queue() {
    static ExecutionQueue queue;
    return queue;
}

eng::Ref<MainThreadDispatcher>& LiveInstance() {
    static eng::Ref<MainThreadDispatcher> instance;
    return instance;
}

std::atomic<std::thread::id>& MainThread() {
    static std::atomic<std::thread::id> id{};
    return id;
}

}  // namespace

bool MainThreadDispatcher::IsMainThread() {
    const std::thread::id main = MainThread().load();
    return main == std::thread::id{} || main == std::this_thread::get_id();
}

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    if (MainThreadDispatcher* live = LiveInstance().Get()) return *live;
    eng::World* world = eng::World::Current();
    if (!world) throw std::logic_error("MainThreadDispatcher: there is no world to create it in");
    eng::Node& node = world->CreateNode("Main Thread Dispatcher");
    MainThreadDispatcher& created = node.Add<MainThreadDispatcher>();
    // Inside a scene build the component wakes later; it is the instance already.
    if (!LiveInstance()) {
        LiveInstance() = &created;
        MainThread() = std::this_thread::get_id();
    }
    return created;
}

void MainThreadDispatcher::Awake() {
    MainThreadDispatcher* live = LiveInstance().Get();
    if (live && live != this) {
        // A second dispatcher goes; only this component, not the object it was put on.
        world().Destroy(*this);
        return;
    }
    LiveInstance() = this;
    MainThread() = std::this_thread::get_id();
    node().DontDestroyOnLoad();
}

void MainThreadDispatcher::OnDestroy() {
    if (LiveInstance().Get() != this) return;
    LiveInstance().Reset();
    // Whatever is still queued belongs to the world going away; a new world starts clean.
    ExecutionQueue& queue = Queue();
    std::lock_guard guard(queue.lock);
    if (!queue.actions.empty())
        spdlog::warn("MainThreadDispatcher: dropped {} queued actions", queue.actions.size());
    queue.actions.clear();
}

void MainThreadDispatcher::Update() {
    if (LiveInstance().Get() == this) Drain();
}

void MainThreadDispatcher::Drain() {
    ExecutionQueue& queue = Queue();
    std::lock_guard guard(queue.lock);
    while (!queue.actions.empty()) {
        std::function<void()> action = std::move(queue.actions.front());
        queue.actions.pop_front();
        try {
            action();
        } catch (const std::exception& e) {
            // The rest waits for the next frame.
            spdlog::error("MainThreadDispatcher: an action failed: {}", e.what());
            return;
        } catch (...) {
            spdlog::error("MainThreadDispatcher: an action failed");
            return;
        }
    }
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    // On the main thread the dispatcher is made on demand, so that what is queued gets drained.
    if (IsMainThread()) Instance();
    ExecutionQueue& queue = Queue();
    std::lock_guard guard(queue.lock);
    queue.actions.push_back(std::move(action));
}

void MainThreadDispatcher::RunOnMainThread(eng::Routine action) {
    auto routine = std::make_shared<eng::Routine>(std::move(action));
    Enqueue([routine] {
        if (MainThreadDispatcher* live = LiveInstance().Get()) live->StartRoutine(std::move(*routine));
    });
}

void MainThreadDispatcher::RunOnMainThread(std::function<void()> action) {
    RunOnMainThread(ActionWrapper(std::move(action)));
}

eng::Routine MainThreadDispatcher::ActionWrapper(std::function<void()> a) {
    a();
    co_await eng::NextFrame();
}

std::future<bool> MainThreadDispatcher::RunOnMainThreadAsync(std::function<void()> action) {
    auto result = std::make_shared<std::promise<bool>>();
    std::future<bool> pending = result->get_future();
    RunOnMainThread([result, action = std::move(action)] {
        try {
            action();
            result->set_value(true);
        } catch (...) {
            result->set_exception(std::current_exception());
        }
    });
    return pending;
}

size_t MainThreadDispatcher::QueuedCount() {
    ExecutionQueue& queue = Queue();
    std::lock_guard guard(queue.lock);
    return queue.actions.size();
}

}  // namespace Tovan::Utilities
