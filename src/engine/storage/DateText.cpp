/*
 * Turns a moment into local ISO 8601 text and such text back into a moment. Parsing goes once from
 * left to right: small helpers check and consume digits and separators at a shared position, and
 * the first mismatch ends it with nothing. The fields then become a moment through the system's
 * time zone when no offset follows, or by plain calendar arithmetic when one does.
 */
#include "engine/storage/DateText.h"

#include <cctype>
#include <ctime>

#include <fmt/format.h>

namespace eng {
using namespace std::chrono;

namespace {

// Reads exactly `count` digits at `at`, moving past them.
bool Digits(std::string_view text, size_t& at, int count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        char c = text[at + i];
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        value = value * 10 + (c - '0');
    }
    // Reached only when all digits were good, so a failed read leaves the position where it was.
    at += count;
    return true;
}

bool Expect(std::string_view text, size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

}  // namespace

DateTime SystemNow() { return floor<milliseconds>(system_clock::now()); }

std::string FormatDateTime(DateTime moment) {
    // Floored, not cut towards zero, so the milliseconds stay 0 to 999 before 1970 too: -1 ms is
    // second -1 plus 999 ms.
    auto secs = floor<seconds>(moment);
    auto ms = (moment - secs).count();
    std::time_t t = system_clock::to_time_t(secs);
    std::tm local{};
    localtime_r(&t, &local);
    long offset = local.tm_gmtoff / 60;
    char sign = offset < 0 ? '-' : '+';
    // The sign is printed apart, so hours and minutes are split from a positive count: -210 gives
    // -03:30.
    if (offset < 0) offset = -offset;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}{}{:02}:{:02}", local.tm_year + 1900,
                       local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, ms, sign,
                       offset / 60, offset % 60);
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
    size_t at = 0;
    int y, mo, d, h, mi, s;
    if (!(Digits(text, at, 4, y) && Expect(text, at, '-') && Digits(text, at, 2, mo) &&
          Expect(text, at, '-') && Digits(text, at, 2, d) && Expect(text, at, 'T') &&
          Digits(text, at, 2, h) && Expect(text, at, ':') && Digits(text, at, 2, mi) &&
          Expect(text, at, ':') && Digits(text, at, 2, s)))
        return std::nullopt;
    year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Digits never gives a negative, so upper limits are enough here. Second 60 passes and runs
    // into the next minute.
    if (!date.ok() || h > 23 || mi > 59 || s > 60) return std::nullopt;

    long ms = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        // Each digit weighs a tenth of the one before, and nothing after the third: .5 is 500 ms,
        // .1239 is 123 ms.
        int scale = 100, digits = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            ms += (text[at] - '0') * scale;
            scale /= 10;
            ++at;
            ++digits;
        }
        if (digits == 0) return std::nullopt;
    }

    auto clock = hours{h} + minutes{mi} + seconds{s} + milliseconds{ms};
    if (at == text.size()) {
        // No offset: the wall clock of this device.
        std::tm local{};
        local.tm_year = y - 1900;
        local.tm_mon = mo - 1;
        local.tm_mday = d;
        local.tm_hour = h;
        local.tm_min = mi;
        local.tm_sec = s;
        // Leaves it to mktime whether daylight saving time applies at that moment.
        local.tm_isdst = -1;
        std::time_t t = std::mktime(&local);
        if (t == static_cast<std::time_t>(-1)) return std::nullopt;
        return DateTime{floor<milliseconds>(system_clock::from_time_t(t)) + milliseconds{ms}};
    }

    minutes offset{0};
    if (text[at] == 'Z') {
        ++at;
    } else if (text[at] == '+' || text[at] == '-') {
        int sign = text[at] == '-' ? -1 : 1;
        ++at;
        int oh, om;
        if (!Digits(text, at, 2, oh)) return std::nullopt;
        // The result is ignored because the colon is optional.
        Expect(text, at, ':');
        if (!Digits(text, at, 2, om) || oh > 23 || om > 59) return std::nullopt;
        offset = sign * (hours{oh} + minutes{om});
    } else {
        return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    // Local time is ahead of UTC by the offset, so it is taken off: 10:00+02:00 is 08:00 UTC.
    return DateTime{sys_days{date} + clock - offset};
}

}  // namespace eng
