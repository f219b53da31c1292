#pragma once
// GAManager: the one door to the analytics platform. Game code anywhere sends events with or without
// parameters, virtual-currency events and numbered checkpoints through its static calls; its component
// turns the ad layer's messages into ad events.
//
// Most calls are guarded: until the platform has reported itself available
// (FirebaseManager::IsInitialized) their events are dropped without a trace. The four LogEvent
// overloads with one named parameter are not guarded and always reach the platform.
//
//     GAManager::LogEvent("level_start", "level", topicName);
//     GAManager::LogEvent("level_end", {{"level", topicName}, {"score", std::int64_t{score}}});

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/singleton/SingletonComponent.h"
#include "platform/Analytics.h"

namespace Tovan::Firebase::Analytics {

using Parameter = platform::AnalyticsParameter;

class GAManager : public Utilities::SingletonComponent<GAManager> {
  public:
    static void LogEvent(const std::string& eventName);
    static void LogEvent(const std::string& eventName, const std::vector<Parameter>& parameters);
    static void LogEvent(const std::string& eventName, const std::string& parameterName,
                         const std::string& parameterValue);
    static void LogEvent(const std::string& eventName, const std::string& parameterName, int parameterValue);
    static void LogEvent(const std::string& eventName, const std::string& parameterName,
                         std::int64_t parameterValue);
    static void LogEvent(const std::string& eventName, const std::string& parameterName,
                         double parameterValue);

    /// "checkpoint_" + path + "_" + checkpoint, each at least two digits: checkpoint_01_09.
    static void Checkpoint(int path, int checkpoint);
    static void Checkpoint(int checkpoint) { Checkpoint(0, checkpoint); }

    static void SetUserProperty(const std::string& name, const std::string& value);
    static void SetUserProperty(const std::string& name, std::int64_t value);
    static void SetUserProperty(const std::string& name, int value) {
        SetUserProperty(name, static_cast<std::int64_t>(value));
    }
    static void SetUserProperty(const std::string& name, bool value);
    /// A text literal is a text, not a truth value.
    static void SetUserProperty(const std::string& name, const char* value) {
        SetUserProperty(name, std::string(value));
    }

    static void VirtualCurrencyEarn(const std::string& currency, double value, const std::string& source);
    static void VirtualCurrencySpent(const std::string& currency, double value, const std::string& itemName);

    /// The platform, for callers on any thread: the current world's, or the last one a main-thread
    /// call reached when called from another thread. Nothing when there is none.
    static platform::Analytics* Platform();
};

/// The checkpoint event's name.
std::string CheckpointName(int path, int checkpoint);

}  // namespace Tovan::Firebase::Analytics
