// Whole battles in the real home scene, headless: the controller's operations are called as the
// buttons would call them, the runway's triggers and timers do the rest. The screens are whatever
// this build has, so the tests read the save record and the controller.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "battle/character/Bot2.h"
#include "battle/character/Player.h"
#include "battle/gameplay/GamePlayManager.h"
#include "battle/gameplay/ItemManager.h"
#include "battle/gameplay/ScoreManager.h"
#include "battle/map/CrownEvent.h"
#include "battle/map/MapManager.h"
#include "engine/core/World.h"
#include "foundation/flow/GameManager.h"
#include "scenes/Scenes.h"
#include "support/AppFrames.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

class BattleScene : public ::testing::Test {
  protected:
    /// Boots with this save record and waits for the home screen.
    void Boot(const std::string& userData) {
        std::ofstream(data.path() / "userData.json") << R"({"userData": )" << userData << "}";
        world = std::make_unique<eng::World>(eng::World::Options{.seed = 7, .dataDir = data.path()});
        scenes::RegisterScenes(*world, {}, scenes::LoadGameContent());
        world->scenes().Load(scenes::kBootScene);
        HomeIdle();
    }

    /// Runs until the home scene's overlay has gone.
    void HomeIdle() {
        ASSERT_TRUE(RunUntil(
            [this] {
                GamePlayManager* b = Battle();
                return b && b->fakeLoadingDone && b->player && b->player->loadModelDone;
            },
            40));
        Battle()->rewardedAds = [this](const std::string& placement, Tovan::AdsManager::AdAction success) {
            placements.push_back(placement);
            success();
            return true;
        };
    }

    GamePlayManager* Battle() {
        eng::Node* n = world->FindWithTag("GamePlayManager");
        return n ? n->Get<GamePlayManager>() : nullptr;
    }
    UserData& save() { return GameManager::Instance->userData; }

    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (long i = 0; i < std::lround(seconds * 60); ++i) {
            if (done()) return true;
            AppFrame(*world);
        }
        return done();
    }

    /// Walks the five stops, tapping `slot` at each as the slot buttons would (-1: no pick).
    void WalkTheStops(int slot) {
        GamePlayManager* b = Battle();
        for (int stop = 1; stop <= 5; ++stop) {
            ASSERT_TRUE(RunUntil([b, stop] { return b->itemManager->choseTime >= stop; }, 30))
                << "stop " << stop;
            RunApp(*world, 0.3);
            if (slot >= 0) b->itemManager->OnClickItem(slot);
        }
    }

    TempFolder data;
    LogCapture log;
    std::unique_ptr<eng::World> world;
    std::vector<std::string> placements;
};

TEST_F(BattleScene, AWonBattlePaysItsRubiesAndCountsTowardsTheNextSpecialTopic) {
    Boot(R"({"checkInternet": false, "playTime": 4, "bonusRubyCost": 1})");
    GamePlayManager& b = *Battle();
    b.StartGame();
    WalkTheStops(ItemManager::kAdClaim);  // the best item at every stop, for an ad
    EXPECT_EQ(std::count(placements.begin(), placements.end(), "Catwalk Watch Ads Claim Item"), 5);
    ASSERT_TRUE(RunUntil([&b] { return b.verdictGiven(); }, 40)) << "the judging line was reached";
    EXPECT_EQ(b.scoreManager->playerScore, 30);
    ASSERT_TRUE(b.playerWon());
    EXPECT_TRUE(b.mapManager->called);
    // The photo flies into the feed icon and the win screen comes: the screens call WinHandle.
    RunApp(*world, 3);
    b.WinHandle();
    EXPECT_EQ(save().playTime, 5);
    EXPECT_EQ(save().playWinTime, 1);
    EXPECT_EQ(b.sessionRuby, 210);
    const float before = save().currentRuby;
    b.GetRuby();  // the plain rubies, then the model offer
    b.GotoStep4();
    RunApp(*world, 12);
    EXPECT_FLOAT_EQ(save().currentRuby, before + 210);
    EXPECT_EQ(save().playTime, 5) << "the summary ran once";
    if (!b.showUIDone) b.SummaryGamePlaySessionDone();  // the model offered is declined
    EXPECT_EQ(save().openTopicProgress, 1);
    EXPECT_TRUE(GameManager::Instance->justPlayGame);
}

TEST_F(BattleScene, ALostBattleIsReplayedFromTheHomeLoad) {
    Boot(R"({"checkInternet": false, "playTime": 4, "currentBasicTopic": 1})");
    GamePlayManager& b = *Battle();
    const int topic = b.topic.topicID;
    b.StartGame();
    WalkTheStops(-1);
    ASSERT_TRUE(RunUntil([&b] { return b.summaryDone(); }, 60));
    ASSERT_FALSE(b.playerWon()) << "no picks against an opponent who picked";
    EXPECT_EQ(save().currentBasicTopic, 2);
    EXPECT_EQ(save().playTime, 5);
    b.ReplayTopic();  // the lose screen's replay ad
    EXPECT_TRUE(save().replay);
    EXPECT_EQ(save().currentBasicTopic, 1);
    EXPECT_EQ(save().playTime, 4);
    // Home again: the replay starts at once, on the same topic, with the crown stop.
    // The home load clears the replay mark as it starts the battle (the new controller may even stand
    // where the old one stood, so the mark is what tells them apart).
    ASSERT_TRUE(RunUntil([this] { return !save().replay && Battle() && Battle()->isPlayGame(); }, 20));
    GamePlayManager& again = *Battle();
    EXPECT_TRUE(again.isReplayGame);
    EXPECT_FALSE(again.isLiveGame);
    EXPECT_EQ(again.topic.topicID, topic);
    EXPECT_TRUE(again.crownEvent->node().activeSelf());
}

TEST_F(BattleScene, ALiveBattleOffersThePassedBestItemsAtTheCrownStop) {
    Boot(R"({"checkInternet": false, "playTime": 6, "youJustPlaySpecialTopic": true})");
    GamePlayManager& b = *Battle();
    b.StartGame();
    ASSERT_TRUE(b.isLiveGame);
    ASSERT_TRUE(b.crownEvent->node().activeSelf());
    // Battle 6 opens with the pet popup (the first popup of all); declining it sends the models off.
    ASSERT_TRUE(RunUntil([&b] { return b.onShowEndGameHintPopup; }, 10));
    EXPECT_EQ(save().showRewardCount, 1);
    RunApp(*world, 0.5);
    b.ResetPlayerMoldel();
    b.ClosePopupReward();
    WalkTheStops(0);  // the plainest item at every stop: all five best ones are passed by
    ASSERT_TRUE(RunUntil([&b] { return b.crownEvent->isChostTime; }, 30)) << "the crown stop opens";
    EXPECT_EQ(b.itemManager->adsItem.size(), 5u);
    EXPECT_FALSE(b.mapManager->called) << "before the judging line";
    const int before = b.scoreManager->playerScore;
    b.crownEvent->OnClickEquipCelebItem();  // as a crown item put on
    b.scoreManager->CalculatePlayerScore(6);
    b.crownEvent->OnClickSkip();
    EXPECT_FALSE(b.crownEvent->isChostTime);
    EXPECT_EQ(b.scoreManager->playerScore, before + 6);
    ASSERT_TRUE(RunUntil([&b] { return b.summaryDone(); }, 60));
    if (b.playerWon()) {
        RunApp(*world, 3);
        b.WinHandle();
        b.GetRuby();
    }
    b.SummaryGamePlaySessionDone();
    EXPECT_FALSE(save().youJustPlaySpecialTopic) << "the next battle is not live";
    EXPECT_EQ(GameManager::Instance->tempSceneIndex,
              b.playerWon() ? GameManager::kQueenEventScene : GameManager::kHomeScene);
}

}  // namespace
