#include "scenes/Scenes.h"

#include "engine/assets/AssetStore.h"
#include "foundation/defs/GameDefinitions.h"
#include "foundation/settings/BuildSettings.h"
#include "foundation/settings/GameSettings.h"
#include "foundation/sound/AudioClipData.h"
#include "scenes/ads/AdSampleScenes.h"
#include "scenes/character/EffectAssets.h"
#include "scenes/character/PetAssets.h"
#include "scenes/character/WardrobeAssets.h"
#include "scenes/dressroom/DressRoomScene.h"
#include "scenes/feed/PhotoFeedScene.h"
#include "scenes/flow/ComingSoonScenes.h"
#include "scenes/flow/FlowScenes.h"
#include "scenes/home/HomeScene.h"
#include "scenes/maps/Maps.h"
#include "scenes/preview/PreviewScene.h"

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
    // Loaded now rather than by the boot scene, so that a broken settings asset stops start-up before
    // the first scene with the one line that names the file and field.
    Tovan::GameSettings::Instance();
    ProvideMaps(world.Service<eng::AssetStore>());
    ProvideWardrobe(world);
    ProvidePets(world, content.definitions ? content.definitions->petData : nullptr);
    ProvideEffects(world);
    auto shared = std::make_shared<GameContent>(std::move(content));
    world.scenes().Register(kBootScene,
                            {"Boot", {}, [shared](eng::Scene& s) { BuildBootScene(s, *shared); }});
    world.scenes().Register(
        kHomeScene, {"Home", {}, [shared](eng::Scene& s) { BuildHomeScene(s, *shared->definitions); }});
    world.scenes().Register(kPreviewScene, {"Preview", {}, [shared](eng::Scene& s) {
                                                BuildPreviewScene(s, shared->definitions->allItemSO,
                                                                  shared->definitions->allModelData);
                                            }});
    world.scenes().Register(kAdsSampleScene, {"AdSample", {}, [](eng::Scene& s) { BuildAdSampleBoot(s); }});
    world.scenes().Register(kAdScene, {"AdScene", {}, [](eng::Scene& s) { BuildAdScene(s); }});
    world.scenes().Register(kTransitionScene,
                            {"Transition", {}, [](eng::Scene& s) { BuildTransitionScene(s); }});
    world.scenes().Register(kDressRoomScene, {"Dress Room", {}, [shared](eng::Scene& s) {
                                                  BuildDressRoomScene(s, shared->definitions->allItemSO,
                                                                      shared->definitions->allModelData);
                                              }});
    world.scenes().Register(kPhotoFeedScene, {"Photos", {}, [shared](eng::Scene& s) {
                                                  BuildPhotoFeedScene(s, shared->definitions->allModelData);
                                              }});
    // Scenes still to come: a page each that leads home, so that no button of the home screen or the
    // end screens leads nowhere. The customize scene will answer refused rewarded ads with a screen of
    // its own; the others carry the chooser.
    struct Page {
        int index;
        const char* title;
        bool answersRefusedAds;
    };
    const Page comingSoon[] = {{kCustomizeScene, "Style Studio", false},
                               {kQueenEventScene, "Queen Road", true}};
    for (const Page& page : comingSoon)
        world.scenes().Register(page.index, {page.title, {}, [page](eng::Scene& s) {
                                                 BuildComingSoonScene(s, page.title, "Coming soon!",
                                                                      page.answersRefusedAds);
                                             }});
}

}  // namespace scenes
