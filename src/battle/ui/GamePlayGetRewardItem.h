#pragma once
// GamePlayGetRewardItem: one card of the pre-battle item reward popup. Its claim button asks for a
// rewarded ad; the reward reaches the screens controller, which grants it and closes the popup.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/defs/Enums.h"

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui
class UIManager;

class GamePlayGetRewardItem : public eng::Component {
  public:
    eng::Ref<UIManager> uiManager;
    GamePlayRewardItem rewardType = GamePlayRewardItem::EFFECT;
    EffectType effectType = EffectType::Body;
    eng::Ref<eng::ui::Text> itemName;
    eng::Ref<eng::ui::Image> itemIcon;
    eng::Ref<eng::ui::Button> claimBtn;
    int itemRewardID = 0;

    void ClaimItem();

  protected:
    void Start() override;
};
