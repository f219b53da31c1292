#pragma once
// Driver: runs the game on a virtual clock at 60 frames a second and carries out script commands.

#include <nlohmann/json.hpp>

#include <istream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/core/Random.h"
#include "engine/render/DrawStats.h"
#include "engine/render/GlContext.h"
#include "foundation/save/UserData.h"

namespace playtest {

class Driver {
  public:
    explicit Driver(const app::Options& options);
    ~Driver();

    /// Runs the whole script; returns the exit code (0, or 1 after a failed command).
    int Run(std::istream& script);
    /// Sets the wall clock (--now); it then moves with the virtual clock.
    void PinWallClock(eng::WallTime at) { world().clock().PinWallClock(at); }
    /// The frames run so far, each 1/60 s of the virtual clock.
    long long frames() const { return frames_; }
    /// The figures --stats prints at the end (gathered only with --stats).
    nlohmann::json Stats() const;

  private:
    /// Keeps the breakdown of this frame's draws when it is the costliest so far (after Draw).
    void NoteCostliestDraws();
    struct Failure {
        std::string reason;
    };
    void Command(const std::vector<std::string>& args);
    /// One frame of 1/60 s, drawn when `draw` or --stats asks for it.
    void Tick(bool draw = false);
    void RunSeconds(double seconds);
    void Until(const std::string& name, double timeout);
    void Tap(glm::vec2 p);
    void Drag(glm::vec2 from, glm::vec2 to);
    void TapNode(const std::string& name);
    void Monkey(double seconds);
    /// Taps the first of `names` that can be tapped now; false when none can.
    bool TapFirst(std::initializer_list<const char*> names);
    bool CanTap(const std::string& name);
    void Home(double timeout);
    /// Plays one battle from the home screen, picking the best, worst or no items; `accept` takes the
    /// offers that cost an ad, `replays` the lose screen's replay up to that many times; `stopOnRoad` hands
    /// over to the script once a win has led onto the queen road.
    void Battle(const std::string& pick, bool accept, int replays = 0, bool stopOnRoad = false);
    void Dump();
    void Draws(std::size_t depth);
    void Shot(const std::string& file);
    /// Quits the game the ordinary way and starts it again on the same data folder.
    void Relaunch();
    /// `count` launches, each on the data folder as it stands with one of its files damaged (chosen, with
    /// the damage, by `seed` and the case's number); each must reach the home screen and the photo feed.
    void Mutations(int count, std::uint64_t seed);
    /// Fails unless the stored record's `path` ("currentModel", "activeModel.5") compares with `expected`
    /// by `op`: "=" takes JSON or a bare string, ">=" and "<=" numbers.
    void Saved(const std::string& path, const std::string& op, const std::string& expected);
    /// The commands about the disk, its writes and kills (Disk.cpp): disk, journal, killwrites,
    /// recovered, intact. False when `args` is none of them.
    bool DiskCommand(const std::vector<std::string>& args);
    /// `count` battles from home, relaunching every `relaunchEvery` and moving to the next calendar day
    /// every `dayEvery` (0: never); one JSON line a battle (topic, kind, nodes, resident memory) and one
    /// for the run. Fails when a special topic comes out of its order, when the holdings shrink or the
    /// balance goes negative, when nodes or memory grow battle over battle, and with `every` unless every
    /// topic came up and the special list started again.
    void Battles(int count, int relaunchEvery, int dayEvery, bool every);
    /// From now on the services change at random about every `seconds` (0: they go back to normal).
    void Weather(double seconds);
    /// Starts watching the balance and the holdings from the record as it stands.
    void Hold();
    /// Fails on a negative balance or when something held since Hold is no longer owned.
    void CheckHoldings();
    /// A step of the weather, when one is due.
    void WeatherStep();
    eng::GlContext& Gl();
    eng::World& world() { return game_->world(); }
    void PrintStats();

    app::Options options_;
    // The context outlives the game, so the renderers free their GL objects while it is current.
    std::unique_ptr<eng::GlContext> gl_;
    std::unique_ptr<app::Game> game_;
    std::vector<double> updateMs_, frameMs_;
    int drawCallsMax_ = 0;
    long long trianglesMax_ = 0;
    std::vector<eng::DrawRecord> frameLog_;
    nlohmann::json mostCalls_, mostTriangles_;
    struct SceneStats {
        std::vector<double> updateMs;
        int drawCallsMax = 0;
        long long trianglesMax = 0;
        nlohmann::json mostCalls;
        /// The slowest frames' update time, with the clock's time then: a load's frames from steady ones.
        std::vector<std::pair<double, double>> slowest;
    };
    std::map<int, SceneStats> byScene_;
    long long frames_ = 0;
    /// A scene is being activated in the coming frame (the first scene, a relaunch's), or was in the last.
    bool activating_ = true;
    /// Frames outside a scene's activation: the slowest (update ms, time, scene) and the most.
    std::vector<nlohmann::json> steadySlowest_;
    double steadyUpdateMsMax_ = 0;
    /// Frames while a battle is being played: their whole time, drawing included.
    std::vector<double> battleFrameMs_;
    /// The most memory resident at a frame's end, and when (the clock's time, the scene).
    double rssPeakMb_ = 0, rssPeakTime_ = 0;
    int rssPeakScene_ = -1;
    /// When the first frame was shown, in milliseconds of the steady clock (monotonic across processes).
    double firstFrameClockMs_ = 0;
    // The long runs: what the player owned when the watch began, and the services' weather.
    std::unique_ptr<UserData> held_;
    double weatherSeconds_ = 0, nextWeather_ = 0;
    eng::Random weatherRng_;
};

}  // namespace playtest
