/*
 * Turns taps on one effect tile into calls on the CustomizeManager. GetItemData fills the tile
 * first, since the click handlers pass on the effect it was given. Each handler looks the manager
 * up afresh and makes no call on it when it is gone. The `select` flag decides whether a tap puts
 * the effect on or takes it off.
 */
#include "progression/customize/EffectUiManager.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "progression/customize/CustomizeManager.h"
#include "services/analytics/GAManager.h"

using Tovan::Firebase::Analytics::GAManager;

void EffectUiManager::GetItemData(int id, EffectType kind, const std::string& img, CustomizeManager& manager,
                                  bool lock, bool selected, PayType pay, int price) {
    type = kind;
    SetUpSale(id, img, manager, lock, pay, price);
    if (selected) SelectItem();
}

void EffectUiManager::SelectItem() {
    select = true;
    ItemTile::SelectItem();
}

void EffectUiManager::UnSelectItem() {
    select = false;
    ItemTile::UnSelectItem();
}

void EffectUiManager::OnClick() {
    CustomizeManager* m = customizeManager.Get();
    if (!m) return;
    if (select) {
        UnSelectItem();
        m->UnSelectEffect(type);
        return;
    }
    // SelectEffect runs while `select` is still false on this tile. The mark goes on last, so it
    // stands whatever the manager does to the tile during the call.
    m->SelectEffect(itemId, type, *this);
    SelectItem();
}

void EffectUiManager::OnClickViewDemo() {
    ShowDemo();
    if (CustomizeManager* m = customizeManager.Get()) m->SelectEffectDemo(itemId, type, *this);
}

void EffectUiManager::OnClickUnlockItem() {
    CustomizeManager* m = customizeManager.Get();
    if (!m) return;
    m->ShowRewardedAd("Customize Watch Ads Claim Effect", eng::Ref<eng::Object>(this), [this] {
        spdlog::info("reward ads test");
        // The reward comes after the tap has returned, so the manager is looked up again here
        // instead of captured.
        if (CustomizeManager* manager = customizeManager.Get()) manager->UnlockEffect(itemId, type, *this);
        GAManager::LogEvent("ads_unlock_effect",
                            {{"effect_item", fmt::format("Effect {} {}", EffectKindName(type), itemId)}});
    });
}

void EffectUiManager::OnClickUnlockItemRuby() {
    // Payment comes first: a refused one leaves the effect locked.
    if (!PayRubies()) return;
    if (CustomizeManager* m = customizeManager.Get()) m->UnlockEffect(itemId, type, *this);
}
