#pragma once
// A crown-stop item button: offers one clothing item of its category, free or for a rewarded ad. The
// player fills it; the battle answers its click.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Item;
class GamePlayManager;
namespace eng::ui {
class Button;
class Image;
}  // namespace eng::ui

class CelebUiItem : public eng::Component {
  public:
    eng::Ref<eng::Node> adsIcon;
    eng::Ref<eng::ui::Button> clickBtn;
    eng::Ref<eng::ui::Image> itemIcon;
    eng::Ref<Item> item;
    bool isLock = false;

    /// Shows the item's icon and makes the button live.
    void ActiveItem();
    /// The item is not owned: it costs a rewarded ad.
    void LockItem();
    /// Puts the item on, for a rewarded ad when it is locked; the crown stop's countdown restarts.
    void OnClickItem();

  protected:
    void Start() override;

  private:
    void WireClick();
    void PutOn(GamePlayManager& battle, bool claimed);
    bool wired_ = false;
};
