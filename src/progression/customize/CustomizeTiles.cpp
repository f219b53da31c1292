/*
 * Holds the price display and ruby payment of the priced tiles, and the look of the picture tiles
 * in their locked, selected and previewed states. The price text and its cover follow the
 * controller's balance through one subscription, which starts when a tile goes on sale and ends
 * when it is paid for.
 */
#include "progression/customize/CustomizeTiles.h"

#include "battle/widgets/WidgetTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/customize/CustomizeManager.h"

using customize::Show;

void CustomizeTile::UpdatePayValueRender() {
    if (payType != PayType::RUBY) return;
    if (eng::ui::Text* text = payValueTmp.Get()) text->text = std::to_string(payValue);
    const CustomizeManager* manager = customizeManager.Get();
    // Strictly below: at a price of 500 a balance of 499 is covered and 500 is not. A missing
    // controller counts as a balance of 0.
    Show(lockBtn, (manager ? manager->Balance() : 0.0f) < static_cast<float>(payValue));
}

void CustomizeTile::ListenForPrices() {
    CustomizeManager* manager = customizeManager.Get();
    // A nonzero id means the tile already listens, so repeated calls keep a single subscription.
    if (!manager || priceSubscription_) return;
    priceSubscription_ =
        manager->changeRubyAction.Subscribe(eng::Ref<eng::Object>(this), [this] { UpdatePayValueRender(); });
}

void CustomizeTile::StopListening() {
    if (CustomizeManager* manager = customizeManager.Get(); manager && priceSubscription_)
        manager->changeRubyAction.Unsubscribe(priceSubscription_);
    priceSubscription_ = 0;
}

bool CustomizeTile::PayRubies(bool quiet) {
    CustomizeManager* manager = customizeManager.Get();
    if (!manager) return false;
    if (manager->Balance() < static_cast<float>(payValue)) {
        if (!quiet) manager->NotEnoughRuby();
        return false;
    }
    // Stop before spending, so the ruby change of this very purchase does not redraw the price of
    // a tile being bought.
    StopListening();
    return manager->SpendRubies(payValue, quiet);
}

void ItemTile::SetUpSale(int id, const std::string& img, CustomizeManager& manager, bool lock, PayType pay,
                         int price) {
    // The fields come first because UpdatePayValueRender and ListenForPrices below read them.
    itemId = id;
    payType = pay;
    payValue = price;
    customizeManager = &manager;
    if (eng::ui::Image* picture = itemImg.Get()) widgets::ShowPicture(*picture, img);
    Show(btnUnlockRuby, false);
    Show(btnUnlock, false);
    // A locked tile keeps its lock as laid out; one whose pay type is neither RUBY nor ADS gets no
    // button.
    if (!lock) {
        Show(uiLock, false);
    } else if (pay == PayType::RUBY) {
        Show(btnUnlockRuby, true);
        UpdatePayValueRender();
        ListenForPrices();
    } else if (pay == PayType::ADS) {
        Show(btnUnlock, true);
    }
}

void ItemTile::SelectItem() {
    Show(uiSelected, true);
    Show(uiSelectedIcon, true);
}

void ItemTile::UnSelectItem() {
    Show(uiSelected, false);
    Show(uiSelectedIcon, false);
}

void ItemTile::UnlockItem() {
    Show(uiLock, false);
    Show(btnUnlock, false);
    Show(btnUnlockRuby, false);
}

// A preview has the frame without the tick, which sets it apart from a selected tile.
void ItemTile::ShowDemo() {
    Show(uiSelected, true);
    Show(uiSelectedIcon, false);
}

// Leaves the tick alone, so a selected tile that gives up its frame to a preview elsewhere can
// still be told by its tick.
void ItemTile::ShowDemoOff() { Show(uiSelected, false); }
