/*
 * Drives the fake loading overlay inside a simulated battle world, stepping the clock by hand and
 * checking the bar, the ad node and the done flags. The fixture wires the overlay while its node
 * is switched off, so a test can first set the network, map and ad state. Only then does Open()
 * switch the node on and the timing begin.
 */
#include <gtest/gtest.h>

#include "battle/gameplay/battle_fixture.h"
#include "engine/ui/Image.h"
#include "foundation/flow/FakeLoadingScene.h"

namespace battletest {
namespace {

class FakeLoadingTest : public BattleTest {
  protected:
    // The build scope lets the overlay be wired before it wakes. Network, map and player model all
    // start out ready, so a test that changes none of them measures timing alone.
    FakeLoadingTest() {
        eng::World::BuildScope scope(world);
        eng::Node& canvas = world.CreateNode("fakeLoadingCanvas");
        bar = &canvas.Add<eng::ui::Image>();
        bar->fillAmount = 0.2f;
        ads = &world.CreateNode("ads");
        ads->SetActive(false);
        overlayNode = &world.CreateNode("overlay");
        overlayNode->SetActive(false);
        overlay = &overlayNode->Add<FakeLoadingScene>();
        overlay->fakeLoadingCanvas = &canvas;
        overlay->fakeFill = bar;
        overlay->gamePlayManager = battle;
        overlay->myAdController = ads;
        FakeLoadingScene::onFakeLoadingDone.Subscribe(eng::Ref<eng::Object>(battle), [this] { ++raised; });
        battle->hadInternet = true;
        battle->loadMapDone = true;
        player->loadModelDone = true;
    }
    void Open() { overlayNode->SetActive(true); }

    eng::ui::Image* bar = nullptr;
    eng::Node* ads = nullptr;
    eng::Node* overlayNode = nullptr;
    FakeLoadingScene* overlay = nullptr;
    int raised = 0;
};

TEST_F(FakeLoadingTest, TheFirstLoadGivesTheAppOpenAdItsSevenSeconds) {
    Open();
    Frames(1);
    EXPECT_NEAR(bar->fillAmount, 0.5f, 0.01f) << "the first load of a run starts half full";
    Run(4.1);
    EXPECT_TRUE(ads->activeSelf()) << "the ad policy has started";
    // 4.1 + 3.5 = 7.6 seconds in, the overlay still holds; one more second lets it go.
    Run(3.5);
    EXPECT_FALSE(battle->fakeLoadingDone);
    Run(1.0);
    EXPECT_TRUE(battle->fakeLoadingDone);
    EXPECT_FALSE(overlay->fakeLoadingCanvas->activeSelf());
    EXPECT_TRUE(game->aoaShow);
    EXPECT_EQ(raised, 1);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
}

TEST_F(FakeLoadingTest, ALaterLoadDoesNotWaitForAnAd) {
    game->fakeLoading = true;
    game->aoaShow = true;
    Open();
    Frames(1);
    EXPECT_NEAR(bar->fillAmount, 0.2f, 0.01f) << "later loads start from the bar's own value";
    Run(5.1);
    EXPECT_TRUE(battle->fakeLoadingDone);
}

TEST_F(FakeLoadingTest, ItWaitsForTheConnectionAndGivesUpOnAMapThatNeverComes) {
    battle->hadInternet = false;
    battle->loadMapDone = false;
    game->aoaShow = true;
    Open();
    Run(30);
    EXPECT_FALSE(ads->activeSelf()) << "held until the game is online";
    battle->hadInternet = true;
    // The allowance is 4 seconds plus readyTimeLimit, counted from the moment the connection is
    // back. This stops one second short of it, and the next 2.2 seconds pass it by 1.2.
    Run(4 + overlay->readyTimeLimit - 1);
    EXPECT_FALSE(battle->fakeLoadingDone);
    Run(2.2);
    EXPECT_TRUE(battle->fakeLoadingDone) << "the home screen opens without the map";
    EXPECT_EQ(log.Count("did not come"), 1u);
}

}  // namespace
}  // namespace battletest
