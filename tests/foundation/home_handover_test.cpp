/*
 * Checks two dealings of the game manager around the home screen: reporting a placed map to the
 * controller, and counting battles between map banners.
 */
#include <gtest/gtest.h>

#include "battle/gameplay/battle_fixture.h"
#include "battle/map/Map.h"
#include "engine/assets/AssetStore.h"

namespace battletest {
namespace {

TEST_F(BattleTest, AMapThatFailsFallsBackToMapOneAndTellsTheHomeControllerWhenPlaced) {
    game->gamePlayManager = battle;
    store().Provide<eng::Template>("Map/Map_1.prefab", [] {
        return std::make_shared<eng::Template>(
            eng::Template{"Map_1", [](eng::Node& root) { root.Add<Map>(); }});
    });
    // No template is provided here for map 9, so the load turns to map 1, and it is that map's
    // placing that raises loadMapDone.
    game->LoadMap(9);
    Frames(4);
    EXPECT_TRUE(battle->loadMapDone);
    ASSERT_TRUE(game->currentMap);
    EXPECT_EQ(game->currentMap->node().name, "Map_1");
}

TEST_F(BattleTest, TheMapBannerIsOfferedEveryThirdBattleOfARun) {
    game->gamePlayManager = battle;
    game->playCount = 2;
    game->ShowMapBanner();
    EXPECT_EQ(game->playCount, 2);
    EXPECT_EQ(log.Count("No Banner"), 0u);
    // 3 reaches the threshold, so the count restarts at 0 even though no banner is found.
    game->playCount = 3;
    game->ShowMapBanner();
    EXPECT_EQ(game->playCount, 0);
    EXPECT_EQ(log.Count("No Banner"), 1u) << "no locked map has a banner here";
}

}  // namespace
}  // namespace battletest
