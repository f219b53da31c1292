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
#include "services/ads/IAdsManagerObserver.h"

namespace Tovan::Firebase::Analytics {

using Parameter = platform::AnalyticsParameter;

class GAManager : public Utilities::SingletonComponent<GAManager>, public AdsManager::IAdsManagerObserver {
  public:
    GAManager() { HandleAdMessages(*this); }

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

    // ---- The ad hub's messages, each turned into its ad event
    void OnAppOpenAdImpression(const Utilities::Notification& n) override;
    void OnBannerAdImpression(const Utilities::Notification& n) override;
    void OnInterAdCall(const Utilities::Notification& n) override;
    void OnInterAdLoadFailed(const Utilities::Notification& n) override;
    void OnInterAdLoadSuccess(const Utilities::Notification& n) override;
    void OnInterAdShowFailed(const Utilities::Notification& n) override;
    void OnInterAdShowSuccess(const Utilities::Notification& n) override;
    void OnInterAdClicked(const Utilities::Notification& n) override;
    void OnInterAdImpression(const Utilities::Notification& n) override;
    void OnMRecAdImpression(const Utilities::Notification& n) override;
    void OnRewardedAdCall(const Utilities::Notification& n) override;
    void OnRewardedAdLoadFailed(const Utilities::Notification& n) override;
    void OnRewardedAdLoadSuccess(const Utilities::Notification& n) override;
    void OnRewardedAdShowFailed(const Utilities::Notification& n) override;
    void OnRewardedAdShowSuccess(const Utilities::Notification& n) override;
    void OnRewardedAdClicked(const Utilities::Notification& n) override;
    void OnRewardedAdImpression(const Utilities::Notification& n) override;
    /// Would send "ad_rewarded_complete", but GAManager does not register for the message, so the
    /// event is never sent.
    void OnRewardedAdReceivedReward(const Utilities::Notification& n) override;
    void OnNativeAdLoadFailed(const Utilities::Notification& n) override;
    void OnNativeAdLoadSuccess(const Utilities::Notification& n) override;
    void OnNativeAdImpression(const Utilities::Notification& n) override;

    /// The platform, for callers on any thread: the current world's, or the last one a main-thread
    /// call reached when called from another thread. Nothing when there is none.
    static platform::Analytics* Platform();

  protected:
    /// Registers on the ad hub for the twenty messages it turns into events.
    void Start() override;
};

/// The checkpoint event's name.
std::string CheckpointName(int path, int checkpoint);

}  // namespace Tovan::Firebase::Analytics
