#pragma once
// RemoteConfig: the analytics platform's remote configuration. The game hands it in-app defaults, asks
// it to fetch the server's values, activates them, and reads each key with the source it came from. The
// platform may also push changes made on the server while the game runs. Every asynchronous call ends
// on a worker thread; continue on the main thread through platform::MainThread.
// Reach it with platform::Get<platform::RemoteConfig>(world).

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Port.h"

namespace platform {

/// How an asynchronous call ended.
enum class TaskStatus { Completed, Faulted, Canceled };

enum class ValueSource { StaticValue, RemoteValue, DefaultValue };
const char* EnumName(ValueSource source);

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    std::chrono::system_clock::time_point throttledEndTime{};
    std::chrono::system_clock::time_point fetchTime{};
};

/// One key's value as the platform holds it: its text and where it came from. The readers follow the
/// platform's rules and give nothing for a text that is not of their kind.
struct ConfigValue {
    ValueSource source = ValueSource::StaticValue;
    std::string text;

    std::string StringValue() const { return text; }
    /// A whole number in decimal, optionally signed.
    std::optional<std::int64_t> LongValue() const;
    /// A finite number.
    std::optional<double> DoubleValue() const;
    /// "true", "t", "yes", "y", "on" and "1" are true; "false", "f", "no", "n", "off", "0" and the
    /// empty text are false; case is ignored.
    std::optional<bool> BooleanValue() const;
    std::vector<std::uint8_t> ByteArrayValue() const { return {text.begin(), text.end()}; }
};

enum class RemoteConfigError {
    None,
    ConfigUpdateStreamError,
    ConfigUpdateMessageInvalid,
    ConfigUpdateNotFetched,
    ConfigUpdateUnavailable
};
const char* EnumName(RemoteConfigError error);

/// What a real-time update carries: the keys whose values changed on the server, or an error.
struct ConfigUpdate {
    std::vector<std::string> updatedKeys;
    RemoteConfigError error = RemoteConfigError::None;
};

class RemoteConfig {
  public:
    using Done = std::function<void(TaskStatus)>;
    using ListenerId = std::uint64_t;

    virtual ~RemoteConfig() = default;
    /// In-app defaults by key: plain values (truth values, numbers, texts).
    virtual void SetDefaultsAsync(std::map<std::string, nlohmann::json> defaults, Done done) = 0;
    /// Asks the server; values fetched wait for ActivateAsync. A cache expiration of zero always asks.
    virtual void FetchAsync(std::chrono::seconds cacheExpiration, Done done) = 0;
    /// What the last fetch did. Any thread.
    virtual ConfigInfo Info() const = 0;
    /// Makes the fetched values the ones GetValue reads.
    virtual void ActivateAsync(Done done) = 0;
    /// Any thread.
    virtual ConfigValue GetValue(std::string_view key) const = 0;
    /// `listener` runs on a worker thread for each change pushed by the server, until removed. Removal
    /// waits for a call in progress (unless made from the listener).
    virtual ListenerId AddConfigUpdateListener(std::function<void(const ConfigUpdate&)> listener) = 0;
    virtual void RemoveConfigUpdateListener(ListenerId id) = 0;
};

template <>
std::unique_ptr<RemoteConfig> Make<RemoteConfig>(eng::World& world);

}  // namespace platform
