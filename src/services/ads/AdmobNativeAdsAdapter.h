#pragma once
// The ad layer's native-ad adapter. The game loads its native panel itself (NativeAdHandler), so this
// adapter is a placeholder: its load request answers nothing, neither success nor failure.

#include <string>

#include "engine/core/Component.h"
#include "services/ads/AdAction.h"

namespace Tovan::AdsManager {

class AdEventCallbacks;
class NativeAdView;

class AdmobNativeAdsAdapter : public eng::Component {
  public:
    std::string iosNativeAdUnitId = "NATIVE";
    std::string androidNativeAdUnitId = "NATIVE";
    /// The ad layer's callback set for native ads, assigned by the ad layer.
    AdEventCallbacks* AdCallbacks = nullptr;

    void SetData(AdEventCallbacks* callbacks) { AdCallbacks = callbacks; }
    /// Does nothing: neither action is ever called.
    void LoadAd(NativeAdView*, AdAction, AdAction) {}
    const std::string& NativeAdUnitId() const { return nativeAdUnitId_; }

  private:
    std::string nativeAdUnitId_;  // never set
};

}  // namespace Tovan::AdsManager
