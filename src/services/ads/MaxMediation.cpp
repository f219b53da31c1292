/*
 * Connects the ad manager's requests to the mediation service. Initialize() takes the unit ids and
 * subscribes the event forwards, then starts the service; once that reports back, the banner view
 * is made and the caller's callback runs. Events flow from the service through Forward() into the
 * callback set of their format, while loads and shows go the other way, addressed by format and
 * unit id. The medium rectangle's view waits for its first show.
 */
#include "services/ads/MaxMediation.h"

#include <spdlog/spdlog.h>

#include "engine/core/World.h"
#include "services/ads/AdReporting.h"

namespace Tovan::AdsManager {
namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

platform::Mediation& MaxMediation::Sdk() { return platform::Get<platform::Mediation>(world()); }

void MaxMediation::Initialize(std::function<void()> callback) {
    // This comes first because it fills in the unit ids that the banner view needs and subscribes
    // the forwards before the service is started.
    SetupAds();
    // Subscribed before the start, so a service that reports back at once is still heard.
    Sdk().initialized.Subscribe(eng::Ref<eng::Object>(this),
                                [this, callback](const platform::MediationConfiguration&) {
                                    StartRoutine(OnSdkInitialized(callback));
                                });
    Sdk().Initialize();
}

eng::Routine MaxMediation::OnSdkInitialized(std::function<void()> callback) {
    spdlog::info("AdsMediation: MAX SDK Initialized");
    // The view must exist before the callback runs, since the callback may lead straight to
    // ShowBanner(), which addresses the view by its unit id.
    CreateBannerView();
    if (callback) callback();
    co_return;
}

void MaxMediation::CreateBannerView() {
    Sdk().CreateAdView(platform::AdFormat::Banner, BannerAdUnitId(), bannerPosition);
    // All four components are zero, alpha included, so the background is transparent.
    Sdk().SetAdViewBackgroundColor(platform::AdFormat::Banner, BannerAdUnitId(), glm::vec4(0));
}

void MaxMediation::CreateMRecView() {
    if (isCustomMRecPos)
        Sdk().CreateAdView(platform::AdFormat::MRec, MRecAdUnitId(), mRecCustomPos);
    else
        Sdk().CreateAdView(platform::AdFormat::MRec, MRecAdUnitId(), mRecPosition);
    mRecCreated_ = true;
}

// ---- Event forwarding

void MaxMediation::Forward(platform::AdFormat format, AdEventCallbacks& slots, Wiring wiring) {
    using platform::MediationAdInfo;
    using platform::MediationErrorInfo;
    platform::MediationEvents& sdk = Sdk().events(format);
    const eng::Ref<eng::Object> owner(this);
    // The handlers keep a pointer to the callback set, not a copy, so callbacks attached after
    // setup are reached as well.
    AdEventCallbacks* s = &slots;
    sdk.loadFailed.Subscribe(owner, [s, wiring](const std::string& unit, const MediationErrorInfo& error) {
        // HasHandlers() spares the conversion into an ad record when nobody listens; events that
        // pass only the unit id are raised without the test.
        if (s->_onAdLoadFailedEvent.HasHandlers()) s->_onAdLoadFailedEvent(unit, AdErrorInfo::From(error));
        if (wiring.view && s->_onAdFailedToDisplayEvent.HasHandlers())
            s->_onAdFailedToDisplayEvent(unit, AdErrorInfo::From(error));
    });
    sdk.loaded.Subscribe(owner, [s, wiring](const std::string& unit, const MediationAdInfo&) {
        s->_onAdLoadedEvent(unit);
        // For a banner or medium rectangle one load raises two events, loaded and then displayed.
        // Their setups switch displayEvents off, so the displayed slot is not also fed from the
        // service's own event.
        if (wiring.view) s->_onAdDisplayedEvent(unit);
    });
    if (wiring.displayEvents) {
        sdk.displayFailed.Subscribe(
            owner, [s](const std::string& unit, const MediationErrorInfo& error, const MediationAdInfo&) {
                if (s->_onAdFailedToDisplayEvent.HasHandlers())
                    s->_onAdFailedToDisplayEvent(unit, AdErrorInfo::From(error));
            });
        sdk.displayed.Subscribe(
            owner, [s](const std::string& unit, const MediationAdInfo&) { s->_onAdDisplayedEvent(unit); });
    }
    sdk.clicked.Subscribe(
        owner, [s](const std::string& unit, const MediationAdInfo&) { s->_onAdClickedEvent(unit); });
    sdk.revenuePaid.Subscribe(owner, [s](const std::string& unit, const MediationAdInfo& info) {
        if (s->_onAdImpressionEvent.HasHandlers()) s->_onAdImpressionEvent(unit, AdRevenueInfo::From(info));
    });
    // This is a separate subscription, so revenue is reported even when nothing listens for
    // impressions.
    if (wiring.revenueReport)
        sdk.revenuePaid.Subscribe(owner, [this](const std::string& unit, const MediationAdInfo& info) {
            OnRevenuePaidEvent(unit, info);
        });
    if (wiring.displayEvents)
        sdk.hidden.Subscribe(
            owner, [s](const std::string& unit, const MediationAdInfo&) { s->_onAdClosedEvent(unit); });
    if (wiring.resize) {
        sdk.expanded.Subscribe(
            owner, [s](const std::string& unit, const MediationAdInfo&) { s->_onAdExpandedEvent(unit); });
        sdk.collapsed.Subscribe(
            owner, [s](const std::string& unit, const MediationAdInfo&) { s->_onAdCollapsedEvent(unit); });
    }
    if (wiring.reward)
        sdk.rewardReceived.Subscribe(
            owner,
            [s](const std::string& unit, const platform::MediationReward& reward, const MediationAdInfo&) {
                if (s->_onAdReceivedRewardEvent.HasHandlers())
                    s->_onAdReceivedRewardEvent(unit, AdReward::From(reward));
            });
}

// The empty braces take the Wiring defaults, display events on and the rest off, so app-open
// revenue reaches the impression callback but is not reported through OnRevenuePaidEvent().
void MaxMediation::SetupAppOpenAds() { Forward(platform::AdFormat::AppOpen, AppOpenCallbacks, {}); }
void MaxMediation::SetupBannerAds() {
    Forward(platform::AdFormat::Banner, BannerCallbacks,
            {.displayEvents = false, .view = true, .revenueReport = true, .resize = true});
}
void MaxMediation::SetupInterAds() {
    Forward(platform::AdFormat::Interstitial, InterCallbacks, {.revenueReport = true});
}
void MaxMediation::SetupMRecAds() {
    Forward(platform::AdFormat::MRec, MRecCallbacks, {.displayEvents = false, .view = true, .resize = true});
}
void MaxMediation::SetupRewardedAds() {
    Forward(platform::AdFormat::Rewarded, RewardedAdCallbacks, {.revenueReport = true, .reward = true});
}

void MaxMediation::OnRevenuePaidEvent(const std::string& adUnitId, const platform::MediationAdInfo& info) {
    spdlog::info(" revenue paid");
    ImpressionData impression;
    impression.AdFormat = info.adFormat;
    impression.AdUnitIdentifier = adUnitId;
    // The country comes from the service's configuration, while the other details come from the
    // event itself.
    impression.CountryCode = Sdk().GetConfiguration().countryCode;
    impression.NetworkName = info.networkName;
    impression.Placement = info.placement;
    impression.Revenue = info.revenue;
    SendRevenueEvent(impression);
}

// ---- Readiness, loads and shows

bool MaxMediation::IsAppOpenAdReady() {
    spdlog::info("check{}", TrueFalse(Sdk().IsAdReady(platform::AdFormat::AppOpen, AppOpenAdUnitId())));
    return Sdk().IsAdReady(platform::AdFormat::AppOpen, AppOpenAdUnitId());
}
void MaxMediation::ShowAppOpenAd() { Sdk().ShowAd(platform::AdFormat::AppOpen, AppOpenAdUnitId()); }
void MaxMediation::LoadAppOpenAd() {
    // An ad that is ready is kept: a load is asked for only when there is none to show.
    if (!IsAppOpenAdReady()) Sdk().LoadAd(platform::AdFormat::AppOpen, AppOpenAdUnitId());
}

bool MaxMediation::IsInterAdReady() {
    return Sdk().IsAdReady(platform::AdFormat::Interstitial, InterAdUnitId());
}
void MaxMediation::ShowInterAd(const std::string& placement) {
    Sdk().ShowAd(platform::AdFormat::Interstitial, InterAdUnitId(), placement);
}
void MaxMediation::LoadInterAd() {
    if (!IsInterAdReady()) Sdk().LoadAd(platform::AdFormat::Interstitial, InterAdUnitId());
}

bool MaxMediation::IsRewardedAdReady() {
    return Sdk().IsAdReady(platform::AdFormat::Rewarded, RewardedAdUnitId());
}
void MaxMediation::ShowRewardedAd(const std::string& placement) {
    // The manager checks readiness when the request is made, but its show runs later from a queue.
    // Checking again here turns an ad lost in between into no show at all.
    if (IsRewardedAdReady()) Sdk().ShowAd(platform::AdFormat::Rewarded, RewardedAdUnitId(), placement);
}
void MaxMediation::LoadRewardedAd() {
    if (!IsRewardedAdReady()) Sdk().LoadAd(platform::AdFormat::Rewarded, RewardedAdUnitId());
}

void MaxMediation::ShowBanner(bool isShow) {
    if (isShow)
        Sdk().ShowAdView(platform::AdFormat::Banner, BannerAdUnitId());
    else
        Sdk().HideAdView(platform::AdFormat::Banner, BannerAdUnitId());
}

void MaxMediation::ShowMRec(bool isShow) {
    // The first show makes the view, and later ones reuse it. A hide before any show does nothing,
    // as there is no view to hide.
    if (isShow && !mRecCreated_) CreateMRecView();
    if (isShow)
        Sdk().ShowAdView(platform::AdFormat::MRec, MRecAdUnitId());
    else if (mRecCreated_)
        Sdk().HideAdView(platform::AdFormat::MRec, MRecAdUnitId());
}

}  // namespace Tovan::AdsManager
