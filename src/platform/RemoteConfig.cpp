/*
 * Turns a configuration value's text into a number or truth value, and two enumerations into their
 * names. Each reader trims blanks from a copy and then needs the whole remainder to match, so " 12
 * " reads as 12 while "12px" gives nothing. The stored text stays unchanged.
 */
#include "platform/RemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank text must leave here, since substr throws when its start is npos.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

const char* EnumName(ValueSource source) {
    switch (source) {
        case ValueSource::StaticValue:
            return "StaticValue";
        case ValueSource::RemoteValue:
            return "RemoteValue";
        case ValueSource::DefaultValue:
            return "DefaultValue";
    }
    return "?";
}

const char* EnumName(RemoteConfigError error) {
    switch (error) {
        case RemoteConfigError::None:
            return "None";
        case RemoteConfigError::ConfigUpdateStreamError:
            return "ConfigUpdateStreamError";
        case RemoteConfigError::ConfigUpdateMessageInvalid:
            return "ConfigUpdateMessageInvalid";
        case RemoteConfigError::ConfigUpdateNotFetched:
            return "ConfigUpdateNotFetched";
        case RemoteConfigError::ConfigUpdateUnavailable:
            return "ConfigUpdateUnavailable";
    }
    return "?";
}

std::optional<std::int64_t> ConfigValue::LongValue() const {
    const std::string t = Trimmed(text);
    // from_chars accepts a minus sign but no plus, so a leading plus is stepped over: "+7" is
    // parsed from the 7.
    const char* begin = t.data() + (!t.empty() && t[0] == '+' ? 1 : 0);
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(begin, t.data() + t.size(), value);
    // A number beyond 64 bits sets error; "1.5" stops at the point, so end falls short.
    if (t.empty() || error != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return value;
}

std::optional<double> ConfigValue::DoubleValue() const {
    const std::string t = Trimmed(text);
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(t.c_str(), &end);
    // strtod also reads "inf" and "nan", and gives infinity for "1e999"; isfinite turns these
    // away.
    if (end != t.c_str() + t.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<bool> ConfigValue::BooleanValue() const {
    std::string t = Trimmed(text);
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* yes : {"true", "t", "yes", "y", "on", "1"})
        if (t == yes) return true;
    for (const char* no : {"false", "f", "no", "n", "off", "0", ""})
        if (t == no) return false;
    return std::nullopt;
}

}  // namespace platform
