#include <gtest/gtest.h>

#include "progression/queen/QueenRules.h"

namespace {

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

TEST(QueenRules, TheRivalsStarBaseByTier) {
    EXPECT_EQ(queen::BotStarBase(10, 0), 6);
    EXPECT_EQ(queen::BotStarBase(10, 1), 10);
    EXPECT_EQ(queen::BotStarBase(10, 4), 40);
    EXPECT_EQ(queen::BotStarBase(10, 5), 10);
}

TEST(QueenRules, AHundredGivesItsNameTagOnceAndNeverPastTheList) {
    EXPECT_EQ(queen::NameTagIndexAt(2, 300, 6), 3);
    EXPECT_EQ(queen::NameTagIndexAt(3, 300, 6), 3) << "granted again, nothing changes";
    EXPECT_EQ(queen::NameTagIndexAt(0, 300, 6), 3) << "a tag missed before is made good";
    EXPECT_EQ(queen::NameTagIndexAt(2, 250, 6), 2) << "no hundred, no tag";
    EXPECT_EQ(queen::NameTagIndexAt(4, 500, 3), 2) << "a short list ends the tags";
    EXPECT_EQ(queen::NameTagIndexAt(0, 0, 6), 0);
}

TEST(QueenRules, TheRubyCounter) {
    struct Case {
        float ruby;
        const char* text;
    };
    for (const Case& c : {Case{9999, "9999"}, Case{10000, "10K"}, Case{999999, "999K"}, Case{1000000, "1M"},
                          Case{2500000000.0f, "2B"}, Case{0, "0"}, Case{12.5f, "12.5"}})
        EXPECT_EQ(queen::RubyText(c.ruby), c.text);
}

}  // namespace
