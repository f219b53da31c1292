#pragma once
// EffectUiManager: the tile of one body, blink or foot effect. A tap on an owned tile puts the effect on
// or, when it is worn, takes it off; a tap on a locked tile previews it; its ad or ruby button buys it.

#include <string>

#include "foundation/defs/Enums.h"
#include "progression/customize/CustomizeTiles.h"

class EffectUiManager : public ItemTile {
  public:
    bool select = false;  // the tile counts as worn
    EffectType type = EffectType::Body;
    eng::Ref<eng::ui::Text> addressTmp;

    /// `img` is the key of the effect's picture.
    void GetItemData(int id, EffectType kind, const std::string& img, CustomizeManager& manager, bool lock,
                     bool selected, PayType pay, int price);
    void SelectItem() override;
    void UnSelectItem() override;

    void OnClick();
    void OnClickViewDemo();
    void OnClickUnlockItem();
    void OnClickUnlockItemRuby();
};
