#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "battle/character/Player.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/ui/Text.h"
#include "foundation/flow/GameManager.h"
#include "progression/queen/QueenEventManager.h"
#include "progression/queen/QueenEventRoad.h"
#include "progression/queen/QueenEventUIManager.h"
#include "scenes/Scenes.h"
#include "services/connectivity/RewardedAdRefusal.h"
#include "support/TempFolder.h"

namespace {

// The queen road by the scene road: the game manager hands it the record, it builds the road and the
// overlay lets the player onto her stand, under the sky of her tier.
/// A record of a player who has visited the road before, standing at `rank`.
void WriteRecord(const TempFolder& data, int rank, int stars, int nameTagIndex) {
    std::ofstream(data.path() / "userData.json")
        << R"({"userData": {"playTime": 8, "triggerQueenEvent": true, "getFirstNameTag": true, "currentRank": )"
        << rank << R"(, "currentStar": )" << stars << R"(, "nameTagIndex": )" << nameTagIndex << "}}";
}

/// Boots, then goes from the home scene to the road; `steps` frames of the road are run as they come.
void VisitTheRoad(eng::World& world, int steps, const std::function<void()>& eachFrame = {}) {
    scenes::RegisterScenes(world, {}, scenes::LoadGameContent());
    world.scenes().Load(scenes::kBootScene);
    for (int i = 0; i < 60 && world.scenes().active()->buildIndex() != scenes::kHomeScene; ++i)
        world.Step(1 / 60.0f);
    ASSERT_TRUE(GameManager::Instance);
    GameManager::Instance->CallLoadScene(scenes::kQueenEventScene);
    for (int i = 0; i < 60 && world.scenes().active()->buildIndex() != scenes::kQueenEventScene; ++i)
        world.Step(1 / 60.0f);
    ASSERT_EQ(world.scenes().active()->buildIndex(), scenes::kQueenEventScene);
    for (int i = 0; i < steps; ++i) {
        world.Step(1 / 60.0f);
        if (eachFrame) eachFrame();
    }
}

TEST(QueenScene, TheRoadIsHandedTheRecordAndStandsThePlayerOnHerRank) {
    TempFolder data;
    WriteRecord(data, 130, 90, 1);
    eng::World world({.seed = 3, .dataDir = data.path()});
    VisitTheRoad(world, 3 * 60);

    auto* road = world.FindComponent<QueenEventManager>();
    ASSERT_TRUE(road);
    EXPECT_EQ(GameManager::Instance->queenEventManager.Get(), road);
    EXPECT_EQ(road->userData, &GameManager::Instance->userData);
    EXPECT_TRUE(road->spawnMapDone);
    EXPECT_TRUE(road->fakeLoadingDone);
    EXPECT_EQ(road->randomModelName.size(), 17u);
    EXPECT_EQ(road->roadList.front().first, 500 - 129) << "the stand behind her comes first";
    EXPECT_EQ(road->roadList.back().first, 500 - 330);
    QueenEventRoad* stand = road->StandAt(130);
    ASSERT_TRUE(stand && stand->characterName);
    EXPECT_EQ(stand->characterName->text, "You");
    auto* player = world.FindComponent<Player>();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->node().parent(), stand->playerStantPos.Get());
    bool sky = false;
    for (const auto& root : world.scenes().active()->roots()) sky = sky || root->name == "Sky_02";
    EXPECT_TRUE(sky) << "the sky of the second tier";
    EXPECT_TRUE(world.FindComponent<CheckingInternetManager>()) << "a refused star ad is answered";
    auto* ui = world.FindComponent<QueenEventUIManager>();
    ASSERT_TRUE(ui);
    EXPECT_TRUE(ui->uiNormalNewBattleBtn->activeSelf()) << "a plain visit offers a new battle";
    EXPECT_TRUE(ui->textBox->activeSelf());
}

// The stands are laid out where she waits before they are chained, and a visit may begin on a hundred:
// neither sets its fireworks off.
TEST(QueenScene, AVisitThatBeginsOnAHundredSetsOffNoFireworks) {
    TempFolder data;
    WriteRecord(data, 200, 300, 2);
    eng::World world({.seed = 3, .dataDir = data.path()});
    int playing = 0;
    VisitTheRoad(world, 4 * 60, [&world, &playing] {
        for (eng::Scene* scene : world.LoadedScenes())
            for (const auto& root : scene->roots())
                for (eng::ParticleSystem* p : root->GetAllInChildren<eng::ParticleSystem>(true))
                    if (p->isPlaying() && p->node().name.rfind("firework", 0) == 0) ++playing;
    });
    auto* road = world.FindComponent<QueenEventManager>();
    ASSERT_TRUE(road && road->fakeLoadingDone);
    EXPECT_EQ(world.FindComponent<Player>()->node().parent(), road->StandAt(200)->playerStantPos.Get());
    EXPECT_EQ(playing, 0);
}

TEST(QueenScene, EverySkyAndNameTagIsServed) {
    TempFolder data;
    eng::World world({.seed = 3, .dataDir = data.path()});
    scenes::RegisterScenes(world, {}, scenes::LoadGameContent());
    auto& store = world.Service<eng::AssetStore>();
    for (int i = 1; i <= 6; ++i)
        EXPECT_TRUE(store.LoadNow<eng::Template>("Sky/Sky_0" + std::to_string(i) + ".prefab"));
    auto defs = scenes::LoadGameContent().definitions;
    for (const Rank& rank : defs->queenEventData->rank) {
        auto tag = store.LoadNow<eng::Image>(rank.nameTagPath);
        ASSERT_TRUE(tag) << rank.nameTagPath;
        EXPECT_EQ(tag->width, 480);
    }
}

}  // namespace
