/*
 * Reads the game's content assets into one bundle and gives the world a builder for each scene
 * index. The work runs in two steps: the bundle is loaded first, then handed to the registration,
 * which readies the settings and the asset providers before it registers anything. The bundle then
 * moves into one shared block that the builders hold, so it outlives the call that registered
 * them. Registering builds no scene; each lambda holds the call that does.
 */
#include "scenes/Scenes.h"

#include "engine/assets/AssetStore.h"
#include "foundation/defs/GameDefinitions.h"
#include "foundation/settings/BuildSettings.h"
#include "foundation/settings/GameSettings.h"
#include "foundation/sound/AudioClipData.h"
#include "progression/queen/QueenEventTextBox.h"
#include "scenes/ads/AdSampleScenes.h"
#include "scenes/character/EffectAssets.h"
#include "scenes/character/PetAssets.h"
#include "scenes/character/WardrobeAssets.h"
#include "scenes/customize/CustomizeScene.h"
#include "scenes/dressroom/DressRoomScene.h"
#include "scenes/feed/PhotoFeedScene.h"
#include "scenes/flow/FlowScenes.h"
#include "scenes/home/HomeScene.h"
#include "scenes/maps/Maps.h"
#include "scenes/preview/PreviewScene.h"
#include "scenes/queen/QueenRoad.h"
#include "scenes/queen/QueenScene.h"

namespace scenes {

GameContent LoadGameContent() {
    GameContent c;
    c.definitions = std::make_shared<const GameDefinitions>(LoadGameDefinitions());
    c.sounds = std::make_shared<AudioClipData>(LoadDefinition<AudioClipData>());
    c.queenLines = std::make_shared<const QueenEventTextBox>(LoadDefinition<QueenEventTextBox>());
    return c;
}

// Takes `content` by value and empties it into the shared block. `definitions` has to be set by
// the time a scene that uses it is built: those builders dereference it unchecked, and only the
// pet provider below accepts its absence.
void RegisterScenes(eng::World& world, const SceneOptions& options, GameContent content) {
    // Only a development run overrides the environment; otherwise the loaded value stays as it is.
    if (auto* build = Tovan::BuildSettings::Instance())
        if (options.development) build->runtimeEnvironment = Tovan::RuntimeEnvironment::Development;
    // Loaded now rather than by the boot scene, so that a broken settings asset stops start-up before
    // the first scene with the one line that names the file and field.
    Tovan::GameSettings::Instance();
    ProvideMaps(world.Service<eng::AssetStore>());
    ProvideWardrobe(world);
    // Has to run before `content` is moved from below: after the move `content.definitions` is
    // null, and the pets would be given no data without any error.
    ProvidePets(world, content.definitions ? content.definitions->petData : nullptr);
    ProvideEffects(world);
    ProvideQueenAssets(world.Service<eng::AssetStore>());
    // The lambdas copy this pointer, not a reference to the local, since they are called after
    // this function has returned.
    auto shared = std::make_shared<GameContent>(std::move(content));
    world.scenes().Register(kBootScene,
                            {"Boot", {}, [shared](eng::Scene& s) { BuildBootScene(s, *shared); }});
    world.scenes().Register(
        kHomeScene, {"Home", {}, [shared](eng::Scene& s) { BuildHomeScene(s, *shared->definitions); }});
    // The members are read when the scene is built, not at registration.
    world.scenes().Register(kPreviewScene, {"Preview", {}, [shared](eng::Scene& s) {
                                                BuildPreviewScene(s, shared->definitions->allItemSO,
                                                                  shared->definitions->allModelData);
                                            }});
    world.scenes().Register(kAdsSampleScene, {"AdSample", {}, [](eng::Scene& s) { BuildAdSampleBoot(s); }});
    world.scenes().Register(kAdScene, {"AdScene", {}, [](eng::Scene& s) { BuildAdScene(s); }});
    world.scenes().Register(kQueenEventScene, {"QueenEvent", {}, [shared](eng::Scene& s) {
                                                   BuildQueenScene(s, *shared->definitions,
                                                                   shared->queenLines);
                                               }});
    world.scenes().Register(kTransitionScene,
                            {"Transition", {}, [](eng::Scene& s) { BuildTransitionScene(s); }});
    world.scenes().Register(kCustomizeScene, {"Customize", {}, [shared](eng::Scene& s) {
                                                  BuildCustomizeScene(s, *shared->definitions);
                                              }});
    world.scenes().Register(kDressRoomScene, {"Dress Room", {}, [shared](eng::Scene& s) {
                                                  BuildDressRoomScene(s, shared->definitions->allItemSO,
                                                                      shared->definitions->allModelData);
                                              }});
    world.scenes().Register(kPhotoFeedScene, {"Photos", {}, [shared](eng::Scene& s) {
                                                  BuildPhotoFeedScene(s, shared->definitions->allModelData);
                                              }});
}

}  // namespace scenes
