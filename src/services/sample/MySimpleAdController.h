#pragma once
// The ad SDK's sample: the plainest policy on the ad-policy base, with a test screen for every format
// and a boot script that opens the sample scene (`--scene ads`). The game itself uses MyAdController.
//
// Unlike the game's policy it sends no attribution events, shows the banner at once, and asks for an
// app-open ad on every return from the background.

#include <string>

#include "engine/core/Node.h"
#include "services/ads/AdController.h"
#include "services/ads/NativeAdView.h"

namespace Tovan::AdsManager::ScenarioExample {

class MySimpleAdController : public AdController<MySimpleAdController> {
  public:
    eng::Ref<eng::Node> popupAdLoading;
    float popupAdLoadingShowDuration = 1;
    bool isBannerShowing = false;
    bool isMRecShowing = false;

    bool ShowInterAd(const std::string& placement, AdAction preShowAction) override;
    bool ShowRewardedAd(const std::string& placement, AdAction successAction,
                        AdAction preShowAction) override;
    void ShowNativeAd(NativeAdView* adView, AdAction onLoaded, AdAction onLoadFailed);
    bool CanShowAppOpenAd() override;
    bool CanShowInterAd() override;
    bool CanShowRewardedAd() override;
    void ToggleBanner();
    void ToggleMRec();
    void UpdateAppOpenAdShowTime();
    void UpdateInterAdShowTime();

    void OnAppOpenAdClose(const Utilities::Notification& notification) override;
    void OnInterAdClosed(const Utilities::Notification& notification) override;
    void OnRewardedAdReceivedReward(const Utilities::Notification& notification) override;

  protected:
    eng::Routine Starting() override;
    void OnApplicationPause(bool isPause) override;

  private:
    eng::Routine BackFromPause();
};

class MySimpleNativeAdView : public NativeAdView {
  protected:
    void ImageViewRender() override {}
    void RatingViewRender() override {}
};

}  // namespace Tovan::AdsManager::ScenarioExample
