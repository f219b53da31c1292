/*
 * Date and claim-state rules for reward screens, working only on the values passed in. Days are
 * counted by the local calendar, not in spans of 24 hours. OpenCalendar advances the stored claim
 * states up to today and reports what to highlight, while CalendarBadge works out the badge from
 * the states as they stand.
 */
#include "progression/rewards/RewardRules.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

#include "foundation/defs/DailyRewardData.h"

namespace rewards {
namespace {

std::tm LocalTime(eng::DateTime moment) {
    const std::time_t t = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

std::chrono::sys_days LocalDate(eng::DateTime moment) {
    // std::tm counts years from 1900 and months from 0, while the chrono types take the real
    // numbers.
    const std::tm t = LocalTime(moment);
    return std::chrono::year{t.tm_year + 1900} / std::chrono::month{static_cast<unsigned>(t.tm_mon + 1)} /
           std::chrono::day{static_cast<unsigned>(t.tm_mday)};
}

}  // namespace

int CalendarDaysBetween(eng::DateTime first, eng::DateTime now) {
    // From 23:50 to 00:10 the next morning counts as 1, though only twenty minutes passed.
    return static_cast<int>((LocalDate(now) - LocalDate(first)).count());
}

eng::DateTime StartOfNextDay(eng::DateTime now) {
    std::tm t = LocalTime(now);
    // mktime normalises the overflow, so 32 January becomes 1 February.
    t.tm_mday += 1;
    t.tm_hour = t.tm_min = t.tm_sec = 0;
    t.tm_isdst = -1;  // whichever offset midnight has on that date
    const std::time_t midnight = std::mktime(&t);
    return std::chrono::time_point_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::from_time_t(midnight));
}

std::string CountdownText(std::chrono::milliseconds remaining) {
    // Time already past shows as zero. 3,725,900 ms is 3,725 whole seconds, shown as "01:02:05";
    // hours wrap at 24.
    const long long seconds = std::max<long long>(0, remaining.count() / 1000);
    return fmt::format("{:02}:{:02}:{:02}", (seconds / 3600) % 24, (seconds / 60) % 60, seconds % 60);
}

CalendarLook OpenCalendar(std::array<int, 20>& claimStates, const std::vector<DayReward>& days, int today) {
    CalendarLook look;
    // The shortest of the three limits wins: with 31 days and today at 25, the walk ends at index
    // 19, the last stored state. A negative today visits nothing.
    const int last =
        std::min({today, static_cast<int>(days.size()) - 1, static_cast<int>(claimStates.size()) - 1});
    for (int i = 0; i <= last; ++i) {
        int& state = claimStates[static_cast<std::size_t>(i)];
        if (state == kNotReached)
            state = days[static_cast<std::size_t>(i)].needAdsToClaim ? kClaimWithAd : kClaimFree;
        if (state == kClaimFree || state == kClaimWithAd) {
            look.badge = true;
            // The earliest claimable day is selected and later ones don't replace it.
            if (look.selectedDay < 0) look.selectedDay = i;
        } else if (state == kReceived && i == today) {
            // Today is the last day visited, so receiving it puts the badge out even if an earlier
            // day is still open; that earlier day stays selected.
            look.badge = false;
            if (look.selectedDay < 0) look.selectedDay = i;
        }
    }
    return look;
}

bool CalendarBadge(const std::array<int, 20>& claimStates, std::size_t days, int today) {
    bool badge = false;
    const int last = std::min({today, static_cast<int>(days) - 1, static_cast<int>(claimStates.size()) - 1});
    for (int i = 0; i <= last; ++i) {
        const int state = claimStates[static_cast<std::size_t>(i)];
        // A day still at kNotReached doesn't light the badge here; OpenCalendar has to turn it
        // into a claimable state first.
        if (state == kClaimFree || state == kClaimWithAd)
            badge = true;
        else if (state == kReceived && i == today)
            badge = false;
    }
    return badge;
}

// fmt writes the shortest digits that read back as the same float: 0.5 gives "0.5" and 3 gives
// "3".
std::string ShortFloat(float value) { return fmt::format("{}", value); }

}  // namespace rewards
