#pragma once
// The finisher picker shown after a won battle: one entry a finishing animation, used when owned or
// unlocked by a rewarded ad, one of them drawn as the bonus; a 5 s bar closes it by itself.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng::ui {
class Button;
class Image;
}  // namespace eng::ui

class GamePlayManager;
class UiAttackAnimPanel;

class UiAttackAnimItem : public eng::Component {
  public:
    eng::Ref<eng::ui::Button> unlockBtn, applyBtn;
    eng::Ref<eng::Node> uiSelected;
    eng::Ref<eng::Node> uiBonusStar;
    int animId = 0;  // its position in the picker
    eng::Ref<UiAttackAnimPanel> uiAttackAnimPanel;
    bool youAreBonus = false;

    void IsActive();
    void IsInactive();
    void YouAreSelected();
    void YouAreBonus();
    void OnClickApply();
    void OnClickUnlock();
};

class UiAttackAnimPanel : public eng::Component {
  public:
    std::vector<eng::Ref<UiAttackAnimItem>> uiItems;
    eng::Ref<GamePlayManager> gamePlayManager;
    eng::Ref<eng::ui::Image> timeFill;
    std::function<void()> callBack;

    void LoadItemState();
    void OnShow(std::function<void()> callBack);
    void OnHide();
};
