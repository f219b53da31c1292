/*
 * Runs a click through a chain of gates, each of which ends it silently, then asks for the ad
 * directly or through the logo splash.
 */
#include "services/adpolicy/OnClickInterAds.h"

#include <chrono>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "foundation/flow/GameManager.h"
#include "foundation/settings/GameSettings.h"
#include "services/adpolicy/MyAdController.h"
#include "services/adpolicy/PolicySettings.h"
#include "services/adpolicy/UILogoInterAd.h"
#include "services/ads/AdsManager.h"

void OnClickInterAds::Start() {
    if (auto* button = node().Get<eng::ui::Button>()) button->OnClick(*this, &OnClickInterAds::OnClick);
    gameManager = GameManager::Instance;
}

void OnClickInterAds::OnClick() {
    GameManager* gm = gameManager.Get();
    if (!gm || !gm->userData.activeInterAds) return;
    const Tovan::GameSettings& settings = PolicySettings();
    // The launch delay applies only while `loginApp` is set. With a countdown of 30, a click 20 s
    // after login is dropped and one at 30 s passes.
    if (gm->loginApp) {
        const auto since = world().clock().Now() - gm->loginAppTime;
        if (since < std::chrono::seconds(settings.inter_ad_countdown)) return;
    }
    if (!Tovan::AdsManager::AdsManager::IsInterAdReady()) return;
    if (!useRemoteconfig) {
        MyAdController::Instance().ShowInterAd(paramName, {});
        return;
    }
    const bool allowed =
        whatIsScene == WhatIsScene::Home ? settings.inter_ad_game_play : settings.inter_ad_customize;
    if (!allowed) return;
    // The splash makes the ad request itself, so without a splash instance no ad is requested.
    if (UILogoInterAd* splash = UILogoInterAd::Instance.Get()) splash->ShowLogo(paramName);
}
