/*
 * Drives when ads may appear. The start routine registers observers, sets the first unlock times,
 * begins the native refresh and launches two routines that share the `skip` flag to bound the wait
 * for the launch ad. Later, the notification handlers queue new unlock times after full-screen ads
 * or undo the freeze that the logo splash put on play. Requests from the game have their pre-show
 * action wrapped with an attribution event before AdsManager gets them. Settings are looked up
 * through PolicySettings() at the moment of use.
 */
#include "services/adpolicy/MyAdController.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/World.h"
#include "foundation/messaging/MainThreadDispatcher.h"
#include "foundation/settings/GameSettings.h"
#include "platform/Mediation.h"
#include "services/adpolicy/PolicySettings.h"
#include "services/adpolicy/UILogoInterAd.h"
#include "services/ads/AdReporting.h"
#include "services/ads/AdsManager.h"

using Tovan::AdsManager::AdsManager;
using Tovan::AdsManager::LogAttributionEvent;

namespace {

// The maker's note to the game's developers, kept as the ad code has always written it.
constexpr const char* kPreShowNote =
    "Them cac action khac can lam truoc khi show ad, vd log event appflyer, adjust, sdk cua doi tac o cho "
    "nay";

float FixedTime(eng::World& world) { return static_cast<float>(world.clock().fixedTime()); }

}  // namespace

eng::Routine MyAdController::Starting() {
    co_await eng::Play(AdController<MyAdController>::Starting());
    // With no hub, only this registration is skipped; the timers and launch routines below still
    // start.
    if (Tovan::Utilities::NotificationCenter* hub = AdsManager::NotificationCenter()) {
        for (const char* name :
             {Events::OnAppOpenAdImpression, Events::OnRewardedAdImpression, Events::OnInterAdImpression,
              Events::OnMRecAdImpression, Events::OnBannerAdImpression, Events::OnNativeAdImpression,
              Events::OnInterAdShowFailed})
            hub->AddObserver(*this, name);
    }
    // The first interstitial unlocks 60 s ahead on the fixed-step clock: a start at 12 s gives 72.
    // Rewarded ads get 0 instead of a time ahead.
    AdsManager::SetTimeToUnlockInterAd(FixedTime(world()) + 60);
    AdsManager::SetTimeToUnlockRewardedAd(0);
    // The native view refreshes at once and then on its period; a period of 0 or less means no repeat.
    ReloadNative();
    // Read once, so a later change of the setting does not alter a timer that is already running.
    const int period = PolicySettings().native_ad_reload_countdown;
    if (period > 0)
        world().timers().Every(eng::Ref<eng::Object>(this), period, period, [this] { ReloadNative(); });
    if (PolicySettings().active_app_open_ad_login_app) AdsManager::ShowAppOpenAd({});
    StartRoutine(ShowAOA());
    StartRoutine(SkipAOA());
}

// Ends its wait on whichever comes first, a ready ad or `skip`. The flag only ends the wait: the
// setting alone then decides whether the show is requested.
eng::Routine MyAdController::ShowAOA() {
    co_await eng::WaitUntil([this] { return AdsManager::IsAppOpenAdReady() || skip; });
    if (PolicySettings().active_app_open_ad_login_app) AdsManager::ShowAppOpenAd({});
}

eng::Routine MyAdController::SkipAOA() {
    co_await eng::Seconds(7);
    skip = true;
}

void MyAdController::OnApplicationPause(bool isPause) {
    spdlog::debug("MyAdController: OnApplicationPause {}", isPause);
    if (isPause) return;
    StartRoutine(BackFromPause());
}

// Readiness is tested before the popup and again after it, because the popup's wait gives the ad
// time to stop being ready. Without a ready ad, an empty routine takes the popup's place.
eng::Routine MyAdController::BackFromPause() {
    co_await eng::Seconds(0.5);
    eng::Routine popup = CanShowAppOpenAd() ? ShowPopupAdLoading() : eng::Routine();
    co_await eng::Play(std::move(popup));
    if (AdsManager::IsAppOpenAdReady() && PolicySettings().active_app_open_ad_switch_app)
        AdsManager::ShowAppOpenAd({});
}

eng::Routine MyAdController::ShowPopupAdLoading() {
    if (!AdsManager::IsAppOpenAdReady() || !popupAdLoading) co_return;
    popupAdLoading->SetActive(true);
    co_await eng::Seconds(std::max(popupAdLoadingShowDuration, 0.0f));
    // The popup is looked up again because it may have been destroyed during the wait.
    if (eng::Node* popup = popupAdLoading.Get()) popup->SetActive(false);
}

// ---- Capping after full-screen ads

void MyAdController::UpdateAppOpenAdShowTime() {
    QueueUnlock(&AdsManager::SetTimeToUnlockAppOpenAd, &Tovan::GameSettings::appopen_ad_countdown);
}

void MyAdController::UpdateInterAdShowTime() {
    QueueUnlock(&AdsManager::SetTimeToUnlockInterAd, &Tovan::GameSettings::inter_ad_countdown);
}

// One body serves both ad kinds: the function pointer picks the setter and the member pointer
// picks the countdown field. The lambda holds a Ref, not `this`, so a controller destroyed before
// the drain leaves the unlock time untouched. A drain at 100 s with a countdown of 30 sets 130.
void MyAdController::QueueUnlock(void (*set)(float), int Tovan::GameSettings::*countdown) {
    eng::Ref<MyAdController> self(this);
    Tovan::Utilities::MainThreadDispatcher::RunOnMainThread([self, set, countdown] {
        if (MyAdController* live = self.Get()) set(FixedTime(live->world()) + PolicySettings().*countdown);
    });
}

// Both unlock times move, so closing one kind of full-screen ad also holds back the other.
void MyAdController::OnAppOpenAdClose(const Notification&) {
    spdlog::info("AdScenario: OnAppOpenAdClose");
    UpdateAppOpenAdShowTime();
    UpdateInterAdShowTime();
}

void MyAdController::OnInterAdClosed(const Notification&) {
    UpdateInterAdShowTime();
    UpdateAppOpenAdShowTime();
    // UILogoInterAd sets the time scale to 0 just before the show; without this line play would
    // stay frozen after the ad.
    world().clock().SetTimeScale(1);
}

void MyAdController::OnRewardedAdReceivedReward(const Notification&) {
    UpdateAppOpenAdShowTime();
    UpdateInterAdShowTime();
}

// The pre-show action may already have frozen play by the time the failure arrives, so the scale
// is restored even when there is no splash. No unlock time is moved here.
void MyAdController::OnInterAdShowFailed(const Notification&) {
    if (UILogoInterAd* splash = UILogoInterAd::Instance.Get()) splash->HideLogo();
    world().clock().SetTimeScale(1);
}

// ---- Requests

bool MyAdController::ShowInterAd(const std::string& placement, AdAction preShowAction) {
    spdlog::warn(kPreShowNote);
    if (AdsManager::IsInterAdReady()) LogAttributionEvent("af_inters_passed_capping_time");
    // The lambda keeps its own copy of the caller's action, which may run long after this call
    // returns. An empty action is fine, since calling it does nothing. The wrapper belongs to this
    // controller, while the inner action still checks its own owner.
    AdAction wrapped(eng::Ref<eng::Object>(this), [preShowAction] {
        LogAttributionEvent("af_inters_available");
        preShowAction();
    });
    return AdsManager::ShowInterAd(placement, wrapped);
}

bool MyAdController::ShowRewardedAd(const std::string& placement, AdAction successAction,
                                    AdAction preShowAction) {
    spdlog::warn(kPreShowNote);
    AdAction wrapped(eng::Ref<eng::Object>(this), [preShowAction] {
        LogAttributionEvent("af_rewarded_available");
        preShowAction();
    });
    return AdsManager::ShowRewardedAd(placement, std::move(successAction), wrapped);
}

void MyAdController::ToggleBanner(bool bannerState) {
    AdsManager::ShowBanner(bannerState);
    isBannerShowing = bannerState;
}

void MyAdController::UpdateBannerPosition(int newPos) {
    // The check must precede the cast below, so that an index outside 0 to kAdViewPositionCount -
    // 1 never becomes an enum value.
    if (newPos < 0 || newPos >= platform::kAdViewPositionCount) {
        spdlog::warn("MyAdController: {} is no banner position", newPos);
        return;
    }
    platform::Get<platform::Mediation>(world()).UpdateAdViewPosition(
        platform::AdFormat::Banner, AdsManager::GetBannerAdUnitId(),
        static_cast<platform::AdViewPosition>(newPos));
    // A hidden banner only has its position updated. A showing one is hidden and shown again, in
    // that order, so `isBannerShowing` ends up true as it began.
    if (!isBannerShowing) return;
    ToggleBanner(false);
    ToggleBanner(true);
}

void MyAdController::ShowNativeAd(Tovan::AdsManager::NativeAdView* adView, AdAction onLoaded,
                                  AdAction onLoadFailed) {
    AdsManager::ShowNativeAd(adView, std::move(onLoaded), std::move(onLoadFailed));
}

// A failed refresh hides the view even if an earlier load had shown it. Both callbacks look the
// view up when they run, since it may be gone by then.
void MyAdController::ReloadNative() {
    const eng::Ref<eng::Object> owner(this);
    ShowNativeAd(nativeAdView.Get(),
                 AdAction(owner,
                          [this] {
                              if (auto* view = nativeAdView.Get()) view->node().SetActive(true);
                          }),
                 AdAction(owner, [this] {
                     if (auto* view = nativeAdView.Get()) view->node().SetActive(false);
                 }));
}

bool MyAdController::CanShowAppOpenAd() { return AdsManager::IsAppOpenAdReady(); }
bool MyAdController::CanShowInterAd() { return AdsManager::IsInterAdReady(); }
bool MyAdController::CanShowRewardedAd() { return true; }
