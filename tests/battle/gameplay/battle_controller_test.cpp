/*
 * Drives the battle controller through whole stops, verdicts and summaries on the BattleTest
 * fixture, then reads the save record, scores and runway state to see what it decided. Most tests
 * prime the save, call HomeLoad so that the controller has its topic and first items, open a stop,
 * step a frame before tapping, and run the clock past the stop's timer. Save values that steer the
 * load itself are set before HomeLoad, the rest after it. Exact times matter, because the
 * roulette, walk-off, ruby flight and summary overlap, and many tests place a call between two of
 * them. The camera shake test at the end uses a bare world of its own.
 */
#include <gtest/gtest.h>

#include "battle/gameplay/GamePlaySound.h"
#include "battle/gameplay/MyCameraShake.h"
#include "battle_fixture.h"
#include "engine/physics/CharacterController.h"
#include "engine/storage/SavePackage.h"
#include "foundation/defs/Item.h"
#include "platform/Attribution.h"
#include "platform/Device.h"

namespace battletest {
namespace {

// The player's raw score and the score shown on the cards differ when nothing was picked: 0 is
// stored and 3 is shown. The win test goes by the stored value plus its two arguments, and a draw
// counts as a win.
TEST_F(BattleTest, ScoresCapAtThirtyAndTiesGoToThePlayer) {
    EXPECT_EQ(score->PlayerScore(), 3) << "no picks: the cards show 3";
    EXPECT_TRUE(score->IsPlayerWin(0, 0));
    // A bot score of 1 lies between the raw 0 and the shown 3, so the result tells which of the
    // two the win test reads.
    score->botScore = 1;
    EXPECT_FALSE(score->IsPlayerWin(0, 0)) << "the win test uses the raw 0";
    // Six picks worth 6 would make 36. Five stops can reach exactly 30, so a sixth is needed to
    // see the cap at work.
    for (int i = 0; i < 6; ++i) score->CalculatePlayerScore(6);
    EXPECT_EQ(score->playerScore, 30);
    // 27 alone would lose to 30. With the 3 added for the player it is 30 against 30, and the draw
    // goes to her.
    score->playerScore = 27;
    score->botScore = 30;
    EXPECT_TRUE(score->IsPlayerWin(3, 0));
}

// The save's flag decides whether this load checks the connection, and the setting is carried into
// the flag for the next load. The two start with opposite values so that a mix-up shows.
TEST_F(BattleTest, HomeLoadClearsStarsAndFollowsTheConnectivitySetting) {
    save().newStar = 12;
    save().checkInternet = false;
    settings.check_internet_login_time = true;
    HomeLoad();
    EXPECT_EQ(save().newStar, 0);
    EXPECT_TRUE(battle->hadInternet) << "no check was due at this load";
    EXPECT_TRUE(save().checkInternet) << "the next load checks";
    EXPECT_EQ(items->currentChoseCount, 0);
    EXPECT_NE(items->itemsSpawner[0].Get(), nullptr) << "the first stop's items are loaded";
}

// The first ruby level costs 50 and the first like level 42. A purchase the balance can't cover
// changes neither the level nor the balance.
TEST_F(BattleTest, UpgradesChargeOnlyWhatTheBalanceHolds) {
    HomeLoad();
    save().bonusRubyCost = 0;
    save().currentRuby = 20;
    battle->UpgradeRubyBonus(false);
    EXPECT_EQ(save().bonusRubyCost, 0);
    EXPECT_FLOAT_EQ(save().currentRuby, 20) << "never below 0";
    // 51 - 50 leaves 1, which is also too little for the like upgrade below, so that one can only
    // come from the ad.
    save().currentRuby = 51;
    battle->UpgradeRubyBonus(false);
    EXPECT_EQ(save().bonusRubyCost, 1);
    EXPECT_FLOAT_EQ(save().currentRuby, 1);
    save().bonusLikeCost = 0;
    // The true argument takes the ad route. The fixture's ad calls its success callback at once,
    // so the level has already risen when the call returns.
    battle->UpgradeLikeBonus(true);
    EXPECT_EQ(save().bonusLikeCost, 1);
    EXPECT_FLOAT_EQ(save().currentRuby, 1) << "the ad pays";
    EXPECT_EQ(placements.back(), "Home Watch Ads Upgrade Star Bonus");
}

// A tap only marks a pending pick; score, likes and clothing are settled when the timer runs out.
// Slot 2 is tapped first and slot 0 last, so the stop pays slot 0's 2 points and the player wears
// t0s0i0.
TEST_F(BattleTest, ALaterPickReplacesTheFirstAndOnlyItScores) {
    HomeLoad();
    // At like level 0 a pick worth 2 brings 13 likes, the number expected below.
    save().bonusLikeCost = 0;
    battle->StartChoseEvent();
    Frames(1);
    items->OnClickItem(2);
    items->OnClickItem(0);
    Run(battle->choseTime + 0.1);
    EXPECT_EQ(score->playerScore, 2);
    EXPECT_EQ(battle->like, 13);
    // With the stop settled the pending score is back at -1, so this pick can't be counted again
    // at the next stop.
    EXPECT_EQ(battle->tempItemScore, -1);
    EXPECT_EQ(items->currentChoseCount, 1);
    EXPECT_EQ(Hung(*player, WhatIsItem::Hair), std::vector<std::string>{"t0s0i0"});
}

// Follows the crown's list of offers over four stops. Item names read topic, stop, tier, counted
// from 0, so the best item of stop 2 is t0s1i3.
TEST_F(BattleTest, TheBestItemTakenByAdLeavesTheCrownOfferAndStaysSelectedThroughTheNextStop) {
    HomeLoad();
    Stop();                       // stop 1: nothing taken, its best item waits for the crown
    Stop(ItemManager::kAdClaim);  // stop 2: the best item for an ad
    ASSERT_EQ(placements.back(), "Catwalk Watch Ads Claim Item");
    EXPECT_EQ(save().inventoryNameList.back(), "t0s1i3");
    // The whole 6 comes from the claimed item of stop 2; stop 1 ended without a pick and added
    // nothing.
    EXPECT_EQ(score->playerScore, 6);
    Stop();  // stop 3: nothing picked, so slot 3 is still the last selection
    std::vector<std::string> offered;
    // An entry whose item was destroyed is written as "(gone)", so it shows up as a mismatch in
    // the list instead of a null access.
    for (const auto& item : items->adsItem) offered.push_back(item ? item->itemName : "(gone)");
    // Stop 3's best item leaves with it; stop 4's items are loaded as stop 3 ends.
    EXPECT_EQ(offered, (std::vector<std::string>{"t0s0i3", "t0s3i3"}));
    // Tapping slot 1 moves the selection off slot 3. That keeps t0s3i3 on offer, and t0s4i3 joins
    // it when the fifth stop's items load.
    Stop(1);  // stop 4: another pick, so its best item stays offered
    offered.clear();
    for (const auto& item : items->adsItem) offered.push_back(item ? item->itemName : "(gone)");
    EXPECT_EQ(offered, (std::vector<std::string>{"t0s0i3", "t0s3i3", "t0s4i3"}));
}

// The best item is already in the inventory, so the claim button asks for no ad and a plain tap on
// slot 3 takes it for the full 6 points. The inventory must still hold one entry afterwards.
TEST_F(BattleTest, AnOwnedBestItemIsFreeAndNotListedTwice) {
    // Set before HomeLoad, since that load already brings in the first stop's items.
    save().inventoryNameList = {"t0s0i3"};
    HomeLoad();
    battle->StartChoseEvent();
    Frames(1);
    EXPECT_TRUE(items->freeThisTime);
    items->OnClickItem(ItemManager::kAdClaim);
    EXPECT_TRUE(placements.empty()) << "no ad for an owned item";
    items->OnClickItem(3);
    Run(battle->choseTime + 0.1);
    EXPECT_EQ(score->playerScore, 6);
    EXPECT_EQ(save().inventoryNameList.size(), 1u);
}

TEST_F(BattleTest, AStopsFreeItemsAreRecordedInSlotOrderOnceEach) {
    // The middle one of the three free items is already known. It keeps its place at the front,
    // and only slots 0 and 2 are appended behind it.
    save().freeInventoryNameList = {"t0s0i1"};
    HomeLoad();
    battle->StartChoseEvent();
    Frames(1);
    EXPECT_EQ(save().freeInventoryNameList, (std::vector<std::string>{"t0s0i1", "t0s0i0", "t0s0i2"}))
        << "the three free ones, in slot order, once each; the best is not free";
}

// Three things could end this stop: the first call, the second call and the stop's own timer. Only
// the first may count, otherwise the score, the stop count or the line would move twice.
TEST_F(BattleTest, EquipNowEndsTheStopOnceAndMovesTheLine) {
    HomeLoad();
    battle->StartChoseEvent();
    Frames(1);
    items->OnClickItem(1);
    battle->EquipItemNow();
    battle->EquipItemNow();
    // Runs past the moment the timer would have expired, to show that the early end also disposed
    // of the countdown.
    Run(battle->choseTime + 0.5);
    EXPECT_EQ(score->playerScore, 3);
    EXPECT_EQ(items->currentChoseCount, 1);
    EXPECT_EQ(map->choseCount, 2);
    // The line starts at z 2.93 and moves 3.66 for a stop, so one advance puts it at 6.59.
    EXPECT_FLOAT_EQ(hide->points[0].z, 2.93f + 3.66f);
}

TEST_F(BattleTest, AfterTheFifthStopTheLineBecomesTheJudgingLine) {
    HomeLoad();
    for (int stop = 0; stop < 5; ++stop) {
        battle->StartChoseEvent();
        Frames(1);
        battle->EquipItemNow();
    }
    EXPECT_TRUE(map->itIsShowTime);
    EXPECT_FLOAT_EQ(show->points[0].z, 2.93f + 4 * 3.66f + 3);
    EXPECT_FLOAT_EQ(show->points[1].z, show->points[0].z);
}

// The crown stop needs at least one best item left on offer. The first half takes them all and
// finds it closed; the second adds one by hand and checks that judging closes a stop that is open.
TEST_F(BattleTest, ACrownStopOpensOnlyWithItemsAndEndsWhenJudgingStarts) {
    battle->isSpecialGame = true;
    // Owning the best items makes them free, so a tap on slot 3 takes each one without an ad.
    save().inventoryNameList = {"t0s0i3", "t0s1i3", "t0s2i3", "t0s3i3", "t0s4i3"};
    HomeLoad();
    battle->StartGame();
    // The fixture leaves the crown node switched off, so starting the special battle must have
    // switched it on.
    ASSERT_TRUE(crown->node().activeSelf());
    for (int stop = 0; stop < 5; ++stop) Stop(3);
    battle->EndChoseItem();  // the fifth line's advance
    EXPECT_FALSE(crown->node().activeSelf()) << "every best item was taken";
    // Called directly on the hidden crown: with no item on offer the stop must refuse to open.
    crown->StartChoseTime();
    EXPECT_FALSE(crown->isChostTime);

    // Another battle's crown stop, open when the judging begins.
    items->adsItem.emplace_back(items->itemsSpawner[0]->Get<Item>());
    crown->node().SetActive(true);
    crown->StartChoseTime();
    ASSERT_TRUE(crown->isChostTime);
    // While the crown stop is open the player creeps at 0.05. Whatever closes it has to restore
    // 1.0, or she would crawl through the rest of the show.
    EXPECT_FLOAT_EQ(player->speed, 0.05f);
    battle->RateFashionEvent();
    EXPECT_FALSE(crown->isChostTime);
    EXPECT_FLOAT_EQ(player->speed, 1.0f);
}

// The fixture sets the crown countdown to 4 s. Without restarts it would end at 4 s, yet here the
// stop is still open after 1 + 3.5 + 3.5 = 8 s, because each equip sets the time back to the full
// 4.
TEST_F(BattleTest, TwoCrownItemsRestartTheCountdownEachTime) {
    HomeLoad();
    Frames(1);
    // One more offer is added by hand, so that the second equip still has an item to take.
    items->adsItem.emplace_back(items->itemsSpawner[3]->Get<Item>());
    crown->node().SetActive(true);
    crown->StartChoseTime();
    Run(1.0);
    crown->OnClickEquipCelebItem();
    EXPECT_FLOAT_EQ(crown->currentChostTime, crown->choseTime);
    Run(crown->choseTime - 0.5);
    crown->OnClickEquipCelebItem();
    Run(crown->choseTime - 0.5);
    EXPECT_TRUE(crown->isChostTime);
    Run(1.0);
    EXPECT_FALSE(crown->isChostTime);
}

// The summary can be reached by its own timer or by the win screen, whichever comes first. It
// raises the battle counters, so a second run would count the same battle twice.
TEST_F(BattleTest, TheSummaryRunsOnceWhenTheWinScreenComesFirst) {
    HomeLoad();
    save().playTime = 4;
    // 20 against a bot score of 0 makes the verdict a win; the judging is started directly,
    // without playing the stops.
    score->playerScore = 20;
    battle->RateFashionEvent();
    Run(3.5 + 2 * battle->characterShowTime);
    ASSERT_TRUE(battle->verdictGiven());
    ASSERT_TRUE(battle->playerWon());
    battle->WinHandle();  // the photo flew in before the summary's 10 s
    EXPECT_TRUE(battle->summaryDone());
    EXPECT_EQ(save().playTime, 5);
    EXPECT_EQ(save().currentBasicTopic, 1);
    EXPECT_EQ(save().playWinTime, 1);
    // Passes the 10 s mark, where the summary's timer would otherwise run it a second time.
    Run(11);
    EXPECT_EQ(save().playTime, 5) << "the summary's own time does not run it again";
    EXPECT_EQ(game->playCount, 1);
}

// The reward is credited as the icons land, so leaving early must pay out the part still in the
// air exactly once. The win is worth 200 plus 10 for each of the 3 ruby levels, 230, and with the
// 5 already held the balance must end at 235.
TEST_F(BattleTest, RubiesStillFlyingAreCreditedWhenTheSceneGoes) {
    HomeLoad();
    save().bonusRubyCost = 3;
    save().currentRuby = 5;
    score->playerScore = 20;
    battle->WinHandle();
    EXPECT_EQ(battle->sessionRuby, 230);
    // Icons fly only with a prefab; give the controller one so that some are still in the air.
    auto ruby = std::make_shared<eng::Template>();
    ruby->name = "ruby";
    ruby->build = [](eng::Node&) {};
    battle->rubyPrefab = ruby;
    battle->spawnPos = &world.CreateNode("spawnPos");
    battle->walletPos = &world.CreateNode("walletPos");
    battle->GetRuby();
    // Stops in mid-flight: some icons are still out and the balance is below its final 235.
    // Without that the checks below would prove nothing.
    Run(0.9);
    EXPECT_GT(battle->rubiesInFlight(), 0.0f);
    EXPECT_LT(save().currentRuby, 235.0f);
    battle->CombackHome();  // the transition scene takes a few frames: the icons land meanwhile
    EXPECT_FLOAT_EQ(save().currentRuby, 235);
    // Gives the remaining icons time to land; they must add nothing to what leaving already paid.
    Run(2);
    EXPECT_FLOAT_EQ(save().currentRuby, 235) << "credited once";
    world.Destroy(battle->node());
    // The step lets the destruction take effect, and the controller's teardown must not pay again
    // either.
    Frames(1);
    EXPECT_FLOAT_EQ(save().currentRuby, 235);
}

TEST_F(BattleTest, RubiesStillFlyingAreCreditedWhenTheGameQuits) {
    HomeLoad();
    save().currentRuby = 0;
    score->playerScore = 20;
    battle->WinHandle();
    auto ruby = std::make_shared<eng::Template>();
    ruby->name = "ruby";
    ruby->build = [](eng::Node&) {};
    battle->rubyPrefab = ruby;
    battle->spawnPos = &world.CreateNode("spawnPos");
    // The multiplier is part of what is in flight: the debt at quitting is twice the session's
    // rubies, not the plain reward.
    battle->GetRubyReward(2);
    Run(0.5);
    world.Quit();
    // Opens the save folder afresh and reads the record from it, so the check covers what was
    // written and not just the balance in memory.
    eng::SavePackage package(folder.path());
    EXPECT_FLOAT_EQ(LoadUserData(package, eng::SystemNow()).currentRuby, 2.0f * battle->sessionRuby)
        << "the whole multiplied reward is in the saved record";
}

// The replay takes back what the summary counted. A special topic never moved the basic topic, so
// only the play count returns, from 5 to 4, and currentBasicTopic must not drop below its 0.
TEST_F(BattleTest, AReplayOfASpecialTopicLeavesTheBasicTopicAlone) {
    save().currentBasicTopic = 0;
    save().youJustUnlockTopic = true;
    battle->isSpecialGame = true;
    HomeLoad(2);
    score->botScore = 30;
    battle->SummaryGamePlaySession();
    ASSERT_TRUE(save().youJustPlaySpecialTopic);
    battle->ReplayTopic();
    EXPECT_EQ(save().currentBasicTopic, 0);
    EXPECT_TRUE(save().replay);
    EXPECT_EQ(save().replayTopic, 2);
    EXPECT_TRUE(save().youJustUnlockTopic);
    EXPECT_FALSE(save().youJustPlaySpecialTopic);
    EXPECT_EQ(save().playTime, 4);
}

// The recorder's Start does nothing, so no start is ever reported as finished. The controller has
// to hand the event over all the same and not hold it back.
TEST_F(BattleTest, TheLevelEventGoesToAttributionEvenBeforeItsStartHasFinished) {
    struct Recording : platform::Attribution {
        // The recorder is handed to the world, so it writes into a list that the test keeps and
        // can read directly.
        std::vector<std::string>* sent;
        explicit Recording(std::vector<std::string>* s) : sent(s) {}
        void Start(const platform::AttributionSettings&) override {}
        void StartAdRevenue(bool) override {}
        void LogAdRevenue(const platform::AdRevenue&) override {}
        void SendEvent(std::string_view name, const std::map<std::string, std::string>&) override {
            sent->emplace_back(name);
        }
        void DebugLog(std::string_view) override {}
    };
    std::vector<std::string> sent;
    platform::Install<platform::Attribution>(world, std::make_unique<Recording>(&sent));
    HomeLoad(1);
    battle->SummaryGamePlaySession();
    // Comparing the whole list also shows that the event goes out once and that no other event
    // goes with it.
    EXPECT_EQ(sent, (std::vector<std::string>{"af_level_achieved"}));
}

// The counterpart for a basic topic: the summary moves it from 1 to 2 and the play count from 4 to
// 5, and the replay undoes both.
TEST_F(BattleTest, AReplayOfANormalBattleRestoresTheCounters) {
    save().currentBasicTopic = 1;
    HomeLoad(1);
    score->botScore = 30;
    battle->SummaryGamePlaySession();
    EXPECT_EQ(save().currentBasicTopic, 2);
    battle->ReplayTopic();
    EXPECT_EQ(save().currentBasicTopic, 1);
    EXPECT_EQ(save().playTime, 4);
    EXPECT_EQ(game->tempSceneIndex, GameManager::kHomeScene);
}

// Progress goes from 0 to 1 after the first battle. The second completes the pair, so it returns
// to 0 and topic 2, the sole entry of the fixture's unlock list, is opened.
TEST_F(BattleTest, TwoNormalBattlesUnlockTheNextSpecialTopic) {
    HomeLoad();
    battle->SummaryGamePlaySession();
    battle->SummaryGamePlaySessionDone();
    EXPECT_EQ(save().openTopicProgress, 1);
    EXPECT_TRUE(game->justPlayGame);
    // The summary runs once for a controller, so the second battle needs a fresh one, wired by
    // hand with the topic list, save and game manager.
    GamePlayManager& second = world.CreateNode("next").Add<GamePlayManager>();
    second.topicData = topicData;
    second.userData = &save();
    second.gameManager = game;
    second.SummaryGamePlaySessionDone();
    EXPECT_EQ(save().openTopicProgress, 0);
    EXPECT_TRUE(save().youJustUnlockTopic);
    EXPECT_EQ(save().topicUnlockList.back(), 2);
    EXPECT_EQ(save().topicUnlockIndex, 1);
}

TEST_F(BattleTest, ALiveBattleLeavesForTheQueenAfterAWinAndHomeAfterALoss) {
    for (bool win : {true, false}) {
        GamePlayManager& b = world.CreateNode("live").Add<GamePlayManager>();
        b.userData = &save();
        b.gameManager = game;
        b.scoreManager = score;
        b.isLiveGame = true;
        // The player's score stays 0, so 0 for the bot is a draw that counts as a win, and 10 is a
        // loss.
        score->botScore = win ? 0 : 10;
        save().youJustPlaySpecialTopic = true;
        b.SummaryGamePlaySessionDone();
        EXPECT_FALSE(save().youJustPlaySpecialTopic);
        EXPECT_EQ(game->tempSceneIndex, win ? GameManager::kQueenEventScene : GameManager::kHomeScene);
    }
}

// A claim both unlocks the thing and puts it on. Pets are appended to a list of ids, while foot
// effects and walks are marked with a 1 at their index.
TEST_F(BattleTest, ClaimsOfTheRewardPopupsAreSaved) {
    HomeLoad();
    battle->ClaimInGameReward(GamePlayRewardItem::PET, 2, EffectType::Body);
    battle->ClaimInGameReward(GamePlayRewardItem::EFFECT, 3, EffectType::Foot);
    battle->ClaimInGameReward(GamePlayRewardItem::WALK, 1, EffectType::Body);
    EXPECT_EQ(save().petList.back(), 2);
    EXPECT_EQ(save().currentPet, 2);
    EXPECT_EQ(save().activeEffectFoot[3], 1);
    EXPECT_EQ(save().currentEffectFoot, 3);
    EXPECT_EQ(save().walkAnimState[1], 1);
    EXPECT_EQ(save().currentWalkAnim, 1);
}

// Time runs through the roulette's 1.5 s and the 1 s before the walk-off. The second PlayerReady
// must not start another roulette, which would draw another name.
TEST_F(BattleTest, TheRouletteEndsTheOpeningOnceAndTheLikeTimerTicks) {
    HomeLoad();
    // Battle 10 is the one where the opponent is drawn as High or Genius, so her strength shows
    // that the draw took place.
    save().playTime = 10;
    battle->StartGame();
    battle->PlayerReady();
    battle->PlayerReady();
    Run(1.5 + 1.0 + 0.1);
    EXPECT_TRUE(bot->botIQ == BotIQ::High || bot->botIQ == BotIQ::Genius);
    EXPECT_EQ(battle->botNameCloneList.size(), 1u) << "the drawn name leaves the list";
    EXPECT_TRUE(player->move);
    EXPECT_TRUE(bot->move);
    const int before = battle->like;
    Run(3.0);
    EXPECT_EQ(battle->like, before + 2);
    battle->ClosePopupReward();
    EXPECT_EQ(battle->like, before + 2);
}

// Either figure may cross the judging line first. The first to arrive starts the judging, but each
// stops only on reaching the line herself.
TEST_F(BattleTest, TheOpponentReachingTheJudgingLineFirstStopsThereAndStartsTheJudging) {
    HomeLoad();
    Run(3);  // dressed and standing
    // The casts give the two pointers, a Player and a Bot2, one common type, which the braced list
    // needs.
    for (Character* model : {static_cast<Character*>(player), static_cast<Character*>(bot)}) {
        auto& capsule = model->node().Add<eng::CharacterController>();
        capsule.radius = 0.16f;
        capsule.height = 1.5f;
        capsule.center = {0, 0.76f, 0};
    }
    for (int stop = 0; stop < 5; ++stop) map->DragLineNow();  // each advance rebuilds the trigger
    ASSERT_TRUE(map->itIsShowTime);
    const float judgingZ = hide->points[0].z;
    EXPECT_FLOAT_EQ(judgingZ, 2.93f + 4 * 3.66f + 3);
    // The opening is not played here, so both are set walking by hand.
    player->move = bot->move = true;
    bot->node().SetPosition({-1.15f, 0, judgingZ});
    Frames(3);
    EXPECT_TRUE(map->called);
    EXPECT_FALSE(bot->move) << "she stops at the line";
    EXPECT_TRUE(player->move) << "the player walks on until she gets there";
    player->node().SetPosition({0, 0, judgingZ});
    Frames(3);
    EXPECT_FALSE(player->move);
}

// The volume is 2 wide and centred at x 8, so it spans 7 to 9. The player is put inside and back
// out twice, and only the first time may log the error and reload.
TEST_F(BattleTest, LeavingTheRunwayTwiceReloadsOnce) {
    for (Character* model : {static_cast<Character*>(player)}) {
        auto& capsule = model->node().Add<eng::CharacterController>();
        capsule.radius = 0.16f;
        capsule.height = 1.5f;
    }
    eng::Node& volume = world.CreateNode("MoveError");
    volume.SetPosition({8, 0, 0});
    auto& box = volume.Add<eng::BoxCollider>();
    box.isTrigger = true;
    box.size = {2, 4, 40};
    volume.Add<MoveError>();
    // Cleared first, so that the home scene found at the end must come from the volume.
    game->tempSceneIndex = 0;
    for (int i = 0; i < 2; ++i) {
        player->node().SetPosition({8, 0, 0});
        Frames(3);
        player->node().SetPosition({0, 0, 0});
        Frames(3);
    }
    EXPECT_EQ(log.Count("Error Move Out"), 1u);
    EXPECT_EQ(game->tempSceneIndex, GameManager::kHomeScene);
}

// A battle whose opening offers the pet popup, declined `after` seconds into the bot's name roulette.
class PopupOpeningTest : public BattleTest {
  protected:
    // Battle 6 with an interval of 3 is one that offers the popup. The helper returns void because
    // ASSERT_TRUE needs that; a failure there ends the helper, not the test that called it.
    void DeclineThePopupAfter(double after) {
        HomeLoad();
        save().playTime = 6;
        battle->popup_reward_state = true;
        battle->popup_reward_time = 3;
        battle->StartGame();
        battle->PlayerReady();
        ASSERT_TRUE(battle->onShowEndGameHintPopup) << "the pet popup";
        Run(after);
        battle->ResetPlayerMoldel();  // the popup's decline
        battle->ClosePopupReward();
    }
};

// The popup closes at 0.2 s and the walk-off follows a second later, at 1.2 s. The roulette ends
// only at 1.5 s, so the opponent is dressed when she should already be walking.
TEST_F(PopupOpeningTest, APopupClosedBeforeTheRouletteEndsLeavesTheOpponentWalking) {
    DeclineThePopupAfter(0.2);
    Run(3);
    EXPECT_TRUE(player->move);
    EXPECT_TRUE(bot->move) << "dressed after the walk-off began, and walking";
}

// The popup closes at 1.0 s, so the walk-off begins at 2.0 s. The first run stops at 1.55 s, just
// after the roulette, to mark the dressing as unfinished; the second stops at 2.15 s, with the
// walk under way.
TEST_F(PopupOpeningTest, ADressingThatLandsAfterTheWalkOffBeganLeavesTheOpponentWalking) {
    DeclineThePopupAfter(1.0);  // the walk-off starts a second later, after the roulette's end
    Run(0.55);
    bot->loadModelDone = false;  // her dressing still on its way when the walk begins
    Run(0.6);
    ASSERT_TRUE(bot->move);
    // Stopping her animation also halts her. Once the dressing is marked as done she must start
    // again without another call.
    bot->AnimStop();  // as the dressing's last step does when it lands
    bot->loadModelDone = true;
    Run(0.5);
    EXPECT_TRUE(bot->move) << "she takes up her walk again";
}

TEST_F(BattleTest, SpareOperationsDrawWithoutRepeatsAndFillTheStrengthList) {
    HomeLoad();
    int last = battle->randomIndex(3);
    // Each draw is compared with the one just before it. An older value may return, as in 0, 2, 0.
    for (int i = 0; i < 40; ++i) {
        const int next = battle->randomIndex(3);
        EXPECT_NE(next, last);
        EXPECT_TRUE(next >= 0 && next < 3);
        last = next;
    }
    EXPECT_EQ(battle->randomIndex(1), 0);
    EXPECT_EQ(battle->randomIndex(1), 0) << "a single value comes again rather than never";
    for (const auto& [played, strengths] : std::vector<std::pair<int, std::vector<BotIQ>>>{
             {2, {BotIQ::Disability, BotIQ::Down, BotIQ::Verylow}},
             {10, {BotIQ::Genius, BotIQ::Low, BotIQ::Medium}},
             {11, {BotIQ::High, BotIQ::Low, BotIQ::Medium}}}) {
        save().playTime = played;
        // Called three times on the same controller and compared with exactly three entries, so
        // each call must replace the list and not add to it.
        battle->AddBotType();
        EXPECT_EQ(battle->botIQs, strengths) << "battle " << played;
    }
    // At ruby level 2 the first call pays a win's 200 plus 20, the second the 20 alone.
    EXPECT_EQ(GamePlayManager::GetExactlyRubyReward(3, 2), 220);
    EXPECT_EQ(GamePlayManager::GetExactlyRubyReward(4, 2), 20);
}

// With a duration of 0 a single step must end the shake and restore the camera, while the haptic
// pulse is still played once.
TEST(CameraShake, AZeroShakePutsTheCameraBackOnTheNextFrameAndStillPulses) {
    struct Pulses : platform::Device {
        std::vector<glm::vec3>* played;
        explicit Pulses(std::vector<glm::vec3>* p) : played(p) {}
        void OpenSettings(std::string_view) override {}
        void OpenUrl(std::string_view) override {}
        void PlayHaptic(float amplitude, float frequency, float seconds) override {
            // Packs the pulse into one vector so that it can be compared whole: x is amplitude, y
            // frequency, z seconds.
            played->push_back({amplitude, frequency, seconds});
        }
    };
    eng::World world;
    std::vector<glm::vec3> pulses;
    platform::Install<platform::Device>(world, std::make_unique<Pulses>(&pulses));
    eng::Node& cam = world.CreateNode("cam");
    // A position away from the origin, so that a reset to zero would not pass for a return to the
    // starting place.
    cam.SetLocalPosition({1, 2, 3});
    auto& shake = world.CreateNode("shake").Add<MyCameraShake>();
    shake.camTransform = &cam;
    shake.shakeDuration = 0;
    shake.Play();
    world.Step(1.0f / 60);
    EXPECT_FALSE(shake.active);
    EXPECT_EQ(cam.localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(pulses, (std::vector<glm::vec3>{{1.0f, 0.0f, 0.15f}}));
}

}  // namespace
}  // namespace battletest
