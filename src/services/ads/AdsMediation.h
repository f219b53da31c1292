#pragma once
// AdsMediation: the ad layer's view of an ad-mediation service, one adapter component behind a fixed
// set of per-format operations and five callback sets. The game's adapter is MaxMediation.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "services/ads/AdEventCallbacks.h"

namespace Tovan::AdsManager {

class AdsMediation : public eng::Component {
  public:
    // ---- Set by the scene builder from the ad settings
    std::string sdkKey;  // a secret; never logged
    std::string iosAppOpenAdUnitId = "APPOPEN", iosBannerAdUnitId = "BANNER", iosInterAdUnitId = "INTER",
                iosMRecAdUnitId = "MREC", iosRewardedAdUnitId = "REWARDED";
    std::string androidAppOpenAdUnitId = "APPOPEN", androidBannerAdUnitId = "BANNER",
                androidInterAdUnitId = "INTER", androidMRecAdUnitId = "MREC",
                androidRewardedAdUnitId = "REWARDED";

    /// The unit ids in use, set when the adapter is set up.
    const std::string& AppOpenAdUnitId() const { return appOpenAdUnitId; }
    const std::string& BannerAdUnitId() const { return bannerAdUnitId; }
    const std::string& InterAdUnitId() const { return interAdUnitId; }
    const std::string& MRecAdUnitId() const { return mRecAdUnitId; }
    const std::string& RewardedAdUnitId() const { return rewardedAdUnitId; }

    AdEventCallbacks AppOpenCallbacks, BannerCallbacks, InterCallbacks, MRecCallbacks, RewardedAdCallbacks;

    /// Starts the service; `callback` runs once it has started.
    virtual void Initialize(std::function<void()> callback) = 0;

    virtual bool IsAppOpenAdReady() = 0;
    virtual void ShowAppOpenAd() = 0;
    virtual void LoadAppOpenAd() = 0;
    virtual void ShowBanner(bool isShow) = 0;
    virtual bool IsInterAdReady() = 0;
    virtual void ShowInterAd(const std::string& placement) = 0;
    virtual void LoadInterAd() = 0;
    virtual void ShowMRec(bool isShow) = 0;
    virtual bool IsRewardedAdReady() = 0;
    virtual void ShowRewardedAd(const std::string& placement) = 0;
    virtual void LoadRewardedAd() = 0;

  protected:
    /// Takes the Android unit ids (the game's platform), then sets up each format in turn.
    virtual void SetupAds();
    virtual void SetupAppOpenAds() = 0;
    virtual void SetupBannerAds() = 0;
    virtual void SetupInterAds() = 0;
    virtual void SetupMRecAds() = 0;
    virtual void SetupRewardedAds() = 0;

    std::string appOpenAdUnitId, bannerAdUnitId, interAdUnitId, mRecAdUnitId, rewardedAdUnitId;
};

}  // namespace Tovan::AdsManager
