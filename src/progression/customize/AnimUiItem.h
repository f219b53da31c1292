#pragma once
// AnimUiItem: the tile of one win dance or walk, with its name. An owned tile is selected by a tap, a
// locked one previewed; its ad or ruby button buys it.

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

class AnimUiItem : public eng::Component {
  public:
    eng::Ref<CustomizeManager> customizeManager;
    int itemId = 0;
    AnimType type = AnimType::Dance;  // Walk or Dance here
    PayType payType = PayType::FREE;
    int payValue = 0;
    eng::Ref<eng::ui::Image> itemImg;
    eng::Ref<eng::ui::Text> itemTmp;  // the name
    eng::Ref<eng::Node> uiLock;
    eng::Ref<eng::Node> btnUnlock;  // the ad button
    eng::Ref<eng::Node> btnUnlockRuby;
    eng::Ref<eng::Node> uiSelected;
    eng::Ref<eng::Node> uiSelectedIcon;
    eng::Ref<eng::Node> notForSell;  // may be absent
    eng::Ref<eng::Node> lockBtn;
    eng::Ref<eng::ui::Text> payValueTmp;

    void GetItemData(int id, const std::string& img, const std::string& name, AnimType kind,
                     CustomizeManager& manager, bool lock, bool selected, bool isOpen, PayType pay,
                     int price);
    void UpdatePayValueRender();
    void SelectItem();
    void UnSelectItem();
    void UnlockItem();
    void ShowDemo();
    void ShowDemoOff();

    void OnClickChangeAnim();
    void OnClickViewDemo();
    void OnClickUnlockAnim();
    void OnClickUnlockAnimRuby();

  private:
    customize::PriceRefresher refresher_;
};
