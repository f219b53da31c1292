#pragma once
// Game: one running Lumevia, the same for the window and the playtest tool. It owns the world, registers
// the scenes, starts the boot scene and draws a frame: the 3D views first, the screens over them.

#include <memory>

#include "app/Options.h"
#include "engine/core/World.h"

namespace eng {
class GlContext;
}

namespace app {

class Game {
  public:
    /// `deterministic`: background work finishes by the next frame (the playtest tool). Throws
    /// DefinitionError when a definition asset is broken.
    Game(const Options& options, bool deterministic);
    ~Game();

    eng::World& world() { return *world_; }
    const Options& options() const { return options_; }

    /// Opens the first scene: the boot scene, or the scene --scene names.
    void Start();
    /// One frame of game logic, `realDelta` seconds after the last; while the app is paused, a paused
    /// frame (only what covers the game, such as a full-screen ad, runs).
    void Frame(float realDelta);
    /// Draws the frame into `gl`'s framebuffer.
    void Draw(eng::GlContext& gl);
    /// The end of the frame (deferred destruction).
    void EndFrame() { world_->EndFrame(); }
    /// The app goes to the background or comes back.
    void SetPaused(bool paused);
    /// Whether the loop must go on while paused: something covers the game and wants frames.
    bool covered() const { return world_->covered(); }
    /// The ordinary way out: every component hears of it, the save is written.
    void Quit();

  private:
    /// The sound stops while the app is paused, for whichever reason.
    void SyncAudio();

    Options options_;
    std::unique_ptr<eng::World> world_;
    bool audioPaused_ = false;
};

/// The folder for the save, settings and photos when --data-dir is not given.
std::filesystem::path DefaultDataDir();

}  // namespace app
