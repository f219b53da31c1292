#pragma once
// AdsManager: the ad layer between the game and its mediation adapter. It starts the mediation service,
// keeps app-open, interstitial and rewarded ads loaded (retrying with growing delays), gates them by
// their capping times, shows them on request and posts every ad event on the ad hub
// (IAdsManagerObserver.h names the messages). Its operations are static and act on the one instance.
//
// Time: capping times are absolute values of the fixed-step clock (game time), and every wait of the
// load routines is game time too, so all of it stands still while the time scale is 0.

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/messaging/NotificationCenter.h"
#include "foundation/singleton/SingletonManager.h"
#include "services/ads/AdAction.h"
#include "services/ads/AdEventCallbacks.h"
#include "services/ads/AdRecords.h"
#include "services/firebase/IRemoteConfigEventObserver.h"

namespace Tovan::AdsManager {

class AdsMediation;
class AdmobNativeAdsAdapter;
class NativeAdView;

/// Seconds before the next load after `attempts` failures in a row: 2^min(maxAttempt, attempts), except
/// that an app-open ad that has not failed yet loads at once (0).
int RetryDelay(int attempts, int maxAttempt, bool appOpen);

class AdsManager : public Utilities::SingletonManager<AdsManager>,
                   public Firebase::RemoteConfig::IRemoteConfigEventObserver {
  public:
    // ---- Set by the scene builder
    float timeToUnlockAppOpenAd = 0;
    bool skipAppOpenAdOnNextShowRequest = false;
    int appOpenAdRetryAttempt = 0;
    int appOpenAdMaxRetryAttempt = 6;
    eng::RoutineId showBannerRoutine = 0;
    eng::Ref<AdsMediation> adsMediation;
    eng::Ref<Utilities::NotificationCenter> _notificationCenter;  // the ad hub
    std::string currencyCode = "USD";
    bool isLoading = false;
    bool isAdsReady = false;
    float readyCheckInterval = 1.0f;
    float timeToUnlockInterAd = 0;
    int interRetryAttempt = 0;
    int interAdMaxRetryAttempt = 6;
    eng::RoutineId showMRecRoutine = 0;
    eng::Ref<AdmobNativeAdsAdapter> _admobNativeAdsAdapter;  // may stay empty
    /// The ad layer's own callback set for native ads.
    AdEventCallbacks NativeAdCallbacks;
    float timeToUnlockRewardedAd = 0;
    int rewardedAdRetryAttempt = 0;
    int rewardedAdMaxRetryAttempt = 6;
    AdAction rewardAdsAction;

    AdsManager();

    /// The ad hub, where observers of ad messages register; nullptr without an ad layer or hub.
    static Utilities::NotificationCenter* NotificationCenter();
    /// The ad hub of an ad layer that is there already, else nullptr: for the observers beside the ad
    /// layer (analytics, attribution), which must not bring one into being.
    static Utilities::NotificationCenter* ExistingNotificationCenter();
    /// The currency of revenue records: the live ad layer's, else "USD". Never creates an ad layer.
    static std::string CurrencyCode();

    // ---- Readiness and capping
    /// Logs what it weighs; true when an app-open ad is loaded, its capping time has come (at or
    /// after) and no skip is pending.
    static bool IsAppOpenAdReady();
    /// An interstitial is loaded and the fixed-step clock is strictly past its capping time.
    static bool IsInterAdReady();
    static bool IsRewardedAdReady();
    static void SetTimeToUnlockAppOpenAd(float time);
    static void SetTimeToUnlockInterAd(float time);
    static void SetTimeToUnlockRewardedAd(float time);
    static float GetTimeToUnlockAppOpenAd();
    static float GetTimeToUnlockInterAd();
    static float GetTimeToUnlockRewardedAd();
    /// The next app-open show request is refused (and clears this).
    static void SkipAppOpenAdOnNextShowRequest();
    static bool IsSkipAppOpenAdOnNextShowRequest();

    // ---- Shows. Each queues the show on the main-thread dispatcher and answers whether it did.
    static bool ShowAppOpenAd(AdAction preShowAction);
    static bool ShowInterAd(const std::string& placement, AdAction preShowAction);
    /// The one way a reward is granted: `successAction` runs once for every reward the service reports.
    static bool ShowRewardedAd(const std::string& placement, AdAction successAction, AdAction preShowAction);
    static void ShowBanner(bool isShow);
    static void ShowMRec(bool isShow);
    /// The native path of the ad layer: asks the native adapter, which answers nothing.
    static void ShowNativeAd(NativeAdView* adView, AdAction onLoaded, AdAction onLoadFailed);

    static std::string GetAppOpenAdUnitId();
    static std::string GetBannerAdUnitId();
    static std::string GetInterAdUnitId();
    static std::string GetMRecAdUnitId();
    static std::string GetRewardedAdUnitId();
    static std::string GetNativeAdUnitId() { return {}; }

    void CountRewardedAdRetryAttempt(bool reset);
    /// Remote configuration has refreshed the settings; the ad layer keeps what it has.
    void OnRemoteConfigUpdated(const Utilities::Notification& notification) override;

  protected:
    eng::Routine Loader() override;

  private:
    void OnAdsInitialized();
    bool IsAdsReady();
    void Post(const char* message);
    void Post(const char* message, AdReportInfo data);
    float FixedTime() const;

    eng::Routine LoadAppOpenAd();
    eng::Routine LoadInterAd();
    eng::Routine LoadRewardedAd();
    eng::Routine ActiveBanner();
    eng::Routine ActiveMRec();
    void ShowView(bool banner, bool isShow);
    eng::Routine ActiveView(bool banner);
    int GetAppOpenAdRetryDelay() const;
    int GetInterRetryDelay() const;
    int GetRewardedAdRetryDelay() const;
    void CountAppOpenAdRetryAttempt(bool reset);
    void CountInterRetryAttempt(bool reset);

    void Subscribe();
    void SubscribeNative(AdEventCallbacks& native);
    // App-open
    void OnAppOpenAdLoadFailedEvent(const std::string& unit, const AdErrorInfo& errorInfo);
    void OnAppOpenAdLoadSuccessEvent(const std::string& unit);
    void OnAppOpenAdShowFailedEvent(const std::string& unit, const AdErrorInfo& errorInfo);
    void OnAppOpenAdShowSuccessEvent(const std::string& unit);
    void OnAppOpenAdClickedEvent(const std::string& unit);
    void OnAppOpenAdImpressionEvent(const std::string& unit, const AdRevenueInfo& revenueInfo);
    void OnAppOpenAdCloseEvent(const std::string& unit);
    // Banner
    void OnBannerAdLoadFailedEvent(const std::string& unit, const AdErrorInfo& errorInfo);
    void OnBannerAdLoadSuccessEvent(const std::string& unit);
    void OnBannerAdClickEvent(const std::string& unit);
    void OnBannerAdExpandedEvent(const std::string& unit);
    void OnBannerAdCollapsedEvent(const std::string& unit);
    void OnBannerAdImpressionEvent(const std::string& unit, const AdRevenueInfo& revenueInfo);
    // Interstitial
    void OnInterAdLoadSuccessEvent(const std::string& unit);
    void OnInterAdLoadFailedEvent(const std::string& unit, const AdErrorInfo& errorInfo);
    void OnInterAdShowSuccessEvent(const std::string& unit);
    void OnInterAdClickedEvent(const std::string& unit);
    void OnInterAdShowFailedEvent(const std::string& unit, const AdErrorInfo& errorInfo);
    void OnInterAdClosedEvent(const std::string& unit);
    void OnInterAdImpressionEvent(const std::string& unit, const AdRevenueInfo& revenueInfo);
    // Medium rectangle
    void OnMRecAdLoadFailedEvent(const std::string& unit, const AdErrorInfo& errorInfo);
    void OnMRecAdLoadSuccessEvent(const std::string& unit);
    void OnMRecAdClickEvent(const std::string& unit);
    void OnMRecAdExpandedEvent(const std::string& unit);
    void OnMRecAdCollapsedEvent(const std::string& unit);
    void OnMRecAdImpressionEvent(const std::string& unit, const AdRevenueInfo& revenueInfo);
    // Native
    void OnNativeAdLoadSuccessEvent(const std::string& unit);
    void OnNativeAdLoadFailedEvent(const std::string& unit, const AdErrorInfo& errorInfo);
    void OnNativeAdClickedEvent(const std::string& unit);
    void OnNativeAdImpressionEvent(const std::string& unit, const AdRevenueInfo& revenueInfo);
    // Rewarded
    void OnRewardedAdLoadSuccessEvent(const std::string& unit);
    void OnRewardedAdLoadFailedEvent(const std::string& unit, const AdErrorInfo& errorInfo);
    void OnRewardedAdShowSuccessEvent(const std::string& unit);
    void OnRewardedAdClickedEvent(const std::string& unit);
    void OnRewardedAdShowFailedEvent(const std::string& unit, const AdErrorInfo& errorInfo);
    void OnRewardedAdClosedEvent(const std::string& unit);
    void OnRewardedAdReceivedRewardEvent(const std::string& unit, const AdReward& reward);
    void OnRewardedAdImpressionEvent(const std::string& unit, const AdRevenueInfo& revenueInfo);
};

}  // namespace Tovan::AdsManager
