#include "scenes/Scenes.h"

#include "foundation/defs/GameDefinitions.h"
#include "foundation/settings/BuildSettings.h"
#include "foundation/sound/AudioClipData.h"
#include "scenes/flow/FlowScenes.h"
#include "scenes/home/HomeScene.h"

namespace scenes {

GameContent LoadGameContent() {
    GameContent c;
    c.definitions = std::make_shared<const GameDefinitions>(LoadGameDefinitions());
    c.sounds = std::make_shared<AudioClipData>(LoadDefinition<AudioClipData>());
    return c;
}

void RegisterScenes(eng::World& world, const SceneOptions& options, GameContent content) {
    if (auto* build = Tovan::BuildSettings::Instance())
        if (options.development) build->runtimeEnvironment = Tovan::RuntimeEnvironment::Development;
    auto shared = std::make_shared<GameContent>(std::move(content));
    world.scenes().Register(kBootScene,
                            {"Boot", {}, [shared](eng::Scene& s) { BuildBootScene(s, *shared); }});
    world.scenes().Register(kHomeScene, {"Home", {}, [](eng::Scene& s) { BuildHomeScene(s); }});
    world.scenes().Register(kTransitionScene,
                            {"Transition", {}, [](eng::Scene& s) { BuildTransitionScene(s); }});
}

}  // namespace scenes
