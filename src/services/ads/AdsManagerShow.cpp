// The request side of the ad layer: readiness, capping times, the app-open skip flag, the shows, the
// banner and medium-rectangle requests and the native request. Without an adapter every ad reads as
// not ready and nothing is asked of it.

#include <spdlog/spdlog.h>

#include "engine/core/World.h"
#include "foundation/messaging/MainThreadDispatcher.h"
#include "services/adpolicy/ShowBannerEvent.h"
#include "services/ads/AdmobNativeAdsAdapter.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsMediation.h"
#include "services/ads/IAdsManagerObserver.h"

namespace Tovan::AdsManager {
namespace {

using Events = IAdsManagerObserver::Events;
const char* TrueFalse(bool b) { return b ? "True" : "False"; }

/// Queues a full-screen show for the next drain: the pre-show action, then the adapter's show.
void QueueShow(AdsManager& self, AdAction preShowAction, void (*show)(AdsMediation&, const std::string&),
               std::string placement) {
    // The lambda runs at a later drain, when the manager may be gone, so it holds a Ref and looks
    // the manager up again instead of keeping the bare reference.
    eng::Ref<AdsManager> layer(&self);
    Utilities::MainThreadDispatcher::RunOnMainThread([layer, preShowAction, show, placement] {
        // The action runs even if the manager or its adapter has gone by then; only the show
        // depends on them. Being first, it takes effect before the ad is asked for.
        preShowAction();
        if (AdsManager* live = layer.Get())
            if (AdsMediation* m = live->adsMediation.Get()) show(*m, placement);
    });
}

}  // namespace

// ---- Readiness

bool AdsManager::IsAppOpenAdReady() {
    AdsManager& self = Instance();
    AdsMediation* m = self.adsMediation.Get();
    // The unlock time itself counts as open here, while the interstitial and rewarded checks need
    // the clock to be past it: with clock and unlock time both at 30, this test passes and theirs
    // fail.
    const bool capping = self.FixedTime() >= self.timeToUnlockAppOpenAd;
    spdlog::info("ads ready:{}", TrueFalse(m && m->IsAppOpenAdReady()));
    spdlog::info("capping time:{}", TrueFalse(capping));
    spdlog::info("skip:{}", TrueFalse(self.skipAppOpenAdOnNextShowRequest));
    return m && m->IsAppOpenAdReady() && capping && !self.skipAppOpenAdOnNextShowRequest;
}

bool AdsManager::IsInterAdReady() {
    AdsManager& self = Instance();
    AdsMediation* m = self.adsMediation.Get();
    return m && m->IsInterAdReady() && self.FixedTime() > self.timeToUnlockInterAd;
}

bool AdsManager::IsRewardedAdReady() {
    AdsManager& self = Instance();
    AdsMediation* m = self.adsMediation.Get();
    return m && m->IsRewardedAdReady() && self.FixedTime() > self.timeToUnlockRewardedAd;
}

// These times are points on the FixedTime() clock, not durations: to hold an ad back for 30 from a
// clock reading of 100, pass 130.
void AdsManager::SetTimeToUnlockAppOpenAd(float time) { Instance().timeToUnlockAppOpenAd = time; }
void AdsManager::SetTimeToUnlockInterAd(float time) { Instance().timeToUnlockInterAd = time; }
void AdsManager::SetTimeToUnlockRewardedAd(float time) { Instance().timeToUnlockRewardedAd = time; }
float AdsManager::GetTimeToUnlockAppOpenAd() { return Instance().timeToUnlockAppOpenAd; }
float AdsManager::GetTimeToUnlockInterAd() { return Instance().timeToUnlockInterAd; }
float AdsManager::GetTimeToUnlockRewardedAd() { return Instance().timeToUnlockRewardedAd; }

// Blocks app-open ads until the next ShowAppOpenAd() call, which clears the flag. ShowInterAd()
// and ShowRewardedAd() set it too when they accept a request.
void AdsManager::SkipAppOpenAdOnNextShowRequest() { Instance().skipAppOpenAdOnNextShowRequest = true; }
bool AdsManager::IsSkipAppOpenAdOnNextShowRequest() { return Instance().skipAppOpenAdOnNextShowRequest; }

// ---- Shows

bool AdsManager::ShowAppOpenAd(AdAction preShowAction) {
    AdsManager& self = Instance();
    const bool ready = IsAppOpenAdReady();
    if (ready) {
        spdlog::info("AdsManager:ShowAppOpenAd: ready to show");
        QueueShow(self, std::move(preShowAction),
                  [](AdsMediation& m, const std::string&) { m.ShowAppOpenAd(); }, {});
    } else {
        spdlog::info("AdsManager:ShowAppOpenAd: not ready");
    }
    // Cleared on refusal too, so a skip costs one request: after an interstitial, the first call
    // here returns false and the second can succeed. It must follow the readiness check, which
    // reads the flag.
    self.skipAppOpenAdOnNextShowRequest = false;
    return ready;
}

bool AdsManager::ShowInterAd(const std::string& placement, AdAction preShowAction) {
    AdsManager& self = Instance();
    spdlog::info("AdsManager:ShowInterAd");
    // A refused request posts no message, leaves the skip flag alone and never runs the pre-show
    // action.
    if (!IsInterAdReady()) return false;
    spdlog::info("AdsManager:ShowInterAd: ready to show");
    if (Utilities::NotificationCenter* hub = self._notificationCenter.Get())
        hub->PostNotification(&self, Events::OnInterAdCall, std::any(placement));
    self.skipAppOpenAdOnNextShowRequest = true;
    QueueShow(
        self, std::move(preShowAction), [](AdsMediation& m, const std::string& p) { m.ShowInterAd(p); },
        placement);
    return true;
}

bool AdsManager::ShowRewardedAd(const std::string& placement, AdAction successAction,
                                AdAction preShowAction) {
    AdsManager& self = Instance();
    spdlog::info("AdsManager:ShowRewardedAd");
    Utilities::NotificationCenter* hub = self._notificationCenter.Get();
    // Posted before the readiness check, so refused requests are announced as well; ShowInterAd()
    // announces accepted ones only.
    if (hub) hub->PostNotification(&self, Events::OnRewardedAdCall, std::any(placement));
    if (!IsRewardedAdReady()) {
        // The refused request's action travels with the message and is not stored, so
        // rewardAdsAction keeps whatever an earlier request left there.
        if (hub) hub->PostNotification(&self, Events::OnRewardedAdNotAvailable, std::any(successAction));
        return false;
    }
    spdlog::info("AdsManager:ShowRewardedAd: ready to show");
    self.skipAppOpenAdOnNextShowRequest = true;
    // There is one slot for the whole manager, so an accepted request replaces the action of the
    // one before it. It is filled before the show is queued, so it is in place when the ad starts.
    self.rewardAdsAction = std::move(successAction);
    QueueShow(
        self, std::move(preShowAction), [](AdsMediation& m, const std::string& p) { m.ShowRewardedAd(p); },
        placement);
    return true;
}

// ---- Banner and medium rectangle

void AdsManager::ShowBanner(bool isShow) { Instance().ShowView(true, isShow); }
void AdsManager::ShowMRec(bool isShow) { Instance().ShowView(false, isShow); }
eng::Routine AdsManager::ActiveBanner() { return ActiveView(true); }
eng::Routine AdsManager::ActiveMRec() { return ActiveView(false); }

// Each view has one routine slot, where 0 means that none is waiting. A show starts a polling
// routine; a hide acts at once and cancels a show that is still waiting, so the last request wins.
void AdsManager::ShowView(bool banner, bool isShow) {
    spdlog::info("{0}:{1}: {2}", "AdsManager", banner ? "ShowBanner" : "ShowMRec", TrueFalse(isShow));
    eng::RoutineId& routine = banner ? showBannerRoutine : showMRecRoutine;
    const bool waiting = routine && world().RoutineAlive(routine);
    if (!isShow) {
        if (banner) ShowBannerEvent::ShowBanner(false);
        if (AdsMediation* m = adsMediation.Get()) banner ? m->ShowBanner(false) : m->ShowMRec(false);
        if (waiting) StopRoutine(routine);
        routine = 0;
        return;
    }
    if (waiting) return;  // that routine will show it
    const eng::RoutineId id = StartRoutine(banner ? ActiveBanner() : ActiveMRec());
    // If the service is already up, the routine can finish inside StartRoutine() and zero the slot
    // itself. Storing its id afterwards would undo that, so only a living routine is recorded.
    if (world().RoutineAlive(id)) routine = id;
}

/// Polls until the service has started, then shows the view.
eng::Routine AdsManager::ActiveView(bool banner) {
    for (;;) {
        if (IsAdsReady()) {
            if (banner) ShowBannerEvent::ShowBanner(true);
            if (AdsMediation* m = adsMediation.Get()) banner ? m->ShowBanner(true) : m->ShowMRec(true);
            (banner ? showBannerRoutine : showMRecRoutine) = 0;
            co_return;
        }
        // The test comes before the wait, so a service that is already up causes no delay. There
        // is no retry limit: polling goes on until the service is ready or a hide stops the
        // routine.
        co_await eng::Seconds(readyCheckInterval);
    }
}

void AdsManager::ShowNativeAd(NativeAdView* adView, AdAction onLoaded, AdAction onLoadFailed) {
    if (AdmobNativeAdsAdapter* native = Instance()._admobNativeAdsAdapter.Get())
        native->LoadAd(adView, std::move(onLoaded), std::move(onLoadFailed));
}

// ---- Unit ids

namespace {
// Returns a copy of the id, or an empty string when there is no adapter. The ids are also empty
// until the adapter's SetupAds() has run.
template <class Get>
std::string UnitOf(Get get) {
    AdsMediation* m = AdsManager::Instance().adsMediation.Get();
    return m ? get(*m) : std::string();
}
}  // namespace

std::string AdsManager::GetAppOpenAdUnitId() {
    return UnitOf([](AdsMediation& m) { return m.AppOpenAdUnitId(); });
}
std::string AdsManager::GetBannerAdUnitId() {
    return UnitOf([](AdsMediation& m) { return m.BannerAdUnitId(); });
}
std::string AdsManager::GetInterAdUnitId() {
    return UnitOf([](AdsMediation& m) { return m.InterAdUnitId(); });
}
std::string AdsManager::GetMRecAdUnitId() {
    return UnitOf([](AdsMediation& m) { return m.MRecAdUnitId(); });
}
std::string AdsManager::GetRewardedAdUnitId() {
    return UnitOf([](AdsMediation& m) { return m.RewardedAdUnitId(); });
}

}  // namespace Tovan::AdsManager
