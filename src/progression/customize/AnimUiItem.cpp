/*
 * Handles the taps of a win-dance or walk tile by passing them to the customize controller.
 * `GetItemData` stores the tile's kind, and the tap handlers later read it to pick the walk or the
 * win-dance call, handing over the tile itself along with its id. A tap does nothing once the
 * controller is gone.
 */
#include "progression/customize/AnimUiItem.h"

#include "engine/ui/Text.h"
#include "progression/customize/CustomizeManager.h"

void AnimUiItem::GetItemData(int id, const std::string& img, const std::string& name, AnimType kind,
                             CustomizeManager& manager, bool lock, bool selected, bool isOpen, PayType pay,
                             int price) {
    // The `notForSell` marker is independent of `lock` and `selected`: it shows when `isOpen` is
    // false, whatever the price or payment type.
    type = kind;
    SetUpSale(id, img, manager, lock, pay, price);
    if (eng::ui::Text* label = itemTmp.Get()) label->text = name;
    if (selected) SelectItem();
    if (!isOpen && notForSell) customize::Show(notForSell, true);
}

void AnimUiItem::OnClickChangeAnim() {
    CustomizeManager* m = customizeManager.Get();
    if (!m) return;
    if (type == AnimType::Walk)
        m->ChangeWalkAnim(itemId, *this);
    else
        m->ChangeWinAnim(itemId, *this);
    SelectItem();
}

void AnimUiItem::OnClickViewDemo() {
    CustomizeManager* m = customizeManager.Get();
    if (!m) return;
    if (type == AnimType::Walk)
        m->ShowDemoWalkAnim(itemId, *this);
    else
        m->ShowDemoWinAnim(itemId, *this);
    ShowDemo();
}

void AnimUiItem::OnClickUnlockAnim() {
    CustomizeManager* m = customizeManager.Get();
    if (!m) return;
    if (type == AnimType::Walk)
        m->UnlockWalkAnim(itemId, *this);
    else
        m->UnlockWinAnim(itemId, *this);
}

void AnimUiItem::OnClickUnlockAnimRuby() {
    CustomizeManager* m = customizeManager.Get();
    if (!m) return;
    // The controller takes the rubies and answers a short balance; a tile it can pay for stops
    // listening for prices first.
    if (m->Balance() >= static_cast<float>(payValue)) StopListening();
    // Walks and dances share this one call, unlike the ad unlock, because the controller tells
    // them apart by the tile's kind. The test above matches the one in `SpendRubies`: a balance of
    // 500 covers a price of 500.
    if (type == AnimType::Walk || type == AnimType::Dance) m->UnlockWinAnimRuby(itemId, *this, payValue);
}
