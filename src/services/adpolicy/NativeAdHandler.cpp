/*
 * Keeps the native-ad panel supplied through a self-renewing cycle. Start hides the content and
 * initializes the service, whose callback sets `isInitSdk`; a waiting routine sees the flag and
 * makes the first request. Each request ends in the loaded or the failed handler, and both
 * schedule the next request on a timer, so the cycle goes on without outside calls. The loaded
 * handler also fills the panel and resets the retry delay that the failed handler grows.
 */
#include "services/adpolicy/NativeAdHandler.h"

#include <spdlog/spdlog.h>

#include "engine/core/World.h"
#include "foundation/messaging/NotificationCenter.h"
#include "foundation/settings/GameSettings.h"
#include "services/adpolicy/PolicySettings.h"
#include "services/ads/AdRecords.h"
#include "services/ads/AdReporting.h"
#include "services/ads/IAdsManagerObserver.h"

using Tovan::AdsManager::AdMediationNetworkList;
using Tovan::AdsManager::AdReportInfo;
using Tovan::AdsManager::AdRevenueInfo;

namespace {
void SetShown(const eng::Ref<eng::Node>& node, bool shown) {
    if (eng::Node* n = node.Get()) n->SetActive(shown);
}
// Turns an unwired or destroyed part into a null node, which the registration helper below reports
// as a failure.
template <class T>
eng::Node* NodeOf(const eng::Ref<T>& part) {
    T* p = part.Get();
    return p ? &p->node() : nullptr;
}
}  // namespace

void NativeAdHandler::Start() {
    // Requests and revenue reports both use this copy, so changing the wired id after Start has no
    // effect on them.
    NativeAdUnitId = AndroidNativeAdUnitId;
    SetShown(nativeAdObject, false);
    SetShown(AdLoaded, false);
    SetShown(AdLoading, true);
    // Initialization may finish after this object has gone, so the callback holds a Ref and checks
    // it before setting the flag.
    eng::Ref<NativeAdHandler> self(this);
    platform::Get<platform::NativeAds>(world()).Initialize([self] {
        if (NativeAdHandler* live = self.Get()) {
            spdlog::info("init native");
            live->isInitSdk = true;
        }
    });
    // Checked only here: with the setting off, the service is still initialized but the request
    // cycle does not begin, and turning it on later does not start it.
    if (!PolicySettings().native_ad) return;
    spdlog::info("ie_RequestNativeAd");
    StartRoutine(RequestOnceStarted());
}

eng::Routine NativeAdHandler::RequestOnceStarted() {
    // Waiting on a flag works whether the service finishes before or after this routine starts.
    co_await eng::WaitUntil([this] { return isInitSdk; });
    spdlog::info("finish waiting now init");
    RequestNativeAd();
}

void NativeAdHandler::RequestNativeAd() {
    // Each request gets a new loader, and the member keeps it referenced while the load is
    // pending. Both handlers are subscribed before LoadAd so that no result can be missed.
    adLoader = platform::Get<platform::NativeAds>(world()).CreateLoader(NativeAdUnitId);
    const eng::Ref<eng::Object> owner(this);
    adLoader->loaded.Subscribe(owner,
                               [this](std::shared_ptr<platform::NativeAd> ad) { HandleNativeAdLoaded(ad); });
    adLoader->failedToLoad.Subscribe(owner,
                                     [this](const std::string& message) { HandleAdFailedToLoad(message); });
    adLoader->LoadAd();
}

int NativeAdHandler::GetRetryDelay() {
    // The doubling comes before the return, so the stored 2 is never itself a wait: after a reset,
    // the next failure waits 4 s.
    if (retryDelay < 32) retryDelay *= 2;
    return retryDelay;
}

// The panel is left as it is: an ad already on show stays up during the retries, and before the
// first success the loading node stays visible.
void NativeAdHandler::HandleAdFailedToLoad(const std::string& message) {
    spdlog::info("Native ad failed to load: {}", message);
    Tovan::AdsManager::LogAnalyticsEvent("ads_native_load_fail");
    world().timers().After(eng::Ref<eng::Object>(this), GetRetryDelay(), [this] { RequestNativeAd(); });
}

void NativeAdHandler::HandleNativeAdLoaded(std::shared_ptr<platform::NativeAd> ad) {
    spdlog::info("Native ad loaded.");
    nativeAd = ad;
    isShowNative = true;
    retryDelay = 2;
    // The subscription belongs to this one ad, so every newly loaded ad needs its own.
    ad->paid.Subscribe(eng::Ref<eng::Object>(this),
                       [this](std::int64_t value) { HandleAdOnPaidEvent(value); });
    if (eng::ui::Image* icon = AdIconTexture.Get()) icon->sprite = ad->GetIconTexture();
    if (eng::ui::Text* headline = AdHeadline.Get()) headline->text = ad->GetHeadlineText();
    if (eng::ui::Text* advertiser = AdAdvertiser.Get()) advertiser->text = ad->GetAdvertiserText();
    if (auto logo = ad->GetAdChoicesLogoTexture())
        if (eng::ui::Image* choice = AdChoice.Get()) choice->sprite = logo;
    if (eng::ui::Text* cta = ctaTxt.Get()) cta->text = ad->GetCallToActionText();
    Tovan::AdsManager::LogAnalyticsEvent("ads_native_load_success");

    // Takes the registration method as a member pointer. A null part short-circuits to false, so
    // it is never dereferenced and counts the same as a refused registration.
    auto reg = [](eng::Node* part, bool (platform::NativeAd::*how)(eng::Node&), platform::NativeAd& to) {
        return part && (to.*how)(*part);
    };
    if (!reg(NodeOf(AdIconTexture), &platform::NativeAd::RegisterIconImageGameObject, *ad))
        spdlog::info("error registering icon");
    if (!reg(NodeOf(AdHeadline), &platform::NativeAd::RegisterHeadlineTextGameObject, *ad))
        spdlog::info("error registering headline");
    if (!reg(NodeOf(AdAdvertiser), &platform::NativeAd::RegisterBodyTextGameObject, *ad))
        spdlog::info("error registering description");
    reg(NodeOf(AdChoice), &platform::NativeAd::RegisterAdChoicesLogoGameObject, *ad);
    reg(NodeOf(AdverRaw), &platform::NativeAd::RegisterAdvertiserTextGameObject, *ad);
    reg(NodeOf(CtaRaw), &platform::NativeAd::RegisterCallToActionGameObject, *ad);

    // A success schedules the next request just as a failure does; without this the panel would
    // keep the same ad.
    world().timers().After(eng::Ref<eng::Object>(this), 30, [this] { RequestNativeAd(); });
    spdlog::info("Active loaded: {}", ad->GetHeadlineText());
    // Revealed last, once the content is filled in and the parts are registered.
    SetShown(nativeAdObject, true);
    SetShown(AdLoaded, true);
    SetShown(AdLoading, false);
}

// The report travels inside a std::any, so a listener has to cast it back to exactly AdReportInfo.
void NativeAdHandler::HandleAdOnPaidEvent(std::int64_t value) {
    AdRevenueInfo revenue;
    revenue.AdPlatform = AdMediationNetworkList::Admob;
    revenue.AdSource = "ADMOB";
    revenue.AdUnitName = NativeAdUnitId;
    revenue.AdFormat = "NATIVE";
    revenue.Value = static_cast<double>(value);
    revenue.RevenuePrecision = std::to_string(value);
    revenue.Placement = "Dynamic";
    // The default hub, where nobody listens for it: native impressions stay out of the ad reports.
    Tovan::Utilities::NotificationCenter::DefaultCenter().PostNotification(
        this, Tovan::AdsManager::IAdsManagerObserver::Events::OnNativeAdImpression,
        std::any(AdReportInfo(NativeAdUnitId, revenue)));
}
