#pragma once
// EffectUiManager: the tile of one body, blink or foot effect. A tap on an owned tile puts the effect on
// or, when it is worn, takes it off; a tap on a locked tile previews it; its ad or ruby button buys it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/defs/Enums.h"
#include "progression/customize/CustomizeTiles.h"

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui
class CustomizeManager;

class EffectUiManager : public eng::Component {
  public:
    eng::Ref<CustomizeManager> customizeManager;
    int itemId = 0;
    bool select = false;
    PayType payType = PayType::FREE;
    int payValue = 0;
    EffectType type = EffectType::Body;
    eng::Ref<eng::ui::Image> itemImg;
    eng::Ref<eng::Node> uiLock;         // over a locked tile; a tap previews
    eng::Ref<eng::Node> btnUnlock;      // the ad button
    eng::Ref<eng::Node> btnUnlockRuby;  // the ruby button
    eng::Ref<eng::Node> uiSelected;
    eng::Ref<eng::Node> uiSelectedIcon;
    eng::Ref<eng::Node> lockBtn;  // over the ruby button while the balance is short
    eng::Ref<eng::ui::Text> addressTmp;
    eng::Ref<eng::ui::Text> payValueTmp;

    /// `img` is the key of the effect's picture.
    void GetItemData(int id, EffectType kind, const std::string& img, CustomizeManager& manager, bool lock,
                     bool selected, PayType pay, int price);
    void UpdatePayValueRender();
    void SelectItem();
    void UnSelectItem();
    void UnlockItem();
    void ShowDemo();
    void ShowDemoOff();

    void OnClick();
    void OnClickViewDemo();
    void OnClickUnlockItem();
    void OnClickUnlockItemRuby();

  private:
    customize::PriceRefresher refresher_;
};
