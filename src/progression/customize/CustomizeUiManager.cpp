/*
 * Switches the customize screen's pages and draws its ruby counter, random-buy control and popups.
 * Taps that change more than the screen are passed on to the controller. Refused rewarded ads come
 * in from the ad hub: the constructor binds the handler, OnEnable joins the hub, and the handler
 * picks one of two popups.
 */
#include "progression/customize/CustomizeUiManager.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/ui/Text.h"
#include "progression/customize/CustomizeManager.h"
#include "progression/customize/CustomizeTiles.h"
#include "progression/customize/TabItem.h"
#include "services/ads/AdsManager.h"
#include "services/ads/IAdsManagerObserver.h"
#include "services/connectivity/RetryInternet.h"
#include "services/connectivity/RewardedAdRefusal.h"

using customize::Show;

namespace {
// Names the notification both for the handler bound in the constructor and for the registration in
// OnEnable; the two must stay the same for a refusal to reach the handler.
constexpr const char* kRefusal = Tovan::AdsManager::IAdsManagerObserver::Events::OnRewardedAdNotAvailable;
}

// The fraction is dropped before the unit is chosen, so 9,999.9 gives "9999", 10,000 gives "10K",
// 12,999 gives "12K" and 1,999,999 gives "1M".
std::string RubyText(float ruby) {
    const double r = std::trunc(static_cast<double>(ruby));
    auto whole = [](double v) { return fmt::format("{}", static_cast<long long>(std::trunc(v))); };
    if (r < 10'000) return whole(r);
    if (r < 1'000'000) return whole(r / 1'000) + "K";
    if (r < 1'000'000'000) return whole(r / 1'000'000) + "M";
    return whole(r / 1'000'000'000) + "B";
}

CustomizeUiManager::CustomizeUiManager() {
    Tovan::Utilities::HandleNotification(*this, kRefusal, &CustomizeUiManager::OnRewardedAdNotAvailable);
}

void CustomizeUiManager::OnEnable() {
    // The ad layer posts on its own hub; the hub keeps one registration per observer.
    if (auto* hub = Tovan::AdsManager::AdsManager::NotificationCenter()) hub->AddObserver(*this, kRefusal);
}

// Goes through the same handlers as taps, so the first main tab and both first sub-tabs open with
// their highlights matching their pages.
void CustomizeUiManager::StartRender() {
    if (!tabItem.empty())
        if (TabItem* first = tabItem.front().Get()) OnClickChangeTab(*first);
    OnClickChangeModelTab(0);
    OnClickChangeEffectTab(0);
}

void CustomizeUiManager::OnClickChangeTab(TabItem& tab) {
    // Everything goes off before the chosen tab goes on, so no earlier tab has to be remembered.
    for (auto& t : tabItem)
        if (TabItem* each = t.Get()) each->IsTabOff();
    for (auto& page : tabUI) Show(page, false);
    tab.IsTabOn();
    // The page is found by the tab's own tabIndex, not by its place in tabItem. An index without a
    // page leaves every page hidden.
    if (tab.tabIndex >= 0 && static_cast<std::size_t>(tab.tabIndex) < tabUI.size())
        Show(tabUI[static_cast<std::size_t>(tab.tabIndex)], true);
}

// One pass sets page and highlight together; btnOn is indexed alongside modelTabs, so the two
// arrays must keep the same length. An index outside 0 to 2 hides them all.
void CustomizeUiManager::OnClickChangeModelTab(int index) {
    for (std::size_t i = 0; i < modelTabs.size(); ++i) {
        Show(modelTabs[i], static_cast<int>(i) == index);
        Show(btnOn[i], static_cast<int>(i) == index);
    }
}

void CustomizeUiManager::OnClickChangeEffectTab(int index) {
    for (std::size_t i = 0; i < effectTabs.size(); ++i) {
        Show(effectTabs[i], static_cast<int>(i) == index);
        Show(effectBtnOn[i], static_cast<int>(i) == index);
    }
}

void CustomizeUiManager::RenderRuby(float ruby) {
    if (eng::ui::Text* text = rubyTmp.Get()) text->text = RubyText(ruby);
}

void CustomizeUiManager::ShowRandomUI(int price) {
    Show(randomBuyBtn, true);
    if (eng::ui::Text* text = randomBuyTmp.Get()) text->text = std::to_string(price);
}

void CustomizeUiManager::LockBuyModelBtn() { Show(buyModelLock, true); }
void CustomizeUiManager::UnLockBuyModelBtn() { Show(buyModelLock, false); }

void CustomizeUiManager::OnClickBackToHome() {
    if (CustomizeManager* m = customizeManager.Get()) m->BackToHomeScene();
}

void CustomizeUiManager::OnClickBuyRandomModel() {
    spdlog::info("holo");
    if (CustomizeManager* m = customizeManager.Get()) m->RandomBuyModel();
}

void CustomizeUiManager::OnClickTabPlayAnim(int type) {
    CustomizeManager* m = customizeManager.Get();
    // Types other than 0 and 1 are ignored.
    if (!m) return;
    if (type == 1)
        m->PlayWalkAnim();
    else if (type == 0)
        m->PlayWinAnim();
}

void CustomizeUiManager::ShowPopupLostInternet(bool isShow) {
    if (RetryInternet* retry = lostInternet.Get()) retry->node().SetActive(isShow);
}

void CustomizeUiManager::ShowPopupNoVideo(bool isShow) { Show(noVideo, isShow); }

void CustomizeUiManager::OnRewardedAdNotAvailable(const Tovan::Utilities::Notification& notification) {
    // Any answer other than NoVideo brings up the lost-internet popup.
    if (AnswerRewardedAdNotAvailable(notification, lostInternet.Get()) == RefusalPopup::NoVideo)
        ShowPopupNoVideo(true);
    else
        ShowPopupLostInternet(true);
}
