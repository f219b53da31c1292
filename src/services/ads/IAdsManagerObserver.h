#pragma once
// The messages of the ad hub (AdsManager::NotificationCenter()). The hub delivers a message by name to
// each registered observer's handler of that name, so an observer overrides only what it handles and
// registers for those names.

#include "engine/core/Component.h"
#include "foundation/messaging/Notification.h"

// Every ad-hub message, in the order of the catalogue.
// clang-format off
#define TOVAN_AD_MESSAGES(X) \
    X(OnAdsManagerReady) \
    X(OnAppOpenAdLoadFailed) X(OnAppOpenAdLoadSuccess) X(OnAppOpenAdShowFailed) \
    X(OnAppOpenAdShowSuccess) X(OnAppOpenAdClicked) X(OnAppOpenAdImpression) X(OnAppOpenAdClose) \
    X(OnBannerAdLoadFailed) X(OnBannerAdLoadSuccess) X(OnBannerAdClick) X(OnBannerAdExpanded) \
    X(OnBannerAdCollapsed) X(OnBannerAdImpression) \
    X(OnInterAdCall) X(OnInterAdLoadSuccess) X(OnInterAdLoadFailed) X(OnInterAdShowSuccess) \
    X(OnInterAdClicked) X(OnInterAdShowFailed) X(OnInterAdClosed) X(OnInterAdImpression) \
    X(OnMRecAdLoadFailed) X(OnMRecAdLoadSuccess) X(OnMRecAdClick) X(OnMRecAdExpanded) \
    X(OnMRecAdCollapsed) X(OnMRecAdImpression) \
    X(OnRewardedAdCall) X(OnRewardedAdLoadSuccess) X(OnRewardedAdLoadFailed) \
    X(OnRewardedAdShowSuccess) X(OnRewardedAdClicked) X(OnRewardedAdShowFailed) \
    X(OnRewardedAdClosed) X(OnRewardedAdReceivedReward) X(OnRewardedAdImpression) \
    X(OnRewardedAdNotAvailable) \
    X(OnNativeAdLoadFailed) X(OnNativeAdLoadSuccess) X(OnNativeAdClicked) X(OnNativeAdImpression)
// clang-format on

namespace Tovan::AdsManager {

/// Data by message: an AdReportInfo for those about one ad unit; the placement (std::string) for
/// "OnInterAdCall" and "OnRewardedAdCall"; the refused request's success action (AdAction) for
/// "OnRewardedAdNotAvailable"; nothing for "OnAdsManagerReady".
class IAdsManagerObserver {
  public:
    /// The message names: `Events::OnInterAdClosed` is "OnInterAdClosed".
    struct Events {
#define TOVAN_AD_MESSAGE_NAME(name) static constexpr const char* name = #name;
        TOVAN_AD_MESSAGES(TOVAN_AD_MESSAGE_NAME)
#undef TOVAN_AD_MESSAGE_NAME
    };

    virtual ~IAdsManagerObserver() = default;

#define TOVAN_AD_MESSAGE_HANDLER(name) \
    virtual void name(const Utilities::Notification&) {}
    TOVAN_AD_MESSAGES(TOVAN_AD_MESSAGE_HANDLER)
#undef TOVAN_AD_MESSAGE_HANDLER

  protected:
    /// Gives `self`, the component that is this observer, a handler for every ad message, each calling
    /// the operation of its name. Call it once, from the observer's constructor.
    void HandleAdMessages(eng::Component& self);
};

}  // namespace Tovan::AdsManager
