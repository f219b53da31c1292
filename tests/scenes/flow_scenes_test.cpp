#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "foundation/flow/GameManager.h"
#include "foundation/sound/SoundManager.h"
#include "scenes/Scenes.h"
#include "support/TempFolder.h"

// The real scenes, from the boot screen to the home screen, built from the shipped content.
TEST(Scenes, BootPassesToTheHomeSceneWhoseModelBreathes) {
    TempFolder data;
    eng::World world({.seed = 3, .dataDir = data.path()});
    scenes::RegisterScenes(world, {}, scenes::LoadGameContent());
    world.scenes().Load(scenes::kBootScene);
    ASSERT_TRUE(world.scenes().active()->root().FindDeep("logo"));
    for (int i = 0; i < 10 && world.scenes().active()->buildIndex() == scenes::kBootScene; ++i)
        world.Step(1 / 60.0f);
    ASSERT_EQ(world.scenes().active()->buildIndex(), scenes::kHomeScene);
    // The persistent objects came along.
    EXPECT_TRUE(GameManager::Instance);
    EXPECT_TRUE(SoundManager::Instance);

    auto* animator = world.FindComponent<eng::Animator>();
    ASSERT_TRUE(animator);
    EXPECT_EQ(animator->currentStateName(), "Idle 0");
    eng::Node* chest = world.scenes().active()->root().FindDeep("Chest");
    ASSERT_TRUE(chest);
    const glm::quat before = chest->localRotation();
    for (int i = 0; i < 40; ++i) world.Step(1 / 60.0f);
    EXPECT_LT(std::abs(glm::dot(chest->localRotation(), before)), 0.99999f) << "the idle moves the chest";
    // The home load placed map 1 and started its music.
    ASSERT_TRUE(GameManager::Instance->currentMap);
    EXPECT_EQ(GameManager::Instance->currentMap->name, "Map_1");
    ASSERT_TRUE(SoundManager::Instance->music->clip);
    EXPECT_EQ(SoundManager::Instance->music->clip->name, "map1");
    EXPECT_TRUE(SoundManager::Instance->music->isPlaying());
}
