/*
 * Paints one map tile from the saved record and turns its buttons into requests to the controller.
 * Start wires the buttons and launches a routine that waits for startLoad, then reads the record
 * once. An ad or a ruby payment raises the map's count through the controller's UnlockMap; the
 * finished unlock then takes the same path as a plain tap on the select button. That path clears
 * the marks of the controller's tiles first, so the tile marks itself last.
 */
#include "progression/customize/CustomizeMapUiItem.h"

#include <fmt/format.h>

#include "battle/gameplay/BattleRules.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/save/UserData.h"
#include "progression/customize/CustomizeManager.h"
#include "services/analytics/GAManager.h"

using customize::Show;
using Tovan::Firebase::Analytics::GAManager;

void CustomizeMapUiItem::Start() {
    if (eng::ui::Button* b = selectBtn.Get()) b->OnClick(*this, &CustomizeMapUiItem::OnClickChangeMap);
    if (eng::ui::Button* b = unlockBtn.Get()) b->OnClick(*this, &CustomizeMapUiItem::OnClickUnlockMap);
    if (eng::ui::Button* b = unlockByRubyBtn.Get())
        b->OnClick(*this, &CustomizeMapUiItem::OnClickUnlockMapByRuby);
    StartRoutine(CheckState(this));
}

// False while the controller or its data is missing and for an id outside the map list, so such a
// map is treated as one that a single ad unlocks.
bool CustomizeMapUiItem::IsAdCountMap() const {
    const CustomizeManager* m = customizeManager.Get();
    if (!m || !m->customizeData) return false;
    const auto& maps = m->customizeData->mapItems;
    return itemId >= 0 && static_cast<std::size_t>(itemId) < maps.size() &&
           maps[static_cast<std::size_t>(itemId)].watchAdsManyTime;
}

void CustomizeMapUiItem::ShowAdProgress(int count) {
    const CustomizeManager* m = customizeManager.Get();
    const int needed = m && m->customizeData ? m->customizeData->adsWatchToUnlock : 0;
    if (eng::ui::Text* text = progressAdsTxt.Get()) text->text = fmt::format("{}/{}", count, needed);
}

// Static, with the tile passed as a Ref, so the coroutine frame keeps its own handle across the
// wait instead of a raw this.
eng::Routine CustomizeMapUiItem::CheckState(eng::Ref<CustomizeMapUiItem> self) {
    co_await eng::WaitUntil([self] { return self->startLoad; });
    CustomizeMapUiItem* tile = self.Get();
    CustomizeManager* m = tile->customizeManager.Get();
    // Without a record entry for this map the routine ends here, and the lock, buttons and
    // selection stay as the scene laid them out.
    if (!m || !m->userData || tile->itemId < 0 ||
        static_cast<std::size_t>(tile->itemId) >= m->userData->activeMap.size())
        co_return;
    const UserData& save = *m->userData;
    const int count = save.activeMap[static_cast<std::size_t>(tile->itemId)];
    // Start from the unlocked look; the branches below put back just the parts a locked map needs.
    tile->UnlockItem();
    if (m->customizeData && MapLocked(*m->customizeData, save, tile->itemId)) {
        customize::Show(tile->uiLock, true);
        // The ad count is tested before payType, so a map paid by several ads shows its progress
        // whatever its payType says.
        if (tile->IsAdCountMap()) {
            Show(tile->btnUnlock, true);
            tile->ShowAdProgress(count);
        } else if (tile->payType == PayType::RUBY) {
            if (eng::ui::Button* b = tile->unlockByRubyBtn.Get()) b->node().SetActive(true);
            tile->UpdatePayValueRender();
            tile->ListenForPrices();
        } else if (tile->payType == PayType::ADS) {
            Show(tile->btnUnlock, true);
        }
    }
    if (tile->itemId == save.currentMap) tile->SelectItem();
}

void CustomizeMapUiItem::SelectItem() {
    Show(uiSelected, true);
    Show(uiSelectedIcon, true);
}

void CustomizeMapUiItem::UnSelectItem() {
    Show(uiSelected, false);
    Show(uiSelectedIcon, false);
}

void CustomizeMapUiItem::UnlockItem() {
    Show(uiLock, false);
    Show(btnUnlock, false);
    if (eng::ui::Button* b = unlockByRubyBtn.Get()) b->node().SetActive(false);
}

void CustomizeMapUiItem::ShowLockEffect() { Show(lockEffect, true); }

void CustomizeMapUiItem::OnClickChangeMap() {
    // ChangeMap takes the selection off the tiles it holds, so SelectItem has to follow it or this
    // tile would lose its mark at once.
    if (CustomizeManager* m = customizeManager.Get()) m->ChangeMap(itemId);
    SelectItem();
}

void CustomizeMapUiItem::OnClickUnlockMap() {
    CustomizeManager* m = customizeManager.Get();
    if (!m) return;
    GAManager::LogEvent("Customize_Watch_Ads_Claim_Map", "name", mapName);
    m->ShowRewardedAd("Customize Watch Ads Claim Map", eng::Ref<eng::Object>(this), [this] {
        CustomizeManager* manager = customizeManager.Get();
        if (!manager || !manager->userData) return;
        manager->UnlockMap(itemId);
        // Read after UnlockMap has raised it. With 3 ads needed, the second reward gives 2 and the
        // text "2/3"; the third gives 3 and takes the unlock branch.
        const int count = manager->userData->activeMap[static_cast<std::size_t>(itemId)];
        const int needed = manager->customizeData ? manager->customizeData->adsWatchToUnlock : 0;
        if (IsAdCountMap() && count < needed) {
            ShowAdProgress(count);
        } else {
            GAManager::LogEvent("Unlock_Map_Successfully_By_Watch_Ads", "name", mapName);
            UnlockItem();
            OnClickChangeMap();
        }
        // Logged for each rewarded ad, including those that only move the progress.
        GAManager::LogEvent("customize_ads_unlock", {{"item", fmt::format("Map {}", itemId)}});
    });
}

void CustomizeMapUiItem::OnClickUnlockMapByRuby() {
    // A refused payment ends here, before the record or the tile changes.
    if (!PayRubies()) return;
    if (CustomizeManager* m = customizeManager.Get()) m->UnlockMap(itemId);
    UnlockItem();
    OnClickChangeMap();
}
