#pragma once
// Mediation: the ad-mediation service that fills app-open, interstitial, rewarded, banner and medium
// rectangle ads. Everything is keyed by the ad unit id. It reports what happens to each format through
// that format's events, always on the main thread and on a later frame than the call that caused it:
//
//     auto& ads = platform::Get<platform::Mediation>(world);
//     ads.events(platform::AdFormat::Interstitial).loaded.Subscribe(owner, [](auto& unit, auto& info) {...});
//     ads.Initialize();  // `initialized` follows
//     ads.LoadAd(platform::AdFormat::Interstitial, unit);
//
// A full-screen ad covers the whole app while it shows: the game is paused behind it (World::SetCovered)
// and its events arrive once the game runs again. The service takes its key from its own settings; no
// caller hands it one.

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "platform/Port.h"

namespace platform {

enum class AdFormat { AppOpen, Banner, Interstitial, MRec, Rewarded };
inline constexpr int kAdFormatCount = 5;
/// The service's own text for a format: "APPOPEN", "BANNER", "INTER", "MREC" or "REWARDED".
const char* AdFormatText(AdFormat format);
/// Full-screen formats load, show once and close; banners and medium rectangles stay in a view.
constexpr bool IsFullScreen(AdFormat f) { return f != AdFormat::Banner && f != AdFormat::MRec; }

/// The preset places of a banner or medium rectangle view.
enum class AdViewPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};
inline constexpr int kAdViewPositionCount = 9;

struct MediationErrorInfo {
    int code = 0;
    std::string message;
    std::string adLoadFailureInfo;  // the detailed text of a failed load, or empty
};

/// What the service knows of one ad.
struct MediationAdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;     // AdFormatText
    std::string networkName;  // the network that served the ad
    std::string placement;    // as given to ShowAd, or empty
    double revenue = 0;       // of this impression, in dollars
    std::string revenuePrecision;
};

struct MediationReward {
    std::string label;
    int amount = 0;
};

struct MediationConfiguration {
    std::string countryCode;
};

/// The events of one format. The first argument is always the ad unit id.
struct MediationEvents {
    eng::Event<const std::string&, const MediationAdInfo&> loaded;
    eng::Event<const std::string&, const MediationErrorInfo&> loadFailed;
    eng::Event<const std::string&, const MediationAdInfo&> displayed;
    eng::Event<const std::string&, const MediationErrorInfo&, const MediationAdInfo&> displayFailed;
    eng::Event<const std::string&, const MediationAdInfo&> clicked;
    /// An impression was paid for.
    eng::Event<const std::string&, const MediationAdInfo&> revenuePaid;
    /// A full-screen ad closed.
    eng::Event<const std::string&, const MediationAdInfo&> hidden;
    eng::Event<const std::string&, const MediationAdInfo&> expanded;
    eng::Event<const std::string&, const MediationAdInfo&> collapsed;
    /// A rewarded ad was watched long enough to earn its reward; comes before `hidden`.
    eng::Event<const std::string&, const MediationReward&, const MediationAdInfo&> rewardReceived;
};

class Mediation {
  public:
    virtual ~Mediation() = default;

    /// Raised once, when the service has started.
    eng::Event<const MediationConfiguration&> initialized;
    MediationEvents& events(AdFormat format) { return events_[static_cast<int>(format)]; }

    /// Starts the service; `initialized` follows. A second call does nothing.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    /// What the service learnt at start-up; empty before.
    virtual MediationConfiguration GetConfiguration() const = 0;

    // ---- Banner and medium rectangle views (format Banner or MRec). A view is made hidden; the service
    // loads it at once and refreshes it by itself.
    virtual void CreateAdView(AdFormat format, const std::string& adUnitId, AdViewPosition position) = 0;
    /// At a custom place: the view's top-left corner in canvas units from the screen's top-left.
    virtual void CreateAdView(AdFormat format, const std::string& adUnitId, glm::vec2 topLeft) = 0;
    /// The colour around the ad inside the view's strip.
    virtual void SetAdViewBackgroundColor(AdFormat format, const std::string& adUnitId, glm::vec4 rgba) = 0;
    virtual void ShowAdView(AdFormat format, const std::string& adUnitId) = 0;
    virtual void HideAdView(AdFormat format, const std::string& adUnitId) = 0;
    virtual void UpdateAdViewPosition(AdFormat format, const std::string& adUnitId,
                                      AdViewPosition position) = 0;

    // ---- Full-screen formats (AppOpen, Interstitial, Rewarded).
    virtual bool IsAdReady(AdFormat format, const std::string& adUnitId) = 0;
    /// Loads one ad; ignored while one is loading or ready.
    virtual void LoadAd(AdFormat format, const std::string& adUnitId) = 0;
    /// Shows the ready ad; without one, `displayFailed` follows.
    virtual void ShowAd(AdFormat format, const std::string& adUnitId, const std::string& placement = {}) = 0;

    /// Opens the service's debugging screen: the state of each format.
    virtual void ShowMediationDebugger() = 0;

  private:
    MediationEvents events_[kAdFormatCount];
};

template <>
std::unique_ptr<Mediation> Make<Mediation>(eng::World& world);

}  // namespace platform
