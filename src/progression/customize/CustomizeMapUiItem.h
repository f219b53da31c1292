#pragma once
// CustomizeMapUiItem: the tile of one map, laid out in the scene. Once the scene's data has arrived it
// shows whether the map is owned: a map paid by several ads shows how many have been watched ("1/3").

#include <string>

#include "engine/core/Routine.h"
#include "progression/customize/CustomizeTiles.h"

namespace eng::ui {
class Button;
}

class CustomizeMapUiItem : public CustomizeTile {
  public:
    std::string mapName;
    int itemId = 1;
    int _itemId() const { return itemId; }
    eng::Ref<eng::ui::Image> itemImg;
    eng::Ref<eng::Node> uiLock;
    eng::Ref<eng::Node> btnUnlock;
    eng::Ref<eng::Node> uiSelected;
    eng::Ref<eng::Node> uiSelectedIcon;
    eng::Ref<eng::ui::Button> selectBtn, unlockBtn, unlockByRubyBtn;
    eng::Ref<eng::ui::Text> progressAdsTxt;
    eng::Ref<eng::Node> lockEffect;  // may be absent
    /// Set by the controller when the scene's data arrives; the tile's state waits for it.
    bool startLoad = false;

    void SelectItem();
    void UnSelectItem();
    void UnlockItem();
    void ShowLockEffect();

    void OnClickChangeMap();
    void OnClickUnlockMap();
    void OnClickUnlockMapByRuby();

  protected:
    void Start() override;

  private:
    static eng::Routine CheckState(eng::Ref<CustomizeMapUiItem> self);
    bool IsAdCountMap() const;
    void ShowAdProgress(int count);
};
