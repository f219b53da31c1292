#include "scenes/Scenes.h"

namespace scenes {

void RegisterScenes(eng::World& world, const SceneOptions&) {
    world.scenes().Register(kBootScene,
                            {"Boot", {}, [](eng::Scene& s) { s.CreateNode("LoadingSceneManager"); }});
}

}  // namespace scenes
