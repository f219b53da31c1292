#pragma once
// Adapters of the ad layer's namespace that the game does not use: they do nothing, or answer false.

#include <chrono>
#include <string>

#include "engine/core/Component.h"
#include "foundation/singleton/SingletonManager.h"

namespace Tovan::AdsManager {

class AdEventCallbacks;

class LevelPlayMediation : public eng::Component {};
class MaxMediationWithAdmobAOA : public eng::Component {};

/// Never finishes starting: its status stays Starting.
class AdmobAdapterManager : public Utilities::SingletonManager<AdmobAdapterManager> {
  public:
    static inline bool IsInitialized = false;

  protected:
    eng::Routine Loader() override;
};

class AdmobAppOpenAdAdapter : public eng::Component {
  public:
    static constexpr std::chrono::hours TIMEOUT{4};

    void SetData(std::string adUnitId, AdEventCallbacks* callbacks) {
        adUnitId_ = std::move(adUnitId);
        callbacks_ = callbacks;
    }
    bool IsInitialized() const { return ready_; }
    bool IsAdReady() const { return false; }
    void LoadAd() {}
    void ShowAd() {}
    void DestroyAd() {}

  private:
    std::string adUnitId_;
    AdEventCallbacks* callbacks_ = nullptr;
    bool ready_ = false;
};

}  // namespace Tovan::AdsManager
