#pragma once
// CustomizeUiManager: the customize scene's screen. Main tabs and the model and effect sub-tabs, the
// ruby counter, the random-buy control, and the two popups that answer a rewarded ad the ad layer
// refuses (listened for on the ad hub, where the ad layer posts).

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/messaging/Notification.h"

namespace eng::ui {
class Text;
}
class CustomizeManager;
class TabItem;
class RetryInternet;

/// The ruby counter's text: whole rubies below 10,000, then thousands "K", millions "M" and billions
/// "B", each cut toward zero.
std::string RubyText(float ruby);

class CustomizeUiManager : public eng::Component {
  public:
    eng::Ref<CustomizeManager> customizeManager;
    std::vector<eng::Ref<eng::Node>> WhoWantScale;
    eng::Ref<eng::Node> mainCam;
    /// The main tabs; entry 0 opens first, entry 4 is the map tab.
    std::vector<eng::Ref<TabItem>> tabItem;
    const std::vector<eng::Ref<TabItem>>& _tabItem() const { return tabItem; }
    /// The main pages, by TabItem::tabIndex.
    std::vector<eng::Ref<eng::Node>> tabUI;
    eng::Ref<eng::ui::Text> rubyTmp;
    eng::Ref<eng::Node> randomBuyBtn;
    eng::Ref<eng::ui::Text> randomBuyTmp;
    eng::Ref<RetryInternet> lostInternet;
    eng::Ref<eng::Node> noVideo;
    std::array<eng::Ref<eng::Node>, 3> modelTabs;
    std::array<eng::Ref<eng::Node>, 3> btnOn;  // the model sub-tabs' highlights
    eng::Ref<eng::Node> buyModelLock;
    std::array<eng::Ref<eng::Node>, 3> effectTabs;
    std::array<eng::Ref<eng::Node>, 3> effectBtnOn;

    CustomizeUiManager();

    void StartRender();
    void OnClickChangeTab(TabItem& tab);
    void OnClickChangeModelTab(int index);
    void OnClickChangeEffectTab(int index);
    void RenderRuby(float ruby);
    void ShowRandomUI(int price);
    void LockBuyModelBtn();
    void UnLockBuyModelBtn();
    void OnClickBackToHome();
    void OnClickBuyRandomModel();
    /// 1 replays the walk, 0 the win dance.
    void OnClickTabPlayAnim(int type);
    void ShowPopupLostInternet(bool isShow);
    void ShowPopupNoVideo(bool isShow);
    void OnRewardedAdNotAvailable(const Tovan::Utilities::Notification& notification);

  protected:
    void OnEnable() override;
};
