#pragma once
// The two small scene controllers that open the next scene in the background behind a loading screen:
// LoadingSceneManager in the boot scene (loads the saved settings, then opens the home scene) and
// ChangeSceneManager in the transition scene (opens the scene the game manager asked for).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class World;
namespace ui {
class Image;
}
}  // namespace eng

/// Loads `sceneIndex` in the background, replacing the current scene, and lets it take over once its
/// loading passes 0.9 (loaded, only activation left). Ends when the new scene is active.
eng::Routine LoadSceneBehindGate(eng::World* world, int sceneIndex);

class LoadingSceneManager : public eng::Component {
  public:
    eng::Ref<eng::ui::Image> fill;  // the boot loading bar
    void LoadingScene(int sceneIndex);

  protected:
    void Start() override;

  private:
    static eng::Routine LoadScene(eng::Ref<LoadingSceneManager> self, int sceneIndex);
};

class ChangeSceneManager : public eng::Component {
  public:
    eng::Ref<eng::ui::Image> fill;  // shown, never changed by code
    void LoadingScene(int sceneIndex);

  private:
    static eng::Routine LoadScene(eng::Ref<ChangeSceneManager> self, int sceneIndex);
};
