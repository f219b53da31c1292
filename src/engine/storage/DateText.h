#pragma once
// The stored form of a moment: local ISO 8601 text with its offset, to the millisecond.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// A moment on the wall clock, to the millisecond (the precision it is stored with).
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

/// The system's wall clock now. Game code takes its time from the world's clock instead.
DateTime SystemNow();

/// Local time with its offset, for example "2027-03-28T10:00:00.000+02:00".
std::string FormatDateTime(DateTime moment);

/// Reads "YYYY-MM-DDTHH:MM:SS", with optional fraction and an offset ("Z", "+02:00", "+0200"); text
/// without an offset is local time. Nothing for anything else, including impossible dates.
std::optional<DateTime> ParseDateTime(std::string_view text);

}  // namespace eng
