#pragma once
// NativeAds: the native-ad service. The game draws native ads in panels of its own: it asks a loader for
// an ad, copies the ad's texts and pictures into its panel, and registers the panel's parts with the
// ad so that the service can count their taps and the impression. Events arrive on the main thread, on
// a later frame than the call that caused them.
//
//     auto& sdk = platform::Get<platform::NativeAds>(world);
//     sdk.Initialize([] { ... });
//     loader = sdk.CreateLoader(unitId);
//     loader->loaded.Subscribe(owner, [](std::shared_ptr<platform::NativeAd> ad) { ... });
//     loader->LoadAd();

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/ui/Sprite.h"
#include "platform/Port.h"

namespace platform {

/// One loaded native ad.
class NativeAd {
  public:
    virtual ~NativeAd() = default;
    virtual std::shared_ptr<eng::ui::Sprite> GetIconTexture() const = 0;
    virtual std::string GetHeadlineText() const = 0;
    virtual std::string GetAdvertiserText() const = 0;
    virtual std::string GetCallToActionText() const = 0;
    /// The ad-choices mark; nullptr when the ad has none.
    virtual std::shared_ptr<eng::ui::Sprite> GetAdChoicesLogoTexture() const = 0;

    /// Each names the part of the game's panel that shows that element; false when the part cannot
    /// take taps (it is gone or not on a canvas).
    virtual bool RegisterIconImageGameObject(eng::Node& node) = 0;
    virtual bool RegisterHeadlineTextGameObject(eng::Node& node) = 0;
    virtual bool RegisterBodyTextGameObject(eng::Node& node) = 0;
    virtual bool RegisterAdChoicesLogoGameObject(eng::Node& node) = 0;
    virtual bool RegisterAdvertiserTextGameObject(eng::Node& node) = 0;
    virtual bool RegisterCallToActionGameObject(eng::Node& node) = 0;

    /// Raised when the ad earns money, once its impression counts: the value in millionths of a dollar.
    eng::Event<std::int64_t> paid;
};

/// Loads native ads for one unit. Events stop once the loader is let go.
class NativeAdLoader {
  public:
    virtual ~NativeAdLoader() = default;
    eng::Event<std::shared_ptr<NativeAd>> loaded;
    /// The error's message.
    eng::Event<const std::string&> failedToLoad;
    /// One request with the default targeting.
    virtual void LoadAd() = 0;
};

class NativeAds {
  public:
    virtual ~NativeAds() = default;
    /// Starts the service; `done` runs on a later frame, on the main thread.
    virtual void Initialize(std::function<void()> done) = 0;
    /// A loader of native ads only, for `adUnitId`.
    virtual std::shared_ptr<NativeAdLoader> CreateLoader(const std::string& adUnitId) = 0;
};

template <>
std::unique_ptr<NativeAds> Make<NativeAds>(eng::World& world);

}  // namespace platform
