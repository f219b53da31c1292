/*
 * Checks the battle's scoring, reward and opponent rules as plain functions, with no world or
 * controller built. Rules that need chance take their draw as a callable, so a test can pass a
 * seeded generator for breadth or a fixed answer for an exact result. Rules that depend on
 * progress read it from a UserData filled in by hand.
 */
#include <gtest/gtest.h>

#include <random>

#include "battle/gameplay/BattleRules.h"
#include "battle/gameplay/ItemManager.h"
#include "battle/gameplay/ScoreManager.h"
#include "battle/map/CrownEvent.h"

namespace {

TEST(JudgesCards, EveryTotalAddsUpWithinTen) {
    std::mt19937 engine(5);
    // The upper end is left out, as in range(0, 3) giving 0 to 2. An empty range returns its lower
    // end, because the distribution must not be given a maximum below its minimum.
    auto range = [&engine](int a, int b) {
        return b <= a ? a : std::uniform_int_distribution<int>(a, b - 1)(engine);
    };
    for (int total = 0; total <= 30; ++total)
        for (int draw = 0; draw < 200; ++draw) {
            const JudgesCards c = DrawJudgesCards(total, range);
            EXPECT_EQ(c.first + c.second + c.third, total) << total;
            for (int card : {c.first, c.second, c.third}) {
                EXPECT_GE(card, 0) << total;
                EXPECT_LE(card, 10) << total;
            }
        }
    // Always drawing the lowest value pins the split: 30 leaves no choice but three tens, while 2
    // becomes 1, 1, 0.
    auto lowest = [](int a, int) { return a; };
    EXPECT_EQ(DrawJudgesCards(30, lowest), (JudgesCards{10, 10, 10}));
    EXPECT_EQ(DrawJudgesCards(2, lowest), (JudgesCards{1, 1, 0}));
    EXPECT_EQ(DrawJudgesCards(1, lowest), (JudgesCards{1, 0, 0}));
    EXPECT_EQ(DrawJudgesCards(0, lowest), (JudgesCards{0, 0, 0}));
}

TEST(BattleRules, SlotScoresLikesAndRewards) {
    EXPECT_EQ(SlotScore(0), 2);
    EXPECT_EQ(SlotScore(1), 3);
    EXPECT_EQ(SlotScore(2, false), 4);
    EXPECT_EQ(SlotScore(2, true), 5);
    EXPECT_EQ(SlotScore(3), 6);
    // A slot past the four of a stop scores 0.
    EXPECT_EQ(SlotScore(4), 0);
    struct Case {
        int score, level, likes;
    };
    for (const Case& c : {Case{6, 2, 39}, Case{6, 0, 33}, Case{2, 0, 13}, Case{4, 1, 26}, Case{3, 6, 38}})
        EXPECT_EQ(LikesForPick(c.score, c.level), c.likes) << c.score << " at level " << c.level;
    // A win adds 200 to the 10 paid for each ruby level, so level 3 gives 230 or 30.
    EXPECT_EQ(RubyReward(true, 3), 230);
    EXPECT_EQ(RubyReward(false, 3), 30);
    UserData save;
    save.bonusRubyCost = 0;
    save.bonusLikeCost = 0;
    EXPECT_EQ(UpgradePricesOf(save).ruby, 50);
    EXPECT_EQ(UpgradePricesOf(save).like, 42);
}

TEST(BattleRules, RewardPopupAndOpponentStrength) {
    for (int playTime : {1, 2, 3, 4, 6, 9})
        EXPECT_EQ(RewardPopupOffered(true, 3, playTime), playTime % 3 == 0) << playTime;
    EXPECT_FALSE(RewardPopupOffered(true, 1, 1));
    // An interval of 0 has to be answered before any remainder is taken, since dividing by 0 is
    // undefined. With -1 the remainder of 7 is 0, so that popup is offered.
    EXPECT_FALSE(RewardPopupOffered(true, 0, 6));
    EXPECT_TRUE(RewardPopupOffered(true, -1, 7));
    EXPECT_FALSE(RewardPopupOffered(false, 3, 3));
    // These stand for the two results of a coin toss. In battles 10 and 11 the toss chooses
    // between two strengths.
    auto heads = [] { return 0; };
    auto tails = [] { return 1; };
    EXPECT_EQ(BotIQFor(1, heads), BotIQ::Verylow);
    EXPECT_EQ(BotIQFor(2, tails), BotIQ::Verylow);
    EXPECT_EQ(BotIQFor(10, heads), BotIQ::High);
    EXPECT_EQ(BotIQFor(10, tails), BotIQ::Genius);
    EXPECT_EQ(BotIQFor(11, heads), BotIQ::Low);
    EXPECT_EQ(BotIQFor(11, tails), BotIQ::Medium);
}

// The count of earlier offers indexes the fixed list first; once past its end, the offer is drawn
// from models not yet owned.
TEST(BattleRules, ModelOfferFollowsTheFixedListThenTheLockedModels) {
    AllModelData models;
    models.modelData.resize(6);
    models.fixedSuggestModelID = {4, -1};
    UserData save;
    save.playTime = 3;
    auto first = [](int a, int) { return a; };
    bool fixed = false;
    EXPECT_EQ(ModelOfferFor(save, models, first, fixed), 4);
    EXPECT_TRUE(fixed);
    save.suggestModelCount = 1;  // the -1 entry: no offer, and the count never moves past it
    EXPECT_EQ(ModelOfferFor(save, models, first, fixed), -1);
    save.suggestModelCount = 2;
    save.activeModel.fill(0);
    save.activeModel[0] = 1;
    // Model 0 is owned and model 1 was offered last, so the lowest candidate left is 2.
    save.lastSuggestModel = 1;
    EXPECT_EQ(ModelOfferFor(save, models, first, fixed), 2) << "the last offer is left out";
    EXPECT_FALSE(fixed);
    save.playTime = 2;
    EXPECT_EQ(ModelOfferFor(save, models, first, fixed), -1) << "no offer in the first two battles";
}

}  // namespace

// The name is the file name without folder, extension and "_avatar", with underscores as spaces
// and each word capitalised: royal_ball_avatar.png gives "Royal Ball". A folder called avatar
// plays no part.
TEST(CrownStop, TheCelebritysNameComesFromHerPicture) {
    EXPECT_EQ(CelebrityName("Topic/fairy_avatar.png"), "Fairy");
    EXPECT_EQ(CelebrityName("Avatar/Mia.png"), "Mia");
    EXPECT_EQ(CelebrityName("Topic/avatar/coco.png"), "Coco");
    EXPECT_EQ(CelebrityName("Topic/royal_ball_avatar.png"), "Royal Ball");
    EXPECT_EQ(CelebrityName(""), "");
}
