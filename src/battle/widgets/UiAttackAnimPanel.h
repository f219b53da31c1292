#pragma once
// The finisher picker shown after a won battle: one entry a finishing animation, used when owned or
// unlocked by a rewarded ad, one of them drawn as the bonus; a 5 s bar closes it by itself.
//
// The panel grants once: after the first choice (or the bar's end) it is closing, and further taps on
// its entries do nothing.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng::ui {
class Button;
class Image;
}  // namespace eng::ui

/// The extra queen stars a choice in the picker brings: 3 for an animation unlocked by its ad, and for
/// using the bonus entry; none otherwise.
int FinisherBonusStars(bool unlockedByAd, bool bonusEntry);

class GamePlayManager;
class UiAttackAnimPanel;
class UserData;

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

  protected:
    void Start() override;

  private:
    void UnlockRewarded();
};

class UiAttackAnimPanel : public eng::Component {
  public:
    std::vector<eng::Ref<UiAttackAnimItem>> uiItems;
    eng::Ref<GamePlayManager> gamePlayManager;
    eng::Ref<eng::ui::Image> timeFill;
    std::function<void()> callBack;

    void LoadItemState();
    void OnShow(std::function<void()> action);
    void OnHide();

    /// A choice was made or the bar ran out: the panel grants nothing more.
    bool closing() const { return closing_; }
    /// The save record the picker reads and changes.
    UserData* userData() const;

  private:
    friend class UiAttackAnimItem;
    /// Uses finisher `animId` and adds `stars` bonus stars flying from `from`. Saves, then closes.
    void Choose(int animId, int stars, UiAttackAnimItem& from);
    bool closing_ = false;
    bool granted_ = false;
};
