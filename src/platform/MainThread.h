#pragma once
// MainThread: how the outside services' results come back to the game's thread. A callback that a
// service runs on its own thread hands its continuation to `Poster::Post`; the continuation runs at the
// start of a later frame, on the main thread, in the order posted.
//
//     auto post = world.Service<platform::MainThread>().poster();   // on the main thread
//     worker = std::thread([post] { auto r = Slow(); post.Post([r] { Use(r); }); });
//
// In a deterministic world (the playtest tool, the tests) each frame first waits for the background
// sources registered here to go idle, so their results always land in the same frame.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/World.h"

namespace platform {

class MainThread {
  public:
    explicit MainThread(eng::World& world);

    /// A copyable handle for other threads. Posting after the world has gone drops the work.
    class Poster {
      public:
        void Post(std::function<void()> continuation) const;

      private:
        friend class MainThread;
        struct State;
        std::weak_ptr<State> state_;
    };
    Poster poster() const;

    /// Registers a background source that a deterministic frame waits for; the id removes it again.
    int AddSettler(std::function<void()> waitIdle);
    void RemoveSettler(int id);

    /// Settles the background sources (deterministic worlds only), then runs what was posted.
    /// The world calls it at the start of each frame.
    void Drain();

  private:
    std::shared_ptr<Poster::State> state_;
    std::vector<std::pair<int, std::function<void()>>> settlers_;
    int nextSettler_ = 0;
    bool deterministic_;
};

}  // namespace platform
