#include "services/connectivity/RewardedAdRefusal.h"

#include <spdlog/spdlog.h>

#include "services/adpolicy/MyAdController.h"
#include "services/ads/AdAction.h"
#include "services/ads/AdsManager.h"
#include "services/ads/IAdsManagerObserver.h"
#include "services/connectivity/InternetConnectionCheck.h"
#include "services/connectivity/RetryInternet.h"

using Tovan::AdsManager::AdAction;

void AnswerRewardedAdNotAvailable(eng::Component& screen, const Tovan::Utilities::Notification& message,
                                  eng::Ref<RetryInternet> lostInternet, eng::Ref<eng::Node> noVideo) {
    const AdAction* given = message.Data<AdAction>();
    const AdAction success = given ? *given : AdAction();
    InternetConnectionCheck::Instance().ConnectionCheck(
        eng::Ref<eng::Object>(&screen), [lostInternet, noVideo, success](bool connected) {
            if (connected) {
                spdlog::info("Video ad not available");
                if (eng::Node* popup = noVideo.Get()) popup->SetActive(true);
                return;
            }
            spdlog::info("No internet connection");
            RetryInternet* retry = lostInternet.Get();
            if (!retry) return;
            retry->SetRetryAction([success] {
                MyAdController::Instance().ShowRewardedAd("No internet connection recall", success, {});
            });
            retry->node().SetActive(true);
        });
}

CheckingInternetManager::CheckingInternetManager() {
    Tovan::Utilities::HandleNotification(
        *this, Tovan::AdsManager::IAdsManagerObserver::Events::OnRewardedAdNotAvailable,
        &CheckingInternetManager::OnRewardedAdNotAvailable);
}

void CheckingInternetManager::OnEnable() {
    if (Tovan::Utilities::NotificationCenter* hub =
            Tovan::AdsManager::AdsManager::ExistingNotificationCenter())
        hub->AddObserver(*this, Tovan::AdsManager::IAdsManagerObserver::Events::OnRewardedAdNotAvailable);
}

void CheckingInternetManager::OnRewardedAdNotAvailable(const Tovan::Utilities::Notification& message) {
    AnswerRewardedAdNotAvailable(*this, message, lostInternet, noVideo);
}

void CheckingInternetManager::ShowPopupNoVideo(bool isShow) {
    if (eng::Node* popup = noVideo.Get()) popup->SetActive(isShow);
}
