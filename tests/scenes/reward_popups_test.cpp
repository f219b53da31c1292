// The home screen's reward popups as built for the scene, driven as the battle controller and the
// player's taps drive them: the calendar over days, the online gifts over their waits, the goals and
// their badge, and the rating panel.

#include <gtest/gtest.h>

#include <memory>

#include "battle/gameplay/GamePlayManager.h"
#include "battle/ui/UIManager.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/defs/DailyRewardData.h"
#include "foundation/defs/GameDefinitions.h"
#include "foundation/save/UserData.h"
#include "platform/Rating.h"
#include "progression/achievements/AchievementManager.h"
#include "progression/daily/DailyRewardDay.h"
#include "progression/daily/DailyRewardManager.h"
#include "progression/online/OnlineRewardManager.h"
#include "progression/rating/RatingAppManager.h"
#include "progression/rewards/RewardItem.h"
#include "scenes/Scenes.h"
#include "scenes/home/HomeScreens.h"
#include "scenes/progression/RewardPopups.h"
#include "services/ads/AdAction.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

// Runs the home screen's popups without the rest of the game. The test plays the parts around
// them: it owns the save, moves the clock, and holds back the rewarded ads until it decides that
// they were watched.
class RewardPopupsTest : public ::testing::Test {
  protected:
    TempFolder data;
    LogCapture log;
    std::unique_ptr<eng::World> world;
    GamePlayManager* game = nullptr;
    UIManager* ui = nullptr;
    // Kept outside the scene, so it survives `Launch` as a save file would survive a relaunch.
    UserData save;
    std::vector<Tovan::AdsManager::AdAction> ads;  // rewarded ads asked for, not yet watched

    void SetUp() override {
        world = std::make_unique<eng::World>(eng::World::Options{.seed = 3, .dataDir = data.path()});
        // A fixed start makes the day counts and countdowns below come out the same on each run.
        world->clock().PinWallClock(std::chrono::system_clock::from_time_t(2'000'000'000));  // 2033-05-18
        save = UserData(Now());
        auto content = scenes::LoadGameContent();
        scenes::RegisterScenes(*world, {}, content);
        // The builder runs anew on each load and points `game` and `ui` at the new scene's
        // objects. It holds its own handle on the definitions, since `content` is gone once SetUp
        // returns.
        world->scenes().Register(40, {"Screens", {}, [this, defs = content.definitions](eng::Scene& s) {
                                          game = &s.CreateNode("GamePlayManager").Add<GamePlayManager>();
                                          game->deleteHolder = &s.CreateNode("deleteHolder");
                                          auto screens = scenes::BuildHomeScreens(s, *game);
                                          ui = &screens.ui;
                                          game->uiManager = ui;
                                          scenes::BuildRewardPopups(s, screens.canvas, *ui, *game, *defs);
                                      }});
        Launch();
    }
    void TearDown() override { world.reset(); }

    /// The home scene anew, as after a relaunch or a battle.
    void Launch() {
        // Nodes and managers taken from `game` or `ui` before this call belong to the replaced
        // scene and must be fetched again.
        world->scenes().Load(40);
        Seconds(0.1f);
        ASSERT_TRUE(game && ui);
        // Set after each load because the manager is new. The callback is stored instead of
        // called, which lets a test look at the state between asking for an ad and having watched
        // it.
        game->rewardedAds = [this](const std::string&, Tovan::AdsManager::AdAction done) {
            ads.push_back(std::move(done));
            return true;
        };
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose one: 0.05 s gives 3 frames and 1.2 s gives 72.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) world->Step(1.0f / 60);
    }
    // The save works in milliseconds, so the finer part of the clock's time is cut off.
    eng::DateTime Now() const {
        return std::chrono::time_point_cast<std::chrono::milliseconds>(world->clock().Now());
    }
    void WatchAds() {
        // The list is moved out before the callbacks run, so an ad asked for by one of them lands
        // in the emptied `ads` and waits for the next call instead of disturbing this loop.
        auto watched = std::move(ads);
        ads.clear();
        for (auto& ad : watched) ad();
    }
    // Reads the cards in child order and skips hidden ones and children that are not cards, so the
    // result is the row as the player would read it.
    static std::vector<std::string> Captions(eng::Node& cards) {
        std::vector<std::string> out;
        for (const auto& c : cards.children())
            if (auto* item = c->Get<RewardItem>(); item && c->activeSelf())
                out.push_back(item->conceptTmp->text);
        return out;
    }
    // Looks at the node's own switch, not at its parents, so a badge can be checked while the
    // popup around it is closed. An empty reference counts as not shown.
    static bool Shown(const eng::Ref<eng::Node>& n) { return n && n->activeSelf(); }
};

TEST_F(RewardPopupsTest, TheCalendarOpensADayAtATimeAndPaysEachDayOnce) {
    DailyRewardManager& daily = *game->dailyRewardManager;
    // The save was made at the pinned start, which is day one. Three days later is index 3.
    world->clock().MoveWallClock(std::chrono::hours(24 * 3));  // the fourth day, nothing claimed
    daily.DailyRewardGetData(save, *game);
    Seconds(0.1f);
    ASSERT_EQ(daily.dailyRewardDays.size(), 7u);
    // By index: 0, 1 and 3 are due and free, 2 is due but costs an ad, 4 is tomorrow and counts
    // down, and 5 and 6 are further off.
    const DailyState expected[] = {DailyState::Claim, DailyState::Claim,   DailyState::Reward,
                                   DailyState::Claim, DailyState::Waiting, DailyState::None,
                                   DailyState::None};
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(daily.dailyRewardDays[i]->currentState, expected[i]) << i;
    EXPECT_EQ(daily.dailyRewardDays[4]->timeTmp->text.size(), 8u) << "hh:mm:ss to midnight";
    EXPECT_TRUE(Shown(daily.rewardReady));
    EXPECT_EQ(Captions(*daily.dayItemParent), std::vector<std::string>{"Diamonds"})
        << "the first day selected";

    DailyRewardDay& first = *daily.dailyRewardDays[0];
    first.OnClickClaim();
    EXPECT_FLOAT_EQ(save.currentRuby, 100);
    // The claim is recorded in the save as 3, which is what stops the second click below from
    // paying.
    EXPECT_EQ(save.dailyRewardClaimState[0], 3);
    EXPECT_EQ(first.currentState, DailyState::Received);
    EXPECT_TRUE(Shown(daily.uiPopupReward));
    first.OnClickClaim();  // a stale button: nothing more
    EXPECT_FLOAT_EQ(save.currentRuby, 100);

    // Day 2 gives an item: the goal rows hear of it, and a second grant does not add it again.
    int told = 0;
    // The comparison adds 1 for this item's name and 0 for any other, so `told` counts its
    // announcements alone.
    daily.sendNotiUnlockItem.Subscribe({}, [&told](const std::string& name) { told += name == "BagB04"; });
    daily.dailyRewardDays[1]->OnClickClaim();
    // Puts the day back to unclaimed by hand, so that the next call goes through as a real second
    // grant. It is announced again, hence 2, while the inventory keeps one entry.
    save.dailyRewardClaimState[1] = 1;
    daily.ClickClaimReward(1);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(std::count(save.inventoryNameList.begin(), save.inventoryNameList.end(), "BagB04"), 1);
    EXPECT_EQ(Captions(*daily.itemRewardParent), (std::vector<std::string>{"Candy Pop Party", "Diamonds"}))
        << "only this claim's cards";

    // Day 3 needs an ad: nothing until it is watched.
    daily.dailyRewardDays[2]->OnClickRewardAds();
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(save.activeEffectBody[1], 0);
    WatchAds();
    // The effect is both unlocked at its index and put on as the current one.
    EXPECT_EQ(save.activeEffectBody[1], 1);
    EXPECT_EQ(save.currentEffectBody, 1);
    EXPECT_EQ(daily.dailyRewardDays[2]->currentState, DailyState::Received);
    EXPECT_TRUE(Shown(daily.rewardReady)) << "day 4 is still to claim";
    daily.dailyRewardDays[3]->OnClickClaim();
    // Day 4 was the last one due. Day 5 is still counting down and does not keep the mark lit.
    EXPECT_FALSE(Shown(daily.rewardReady));

    // At midnight the waiting day turns claimable, seen with the popup open.
    ui->OnClickDailyReward(true);
    // A full day crosses one midnight, so index 4 becomes today. DailyRewardGetData is not called
    // again: the manager has to notice the change by itself as frames run.
    world->clock().MoveWallClock(std::chrono::hours(24));
    Seconds(0.1f);
    EXPECT_EQ(daily.dailyRewardDays[4]->currentState, DailyState::Claim);
}

TEST_F(RewardPopupsTest, OnlineGiftsComeAsTheirWaitsRunOutEachFromTheClaimBefore) {
    OnlineRewardManager& online = *game->onlineRewardManager;
    ui->ActiveOnline();
    online.OnlineRewardGetData(save, *game);
    Seconds(0.05f);
    // The first gift waits 300 seconds. A moment later slightly less is left, and the display
    // drops the fraction, hence 4:59 and not 5:00.
    EXPECT_EQ(online.countDownTimeTmpHome->text, "00:04:59");
    EXPECT_EQ(online.title1->text, "get reward 1");
    world->clock().MoveWallClock(300s);
    Seconds(0.05f);
    EXPECT_EQ(online.countDownTimeTmpHome->text, "CLAIM!");
    EXPECT_TRUE(Shown(online.btnClaim) && Shown(online.rewardReady));
    // This flag in the save is what carries a finished wait over the relaunch below.
    EXPECT_TRUE(save.onlineCountdownDone);

    // A relaunch before the next claim finds the gift still due.
    Launch();
    // The clock is not moved here, so "CLAIM!" can come only from the save.
    ui->ActiveOnline();
    OnlineRewardManager& again = *game->onlineRewardManager;
    again.OnlineRewardGetData(save, *game);
    Seconds(0.05f);
    EXPECT_EQ(again.countDownTimeTmpHome->text, "CLAIM!");

    again.OnClickClaim();
    EXPECT_FLOAT_EQ(save.currentRuby, 0) << "not before the ad";
    WatchAds();
    EXPECT_FLOAT_EQ(save.currentRuby, 50);
    EXPECT_EQ(save.onlineRewardSessionIndex, 1);
    EXPECT_FALSE(save.onlineCountdownDone) << "the next gift waits, also after a quit right now";
    EXPECT_TRUE(Shown(again.rewardPopup));
    EXPECT_EQ(Captions(*again.rewardItemContain), std::vector<std::string>{"Diamond"});
    // The popup names the gift just paid, counted from 1, although the saved index has already
    // moved on to the next.
    EXPECT_EQ(again.title2->text, "get reward 1");
    Seconds(0.05f);
    EXPECT_EQ(again.countDownTimeTmpHome->text, "00:09:59") << "due ten minutes after the claim";

    // The rest, each claimed as it comes due; a second success for one claim pays nothing.
    const std::chrono::minutes waits[] = {10min, 15min, 30min, 60min};
    // Each wait starts at the claim before it, so moving the clock by exactly that much makes the
    // next gift due.
    for (auto wait : waits) {
        world->clock().MoveWallClock(wait);
        Seconds(0.05f);
        // Two clicks before the ad may leave two callbacks in the queue, and WatchAds runs them
        // all. The second must find the gift already paid.
        again.OnClickClaim();
        again.OnClickClaim();
        WatchAds();
        Seconds(0.05f);
    }
    // After the fifth gift the index becomes -1, meaning none is left, instead of pointing past
    // the end.
    EXPECT_EQ(save.onlineRewardSessionIndex, -1);
    // The total is 650, of which the first gift gave 50. Any gift paid twice would push it higher.
    EXPECT_FLOAT_EQ(save.currentRuby, 50 + 100 + 200 + 300);
    EXPECT_TRUE(Shown(again.uiClaimAll));
    EXPECT_EQ(Captions(*again.rewardItemContain), (std::vector<std::string>{"Fairy Garden", "Diamond"}))
        << "the last gift's rewards alone";
    EXPECT_FALSE(again.countDownTimeTmpHome->node().activeSelf()) << "no CLAIM! left on the home button";
}

TEST_F(RewardPopupsTest, GoalsOpenTheirGiftsShowTheBadgeAndPayEachGiftOnce) {
    // Topic 0 is unlocked with 4 plays counted and its gift unclaimed. Topic 1 is locked, but its
    // play gift is marked as claimed by -1. Four pieces are owned, one short of the collection
    // gift.
    save.topicUnlockList = {0};
    save.achievementPlayTimeStates[0] = 4;
    save.achievementPlayTimeStates[1] = -1;
    save.inventoryNameList = {"HairB04", "DressB04", "GlassesB04", "ShoesB04"};
    AchievementManager& goals = *game->achievementManager;
    goals.AchievementGetData(save, *game);
    Seconds(0.1f);
    ASSERT_EQ(goals.activeAchi.size(), 1u);
    auto& candy = *goals.activeAchi[0]->Get<AchievenmentItem>();
    auto& royal = *goals.deActiveAchi[0]->Get<AchievenmentItem>();
    EXPECT_EQ(goals.activeAchi[0]->siblingIndex(), 0) << "unlocked topics first";
    // The count is shown as it stands and is not capped at the goal: 4 plays against 3.
    EXPECT_EQ(candy.progressTmp->text, "4/3");
    EXPECT_TRUE(Shown(candy.playTimeGiftReady));
    EXPECT_FALSE(Shown(candy.collectItemGiftReady));
    // A claimed gift no longer has a play count, since -1 has replaced it, so the row shows the
    // goal as just met and the bar full.
    EXPECT_EQ(royal.progressTmp->text, "3/3");
    EXPECT_FLOAT_EQ(royal.progressFill->fillAmount, 1);
    EXPECT_TRUE(Shown(royal.playTimeGiftClaimed));
    EXPECT_TRUE(Shown(royal.locking));
    EXPECT_EQ(royal.lockTmp->text, "PLAY TO UNLOCK SPECIAL CONCEPT");
    // One gift is ready, topic 0's play gift. Topic 1's is claimed and no collection is complete.
    EXPECT_EQ(goals.rewardCount, 1);
    EXPECT_TRUE(Shown(goals.noti));
    // The rows' pictures wait for the panel: the home screen does not load every topic's model.
    ASSERT_FALSE(candy.node().activeInHierarchy());
    EXPECT_FALSE(candy.characterImg->sprite);
    // Switches on the row and each inactive node above it, because the row is active in the
    // hierarchy only when all its ancestors are.
    for (eng::Node* n = &candy.node(); n; n = n->parent())
        if (!n->activeSelf()) n->SetActive(true);
    Seconds(0.1f);
    ASSERT_TRUE(candy.node().activeInHierarchy());
    EXPECT_TRUE(candy.characterImg->sprite) << "loaded once shown";
    EXPECT_FLOAT_EQ(candy.characterImg->color.a, 1);

    // The fifth piece from the calendar opens the collection gift at once; the same piece again counts once.
    game->dailyRewardManager->SendNotiHadReward("BagB04");
    game->dailyRewardManager->SendNotiHadReward("BagB04");
    // Four pieces from the save and one from the notice. Counting the repeat would give 6.
    EXPECT_EQ(candy.openItemCount, 5);
    EXPECT_TRUE(Shown(candy.collectItemGiftReady));
    EXPECT_EQ(goals.rewardCount, 2);

    candy.OnClickClaimPlaytimeReward();
    // The same -1 that the locked topic started with: claiming overwrites the play count of 4.
    EXPECT_EQ(save.achievementPlayTimeStates[0], -1);
    EXPECT_FLOAT_EQ(save.currentRuby, 150);
    EXPECT_TRUE(Shown(goals.noti)) << "one gift still ready";
    candy.OnClickClaimItemReward();
    // 150 from the play gift and 300 from the collection gift.
    EXPECT_FLOAT_EQ(save.currentRuby, 450);
    EXPECT_EQ(save.activeEffectBody[3], 1);
    EXPECT_EQ(save.currentEffectBody, 3);
    EXPECT_EQ(Captions(*goals.itemRewardParent), (std::vector<std::string>{"Diamonds", "Effect"}))
        << "an earlier claim's cards are gone";
    EXPECT_FALSE(Shown(goals.noti));
    // Goes straight to the manager, past the row and its buttons, so the refusal has to come from
    // the recorded claim and not from a hidden button.
    goals.ClaimReward(0, WhatIsAchievementReward::ItemCollect);
    EXPECT_FLOAT_EQ(save.currentRuby, 450) << "paid once";

    Launch();  // the next visit shows both as claimed
    game->achievementManager->AchievementGetData(save, *game);
    auto& later = *game->achievementManager->activeAchi[0]->Get<AchievenmentItem>();
    EXPECT_TRUE(Shown(later.playTimeGiftClaimed) && Shown(later.collectItemGiftClaimed));
    // This row read "4/3" before the claim. Now that the save holds -1, it shows the goal as met.
    EXPECT_EQ(later.progressTmp->text, "3/3");
    EXPECT_FALSE(Shown(game->achievementManager->noti));
}

TEST_F(RewardPopupsTest, TheRatingPanelOpensFromTheSettingsAndAsksForTheReviewOnlyAtFiveStars) {
    eng::Node* rate = ui->uiSetting->FindDeep("rateBtn");
    ASSERT_TRUE(rate);
    ui->OnClickSetting(true);
    rate->Get<eng::ui::Button>()->onClick.Invoke();
    auto* rating = world->FindComponent<RatingAppManager>(true);
    ASSERT_TRUE(rating);
    EXPECT_FALSE(ui->uiSetting->activeSelf());
    EXPECT_TRUE(rating->node().activeSelf());

    // Stars are numbered from 0, so 2 is a vote of three stars and lights indices 0 to 2.
    rating->OnBtnClickStar(2);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rating->starOns[i]->activeSelf(), i <= 2) << i;
    EXPECT_TRUE(Shown(rating->bgHighRate));
    EXPECT_FALSE(Shown(rating->bgVoting));
    rating->OnClickSubmit();
    EXPECT_TRUE(Shown(rating->tmpThanks));
    EXPECT_FALSE(Shown(rating->bgHighRate));

    rating->OnOpen();  // a new vote
    EXPECT_TRUE(Shown(rating->bgVoting));
    // Index 4 is the fifth star. This vote needs no submit: the panel closes by itself.
    rating->OnBtnClickStar(4);
    Seconds(1.2f);
    EXPECT_FALSE(rating->node().activeSelf()) << "closed a second after five stars";
    // The review flow has to go on after its panel is switched off, so it gets more frames here.
    Seconds(2);
    // A single entry also shows that the three-star vote before it asked for no review.
    EXPECT_EQ(log.Count("ie_RequestReview 4"), 1u) << "the review asked on its own, the panel closed";

    // A store that cannot answer: its reason is logged and the flow goes no further.
    struct Refusing final : platform::Rating {
        void RequestReviewFlow(
            std::function<void(platform::ReviewError, platform::ReviewInfo)> done) override {
            // Answers at once, inside the request, so the caller has to cope with the result
            // arriving before its own call returns.
            done(platform::ReviewError::PlayStoreNotFound, {});
        }
        void LaunchReviewFlow(const platform::ReviewInfo&,
                              std::function<void(platform::ReviewError)>) override {
            // Fails the test without stopping it, so the log checks below still run.
            ADD_FAILURE() << "launched after a failed request";
        }
    };
    // Takes the place of this world's rating service, so it has to be installed before the next
    // vote asks for a review.
    platform::Install<platform::Rating>(*world, std::make_unique<Refusing>());
    rating->OnOpen();
    rating->OnBtnClickStar(4);
    Seconds(2);
    EXPECT_EQ(log.Count("PlayStoreNotFound"), 1u);
    // The log covers the whole test, so the one entry is from the earlier vote. A second would
    // mean that the flow went on after the refusal.
    EXPECT_EQ(log.Count("ie_RequestReview 3"), 1u) << "only the first review got so far";
}

}  // namespace
