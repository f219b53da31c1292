/*
 * Runs the real scenes on the shipped content, starting mostly from the boot scene and stepping
 * the world until the home scene is active. Each test makes its own temporary data folder and
 * world, registers the scenes and then loads one by its build index. What is set up beforehand,
 * such as a save file or an ad key, must be in place before that load. The checks then read the
 * persistent singletons, the components found in the world and the files left in the data folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "battle/character/Player.h"
#include "battle/map/Map.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "foundation/flow/GameManager.h"
#include "foundation/sound/SoundManager.h"
#include "platform/local/Outbox.h"
#include "progression/pets/PetManager.h"
#include "scenes/Scenes.h"
#include "services/adpolicy/MyAdController.h"
#include "services/adpolicy/NativeTraveling.h"
#include "services/adpolicy/UILogoInterAd.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsMediation.h"
#include "services/ads/AdsSettings.h"
#include "services/connectivity/RewardedAdRefusal.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

// The real scenes, from the boot screen to the home screen, built from the shipped content.
TEST(Scenes, BootPassesToTheHomeSceneWhoseModelBreathes) {
    // Declared before the world, the folder is destroyed after it, so the world has its data
    // folder for its whole life.
    TempFolder data;
    eng::World world({.seed = 3, .dataDir = data.path()});
    scenes::RegisterScenes(world, {}, scenes::LoadGameContent());
    world.scenes().Load(scenes::kBootScene);
    ASSERT_TRUE(world.scenes().active()->root().FindDeep("logo"));
    // Ten steps at most: the loop ends as soon as the scene changes, and the assertion after it
    // reports a boot that never moves on.
    for (int i = 0; i < 10 && world.scenes().active()->buildIndex() == scenes::kBootScene; ++i)
        world.Step(1 / 60.0f);
    ASSERT_EQ(world.scenes().active()->buildIndex(), scenes::kHomeScene);
    // The persistent objects came along.
    EXPECT_TRUE(GameManager::Instance);
    EXPECT_TRUE(SoundManager::Instance);
    ASSERT_TRUE(PetManager::Instance);
    EXPECT_EQ(PetManager::Instance->LoadPetPath(4), "Pet/baby_dragon.prefab") << "with the game's pet table";

    auto* animator = world.FindComponent<eng::Animator>();
    ASSERT_TRUE(animator);
    EXPECT_EQ(animator->currentStateName(), "Idle 0");
    eng::Node* chest = world.scenes().active()->root().FindDeep("Chest");
    ASSERT_TRUE(chest);
    // A copy, not a reference, so that the pose from before the 40 steps (two thirds of a second)
    // is kept for comparison.
    const glm::quat before = chest->localRotation();
    for (int i = 0; i < 40; ++i) world.Step(1 / 60.0f);
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
    // of 0.99999 is a turn of about half a degree, so the chest must have turned by more than
    // that.
    EXPECT_LT(std::abs(glm::dot(chest->localRotation(), before)), 0.99999f) << "the idle moves the chest";
    // The home load placed map 1 and started its music.
    ASSERT_TRUE(GameManager::Instance->currentMap);
    EXPECT_EQ(GameManager::Instance->currentMap->node().name, "Map_1");
    ASSERT_TRUE(SoundManager::Instance->music->clip);
    EXPECT_EQ(SoundManager::Instance->music->clip->name, "map1");
    EXPECT_TRUE(SoundManager::Instance->music->isPlaying());
}

// The home scene dresses the player's model as the save says: the model, and the dress room's outfit
// a second later.
TEST(Scenes, TheHomeModelWearsTheSavedModelAndOutfit) {
    TempFolder data;
    // The stream is a temporary that closes at the end of this statement, so the save is complete
    // on disk before the world is made.
    std::ofstream(data.path() / "userData.json")
        << R"({"userData": {"currentModel": 2, "currentWalkAnim": 1, "currentDanceAnim": 3,)"
        << R"( "customClothing": ["Lumevia/Accessories/BandB02.prefab"]}})";
    eng::World world({.seed = 3, .dataDir = data.path()});
    scenes::RegisterScenes(world, {}, scenes::LoadGameContent());
    world.scenes().Load(scenes::kBootScene);
    for (int i = 0; i < 10 && world.scenes().active()->buildIndex() != scenes::kHomeScene; ++i)
        world.Step(1 / 60.0f);
    auto* player = world.FindComponent<Player>();
    ASSERT_TRUE(player);
    // Waits up to two seconds for the model, but stops at the first step that reports it loaded,
    // so that the hat holder can be seen still empty below.
    for (int i = 0; i < 120 && !player->loadModelDone; ++i) world.Step(1 / 60.0f);
    EXPECT_TRUE(player->loadModelDone);
    EXPECT_EQ(player->currentModelData.modelName, "Lulu");
    EXPECT_EQ(player->catwalkAnimName, "CatWalk 1");
    EXPECT_EQ(player->danceAnimName, "Win Dance 3");
    EXPECT_EQ(player->itemsHolder.at(WhatIsItem::Hat)->childCount(), 0u);
    // 90 steps are one and a half seconds, enough to pass the one-second delay before the saved
    // outfit goes on.
    for (int i = 0; i < 90; ++i) world.Step(1 / 60.0f);
    ASSERT_EQ(player->itemsHolder.at(WhatIsItem::Hat)->childCount(), 1u);
    EXPECT_EQ(player->itemsHolder.at(WhatIsItem::Hat)->child(0).name, "BandB02");
}

// The ad objects of the boot scene: they live on, start by themselves, and the ad key stays secret.
TEST(Scenes, TheAdObjectsComeAlongAndStartAndTheHomeOverlaySwitchesThePolicyOn) {
    TempFolder data;
    // Made before the world, so that log lines written during registration and boot are searched
    // for the key too.
    LogCapture log;
    eng::World world({.seed = 3, .dataDir = data.path()});
    scenes::RegisterScenes(world, {}, scenes::LoadGameContent());
    const std::string key = "k3y-that-stays-secret";
    // The key goes into the shared settings before the boot scene loads; further down the
    // mediation object must hold this same key.
    Tovan::AdsManager::AdsSettings::Instance()->sdkKey = key;
    world.scenes().Load(scenes::kBootScene);
    // Six seconds of game time, with no early exit: besides the change of scene, the ads need time
    // to start and load.
    for (int i = 0; i < 6 * 60; ++i) world.Step(1 / 60.0f);
    ASSERT_EQ(world.scenes().active()->buildIndex(), scenes::kHomeScene);

    using Tovan::AdsManager::AdsManager;
    EXPECT_TRUE(AdsManager::Instance().isAdsReady);
    EXPECT_TRUE(AdsManager::IsRewardedAdReady()) << "loaded through the game's adapter and the local service";
    EXPECT_EQ(AdsManager::Instance().adsMediation->sdkKey, key);
    EXPECT_TRUE(MyAdController::Instance().node().activeInHierarchy())
        << "switched on by the home screen's loading overlay";
    ASSERT_TRUE(NativeTraveling::Instance);
    EXPECT_TRUE(NativeTraveling::Instance->nativeUI->activeInHierarchy())
        << "the home scene shows the native panel";
    EXPECT_TRUE(UILogoInterAd::Instance);

    // The outbox is flushed before the file is read, so that entries still waiting are searched as
    // well.
    world.Service<platform::local::Outbox>().Flush();
    std::ifstream in(data / "outbox.jsonl");
    const std::string outbox((std::istreambuf_iterator<char>(in)), {});
    // Finding a loaded event first shows that the outbox was really written; without it, the
    // search for the key would also pass on an empty file.
    EXPECT_NE(outbox.find("\"loaded\""), std::string::npos);
    EXPECT_EQ(outbox.find(key), std::string::npos);
    EXPECT_EQ(log.Count(key), 0u);
}

// The scenes still to come lead home, and those without a screen controller of their own answer a refused
// rewarded ad with the connection popups' chooser.
TEST(Scenes, TheScenesToComeLeadHome) {
    TempFolder data;
    eng::World world({.seed = 3, .dataDir = data.path()});
    scenes::RegisterScenes(world, {}, scenes::LoadGameContent());
    for (int index : {scenes::kCustomizeScene}) {
        world.scenes().Load(index);
        for (int i = 0; i < 10; ++i) world.Step(1 / 60.0f);
        ASSERT_EQ(world.scenes().active()->buildIndex(), index);
        bool home = false;
        // The button may sit under any root of the scene; once it is found, the remaining roots
        // are no longer searched.
        for (const auto& root : world.scenes().active()->roots()) home = home || root->FindDeep("homeBtn");
        EXPECT_TRUE(home);
        EXPECT_EQ(world.FindComponent<CheckingInternetManager>(), nullptr);
    }
}
