// The rules of the reward popups that need no scene: calendar days by local date, the countdown text, the
// calendar's opening at a home load, item names, and paying a claim's rewards into the record.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "foundation/defs/DailyRewardData.h"
#include "foundation/save/UserData.h"
#include "progression/rewards/RewardPayout.h"
#include "progression/rewards/RewardRules.h"

namespace {

using namespace std::chrono_literals;

/// Runs a test in a zone with daylight saving, and restores the zone afterwards.
class InBerlin : public ::testing::Test {
  protected:
    void SetUp() override {
        // The value is copied before setenv, which may invalidate the pointer getenv returned. The
        // flag records that the variable existed, since an unset zone has to be removed again
        // afterwards and not set to an empty text.
        if (const char* tz = std::getenv("TZ")) saved_ = tz, hadZone_ = true;
        setenv("TZ", "Europe/Berlin", 1);
        // The C library keeps the zone rules it has read, so they are reloaded after the variable
        // changes, here and again when it is restored.
        tzset();
    }
    void TearDown() override {
        if (hadZone_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    /// "2027-03-28T10:00:00" as Berlin local time.
    static eng::DateTime At(const char* text) { return *eng::ParseDateTime(text); }

  private:
    std::string saved_;
    // Stays false when the variable was not set at all, which sends TearDown to unsetenv.
    bool hadZone_ = false;
};

// Elapsed hours would give wrong answers here. Two minutes across midnight count as one day, while
// 00:30 to 23:30 on the 25-hour day lasts 24 hours and counts as none.
TEST_F(InBerlin, DaysAreCountedByLocalDateAcrossMonthsYearsAndClockChanges) {
    struct Case {
        const char* first;
        const char* now;
        int days;
    } cases[] = {
        {"2027-03-28T10:00:00", "2027-03-28T23:59:59", 0},
        {"2027-03-28T23:59:00", "2027-03-29T00:01:00", 1},  // two minutes, one date apart
        {"2027-03-28T10:00:00", "2027-04-02T09:00:00", 5},
        {"2027-01-31T22:00:00", "2027-02-01T01:00:00", 1},
        {"2026-12-31T23:30:00", "2027-01-01T00:30:00", 1},
        {"2027-03-27T12:00:00", "2027-03-28T23:30:00", 1},  // the night the clocks go forward
        {"2027-10-30T23:30:00", "2027-10-31T23:30:00", 1},  // a day of 25 hours
        {"2027-10-31T00:30:00", "2027-10-31T23:30:00", 0},
        {"2027-03-28T10:00:00", "2027-03-27T10:00:00", -1},  // a clock set back
    };
    for (const Case& c : cases)
        EXPECT_EQ(rewards::CalendarDaysBetween(At(c.first), At(c.now)), c.days) << c.first << " to " << c.now;
}

// The expected texts include the offset, because midnight must use the one valid at that moment.
// The 28th of March begins at +01:00, before the clocks change that night, and the following
// midnight is already at +02:00. Adding 24 hours to a midnight would miss by an hour on such days.
TEST_F(InBerlin, TheNextDayStartsAtLocalMidnightWhateverTheOffset) {
    EXPECT_EQ(eng::FormatDateTime(rewards::StartOfNextDay(At("2027-03-27T10:00:00"))),
              "2027-03-28T00:00:00.000+01:00");
    EXPECT_EQ(eng::FormatDateTime(rewards::StartOfNextDay(At("2027-03-28T10:00:00"))),
              "2027-03-29T00:00:00.000+02:00");
    EXPECT_EQ(eng::FormatDateTime(rewards::StartOfNextDay(At("2027-12-31T23:59:59"))),
              "2028-01-01T00:00:00.000+01:00");
}

TEST(RewardRules, CountdownsReadHoursMinutesAndSecondsOfTwoDigits) {
    // Fractions of a second are dropped, so 4:59.98 does not round up to five minutes. A time
    // already past reads as zero, without a minus sign.
    EXPECT_EQ(rewards::CountdownText(4min + 59s + 980ms), "00:04:59");
    EXPECT_EQ(rewards::CountdownText(23h + 59min + 59s), "23:59:59");
    EXPECT_EQ(rewards::CountdownText(1h + 2min + 3s), "01:02:03");
    EXPECT_EQ(rewards::CountdownText(-5s), "00:00:00");
    EXPECT_EQ(rewards::ShortFloat(5), "5");
    EXPECT_EQ(rewards::ShortFloat(0.5f), "0.5");
}

TEST(RewardRules, AHomeLoadOpensTheDaysThatHaveComeAndPicksTheFirstToClaim) {
    // Seven days against a state array of 20: the entries past the calendar must stay 0, which the
    // comparison of whole arrays checks too.
    std::vector<DayReward> days(7);
    // Makes index 2 the day that opens as 2 instead of 1 in the cases below.
    days[2].needAdsToClaim = true;
    using S = std::array<int, 20>;
    struct Case {
        const char* what;
        S before;
        int today;
        S after;
        int selected;
        bool badge;
    } cases[] = {
        {"the day of creation", {}, 0, {1}, 0, true},
        {"the fourth day, nothing claimed", {}, 3, {1, 1, 2, 1}, 0, true},
        {"today claimed, an earlier day still open", {1, 3, 2, 3}, 3, {1, 3, 2, 3}, 0, false},
        {"everything so far claimed", {3, 3, 3}, 2, {3, 3, 3}, 2, false},
        {"beyond the calendar", {3, 3, 3, 3, 3, 3}, 30, {3, 3, 3, 3, 3, 3, 1}, 6, true},
        {"a clock set back", {}, -1, {}, -1, false},
    };
    for (const Case& c : cases) {
        // OpenCalendar changes the states in place, so each case works on its own copy.
        S states = c.before;
        const rewards::CalendarLook look = rewards::OpenCalendar(states, days, c.today);
        EXPECT_EQ(states, c.after) << c.what;
        EXPECT_EQ(look.selectedDay, c.selected) << c.what;
        EXPECT_EQ(look.badge, c.badge) << c.what;
        // Asked separately on the states just opened, the badge must agree with the one the
        // opening reported.
        EXPECT_EQ(rewards::CalendarBadge(states, days.size(), c.today), c.badge) << c.what;
    }
}

TEST(RewardRules, AnItemIsNamedAfterTheLastPieceOfItsKey) {
    // Both the folders and the suffix go, while underscores stay part of the name. A key without
    // either comes back unchanged.
    EXPECT_EQ(rewards::ItemNameOfKey("Lumevia/Bag/BagB04.prefab"), "BagB04");
    EXPECT_EQ(rewards::ItemNameOfKey("a/b/c/royal_3_crown.prefab"), "royal_3_crown");
    EXPECT_EQ(rewards::ItemNameOfKey("plain"), "plain");
}

// Two lists come out of one claim: the returned names include the crown she already owns, while
// the inventory gains only the clutch. An effect is unlocked and put on at once, at the index of
// its ID within the array of its type.
TEST(RewardRules, AClaimPaysRubiesEffectsAndItemsOnceAndSkipsTheRest) {
    UserData save;
    save.currentRuby = 10;
    save.inventoryNameList = {"royal_3_crown"};
    std::vector<ItemReward> rewards(6);
    rewards[0].whatIsReward = WhatIsReward::Ruby;
    rewards[0].ruby = 100;
    rewards[1].whatIsReward = WhatIsReward::Effect;
    rewards[1].effects.effectID = 3;
    rewards[1].effects.effectType = EffectType::Foot;
    rewards[2].whatIsReward = WhatIsReward::Item;
    rewards[2].items = "Lumevia/Accessories/royal_3_crown.prefab";  // owned already
    rewards[3].whatIsReward = WhatIsReward::Item;
    rewards[3].items = "Lumevia/Bag/candy_3_clutch.prefab";
    rewards[4].whatIsReward = WhatIsReward::Model;
    // A model in the list is passed over, so activeModel must come out as it went in.
    rewards[5].whatIsReward = WhatIsReward::Effect;
    rewards[5].effects.effectID = 99;  // beyond the record's arrays: nothing
    // Taken after the setup and before the payment, so fields equal to it afterwards were left
    // alone by the payment.
    const UserData before = save;

    const auto items = rewards::PayRewards(rewards, save, nullptr, "DailyReward");
    EXPECT_EQ(items, (std::vector<std::string>{"royal_3_crown", "candy_3_clutch"}))
        << "owned or not, both told";
    EXPECT_FLOAT_EQ(save.currentRuby, 110);
    EXPECT_EQ(save.activeEffectFoot[3], 1);
    EXPECT_EQ(save.currentEffectFoot, 3);
    EXPECT_EQ(save.inventoryNameList, (std::vector<std::string>{"royal_3_crown", "candy_3_clutch"}));
    EXPECT_EQ(save.activeModel, before.activeModel);
    EXPECT_EQ(save.currentEffectBody, before.currentEffectBody);
}

}  // namespace
