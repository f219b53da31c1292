#pragma once
// NativeAdHandler: fills the game's persistent native-ad panel straight from the native-ad service. It
// loads an ad as soon as the service has started, copies its texts and pictures into the panel,
// registers the panel's parts with it, refreshes it every 30 s, retries a failed load after a growing
// delay (4, 8, 16, 32, 32... s) and reports each paid impression on the default hub. All its waits are
// game time.

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/singleton/SingletonComponent.h"
#include "platform/NativeAds.h"

class NativeAdHandler : public Tovan::Utilities::SingletonComponent<NativeAdHandler> {
  public:
    // ---- Wired by the scene builder
    std::string AndroidNativeAdUnitId = "NATIVE";
    eng::Ref<eng::Node> nativeAdObject;  // the content shown while an ad is loaded
    eng::Ref<eng::ui::Image> AdIconTexture;
    eng::Ref<eng::ui::Text> AdHeadline;
    eng::Ref<eng::ui::Text> AdAdvertiser;  // also the ad's body text
    eng::Ref<eng::ui::Text> ctaTxt;
    eng::Ref<eng::ui::Image> AdChoice;
    eng::Ref<eng::Node> AdLoaded;
    eng::Ref<eng::Node> AdLoading;
    eng::Ref<eng::ui::Graphic> AdverRaw;  // the advertiser's area
    eng::Ref<eng::ui::Graphic> CtaRaw;    // the call to action's area

    // ---- State
    std::string NativeAdUnitId;
    std::shared_ptr<platform::NativeAd> nativeAd;
    bool isInitSdk = false;
    bool isShowNative = false;  // an ad has been loaded at least once
    int retryDelay = 2;
    std::shared_ptr<platform::NativeAdLoader> adLoader;

    void RequestNativeAd();
    /// The wait before the next retry, doubling the step up to 32 s.
    int GetRetryDelay();

  protected:
    void Start() override;

  private:
    eng::Routine RequestOnceStarted();
    void HandleNativeAdLoaded(std::shared_ptr<platform::NativeAd> ad);
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOnPaidEvent(std::int64_t value);
};
