#pragma once
// The sample's test screen: a button for every ad format and a live read-out of the capping clocks.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/ads/NativeAdView.h"

namespace _Example::Scripts {

class TestAd : public eng::Component {
  public:
    eng::Ref<eng::ui::Button> adDebug;
    eng::Ref<eng::ui::Text> time, AppOpenCountdown, AppOpenShowTime, AppOpenSkipStatus, InterCountdown,
        InterShowTime;
    eng::Ref<Tovan::AdsManager::NativeAdView> adNativeView;

    void ShowInterAd();
    void ShowRewardedAd();
    void ToggleBanner();
    void ToggleMRec();
    void LoadNative();
    void DestroyAdView();

  protected:
    /// The debug button opens the mediation service's debugging screen.
    void Start() override;
    void Update() override;
};

/// Opens the sample scene "AdScene" after loading the settings.
class Bootstrap : public eng::Component {
  public:
    eng::Ref<eng::ui::Text> percent;  // not used

  protected:
    void Start() override;
};

}  // namespace _Example::Scripts
