#pragma once
// What the customize scene's tiles share. Every priced tile (effect, win dance, walk, pet, map) shows
// its price on its ruby button, with a cover over the button while the balance is short, and keeps that
// fresh after every ruby spend of the scene while it is for sale; it pays through one ruby payment. The
// effect, win-dance and walk tiles share their parts too: a picture, the lock over a locked tile, the ad
// and ruby buttons, the selection frame and tick.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "foundation/defs/Enums.h"

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui
class CustomizeManager;

namespace customize {

inline void Show(const eng::Ref<eng::Node>& node, bool on) {
    if (eng::Node* n = node.Get()) n->SetActive(on);
}

}  // namespace customize

class CustomizeTile : public eng::Component {
  public:
    eng::Ref<CustomizeManager> customizeManager;
    PayType payType = PayType::FREE;
    int payValue = 0;
    eng::Ref<eng::Node> lockBtn;  // over the ruby button while the balance is short
    eng::Ref<eng::ui::Text> payValueTmp;

    /// A RUBY tile writes its price and shows `lockBtn` exactly while the balance is below it.
    void UpdatePayValueRender();

  protected:
    /// Keeps the price display fresh after every ruby spend of the scene, until the tile is bought.
    void ListenForPrices();
    void StopListening();
    /// The ruby payment: a balance below the price answers with the notice (unless `quiet`) and
    /// false; otherwise the tile stops listening, the price is taken (equal is enough), the record
    /// saved and the counter redrawn.
    bool PayRubies(bool quiet = false);

  private:
    std::uint64_t priceSubscription_ = 0;
};

class ItemTile : public CustomizeTile {
  public:
    int itemId = 0;
    eng::Ref<eng::ui::Image> itemImg;
    eng::Ref<eng::Node> uiLock;         // over a locked tile; a tap previews
    eng::Ref<eng::Node> btnUnlock;      // the ad button
    eng::Ref<eng::Node> btnUnlockRuby;  // the ruby button
    eng::Ref<eng::Node> uiSelected;
    eng::Ref<eng::Node> uiSelectedIcon;

    virtual void SelectItem();
    virtual void UnSelectItem();
    void UnlockItem();
    void ShowDemo();
    void ShowDemoOff();

  protected:
    /// Stores what is for sale and shows its picture (`img`, a key), its lock and its pay button.
    void SetUpSale(int id, const std::string& img, CustomizeManager& manager, bool lock, PayType pay,
                   int price);
};
