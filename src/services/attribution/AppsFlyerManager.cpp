#include "services/attribution/AppsFlyerManager.h"

#include <spdlog/spdlog.h>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "services/ads/AdsManager.h"
#include "services/attribution/AppsFlyerObjectScript.h"

namespace Tovan::AppsFlyerManager {

eng::Routine AppsFlyerManager::Loader() {
    spdlog::info("AppsFlyerManager: startSDK");
    AppsFlyerObjectScript* script = _appsFlyerObjectScript.Get();
    if (!script) {
        spdlog::error("AppsFlyerManager: _appsFlyerObjectScript is null");
        co_return;
    }
    if (script->devKey.empty()) {
        spdlog::error("AppsFlyerManager: missing dev key");
        co_return;
    }
    script->node().SetActive(true);
    co_await eng::Seconds(0.5);
    script = _appsFlyerObjectScript.Get();
    platform::Get<platform::Attribution>(world()).StartAdRevenue(script && script->isDebug);
    OnFinished();
}

void AppsFlyerManager::OnFinished() {
    using Events = AdsManager::IAdsManagerObserver::Events;
    if (Utilities::NotificationCenter* hub = AdsManager::AdsManager::ExistingNotificationCenter()) {
        for (const char* name :
             {Events::OnAppOpenAdImpression, Events::OnBannerAdImpression, Events::OnInterAdCall,
              Events::OnInterAdShowSuccess, Events::OnInterAdImpression, Events::OnMRecAdImpression,
              Events::OnNativeAdImpression, Events::OnRewardedAdCall, Events::OnRewardedAdShowSuccess,
              Events::OnRewardedAdReceivedReward, Events::OnRewardedAdImpression})
            hub->AddObserver(*this, name);
    }
    SingletonManager::OnFinished();
}

void AppsFlyerManager::AdRevenueTracking(const AdsManager::AdReportInfo& info, bool isAdmob) {
    if (!info.adRevenueInfo) return;
    AppsFlyerManager* self = Live();
    eng::World* world = self ? &self->world() : eng::World::Current();
    if (!world) return;
    const AdsManager::AdRevenueInfo& r = *info.adRevenueInfo;
    platform::Get<platform::Attribution>(*world).LogAdRevenue(
        {r.AdSource,
         isAdmob ? platform::MediationNetwork::GoogleAdMob : platform::MediationNetwork::AppLovinMax,
         r.Value,
         r.Currency,
         {}});
}

namespace {

void Revenue(const Utilities::Notification& n, bool isAdmob) {
    if (const auto* info = n.Data<AdsManager::AdReportInfo>())
        AppsFlyerManager::AdRevenueTracking(*info, isAdmob);
}

}  // namespace

void AppsFlyerManager::OnInterAdCall(const Utilities::Notification&) { LogEvent("af_inters_call_show"); }
void AppsFlyerManager::OnInterAdShowSuccess(const Utilities::Notification&) {
    LogEvent("af_inters_displayed");
}
void AppsFlyerManager::OnRewardedAdCall(const Utilities::Notification&) { LogEvent("af_rewarded_call_show"); }
void AppsFlyerManager::OnRewardedAdShowSuccess(const Utilities::Notification&) {
    LogEvent("af_rewarded_ad_displayed");
}
void AppsFlyerManager::OnRewardedAdReceivedReward(const Utilities::Notification&) {
    LogEvent("af_rewarded_ad_completed");
}
void AppsFlyerManager::OnAppOpenAdImpression(const Utilities::Notification& n) { Revenue(n, true); }
void AppsFlyerManager::OnNativeAdImpression(const Utilities::Notification& n) { Revenue(n, true); }
void AppsFlyerManager::OnBannerAdImpression(const Utilities::Notification& n) { Revenue(n, false); }
void AppsFlyerManager::OnInterAdImpression(const Utilities::Notification& n) { Revenue(n, false); }
void AppsFlyerManager::OnMRecAdImpression(const Utilities::Notification& n) { Revenue(n, false); }
void AppsFlyerManager::OnRewardedAdImpression(const Utilities::Notification& n) { Revenue(n, false); }

void AppsFlyerManager::LogEvent(const std::string& eventName,
                                const std::map<std::string, std::string>& eventValues) {
    AppsFlyerManager* self = Live();
    if (!self || self->GetManagerStatus() != Utilities::ManagerStatus::Finished) return;
    auto& attribution = platform::Get<platform::Attribution>(self->world());
    attribution.DebugLog("LogEvent: " + eventName);
    attribution.SendEvent(eventName, eventValues);
}

}  // namespace Tovan::AppsFlyerManager
