/*
 * Answers a refused rewarded ad in two halves: a free function picks the popup and prepares the
 * retry, and the component shows it. The component receives the refusal through the handler named
 * in its constructor, once OnEnable has registered it on the ad hub.
 */
#include "services/connectivity/RewardedAdRefusal.h"

#include <spdlog/spdlog.h>

#include "services/adpolicy/MyAdController.h"
#include "services/ads/AdAction.h"
#include "services/ads/AdsManager.h"
#include "services/ads/IAdsManagerObserver.h"
#include "services/connectivity/InternetConnectionCheck.h"
#include "services/connectivity/RetryInternet.h"

using Tovan::AdsManager::AdAction;

RefusalPopup AnswerRewardedAdNotAvailable(const Tovan::Utilities::Notification& message,
                                          RetryInternet* lostInternet) {
    // Reads the stored result and starts no new check, so the answer is immediate but as old as
    // that check.
    if (InternetConnectionCheck::Instance().hasConnection) {
        spdlog::info("Video ad not available");
        return RefusalPopup::NoVideo;
    }
    spdlog::info("No internet connection");
    const AdAction* given = message.Data<AdAction>();
    // Copied, because the retry runs on a later button press, when the message is gone. A message
    // without an action gives an empty one.
    const AdAction success = given ? *given : AdAction();
    if (lostInternet)
        lostInternet->SetRetryAction([success] {
            // Only the success action is carried into the retry; the last argument stays empty.
            MyAdController::Instance().ShowRewardedAd("No internet connection recall", success, {});
        });
    return RefusalPopup::LostInternet;
}

CheckingInternetManager::CheckingInternetManager() {
    Tovan::Utilities::HandleNotification(
        *this, Tovan::AdsManager::IAdsManagerObserver::Events::OnRewardedAdNotAvailable,
        &CheckingInternetManager::OnRewardedAdNotAvailable);
}

void CheckingInternetManager::OnEnable() {
    // Without an existing hub nothing is registered; the next enable tries again.
    if (Tovan::Utilities::NotificationCenter* hub =
            Tovan::AdsManager::AdsManager::ExistingNotificationCenter())
        hub->AddObserver(*this, Tovan::AdsManager::IAdsManagerObserver::Events::OnRewardedAdNotAvailable);
}

void CheckingInternetManager::OnRewardedAdNotAvailable(const Tovan::Utilities::Notification& message) {
    // The retry action is already stored when the popup becomes visible.
    if (AnswerRewardedAdNotAvailable(message, lostInternet.Get()) == RefusalPopup::NoVideo)
        ShowPopupNoVideo(true);
    else if (RetryInternet* retry = lostInternet.Get())
        retry->node().SetActive(true);
}

void CheckingInternetManager::ShowPopupNoVideo(bool isShow) {
    if (eng::Node* popup = noVideo.Get()) popup->SetActive(isShow);
}
