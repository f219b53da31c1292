#pragma once
// PetUiItem: the tile of one pet. An owned pet is put on by a tap, a locked one previewed; its ad or
// ruby button buys it. A pet the balance does not cover is refused without a notice.

#include <string>

#include "foundation/defs/CustomizeData.h"
#include "progression/customize/CustomizeTiles.h"

namespace eng::ui {
class Button;
}
class UserData;

class PetUiItem : public CustomizeTile {
  public:
    PetItem itemData;
    int itemId = 0;
    eng::Ref<eng::ui::Image> itemImg;
    eng::Ref<eng::Node> uiLock;
    eng::Ref<eng::Node> btnUnlockAds;
    eng::Ref<eng::Node> btnUnlockRuby;
    eng::Ref<eng::Node> uiSelected;
    eng::Ref<eng::Node> uiSelectedIcon;
    eng::Ref<eng::ui::Button> demoBtn, changeBtn, unlockBtn;
    std::string petItemName;
    eng::Ref<eng::ui::Text> petNameTmp;  // the name under its picture

    void SetupData(const UserData& userData, const std::string& name);
    void UpdatePayTypeRender();
    void SelectUI();
    void UnSelectUI();
    void UnlockUI();
    void ShowDemoUI();
    void HideDemoUI();

    void OnClickDemo();
    void OnClickSelect();
    void OnClickUnlock();

  protected:
    void Start() override;
};
