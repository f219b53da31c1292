#pragma once
// MyAdController: the game's ad policy. Every part of the game that wants a rewarded ad, an
// interstitial or the banner asks it, never the ad layer. It shows the app-open ad at launch and on the
// way back from the background, resets the interstitial and app-open capping after each full-screen
// ad, refreshes the native view on a timer, and marks ads as available for attribution.
//
// Its object starts switched off and survives scene loads; the home screen's loading overlay switches
// it on once the game is online (`MyAdController::Instance().node().SetActive(true)`), and its start
// runs then.
//
//     MyAdController::Instance().ShowRewardedAd("Home Watch Ads Upgrade Star Bonus",
//                                               AdAction(this, [this] { UpgradeLike(); }), {});

#include "engine/core/Node.h"
#include "engine/core/Timers.h"
#include "foundation/settings/GameSettings.h"
#include "services/ads/AdController.h"
#include "services/ads/NativeAdView.h"

class MyAdController : public Tovan::AdsManager::AdController<MyAdController> {
  public:
    using AdAction = Tovan::AdsManager::AdAction;
    using Notification = Tovan::Utilities::Notification;

    // ---- Wired by the scene builder
    eng::Ref<eng::Node> popupAdLoading;  // shown before an app-open ad on the way back from the background
    float popupAdLoadingShowDuration = 1;
    eng::Ref<Tovan::AdsManager::NativeAdView> nativeAdView;

    // ---- State
    bool isBannerShowing = false;
    /// Set 7 s (game time) after the start: the launch stops waiting for an app-open ad.
    bool skip = false;

    /// The one way to ask for a rewarded ad. True when a show was queued; the reward is granted by
    /// `successAction`, on the main thread, when it is earned.
    bool ShowRewardedAd(const std::string& placement, AdAction successAction,
                        AdAction preShowAction) override;
    /// True when a show was queued. Called by the interstitial buttons and the logo splash.
    bool ShowInterAd(const std::string& placement, AdAction preShowAction) override;
    void ToggleBanner(bool bannerState);
    /// Moves the banner to a preset place (platform::AdViewPosition's index).
    void UpdateBannerPosition(int newPos);
    void ShowNativeAd(Tovan::AdsManager::NativeAdView* adView, AdAction onLoaded, AdAction onLoadFailed);
    bool CanShowAppOpenAd() override;
    bool CanShowInterAd() override;
    /// Always true: this policy never caps rewarded ads.
    bool CanShowRewardedAd() override;
    void ReloadNative();
    /// Each queues on the dispatcher a new capping time: the fixed-step clock, read then, plus the
    /// setting's countdown.
    void UpdateAppOpenAdShowTime();
    void UpdateInterAdShowTime();

    void OnAppOpenAdClose(const Notification& notification) override;
    void OnInterAdClosed(const Notification& notification) override;
    void OnRewardedAdReceivedReward(const Notification& notification) override;
    /// An interstitial that fails to show must not leave play frozen behind the splash.
    void OnInterAdShowFailed(const Notification& notification) override;

  protected:
    eng::Routine Starting() override;
    void OnApplicationPause(bool isPause) override;

  private:
    /// Queues `set` with the fixed-step clock at the drain plus the `countdown` setting read then.
    void QueueUnlock(void (*set)(float), int Tovan::GameSettings::*countdown);
    eng::Routine ShowAOA();
    eng::Routine SkipAOA();
    eng::Routine BackFromPause();
    eng::Routine ShowPopupAdLoading();
};
