#pragma once
// The rules of the daily calendar and the online countdown that need no scene: calendar days by local
// date, the countdown text, the calendar's advance at a home load and its ready badge.

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "engine/storage/DateText.h"

struct DayReward;

namespace rewards {

/// A day's claim state as the save stores it.
enum DayClaim : int { kNotReached = 0, kClaimFree = 1, kClaimWithAd = 2, kReceived = 3 };

/// Whole local calendar days from the date of `first` to the date of `now`: 0 on the same date, 1 the
/// next, negative when `now` lies before. Counted by dates, so month and year ends and daylight-saving
/// changes neither add nor lose a day.
int CalendarDaysBetween(eng::DateTime first, eng::DateTime now);

/// Midnight, local time, at the start of the day after `now`'s date.
eng::DateTime StartOfNextDay(eng::DateTime now);

/// A countdown as "hh:mm:ss" (hours of the day, minutes, seconds; each two digits, the rest dropped).
std::string CountdownText(std::chrono::milliseconds remaining);

/// What a home load makes of the calendar.
struct CalendarLook {
    int selectedDay = -1;  ///< the tile whose rewards show: the first claimable day, else today if received
    bool badge = false;    ///< the home button's ready badge
};

/// Opens every day up to `today` (at most the calendar's last) that has not been reached: it becomes
/// claimable, with an ad when the day asks for one. Returns the day to select and the badge: on while a
/// looked-at day is claimable, and switched off again by today's day when it is received, so that the
/// last switch wins. Days beyond the calendar are not looked at; a negative `today` opens nothing.
CalendarLook OpenCalendar(std::array<int, 20>& claimStates, const std::vector<DayReward>& days, int today);

/// The badge alone, with no state changed (as after a claim).
bool CalendarBadge(const std::array<int, 20>& claimStates, std::size_t days, int today);

/// A float in its shortest form: 5 prints "5", a half "0.5".
std::string ShortFloat(float value);

}  // namespace rewards
