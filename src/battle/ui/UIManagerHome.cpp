// UIManager, home side: first-game hints, counters, upgrades, the reward buttons and popups, settings,
// the leave buttons, the connectivity check and the answer to a refused rewarded ad.

#include <spdlog/spdlog.h>

#include "battle/gameplay/GamePlayManager.h"
#include "battle/ui/UIManager.h"
#include "battle/ui/UiRules.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/save/UserData.h"
#include "foundation/sound/OnOffButton.h"
#include "foundation/util/Utils.h"
#include "platform/Connectivity.h"
#include "platform/Port.h"
#include "services/adpolicy/NativeTraveling.h"
#include "services/ads/AdsManager.h"
#include "services/ads/IAdsManagerObserver.h"
#include "services/analytics/GAManager.h"
#include "services/connectivity/RetryInternet.h"
#include "services/connectivity/RewardedAdRefusal.h"
#include "services/consent/ConsentFlow.h"

namespace {

constexpr const char* kRefusal = Tovan::AdsManager::IAdsManagerObserver::Events::OnRewardedAdNotAvailable;
constexpr double kInternetCheckPeriod = 5;

// Resolves the reference on each call, so an unset node makes the call do nothing and callers need
// no check of their own.
void Show(const eng::Ref<eng::Node>& node, bool on) {
    if (eng::Node* n = node.Get()) n->SetActive(on);
}

}  // namespace

// Ties the refusal event to its handler, while the registration with the hub is made in OnEnable.
// Both use kRefusal and have to name the same event for a refusal to reach
// OnRewardedAdNotAvailable.
UIManager::UIManager() {
    Tovan::Utilities::HandleNotification(*this, kRefusal, &UIManager::OnRewardedAdNotAvailable);
}

void UIManager::Start() {
    if (eng::ui::Button* retry = retryInternetBtn.Get())
        retry->OnClick(*this, &UIManager::OnClickRetryInternet);
    if (eng::ui::Button* privacy = modifyConsenflowBtn.Get()) {
        // Whether the privacy entry shows is decided here from what the consent flow reports at
        // Start. The click handler is attached either way.
        privacy->node().SetActive(Tovan::UMP::ConsentFlow::IsPrivacyOptionsRequired());
        privacy->OnClick(*this, &UIManager::ModifyConsenflow);
    }
}

void UIManager::OnEnable() {
    // The hub keeps one registration per observer, so registering at every enable is safe.
    if (auto* hub = Tovan::AdsManager::AdsManager::NotificationCenter()) hub->AddObserver(*this, kRefusal);
}

// ---- First game and hints

void UIManager::ShowUIFirstTime() {
    // The first two children of uiHome keep their state, so this depends on the child order in the
    // scene. Hiding comes before the tap text and the finger are shown, otherwise it could switch
    // them off again if they sit under uiHome.
    if (eng::Node* home = uiHome.Get())
        for (std::size_t i = 2; i < home->childCount(); ++i) home->child(i).SetActive(false);
    if (eng::Node* tap = tapToPlayTmp.Get()) {
        tap->SetActive(true);
        glm::vec3 p = tap->localPosition();
        // Only y is replaced. The endless yoyo then swings the text between -250 and -235, one
        // second each way, so the start height has to be set before the tween is made.
        p.y = -250;
        tap->SetLocalPosition(p);
        eng::tween::LocalMoveY(*tap, -235, 1).SetLoops(-1, eng::LoopType::Yoyo);
    }
    Show(fingerAnim, true);
}

void UIManager::ShowSuggestCustomizeUI() { Show(suggestCustomizeUI, true); }

// The hint is hidden first and without regard to the manager, so it closes even when no
// GamePlayManager is set.
void UIManager::OnClickSuggestCustomizeUI() {
    Show(suggestCustomizeUI, false);
    if (GamePlayManager* g = gamePlayManager.Get()) g->ShowSuggestCustomizeDone();
}

void UIManager::ShowSetting(bool sound, bool music) {
    if (OnOffButton* s = btnSound.Get()) s->LoadSavedState(sound);
    if (OnOffButton* m = btnMusic.Get()) m->LoadSavedState(music);
}

// ---- Counters and upgrades

void UIManager::RenderUserData(const UserData& userData) {
    const std::string text = fmt::format("BATTLE {0}", userData.playTime);
    if (eng::ui::Text* t = battleCount.Get()) t->text = text;
    if (eng::ui::Text* t = tmpTopicBattleCount.Get()) t->text = text;
}

// Formats the balance once and writes the same text to each label that is set; empty entries in
// rubyTmp are skipped.
void UIManager::RenderRuby(float rubies) {
    const std::string text = ui_rules::RubyText(rubies);
    for (const auto& label : rubyTmp)
        if (eng::ui::Text* t = label.Get()) t->text = text;
}

// Shared by the ruby and like upgrades. Each widget may be null and is then skipped. The level is
// written in both cases, the price only when it can be paid: with rubyEnough false, price 300 and
// level 4, the ad face shows, the level reads "LEVEL: 4" and the price label keeps its earlier
// text.
void UIManager::ShowUpgrade(eng::Node* rubyFace, eng::Node* adsFace, eng::ui::Text* priceLabel,
                            eng::ui::Text* levelLabel, bool rubyEnough, int price, int level) {
    const ui_rules::UpgradeFaces faces = ui_rules::UpgradeFacesFor(rubyEnough);
    if (rubyFace) rubyFace->SetActive(faces.rubyFace);
    if (adsFace) adsFace->SetActive(faces.adsFace);
    if (faces.writePrice && priceLabel) priceLabel->text = std::to_string(price);
    if (levelLabel) levelLabel->text = "LEVEL: " + std::to_string(level);
}

void UIManager::ShowUpgradeRuby(bool rubyEnough, int price, int level) {
    ShowUpgrade(upgradeRubyRuby.Get(), upgradeRubyAds.Get(), upgradeRubyTmp.Get(), bonusRubyLevel.Get(),
                rubyEnough, price, level);
}

void UIManager::ShowUpgradeLike(bool rubyEnough, int price, int level) {
    ShowUpgrade(upgradeLikeRuby.Get(), upgradeLikeAds.Get(), upgradeLikeTmp.Get(), bonusLikeLevel.Get(),
                rubyEnough, price, level);
}

// The flag tells the manager whether the ad face was used. No label changes here; new numbers
// arrive through ShowUpgradeRuby.
void UIManager::OnClickUpgradeRuby(bool ads) {
    if (GamePlayManager* g = gamePlayManager.Get()) g->UpgradeRubyBonus(ads);
}

void UIManager::OnClickUpgradeLike(bool ads) {
    if (GamePlayManager* g = gamePlayManager.Get()) g->UpgradeLikeBonus(ads);
}

// ---- Reward buttons and popups

void UIManager::ActiveDaily() { Show(btnDaily, true); }
void UIManager::ActiveOnline() { Show(btnOnline, true); }
void UIManager::ActiveAchi() { Show(btnAchi, true); }

// Keeps the popup and the native ad opposite to each other: opening turns the native ad off,
// closing turns it back on. The visit event is logged on opening only, so one open and close
// counts as one visit. A null popup still switches the native ad and logs.
void UIManager::ToggleRewardPopup(eng::Node* popup, bool state, const char* visitEvent) {
    if (popup) popup->SetActive(state);
    NativeTraveling* native = NativeTraveling::Instance.Get();
    if (!state) {
        if (native) native->TurnOnNative();
        return;
    }
    if (native) native->TurnOffNative();
    Tovan::Firebase::Analytics::GAManager::LogEvent(visitEvent);
}

void UIManager::OnClickDailyReward(bool state) {
    ToggleRewardPopup(uiDailyReward.Get(), state, "visit_daily_reward");
}
void UIManager::OnClickOnlineReward(bool state) {
    ToggleRewardPopup(uiOnlineReward.Get(), state, "visit_online_reward");
}
void UIManager::OnClickAchievement(bool state) {
    ToggleRewardPopup(uiAchievement.Get(), state, "visit_achievement");
}

// ---- Leaving the home screen

void UIManager::HideHomeUI() { Show(uiHome, false); }

// Like the other leave buttons, this only forwards the click; hiding the home screen is a separate
// call to HideHomeUI.
void UIManager::OnClickStartGame() {
    if (GamePlayManager* g = gamePlayManager.Get()) g->StartGame();
}
void UIManager::OnClickGoHome() {
    if (GamePlayManager* g = gamePlayManager.Get()) g->CombackHome();
}
void UIManager::OnClickGoCustomize() {
    if (GamePlayManager* g = gamePlayManager.Get()) g->GoCustomize();
}
void UIManager::OnClickGoQueenEvent() {
    if (GamePlayManager* g = gamePlayManager.Get()) g->GoQueenEvent();
}

// ---- Settings

void UIManager::OnClickSetting(bool state) { Show(uiSetting, state); }

// The manager receives the opposite of the argument: true from the button arrives as false.
void UIManager::OnClickSound(bool turnOn) {
    if (GamePlayManager* g = gamePlayManager.Get()) g->ChangeSoundState(!turnOn);
}

// Drives the music state, with the same inversion as OnClickSound.
void UIManager::OnClickVibra(bool turnOn) {
    if (GamePlayManager* g = gamePlayManager.Get()) g->ChangeMusicState(!turnOn);
}

void UIManager::ModifyConsenflow() {
    // The settings panel is closed first so that it does not stay open around the consent form.
    Show(uiSetting, false);
    Tovan::UMP::ConsentFlow::ShowPolicyOptionsForm();
}

// ---- Connectivity

void UIManager::StartCheckingInternet() {
    // Cancelling the previous repeat keeps a single check running however often this is called.
    // The direct call below is needed because the repeat first fires only after a full period of
    // five seconds.
    world().timers().Cancel(internetCheck_);
    InternetChecking();
    // A game-time repeat: it stands still while the check itself has frozen the game.
    internetCheck_ = world().timers().Every(this, kInternetCheckPeriod, kInternetCheckPeriod,
                                            [this] { InternetChecking(); });
}

void UIManager::InternetChecking() {
    // Only NotReachable counts as offline; any other answer of the platform counts as online.
    const bool reachable = platform::Get<platform::Connectivity>(world()).internetReachability() !=
                           platform::NetworkReachability::NotReachable;
    if (reachable) {
        if (GamePlayManager* g = gamePlayManager.Get()) g->hadInternet = true;
        Show(uiNoInternetLoginTime, false);
        // Each successful check writes a scale of exactly 1, so a slow motion set elsewhere
        // through the time scale lasts until the next check at most.
        world().clock().SetTimeScale(1);
    } else {
        Show(uiNoInternetLoginTime, true);
        // Freezing the clock also stops the repeat that called this, so the periodic check cannot
        // lift the freeze by itself. Within this code, play resumes through OnApplicationPause
        // after a retry click, or through another call to StartCheckingInternet that finds a
        // connection.
        world().clock().SetTimeScale(0);
    }
}

void UIManager::OnClickRetryInternet() {
    // Set before the settings open, so that the later return to the app is recognised as coming
    // from this button.
    justLostInternet = true;
    Utils::OpenWiFiSettings(world());
}

void UIManager::OnApplicationPause(bool paused) {
    // Going to the background is ignored, and so is a return without a retry click. The full path
    // is: the click sets the flag, the pause passes by, the resume unfreezes the game and clears
    // the flag.
    if (paused || !justLostInternet) return;
    if (GamePlayManager* g = gamePlayManager.Get()) g->hadInternet = true;
    Show(uiNoInternetLoginTime, false);
    // Reachability is not asked here. With the clock running again the five-second repeat goes on,
    // and it brings the panel and the freeze back if the network is still missing.
    world().clock().SetTimeScale(1);
    justLostInternet = false;
}

// ---- Refused rewarded ads

void UIManager::OnRewardedAdNotAvailable(const Tovan::Utilities::Notification& message) {
    // The answer function may work on the lost-internet popup's component, which can be null here.
    // Every answer other than NoVideo leads to the lost-internet popup.
    if (AnswerRewardedAdNotAvailable(message, lostInternet.Get()) == RefusalPopup::NoVideo)
        ShowPopupNoVideo(true);
    else
        ShowPopupLostInternet(true);
}

void UIManager::ShowPopupLostInternet(bool state) {
    // The popup is the node that carries the RetryInternet component, so showing it means
    // switching that node.
    if (RetryInternet* retry = lostInternet.Get()) retry->node().SetActive(state);
}

void UIManager::ShowPopupNoVideo(bool state) { Show(noVideo, state); }

void UIManager::SkipNextOpenAds() { Tovan::AdsManager::AdsManager::SkipAppOpenAdOnNextShowRequest(); }
