/*
 * Checks the road's arithmetic as plain functions without a scene: star totals, rank gains,
 * rivals' stars, name tags and the ruby text. The tests are tables of cases, many with a reason
 * that is printed on failure, and they concentrate on rounding and on the edges at each hundred
 * and at rank 500.
 */
#include <gtest/gtest.h>

#include "progression/queen/QueenRules.h"

namespace {

// The totals fit five percent more per level with the fraction dropped: 33 stars at level 2 earn
// 3.3 extra, which makes 36, and 10 stars at level 1 earn 0.5, which makes none.
TEST(QueenRules, StarsWithTheLikeUpgrade) {
    struct Case {
        int stars, level, total;
    };
    for (const Case& c : {Case{10, 3, 11}, Case{10, 0, 10}, Case{10, 1, 10}, Case{40, 10, 60}, Case{0, 7, 0},
                          Case{33, 2, 36}})
        EXPECT_EQ(queen::StarTotal(c.stars, c.level), c.total) << c.stars << " stars at level " << c.level;
}

TEST(QueenRules, HowFarAGainCarriesThePlayer) {
    struct Case {
        int rank, total, newRank;
        const char* why;
    };
    // The tier of the starting rank applies to the whole gain, so 200 stars from rank 0 give 333
    // and stop at 300. The first two cases pin single precision: 6 / 0.6 rounds to 10 while 30 /
    // 0.6 stays under 50, a pair that double precision would not reproduce.
    const Case cases[] = {
        {0, 6, 10, "tier 0 divides by 0.6 in single precision"},
        {0, 30, 49, "30 / 0.6 falls just short of 50 in single precision"},
        {95, 6, 100, "passing a hundred stops on it"},
        {0, 200, 300, "a gain past several hundreds stops at the highest reached"},
        {150, 30, 180, "tier 1 adds the stars"},
        {250, 200, 300, "tier 2 halves them, and stops at the hundred"},
        {320, 31, 330, "tier 3 divides by three"},
        {410, 7, 411, "tier 4 divides by four"},
        {480, 400, 500, "nothing passes the last rank"},
        {400, 3, 400, "a gain too small to move"},
    };
    for (const Case& c : cases) EXPECT_EQ(queen::AdvanceRank(c.rank, c.total), c.newRank) << c.why;
}

// The factors mirror the divisors of a gain, 0.6 for tier 0 and the tier itself from 1 to 4. Tier
// 5 returns the base unchanged, not five times it.
TEST(QueenRules, TheRivalsStarBaseByTier) {
    EXPECT_EQ(queen::BotStarBase(10, 0), 6);
    EXPECT_EQ(queen::BotStarBase(10, 1), 10);
    EXPECT_EQ(queen::BotStarBase(10, 4), 40);
    EXPECT_EQ(queen::BotStarBase(10, 5), 10);
}

TEST(QueenRules, EachHundredLandedOnGivesTheNextNameTagOnce) {
    struct Case {
        int index, from, to, count, after;
        const char* why;
    };
    // The index moves by one at most and stays below the count: with three tags, index 2 is the
    // last, so landing on 400 keeps it.
    const Case cases[] = {
        {2, 250, 300, 6, 3, "landing on a hundred gives the next tag"},
        {0, 95, 200, 6, 1,
         "a gain that skips a hundred skips no tag: it gives the next one, not the 200th's"},
        {2, 250, 280, 6, 2, "no hundred, no tag"},
        {3, 300, 300, 6, 3, "a gain too small to move leaves her on her hundred without a second tag"},
        {4, 480, 500, 6, 5, "the last point gives the last tag"},
        {2, 380, 400, 3, 2, "a short list ends the tags"},
        {0, 0, 0, 6, 0, "the start is no hundred"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(queen::NameTagIndexAfter(c.index, c.from, c.to, c.count), c.after) << c.why;
}

TEST(QueenRules, TheRubyCounter) {
    struct Case {
        float ruby;
        const char* text;
    };
    // Suffixed values are cut, not rounded, so 999999 reads 999K and never 1000K. The 2.5 billion
    // case is also larger than a 32-bit integer can hold.
    for (const Case& c : {Case{9999, "9999"}, Case{10000, "10K"}, Case{999999, "999K"}, Case{1000000, "1M"},
                          Case{2500000000.0f, "2B"}, Case{0, "0"}, Case{12.5f, "12.5"}})
        EXPECT_EQ(queen::RubyText(c.ruby), c.text);
}

}  // namespace
