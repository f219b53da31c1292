/*
 * Runs an offered clothing item from click to outfit. A free item goes on at once, a locked one
 * after its rewarded ad, and both paths end in PutOn, which dresses the player, updates the score
 * and hides the button.
 */
#include "battle/widgets/CelebUiItem.h"

#include "battle/character/CharacterManager.h"
#include "battle/gameplay/GamePlayManager.h"
#include "battle/gameplay/ScoreManager.h"
#include "battle/map/CrownEvent.h"
#include "battle/widgets/WidgetTweens.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "foundation/defs/Item.h"

void CelebUiItem::Start() { WireClick(); }

void CelebUiItem::WireClick() {
    // Start and ActiveItem both come here, in either order, and the flag keeps the click from
    // being attached twice. A missing button leaves the flag unset, so a later call can still wire
    // it.
    if (wired_ || !clickBtn) return;
    wired_ = true;
    clickBtn->OnClick(*this, &CelebUiItem::OnClickItem);
}

void CelebUiItem::ActiveItem() {
    WireClick();
    if (clickBtn) clickBtn->interactable = true;
    if (!item || !itemIcon) return;
    widgets::ShowPicture(*itemIcon, item->iconImg);
}

void CelebUiItem::LockItem() {
    if (adsIcon) adsIcon->SetActive(true);
    isLock = true;
}

void CelebUiItem::OnClickItem() {
    eng::Node* holder = world().FindWithTag("GamePlayManager");
    GamePlayManager* battle = holder ? holder->Get<GamePlayManager>() : nullptr;
    if (!battle || !item) return;
    if (!isLock) {
        PutOn(*battle, false);
        return;
    }
    // The ad finishes later, so the battle is held by a reference and checked again before use.
    eng::Ref<GamePlayManager> ref(battle);
    battle->ShowRewardedAd("Catwalk Watch Ads Claim Item", eng::Ref<eng::Object>(this), [this, ref] {
        if (GamePlayManager* b = ref.Get()) PutOn(*b, true);
    });
}

void CelebUiItem::PutOn(GamePlayManager& battle, bool claimed) {
    if (!item) return;
    if (battle.characterManager) battle.characterManager->PlayerEquipItem(&item->node());
    if (battle.scoreManager) battle.scoreManager->CalculatePlayerScore(item->sessionScore);
    // Only an item claimed through an ad enters the inventory.
    if (claimed) battle.AddItemToIventory(item->node().name);
    node().SetActive(false);
    if (battle.crownEvent) battle.crownEvent->OnClickEquipCelebItem();
}
