#pragma once
// MaxMediation: the adapter of the game's mediation service (platform::Mediation). It forwards the
// service's events into the five callback sets, converted into the ad records, reports the revenue of
// banner, interstitial and rewarded impressions to analytics, and answers readiness, loads and shows.

#include <glm/glm.hpp>

#include "engine/core/Routine.h"
#include "platform/Mediation.h"
#include "services/ads/AdsMediation.h"

namespace Tovan::AdsManager {

class MaxMediation : public AdsMediation {
  public:
    platform::AdViewPosition bannerPosition = platform::AdViewPosition::BottomCenter;
    platform::AdViewPosition mRecPosition = platform::AdViewPosition::Centered;
    bool isCustomMRecPos = false;
    glm::vec2 mRecCustomPos{0};  // the top-left corner, canvas units from the screen's top-left

    void Initialize(std::function<void()> callback) override;
    bool IsAppOpenAdReady() override;
    void ShowAppOpenAd() override;
    void LoadAppOpenAd() override;
    void ShowBanner(bool isShow) override;
    bool IsInterAdReady() override;
    void ShowInterAd(const std::string& placement) override;
    void LoadInterAd() override;
    /// The medium rectangle's view is made the first time it is shown: the game itself never shows one.
    void ShowMRec(bool isShow) override;
    bool IsRewardedAdReady() override;
    void ShowRewardedAd(const std::string& placement) override;
    void LoadRewardedAd() override;

  protected:
    /// Runs once the service has started: the banner's view, then `callback`.
    virtual eng::Routine OnSdkInitialized(std::function<void()> callback);
    void CreateBannerView();
    void CreateMRecView();

    void SetupAppOpenAds() override;
    void SetupBannerAds() override;
    void SetupInterAds() override;
    void SetupMRecAds() override;
    void SetupRewardedAds() override;

  private:
    platform::Mediation& Sdk();
    /// Which of the service's events a format forwards.
    struct Wiring {
        bool displayEvents = true;  // displayed, failed to display and hidden
        bool view = false;          // a view: a load is also the display, a failed load a failed display
        bool revenueReport = false;
        bool resize = false;  // expanded and collapsed
        bool reward = false;
    };
    void Forward(platform::AdFormat format, AdEventCallbacks& slots, Wiring wiring);
    void OnRevenuePaidEvent(const std::string& adUnitId, const platform::MediationAdInfo& info);

    bool mRecCreated_ = false;
};

}  // namespace Tovan::AdsManager
