#pragma once
// AnimUiItem: the tile of one win dance or walk, with its name. An owned tile is selected by a tap, a
// locked one previewed; its ad or ruby button buys it.

#include <string>

#include "foundation/defs/Enums.h"
#include "progression/customize/CustomizeTiles.h"

class AnimUiItem : public ItemTile {
  public:
    AnimType type = AnimType::Dance;  // Walk or Dance here
    eng::Ref<eng::ui::Text> itemTmp;  // the name
    eng::Ref<eng::Node> notForSell;   // may be absent

    void GetItemData(int id, const std::string& img, const std::string& name, AnimType kind,
                     CustomizeManager& manager, bool lock, bool selected, bool isOpen, PayType pay,
                     int price);

    void OnClickChangeAnim();
    void OnClickViewDemo();
    void OnClickUnlockAnim();
    void OnClickUnlockAnimRuby();
};
