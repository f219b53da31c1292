#pragma once
// Schedule: the work a local service does later, as a real one answers after a while. Each piece runs
// once its real time has come and never in the frame that asked for it, at the input phase of a game
// frame, so none runs while the app is paused. Pieces due together run in the order they were asked.

#include <cstdint>
#include <functional>
#include <vector>

namespace eng {
class World;
}

namespace platform::local {

class Schedule {
  public:
    explicit Schedule(eng::World& world);
    Schedule(const Schedule&) = delete;
    Schedule& operator=(const Schedule&) = delete;

    /// Runs `fn` `seconds` of real time from now (0: in the next frame).
    void Later(double seconds, std::function<void()> fn);

  private:
    struct Piece {
        double due;
        std::uint64_t askedInFrame;
        std::uint64_t order;
        std::function<void()> run;
    };
    void Tick();

    eng::World& world_;
    std::vector<Piece> pieces_;
    std::uint64_t order_ = 0;
};

}  // namespace platform::local
