/*
 * Applies a plain ad policy on top of the base controller and leaves the showing itself to
 * AdsManager. Start-up sets the first unlock times, shows the banner and requests an app-open ad,
 * which is requested again after a return from the background. Closing an app-open or interstitial
 * ad, or earning a reward, queues new unlock times for both of those formats, so they share their
 * pauses.
 */
#include "services/sample/MySimpleAdController.h"

#include <spdlog/spdlog.h>

#include "engine/core/World.h"
#include "foundation/settings/GameSettings.h"
#include "services/adpolicy/AdPolicySteps.h"

namespace Tovan::AdsManager::ScenarioExample {

namespace {

// The maker's notes to the game's developers, kept as the sample has always written them.
constexpr const char* kPreShowNote =
    "Them cac action khac can lam truoc khi show ad, vd log event appflyer, adjust, sdk cua doi tac o cho "
    "nay";
constexpr const char* kNativeNote =
    "Thêm các action khác cần làm, ví dụ như log event appflyer, adjust, các logic game ở chỗ này";

}  // namespace

eng::Routine MySimpleAdController::Starting() {
    co_await eng::Play(AdController<MySimpleAdController>::Starting());
    // Holds interstitials back at the start: at a fixed time of 12 the unlock time becomes 72. The
    // rewarded unlock time of 0 adds no such delay.
    AdsManager::SetTimeToUnlockInterAd(static_cast<float>(world().clock().fixedTime()) + 60);
    AdsManager::SetTimeToUnlockRewardedAd(0);
    // The flag follows the banner from the start, so the first toggle hides it.
    isBannerShowing = true;
    AdsManager::ShowBanner(true);
    AdsManager::ShowAppOpenAd({});
}

void MySimpleAdController::OnApplicationPause(bool isPause) {
    spdlog::debug("MySimpleAdController: OnApplicationPause {}", isPause);
    if (isPause) return;
    StartRoutine(BackFromPause());
}

eng::Routine MySimpleAdController::BackFromPause() {
    co_await eng::Seconds(0.5);
    // Readiness is checked after the half-second wait, so it reflects the state at that moment.
    // With no ad ready the routine is empty and no loading popup appears, but the request below is
    // still made.
    eng::Routine popup =
        CanShowAppOpenAd() ? ShowPopupAdLoading(popupAdLoading, popupAdLoadingShowDuration) : eng::Routine();
    co_await eng::Play(std::move(popup));
    AdsManager::ShowAppOpenAd({});
}

bool MySimpleAdController::ShowInterAd(const std::string& placement, AdAction preShowAction) {
    spdlog::warn(kPreShowNote);
    return AdsManager::ShowInterAd(placement, std::move(preShowAction));
}

bool MySimpleAdController::ShowRewardedAd(const std::string& placement, AdAction successAction,
                                          AdAction preShowAction) {
    spdlog::warn(kPreShowNote);
    return AdsManager::ShowRewardedAd(placement, std::move(successAction), std::move(preShowAction));
}

void MySimpleAdController::ShowNativeAd(NativeAdView* adView, AdAction onLoaded, AdAction onLoadFailed) {
    spdlog::warn(kNativeNote);
    AdsManager::ShowNativeAd(adView, std::move(onLoaded), std::move(onLoadFailed));
}

bool MySimpleAdController::CanShowAppOpenAd() { return AdsManager::IsAppOpenAdReady(); }
bool MySimpleAdController::CanShowInterAd() { return AdsManager::IsInterAdReady(); }
// Does not ask AdsManager, so a true answer here does not mean that a rewarded ad is loaded.
bool MySimpleAdController::CanShowRewardedAd() { return true; }

void MySimpleAdController::ToggleBanner() {
    isBannerShowing = !isBannerShowing;
    AdsManager::ShowBanner(isBannerShowing);
}

void MySimpleAdController::ToggleMRec() {
    // The flag records what was last asked for, not whether an ad appeared. It starts as false, so
    // the first toggle shows the ad.
    isMRecShowing = !isMRecShowing;
    AdsManager::ShowMRec(isMRecShowing);
}

void MySimpleAdController::UpdateAppOpenAdShowTime() {
    // Passes a pointer to the settings field rather than its value, so this call does not itself
    // fix the length of the countdown.
    QueueAdUnlock(eng::Ref<eng::Component>(this), &AdsManager::SetTimeToUnlockAppOpenAd,
                  &GameSettings::appopen_ad_countdown);
}

void MySimpleAdController::UpdateInterAdShowTime() {
    QueueAdUnlock(eng::Ref<eng::Component>(this), &AdsManager::SetTimeToUnlockInterAd,
                  &GameSettings::inter_ad_countdown);
}

void MySimpleAdController::OnAppOpenAdClose(const Utilities::Notification&) {
    spdlog::info("AdScenario: OnAppOpenAdClose");
    UpdateAppOpenAdShowTime();
    UpdateInterAdShowTime();
}

void MySimpleAdController::OnInterAdClosed(const Utilities::Notification&) {
    UpdateInterAdShowTime();
    UpdateAppOpenAdShowTime();
}

// Reacts to the reward, not to the closing of the ad, so a rewarded ad that ends without one does
// not reach this step.
void MySimpleAdController::OnRewardedAdReceivedReward(const Utilities::Notification&) {
    UpdateAppOpenAdShowTime();
    UpdateInterAdShowTime();
}

}  // namespace Tovan::AdsManager::ScenarioExample
