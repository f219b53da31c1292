#include "services/analytics/GAManager.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <atomic>

#include "engine/core/World.h"
#include "foundation/messaging/MainThreadDispatcher.h"
#include "services/ads/AdRecords.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/GACommonEvents.h"
#include "services/firebase/FirebaseManager.h"

namespace Tovan::Firebase::Analytics {

namespace {

bool Ready() { return FirebaseManager::IsInitialized; }

void Send(const std::string& name, const std::vector<Parameter>& parameters) {
    if (platform::Analytics* analytics = GAManager::Platform()) analytics->LogEvent(name, parameters);
}

using AdsManager::AdReportInfo;
using Events = AdsManager::IAdsManagerObserver::Events;
namespace names = platform::analytics;

const AdReportInfo* Report(const Utilities::Notification& n) {
    const AdReportInfo* info = n.Data<AdReportInfo>();
    if (!info) spdlog::warn("GAManager: {} carries no ad record", n.name);
    return info;
}

// The format's own event, then the platform's standard ad impression, with the same six parameters.
void Impression(const Utilities::Notification& n, const char* event) {
    const AdReportInfo* info = Report(n);
    if (!info || !info->adRevenueInfo) return;
    const AdsManager::AdRevenueInfo& r = *info->adRevenueInfo;
    const std::vector<Parameter> parameters = {
        {names::kParameterAdPlatform, r.AdPlatform}, {names::kParameterAdSource, r.AdSource},
        {names::kParameterAdUnitName, r.AdUnitName}, {names::kParameterAdFormat, r.AdFormat},
        {names::kParameterValue, r.Value},           {names::kParameterCurrency, r.Currency}};
    GAManager::LogEvent(event, parameters);
    GAManager::LogEvent(names::kEventAdImpression, parameters);
}

void Unit(const Utilities::Notification& n, const char* event) {
    if (const AdReportInfo* info = Report(n))
        GAManager::LogEvent(event, names::kParameterAdUnitName, info->adUnitId);
}

void Call(const Utilities::Notification& n, const char* event) {
    const std::string* placement = n.Data<std::string>();
    GAManager::LogEvent(event, "placement", placement ? *placement : std::string());
}

void Error(const Utilities::Notification& n, const char* event) {
    const AdReportInfo* info = Report(n);
    if (!info) return;
    const AdsManager::AdErrorInfo error = info->errorInfo.value_or(AdsManager::AdErrorInfo{});
    GAManager::LogEvent(event, {{names::kParameterAdUnitName, info->adUnitId},
                                {"error_code", std::int64_t{error.Code}},
                                {"error_msg", error.Message}});
}

}  // namespace

void GAManager::Start() {
    Utilities::NotificationCenter* hub = AdsManager::AdsManager::ExistingNotificationCenter();
    if (!hub) return;
    for (const char* name :
         {Events::OnAppOpenAdImpression,   Events::OnBannerAdImpression,   Events::OnInterAdCall,
          Events::OnInterAdLoadFailed,     Events::OnInterAdLoadSuccess,   Events::OnInterAdShowFailed,
          Events::OnInterAdShowSuccess,    Events::OnInterAdClicked,       Events::OnInterAdImpression,
          Events::OnMRecAdImpression,      Events::OnRewardedAdCall,       Events::OnRewardedAdLoadFailed,
          Events::OnRewardedAdLoadSuccess, Events::OnRewardedAdShowFailed, Events::OnRewardedAdShowSuccess,
          Events::OnRewardedAdClicked,     Events::OnRewardedAdImpression, Events::OnNativeAdLoadFailed,
          Events::OnNativeAdLoadSuccess,   Events::OnNativeAdImpression})
        hub->AddObserver(*this, name);
}

#define GA_HANDLER(handler, kind, event, line)                  \
    void GAManager::handler(const Utilities::Notification& n) { \
        spdlog::debug(line);                                    \
        kind(n, GACommonEvents::event);                         \
    }
GA_HANDLER(OnAppOpenAdImpression, Impression, ad_appopen_impression, "GAManager:OnAppOpenAdImpression")
GA_HANDLER(OnBannerAdImpression, Impression, ad_banner_impression, "GAManager:OnBannerAdImpression")
GA_HANDLER(OnInterAdCall, Call, ad_inter_call, "GAManager:OnInterAdCall")
GA_HANDLER(OnInterAdLoadFailed, Error, ad_inter_load_fail, "GAManager:OnInterAdLoadFailed")
GA_HANDLER(OnInterAdLoadSuccess, Unit, ad_inter_load_success, "GAManager:OnInterAdLoadSuccess")
GA_HANDLER(OnInterAdShowFailed, Error, ad_inter_show_fail, "GAManager:OnInterShowFailed")
GA_HANDLER(OnInterAdShowSuccess, Unit, ad_inter_show_success, "GAManager:OnInterAdShowSuccess")
GA_HANDLER(OnInterAdClicked, Unit, ad_inter_click, "GAManager:OnInterAdClicked")
GA_HANDLER(OnInterAdImpression, Impression, ad_inter_impression, "GAManager:OnInterAdImpression")
GA_HANDLER(OnMRecAdImpression, Impression, ad_mrec_impression, "GAManager:OnMRecAdImpression")
GA_HANDLER(OnRewardedAdCall, Call, ad_rewarded_call, "GAManager:OnRewardedAdCall")
GA_HANDLER(OnRewardedAdLoadFailed, Error, ad_rewarded_load_fail, "GAManager:OnRewardedAdLoadFailed")
GA_HANDLER(OnRewardedAdLoadSuccess, Unit, ad_rewarded_load_success, "GAManager:OnRewardedAdLoadSuccess")
GA_HANDLER(OnRewardedAdShowFailed, Error, ad_rewarded_show_fail, "GAManager:OnRewardedAdShowFailed")
GA_HANDLER(OnRewardedAdShowSuccess, Unit, ad_rewarded_show_success, "GAManager:OnRewardedAdShowSuccess")
GA_HANDLER(OnRewardedAdClicked, Unit, ad_rewarded_click, "GAManager:OnRewardedAdClicked")
GA_HANDLER(OnRewardedAdImpression, Impression, ad_rewarded_impression, "GAManager:OnRewardedAdImpression")
GA_HANDLER(OnRewardedAdReceivedReward, Unit, ad_rewarded_complete, "GAManager:OnRewardedAdReceivedReward")
GA_HANDLER(OnNativeAdLoadFailed, Unit, ad_native_load_fail, "GAManager:OnNativeAdLoadFailed")
GA_HANDLER(OnNativeAdLoadSuccess, Unit, ad_native_load_success, "GAManager:OnNativeAdLoadSuccess")
GA_HANDLER(OnNativeAdImpression, Impression, ad_native_impression, "GAManager:OnNativeAdImpression")
#undef GA_HANDLER

platform::Analytics* GAManager::Platform() {
    static std::atomic<platform::Analytics*> last{nullptr};
    if (!Utilities::MainThreadDispatcher::IsMainThread()) return last.load();
    eng::World* world = eng::World::Current();
    platform::Analytics* analytics = world ? &platform::Get<platform::Analytics>(*world) : nullptr;
    last.store(analytics);
    return analytics;
}

std::string CheckpointName(int path, int checkpoint) {
    return fmt::format("checkpoint_{:02}_{:02}", path, checkpoint);
}

void GAManager::LogEvent(const std::string& eventName) {
    if (Ready()) Send(eventName, {});
}

void GAManager::LogEvent(const std::string& eventName, const std::vector<Parameter>& parameters) {
    if (Ready()) Send(eventName, parameters);
}

void GAManager::LogEvent(const std::string& eventName, const std::string& parameterName,
                         const std::string& parameterValue) {
    Send(eventName, {{parameterName, parameterValue}});
}

void GAManager::LogEvent(const std::string& eventName, const std::string& parameterName, int parameterValue) {
    Send(eventName, {{parameterName, std::int64_t{parameterValue}}});
}

void GAManager::LogEvent(const std::string& eventName, const std::string& parameterName,
                         std::int64_t parameterValue) {
    Send(eventName, {{parameterName, parameterValue}});
}

void GAManager::LogEvent(const std::string& eventName, const std::string& parameterName,
                         double parameterValue) {
    Send(eventName, {{parameterName, parameterValue}});
}

void GAManager::Checkpoint(int path, int checkpoint) { LogEvent(CheckpointName(path, checkpoint)); }

void GAManager::SetUserProperty(const std::string& name, const std::string& value) {
    if (!Ready()) return;
    if (platform::Analytics* analytics = Platform()) analytics->SetUserProperty(name, value);
}

void GAManager::SetUserProperty(const std::string& name, std::int64_t value) {
    SetUserProperty(name, std::to_string(value));
}

void GAManager::SetUserProperty(const std::string& name, bool value) {
    SetUserProperty(name, std::string(value ? "True" : "False"));
}

void GAManager::VirtualCurrencyEarn(const std::string& currency, double value, const std::string& source) {
    LogEvent(platform::analytics::kEventEarnVirtualCurrency,
             {{platform::analytics::kParameterVirtualCurrencyName, currency},
              {platform::analytics::kParameterValue, value},
              {"source", source}});
}

void GAManager::VirtualCurrencySpent(const std::string& currency, double value, const std::string& itemName) {
    LogEvent(platform::analytics::kEventSpendVirtualCurrency,
             {{platform::analytics::kParameterVirtualCurrencyName, currency},
              {platform::analytics::kParameterValue, value},
              {platform::analytics::kParameterItemName, itemName}});
}

}  // namespace Tovan::Firebase::Analytics
