// The ad layer's start-up, its load routines with their retries, and its handling of every callback of
// the mediation adapter. Readiness, capping and shows are in AdsManagerShow.cpp.

#include "services/ads/AdsManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "foundation/messaging/MainThreadDispatcher.h"
#include "services/ads/AdmobNativeAdsAdapter.h"
#include "services/ads/AdsMediation.h"
#include "services/ads/IAdsManagerObserver.h"

namespace Tovan::AdsManager {
namespace {

using Events = IAdsManagerObserver::Events;

// What remote configuration announces on the default hub when it has refreshed the settings.
constexpr const char* kRemoteConfigUpdated = "OnRemoteConfigUpdated";

// Both overloads only serve the log lines below; posted messages carry the records themselves, not
// this text.
std::string Json(const AdErrorInfo& e) { return JsonFields::Write(e).dump(); }
std::string Json(const AdRevenueInfo& r) { return JsonFields::Write(r).dump(); }

void Said(const char* text, const std::string& unit) { spdlog::info("{}{}", text, unit); }
// Writes two warnings with the same prefix, first the ad unit id and then the error record as
// JSON, so a log search for the prefix finds both.
void Failed(const char* text, const std::string& unit, const AdErrorInfo& error) {
    spdlog::warn("{}{}", text, unit);
    spdlog::warn("{}{}", text, Json(error));
}
// The interstitial and rewarded handlers pass false for `withRecord`, so their revenue isn't
// logged here; it still travels in the message they post.
void Paid(const char* text, const std::string& unit, const AdRevenueInfo& revenue, bool withRecord) {
    spdlog::info("{}{}", text, unit);
    if (withRecord) spdlog::info("{}{}", text, Json(revenue));
}

/// Subscribes a handler of the ad layer to one callback slot, for as long as the ad layer lives.
template <class... A>
void On(AdsManager* self, eng::Event<A...>& slot, void (AdsManager::*handler)(A...)) {
    // A... is deduced from the slot and from the handler, so a handler whose parameters differ
    // from the slot's arguments doesn't compile. The raw `self` in the lambda relies on the first
    // argument, which ties the subscription to the ad layer's life.
    slot.Subscribe(eng::Ref<eng::Object>(self), [self, handler](A... args) { (self->*handler)(args...); });
}

}  // namespace

// Traced with maxAttempt 6: no failure gives 1 s, or 0 s for app-open; 3 failures give 2^3 = 8 s;
// 6 failures or more give 64 s. The cap bounds the wait, not the number of retries.
int RetryDelay(int attempts, int maxAttempt, bool appOpen) {
    if (appOpen && attempts == 0) return 0;
    // The clamp keeps the shift defined whatever the two counts hold: a negative count acts as 0
    // and gives 1, and an exponent above 30 would leave the range of a 32-bit int.
    const int exponent = std::clamp(std::min(maxAttempt, attempts), 0, 30);
    return 1 << exponent;
}

// This only ties the message name to its handler. Registering on the default hub is a separate
// step, taken in OnAdsInitialized().
AdsManager::AdsManager() {
    Utilities::HandleNotification(*this, kRemoteConfigUpdated, &AdsManager::OnRemoteConfigUpdated);
}

// Goes through Instance(), whereas CurrencyCode() below only looks at _instance. A caller that
// must not bring an ad layer into being uses ExistingNotificationCenter() instead.
Utilities::NotificationCenter* AdsManager::NotificationCenter() {
    return Instance()._notificationCenter.Get();
}

std::string AdsManager::CurrencyCode() {
    const AdsManager* live = _instance.Get();
    return live ? live->currencyCode : "USD";
}

// Narrowed to float to match the timeToUnlock fields, which hold values of this same clock.
float AdsManager::FixedTime() const { return static_cast<float>(world().clock().fixedTime()); }

// Without a hub the message is silently dropped. The handlers' counting and reloading don't depend
// on it and go on as usual.
void AdsManager::Post(const char* message) {
    if (Utilities::NotificationCenter* hub = _notificationCenter.Get()) hub->PostNotification(this, message);
}

// The record is moved into a std::any, so an observer has to read it back as exactly AdReportInfo;
// std::any_cast to another type fails.
void AdsManager::Post(const char* message, AdReportInfo data) {
    if (Utilities::NotificationCenter* hub = _notificationCenter.Get())
        hub->PostNotification(this, message, std::any(std::move(data)));
}

void AdsManager::OnRemoteConfigUpdated(const Utilities::Notification&) {}

// ---- Start-up

eng::Routine AdsManager::Loader() {
    AdsMediation* mediation = adsMediation.Get();
    // Leaves before isLoading is set, so a later run can still start the layer once adsMediation
    // has been assigned. OnFinished() isn't reached on this path.
    if (!mediation) {
        spdlog::error("AdsManager: adsMediation is null");
        co_return;
    }
    // Start-up must pass this point once. The callback slots are lists, so a second pass would
    // subscribe every handler again, and each failed load would then count twice and start two
    // load routines.
    if (isLoading) co_return;
    isLoading = true;
    // Comes before Initialize(), so that callbacks raised during or right after initialisation
    // already find their handlers.
    Subscribe();
    mediation->node().SetActive(true);
    // The answer may come after this routine has ended, so the lambda holds a Ref and checks it
    // when called instead of relying on `this`.
    eng::Ref<AdsManager> self(this);
    mediation->Initialize([self] {
        if (AdsManager* live = self.Get()) live->OnAdsInitialized();
    });
}

// The second half of start-up, run when the mediation service answers. OnFinished() is called here
// and not in Loader(), so the end of that routine doesn't mean that the ad layer has started.
void AdsManager::OnAdsInitialized() {
    // Set before the load routines start, because they test it first: if it were still false, each
    // would sleep for at least one readyCheckInterval before asking for an ad.
    isAdsReady = true;
    OnFinished();
    Post(Events::OnAdsManagerReady);
    StartRoutine(LoadAppOpenAd());
    StartRoutine(LoadInterAd());
    StartRoutine(LoadRewardedAd());
    // Completes what the constructor began. The handler is empty, so a refresh of the settings
    // currently changes nothing in the ad layer.
    Utilities::NotificationCenter::DefaultCenter().AddObserver(*this, kRemoteConfigUpdated);
}

// Relies on Loader() having checked adsMediation, which is dereferenced here directly. A callback
// without a line here, such as a banner's displayed or closed event, isn't heard by the ad layer
// and so leads to no post on the ad hub.
void AdsManager::Subscribe() {
    AdsMediation& m = *adsMediation;
    AdEventCallbacks& app = m.AppOpenCallbacks;
    On(this, app._onAdLoadFailedEvent, &AdsManager::OnAppOpenAdLoadFailedEvent);
    On(this, app._onAdLoadedEvent, &AdsManager::OnAppOpenAdLoadSuccessEvent);
    On(this, app._onAdFailedToDisplayEvent, &AdsManager::OnAppOpenAdShowFailedEvent);
    On(this, app._onAdDisplayedEvent, &AdsManager::OnAppOpenAdShowSuccessEvent);
    On(this, app._onAdClickedEvent, &AdsManager::OnAppOpenAdClickedEvent);
    On(this, app._onAdImpressionEvent, &AdsManager::OnAppOpenAdImpressionEvent);
    On(this, app._onAdClosedEvent, &AdsManager::OnAppOpenAdCloseEvent);

    AdEventCallbacks& banner = m.BannerCallbacks;
    On(this, banner._onAdLoadFailedEvent, &AdsManager::OnBannerAdLoadFailedEvent);
    On(this, banner._onAdLoadedEvent, &AdsManager::OnBannerAdLoadSuccessEvent);
    On(this, banner._onAdClickedEvent, &AdsManager::OnBannerAdClickEvent);
    On(this, banner._onAdExpandedEvent, &AdsManager::OnBannerAdExpandedEvent);
    On(this, banner._onAdCollapsedEvent, &AdsManager::OnBannerAdCollapsedEvent);
    On(this, banner._onAdImpressionEvent, &AdsManager::OnBannerAdImpressionEvent);

    AdEventCallbacks& inter = m.InterCallbacks;
    On(this, inter._onAdLoadedEvent, &AdsManager::OnInterAdLoadSuccessEvent);
    On(this, inter._onAdLoadFailedEvent, &AdsManager::OnInterAdLoadFailedEvent);
    On(this, inter._onAdDisplayedEvent, &AdsManager::OnInterAdShowSuccessEvent);
    On(this, inter._onAdClickedEvent, &AdsManager::OnInterAdClickedEvent);
    On(this, inter._onAdFailedToDisplayEvent, &AdsManager::OnInterAdShowFailedEvent);
    On(this, inter._onAdClosedEvent, &AdsManager::OnInterAdClosedEvent);
    On(this, inter._onAdImpressionEvent, &AdsManager::OnInterAdImpressionEvent);

    AdEventCallbacks& mrec = m.MRecCallbacks;
    On(this, mrec._onAdLoadFailedEvent, &AdsManager::OnMRecAdLoadFailedEvent);
    On(this, mrec._onAdLoadedEvent, &AdsManager::OnMRecAdLoadSuccessEvent);
    On(this, mrec._onAdClickedEvent, &AdsManager::OnMRecAdClickEvent);
    On(this, mrec._onAdExpandedEvent, &AdsManager::OnMRecAdExpandedEvent);
    On(this, mrec._onAdCollapsedEvent, &AdsManager::OnMRecAdCollapsedEvent);
    On(this, mrec._onAdImpressionEvent, &AdsManager::OnMRecAdImpressionEvent);

    // The native adapter is optional and, unlike the other formats, reports into a callback set
    // that belongs to the ad layer. The handlers are attached before the adapter is activated and
    // handed the pointer, so no event can find the set empty.
    if (AdmobNativeAdsAdapter* native = _admobNativeAdsAdapter.Get()) {
        SubscribeNative(NativeAdCallbacks);
        native->node().SetActive(true);
        native->AdCallbacks = &NativeAdCallbacks;
    }

    AdEventCallbacks& rewarded = m.RewardedAdCallbacks;
    On(this, rewarded._onAdLoadedEvent, &AdsManager::OnRewardedAdLoadSuccessEvent);
    On(this, rewarded._onAdLoadFailedEvent, &AdsManager::OnRewardedAdLoadFailedEvent);
    On(this, rewarded._onAdDisplayedEvent, &AdsManager::OnRewardedAdShowSuccessEvent);
    On(this, rewarded._onAdClickedEvent, &AdsManager::OnRewardedAdClickedEvent);
    On(this, rewarded._onAdFailedToDisplayEvent, &AdsManager::OnRewardedAdShowFailedEvent);
    On(this, rewarded._onAdClosedEvent, &AdsManager::OnRewardedAdClosedEvent);
    On(this, rewarded._onAdReceivedRewardEvent, &AdsManager::OnRewardedAdReceivedRewardEvent);
    On(this, rewarded._onAdImpressionEvent, &AdsManager::OnRewardedAdImpressionEvent);
}

// Subscribe() gets here only when a native adapter is assigned; without one, the native handlers
// below are never attached by it.
void AdsManager::SubscribeNative(AdEventCallbacks& native) {
    On(this, native._onAdLoadedEvent, &AdsManager::OnNativeAdLoadSuccessEvent);
    On(this, native._onAdLoadFailedEvent, &AdsManager::OnNativeAdLoadFailedEvent);
    On(this, native._onAdClickedEvent, &AdsManager::OnNativeAdClickedEvent);
    On(this, native._onAdImpressionEvent, &AdsManager::OnNativeAdImpressionEvent);
}

// ---- Loading

bool AdsManager::IsAdsReady() {
    // Every check writes a log line, so a load routine that is kept waiting adds one warning per
    // readyCheckInterval, by default one a second.
    if (isAdsReady)
        spdlog::info("{0}:IsAdsReady: {1}", "AdsManager", "True");
    else
        spdlog::warn("{0}:IsAdsReady: {1}", "AdsManager", "False");
    return isAdsReady;
}

// Each format has its own counter and cap, so a run of failed interstitials doesn't slow down
// app-open or rewarded loads.
int AdsManager::GetAppOpenAdRetryDelay() const {
    return RetryDelay(appOpenAdRetryAttempt, appOpenAdMaxRetryAttempt, true);
}
int AdsManager::GetInterRetryDelay() const {
    return RetryDelay(interRetryAttempt, interAdMaxRetryAttempt, false);
}
int AdsManager::GetRewardedAdRetryDelay() const {
    return RetryDelay(rewardedAdRetryAttempt, rewardedAdMaxRetryAttempt, false);
}

// A successful load resets the count and a failed load adds one. Failed shows and closes leave it
// alone, so a reload after them normally gets the shortest delay of its format.
void AdsManager::CountAppOpenAdRetryAttempt(bool reset) {
    appOpenAdRetryAttempt = reset ? 0 : appOpenAdRetryAttempt + 1;
}
void AdsManager::CountInterRetryAttempt(bool reset) { interRetryAttempt = reset ? 0 : interRetryAttempt + 1; }
void AdsManager::CountRewardedAdRetryAttempt(bool reset) {
    rewardedAdRetryAttempt = reset ? 0 : rewardedAdRetryAttempt + 1;
}

// Each load routine waits for the service, gives up when an ad is already there, waits out its retry
// delay and then asks for one ad; the adapter itself skips the load if one has arrived meanwhile.

eng::Routine AdsManager::LoadAppOpenAd() {
    // When OnAdsInitialized() starts this routine the flag is already true and the loop ends at
    // its first check; it only holds back a start that comes before the service is ready.
    while (!IsAdsReady()) {
        co_await eng::Seconds(readyCheckInterval);
    }
    spdlog::info("AdsManager:LoadAppOpenAd: start to load");
    // With an ad already loaded the routine simply ends and schedules nothing further. The next
    // start comes from the load-failure or close handler.
    if (!adsMediation || adsMediation->IsAppOpenAdReady()) co_return;
    // The delay is worked out once, from the count at this moment: after 2 failures in a row it is
    // 4 s, right after a success 0 s.
    co_await eng::Seconds(GetAppOpenAdRetryDelay());
    spdlog::info("AdsManager:LoadAppOpenAd: loading");
    // Fetched afresh, because the adapter may have gone away while the routine was suspended.
    if (AdsMediation* m = adsMediation.Get()) m->LoadAppOpenAd();
}

eng::Routine AdsManager::LoadInterAd() {
    while (!IsAdsReady()) {
        co_await eng::Seconds(readyCheckInterval);
    }
    if (!adsMediation || adsMediation->IsInterAdReady()) co_return;
    // Unlike the app-open delay, this one is never 0: even the first load after start-up waits 2^0
    // = 1 s.
    co_await eng::Seconds(GetInterRetryDelay());
    spdlog::info("AdsManager:LoadInterAd: started to load");
    if (AdsMediation* m = adsMediation.Get()) m->LoadInterAd();
}

eng::Routine AdsManager::LoadRewardedAd() {
    spdlog::info("AdsManager:LoadRewardedAd");
    while (!IsAdsReady()) {
        co_await eng::Seconds(readyCheckInterval);
    }
    if (!adsMediation || adsMediation->IsRewardedAdReady()) co_return;
    // Follows the interstitial rule, but with the rewarded counter: 1 s without a failure, then 2,
    // 4 and 8 s after one, two and three.
    co_await eng::Seconds(GetRewardedAdRetryDelay());
    spdlog::info("AdsManager:LoadRewardedAd: loading");
    if (AdsMediation* m = adsMediation.Get()) m->LoadRewardedAd();
}

// ---- App-open callbacks

void AdsManager::OnAppOpenAdLoadFailedEvent(const std::string& unit, const AdErrorInfo& error) {
    Failed("AdsManager:OnAppOpenAdLoadFailedEvent: ", unit, error);
    // Counted before the routine starts, so that its delay includes this failure: the first in a
    // row makes the count 1, and the next load waits 2 s.
    CountAppOpenAdRetryAttempt(false);
    StartRoutine(LoadAppOpenAd());
    // Observers hear of every failed attempt, not just of a final one, while the retries go on.
    Post(Events::OnAppOpenAdLoadFailed, AdReportInfo(unit, error));
}
void AdsManager::OnAppOpenAdLoadSuccessEvent(const std::string& unit) {
    Said("AdsManager:OnAppOpenAdLoadSuccessEvent: ", unit);
    // Back to 0, so the load that follows the close of this ad asks for the next one without a
    // delay.
    CountAppOpenAdRetryAttempt(true);
    Post(Events::OnAppOpenAdLoadSuccess, AdReportInfo(unit));
}
void AdsManager::OnAppOpenAdShowFailedEvent(const std::string& unit, const AdErrorInfo& error) {
    Failed("AdsManager:OnAppOpenAdShowFailedEvent: ", unit, error);
    Post(Events::OnAppOpenAdShowFailed, AdReportInfo(unit, error));
}
void AdsManager::OnAppOpenAdShowSuccessEvent(const std::string& unit) {
    Said("AdsManager:OnAppOpenAdShowSuccessEvent: ", unit);
    Post(Events::OnAppOpenAdShowSuccess, AdReportInfo(unit));
}
void AdsManager::OnAppOpenAdClickedEvent(const std::string& unit) {
    Said("AdsManager:OnAppOpenAdClickedEvent: ", unit);
    Post(Events::OnAppOpenAdClicked, AdReportInfo(unit));
}
void AdsManager::OnAppOpenAdImpressionEvent(const std::string& unit, const AdRevenueInfo& revenue) {
    Paid("AdsManager:OnAppOpenAdImpressionEvent: ", unit, revenue, true);
    Post(Events::OnAppOpenAdImpression, AdReportInfo(unit, revenue));
}
void AdsManager::OnAppOpenAdCloseEvent(const std::string& unit) {
    Said("AdsManager:OnAppOpenAdCloseEvent: ", unit);
    // The close is what refills the format. If the adapter still reported an ad as ready, the
    // routine would end without asking for another.
    StartRoutine(LoadAppOpenAd());
    Post(Events::OnAppOpenAdClose, AdReportInfo(unit));
}

// ---- Banner callbacks

void AdsManager::OnBannerAdLoadFailedEvent(const std::string& unit, const AdErrorInfo& error) {
    // Banners have no retry counter, and a failed load starts no routine here: it is only logged
    // and passed on to the observers.
    Failed("AdsManager:OnBannerAdLoadFailedEvent: ", unit, error);
    Post(Events::OnBannerAdLoadFailed, AdReportInfo(unit, error));
}
void AdsManager::OnBannerAdLoadSuccessEvent(const std::string& unit) {
    Said("AdsManager:OnBannerAdLoadSuccessEvent: ", unit);
    Post(Events::OnBannerAdLoadSuccess, AdReportInfo(unit));
}
void AdsManager::OnBannerAdClickEvent(const std::string& unit) {
    Said("AdsManager:OnBannerAdClickEvent: ", unit);
    // Makes the next app-open show request be refused, which also clears the flag. Clicks on the
    // medium rectangle and the native ad do the same; clicks on interstitial and rewarded ads
    // don't.
    SkipAppOpenAdOnNextShowRequest();
    Post(Events::OnBannerAdClick, AdReportInfo(unit));
}
void AdsManager::OnBannerAdExpandedEvent(const std::string& unit) {
    Said("AdsManager:OnBannerAdExpandedEvent: ", unit);
    Post(Events::OnBannerAdExpanded, AdReportInfo(unit));
}
void AdsManager::OnBannerAdCollapsedEvent(const std::string& unit) {
    Said("AdsManager:OnBannerAdCollapsedEvent: ", unit);
    Post(Events::OnBannerAdCollapsed, AdReportInfo(unit));
}
void AdsManager::OnBannerAdImpressionEvent(const std::string& unit, const AdRevenueInfo& revenue) {
    Paid("AdsManager:OnBannerAdImpressionEvent: ", unit, revenue, true);
    Post(Events::OnBannerAdImpression, AdReportInfo(unit, revenue));
}

// ---- Interstitial callbacks

void AdsManager::OnInterAdLoadSuccessEvent(const std::string& unit) {
    Said("AdsManager:OnInterAdLoadSuccessEvent: ", unit);
    // Drops the wait back to its minimum: after 5 failures in a row it had grown to 32 s, and the
    // next load waits 1 s again.
    CountInterRetryAttempt(true);
    Post(Events::OnInterAdLoadSuccess, AdReportInfo(unit));
}
void AdsManager::OnInterAdLoadFailedEvent(const std::string& unit, const AdErrorInfo& error) {
    Failed("AdsManager:OnInterAdLoadFailedEvent: ", unit, error);
    // Must come before the routine starts, as for app-open. With the default cap of 6, a run of
    // failures waits 2, 4, 8, 16, 32 and 64 s, and then 64 s each time without giving up.
    CountInterRetryAttempt(false);
    StartRoutine(LoadInterAd());
    Post(Events::OnInterAdLoadFailed, AdReportInfo(unit, error));
}
void AdsManager::OnInterAdShowSuccessEvent(const std::string& unit) {
    // The logged name lacks the method's `Ad`, as do those of the failed-show and impression
    // handlers, so search the logs for the text as written here.
    Said("AdsManager:OnInterShowSuccessEvent ", unit);
    Post(Events::OnInterAdShowSuccess, AdReportInfo(unit));
}
void AdsManager::OnInterAdClickedEvent(const std::string& unit) {
    Said("AdsManager:OnInterAdClicked: ", unit);
    Post(Events::OnInterAdClicked, AdReportInfo(unit));
}
void AdsManager::OnInterAdShowFailedEvent(const std::string& unit, const AdErrorInfo& error) {
    Failed("AdsManager:OnInterShowFailedEvent: ", unit, error);
    // A failed show also asks for an ad, but without touching the retry count, which tracks failed
    // loads only.
    StartRoutine(LoadInterAd());
    Post(Events::OnInterAdShowFailed, AdReportInfo(unit, error));
}
void AdsManager::OnInterAdClosedEvent(const std::string& unit) {
    Said("AdsManager:OnInterAdClosedEvent: ", unit);
    StartRoutine(LoadInterAd());
    Post(Events::OnInterAdClosed, AdReportInfo(unit));
}
void AdsManager::OnInterAdImpressionEvent(const std::string& unit, const AdRevenueInfo& revenue) {
    Paid("AdsManager:OnInterImpressionEvent: ", unit, revenue, false);
    Post(Events::OnInterAdImpression, AdReportInfo(unit, revenue));
}

// ---- Medium-rectangle callbacks

void AdsManager::OnMRecAdLoadFailedEvent(const std::string& unit, const AdErrorInfo& error) {
    // As with banners, no counter and no reload: the failure is logged and posted, and nothing
    // more happens here.
    Failed("AdsManager:OnMRecAdLoadFailedEvent: ", unit, error);
    Post(Events::OnMRecAdLoadFailed, AdReportInfo(unit, error));
}
void AdsManager::OnMRecAdLoadSuccessEvent(const std::string& unit) {
    Said("AdsManager:OnMRecAdLoadSuccessEvent: ", unit);
    Post(Events::OnMRecAdLoadSuccess, AdReportInfo(unit));
}
void AdsManager::OnMRecAdClickEvent(const std::string& unit) {
    Said("AdsManager:OnMRecAdClickEvent: ", unit);
    SkipAppOpenAdOnNextShowRequest();
    Post(Events::OnMRecAdClick, AdReportInfo(unit));
}
void AdsManager::OnMRecAdExpandedEvent(const std::string& unit) {
    Said("AdsManager:OnMRecAdExpandedEvent: ", unit);
    Post(Events::OnMRecAdExpanded, AdReportInfo(unit));
}
void AdsManager::OnMRecAdCollapsedEvent(const std::string& unit) {
    Said("AdsManager:OnMRecAdCollapsedEvent: ", unit);
    Post(Events::OnMRecAdCollapsed, AdReportInfo(unit));
}
void AdsManager::OnMRecAdImpressionEvent(const std::string& unit, const AdRevenueInfo& revenue) {
    Paid("AdsManager:OnMRecAdImpressionEvent: ", unit, revenue, true);
    Post(Events::OnMRecAdImpression, AdReportInfo(unit, revenue));
}

// ---- Native callbacks

void AdsManager::OnNativeAdLoadSuccessEvent(const std::string& unit) {
    Said("AdsManager:OnNativeAdLoadSuccessEvent: ", unit);
    Post(Events::OnNativeAdLoadSuccess, AdReportInfo(unit));
}
void AdsManager::OnNativeAdLoadFailedEvent(const std::string& unit, const AdErrorInfo& error) {
    // Logged under a name other than the method's; look for HandleNativeAdFailedToLoad in the
    // logs.
    Failed("AdsManager:HandleNativeAdFailedToLoad: ", unit, error);
    Post(Events::OnNativeAdLoadFailed, AdReportInfo(unit, error));
}
void AdsManager::OnNativeAdClickedEvent(const std::string& unit) {
    Said("AdsManager:OnNativeAdClickedEvent: ", unit);
    SkipAppOpenAdOnNextShowRequest();
    Post(Events::OnNativeAdClicked, AdReportInfo(unit));
}
void AdsManager::OnNativeAdImpressionEvent(const std::string& unit, const AdRevenueInfo& revenue) {
    Paid("AdsManager:OnNativeAdImpressionEvent: ", unit, revenue, true);
    Post(Events::OnNativeAdImpression, AdReportInfo(unit, revenue));
}

// ---- Rewarded callbacks

void AdsManager::OnRewardedAdLoadSuccessEvent(const std::string& unit) {
    Said("AdsManager:OnRewardedAdLoadSuccessEvent: ", unit);
    CountRewardedAdRetryAttempt(true);
    Post(Events::OnRewardedAdLoadSuccess, AdReportInfo(unit));
}
void AdsManager::OnRewardedAdLoadFailedEvent(const std::string& unit, const AdErrorInfo& error) {
    Failed("AdsManager:OnRewardedAdLoadFailedEvent: ", unit, error);
    // Count first, then start, as in the other two retrying formats; the other way round, the
    // routine could work out its delay from the old count.
    CountRewardedAdRetryAttempt(false);
    StartRoutine(LoadRewardedAd());
    Post(Events::OnRewardedAdLoadFailed, AdReportInfo(unit, error));
}
void AdsManager::OnRewardedAdShowSuccessEvent(const std::string& unit) {
    Said("AdsManager:OnRewardedAdShowSuccessEvent: ", unit);
    Post(Events::OnRewardedAdShowSuccess, AdReportInfo(unit));
}
void AdsManager::OnRewardedAdClickedEvent(const std::string& unit) {
    Said("AdsManager:OnRewardedAdClickedEvent: ", unit);
    Post(Events::OnRewardedAdClicked, AdReportInfo(unit));
}
void AdsManager::OnRewardedAdShowFailedEvent(const std::string& unit, const AdErrorInfo& error) {
    Failed("AdsManager:OnRewardedAdShowFailedEvent: ", unit, error);
    StartRoutine(LoadRewardedAd());
    Post(Events::OnRewardedAdShowFailed, AdReportInfo(unit, error));
}
void AdsManager::OnRewardedAdClosedEvent(const std::string& unit) {
    Said("AdsManager:OnRewardedAdClosedEvent: ", unit);
    // The reload hangs on the close and not on the reward, so an ad that was closed without
    // earning one is replaced too.
    StartRoutine(LoadRewardedAd());
    Post(Events::OnRewardedAdClosed, AdReportInfo(unit));
}
// The label and amount from the service are ignored, and the message carries only the ad unit id:
// what the player gets is whatever rewardAdsAction does. That action is copied into the queued
// lambda, so replacing the field afterwards can't change a reward already on its way.
void AdsManager::OnRewardedAdReceivedRewardEvent(const std::string& unit, const AdReward&) {
    Said("AdsManager:OnRewardedAdReceivedRewardEvent: ", unit);
    // The reward is granted before any observer hears of it: both go through the dispatcher's queue.
    Utilities::MainThreadDispatcher::RunOnMainThread([action = rewardAdsAction] { action(); });
    Post(Events::OnRewardedAdReceivedReward, AdReportInfo(unit));
}
void AdsManager::OnRewardedAdImpressionEvent(const std::string& unit, const AdRevenueInfo& revenue) {
    Paid("AdsManager:OnRewardedAdImpressionEvent: ", unit, revenue, false);
    // The revenue record is posted in full even though the log line above leaves it out, so
    // observers of paid impressions get the same data as for the other formats.
    Post(Events::OnRewardedAdImpression, AdReportInfo(unit, revenue));
}

}  // namespace Tovan::AdsManager
