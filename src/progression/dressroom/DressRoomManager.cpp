/*
 * Runs the wardrobe from catalogue to saved outfit. Start queues the catalogue's keys, and
 * LateUpdate turns a batch of them into tiles each frame, then looks for tiles that need pictures.
 * Taps come back as DressRoomEvents, which dress the model and write the outfit into two parallel
 * lists of the save record, asset paths and item names, indexed by the same slot. The worn tile of
 * each category is held in dr_Item and has to change together with those lists. Texture loads and
 * ads finish later, so their callbacks look their tile up again before using it.
 */
#include "progression/dressroom/DressRoomManager.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "battle/character/CharacterManager.h"
#include "battle/character/Player.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTexture.h"
#include "foundation/flow/GameManager.h"
#include "foundation/save/UserData.h"
#include "progression/dressroom/DR_Item.h"
#include "progression/dressroom/DressRoomEvent.h"
#include "progression/dressroom/DressRoomUI.h"
#include "progression/dressroom/ItemTab.h"
#include "services/adpolicy/MyAdController.h"

// A category's first number is its index in both outfit lists of the save record. UnselectItem
// also finds categories by that number, so no two may share it.
NewDictionary<WhatIsItem, std::vector<int>> OutfitSlots() {
    NewDictionary<WhatIsItem, std::vector<int>> slots;
    slots.Add(WhatIsItem::FullDress, {0, 5});
    slots.Add(WhatIsItem::Skirt, {1, 0});
    slots.Add(WhatIsItem::Hair, {2});
    slots.Add(WhatIsItem::Shoe, {3});
    slots.Add(WhatIsItem::Glass, {4});
    slots.Add(WhatIsItem::Shirt, {5, 0});
    slots.Add(WhatIsItem::Hat, {6, 7});
    slots.Add(WhatIsItem::Neck, {7, 6});
    slots.Add(WhatIsItem::Wing, {8, 9});
    slots.Add(WhatIsItem::Bag, {9, 8});
    return slots;
}

namespace {

bool Holds(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Makes index i valid and leaves the slots in between empty: a list of 2 asked for i = 4 grows to
// 5. A longer list is left alone.
void Pad(std::vector<std::string>& list, int i) {
    if (list.size() < static_cast<std::size_t>(i) + 1) list.resize(static_cast<std::size_t>(i) + 1);
}

}  // namespace

// Points into the game's live record, so writes through it take effect in memory at once. It is
// null while there is no GameManager, which callers have to check.
UserData* DressRoomManager::Save() const {
    GameManager* game = GameManager::Instance.Get();
    return game ? &game->userData : nullptr;
}

void DressRoomManager::Awake() {
    world().bus().Subscribe<DressRoomEvent>(eng::Ref<eng::Object>(this),
                                            [this](const DressRoomEvent& e) { OnEvent(e); });
}

void DressRoomManager::Start() {
    if (ItemTab* tab = currentTab.Get()) tab->Select();
    RequestTiles();
    UserData* save = Save();
    if (save && characterManager && allModelData && !allModelData->modelData.empty()) {
        const auto& models = allModelData->modelData;
        const std::size_t model = static_cast<std::size_t>(std::max(0, save->currentModel));
        // The saved index is clamped to the list: with 3 models, -1 gives the first and 7 the
        // last. The emptiness test above keeps size() - 1 from wrapping around.
        characterManager->CallPlayerEquipModel(models[std::min(model, models.size() - 1)], true);
        characterManager->CallPlayerLoadAnim("Idle 1", fmt::format("Win Dance {0}", save->currentDanceAnim),
                                             fmt::format("CatWalk {0}", save->currentWalkAnim));
    }
    if (eng::ui::Button* exit = exitScene.Get())
        exit->OnClick(eng::Ref<eng::Object>(this), [] {
            if (GameManager* game = GameManager::Instance.Get()) game->CallLoadScene(GameManager::kHomeScene);
        });
    if (save) LoadMap(save->currentMap);
    world().timers().After(eng::Ref<eng::Object>(this), 0.1, [this] { LoadCustomClothing(); });
    if (save && ui) ui->ShowRuby(save->currentRuby);
}

void DressRoomManager::LoadMap(int mapId) {
    world().Service<eng::AssetStore>().LoadAsync<eng::Template>(
        fmt::format("Map/Map_{0}.prefab", mapId), eng::Ref<eng::Object>(this),
        [this](std::shared_ptr<eng::Template> map) {
            eng::Node* under = mapPos.Get();
            if (!map || !under) return;  // the room stands without a map
            eng::Node& made = world().Instantiate(*map, under);
            made.SetLocalPosition({0, 0, 0});
        });
}

// ---- Tiles

void DressRoomManager::RequestTiles() {
    // Set before the early return, so that tilesDone() also turns true when there is no catalogue.
    started_ = true;
    if (!allItem) return;
    for (const auto& grid : allItem->itemsPath.dicts) {
        const std::vector<std::string>& keys = grid.Value;
        for (const std::string& key : keys) {
            // A key listed twice makes two tiles of the same id, its first place in the list.
            const int id = static_cast<int>(std::find(keys.begin(), keys.end(), key) - keys.begin());
            waiting_.push_back({grid.Key, id, key});
        }
    }
}

// An item that cannot be made is logged and dropped, not queued again, so one bad key does not
// hold up tilesDone().
void DressRoomManager::MakeTile(const Waiting& item) {
    std::optional<ItemCard> card = readItem ? readItem(item.key) : std::nullopt;
    eng::Node* grid = itemContent.GetValueByKey(item.gridKey).Get();
    UserData* save = Save();
    if (!card || !grid || !itemPrefab || !save) {
        spdlog::info("load fail");
        return;
    }
    const bool ads = allItem && Holds(allItem->adsItems, item.key);
    eng::Node& made = world().Instantiate(*itemPrefab, grid);
    made.name = card->name;
    DR_Item* tile = made.Get<DR_Item>();
    if (!tile) return;
    tile->room = this;
    tile->iconKey = card->iconImg;
    // A picture made earlier is shown straight away. Otherwise this is null, and the tile's
    // picture stays clear until FetchIconsInView brings it.
    auto cached = world().Service<eng::ui::UiSystem>().sprites().Find(card->iconImg);
    tile->SetInfo(item.id, item.gridKey, card->name, card->whatIsItem, cached, Unlock(ads, card->name), ads,
                  item.key);
    tiles_.emplace_back(tile);
    // The record already holds this item, so the tile is only marked as worn and no event is
    // published. Registering it in dr_Item is what makes the first tap take the item off.
    if (Holds(save->customClothingName, card->name)) {
        dr_Item.SetValueByKey(card->whatIsItem, eng::Ref<DR_Item>(tile));
        tile->Select();
    }
}

bool DressRoomManager::Unlock(bool adsItem, const std::string& name) const {
    const UserData* save = Save();
    if (!save) return false;
    // The two inventories are separate: an ad item found only in the free list still counts as
    // locked.
    return Holds(adsItem ? save->inventoryNameList : save->freeInventoryNameList, name);
}

void DressRoomManager::LateUpdate() {
    // Read before the loop, because the last batch empties the queue and still needs its layout.
    // At 25 a frame, 60 items take three frames: 25, 25 and 10.
    const bool making = !waiting_.empty();
    for (int made = 0; made < tilesPerFrame && !waiting_.empty(); ++made) {
        Waiting next = std::move(waiting_.front());
        waiting_.pop_front();
        MakeTile(next);
    }
    // Placed in the frame they are made, so that a tap on the next frame finds them where they show.
    if (making) world().Service<eng::ui::UiSystem>().UpdateLayout();
    FetchIconsInView();
}

/// Pictures are textures the main thread draws, so only those of tiles about to be seen are asked for,
/// a couple at a time and only while their grid is at rest: a moving grid costs no more than its tiles.
/// One made before (this visit or an earlier one) is handed out at once.
void DressRoomManager::FetchIconsInView() {
    auto& sprites = world().Service<eng::ui::UiSystem>().sprites();
    for (const eng::Ref<DR_Item>& ref : tiles_) {
        DR_Item* tile = ref.Get();
        // An empty iconKey means that the tile has no picture to fetch or that its picture has
        // already been asked for.
        if (!tile || tile->hasIcon() || tile->iconKey.empty() || !tile->node().activeInHierarchy()) continue;
        eng::Node* grid = tile->node().parent();
        eng::Node* view = grid ? grid->parent() : nullptr;
        if (!view) continue;
        const eng::ui::ScrollRect* scroll = view->Get<eng::ui::ScrollRect>();
        // A grid whose parent has no ScrollRect counts as at rest.
        const bool moving = scroll && (scroll->dragging() || glm::length(scroll->velocity) > kRestSpeed);
        eng::ui::Rect seen = eng::ui::Rt(*view).CanvasRect();
        const eng::ui::Rect box = eng::ui::Rt(tile->node()).CanvasRect();
        // A row beyond each edge, so pictures are there before their tiles scroll in.
        const float ahead = box.height();
        // With tiles 200 high, a view from 0 to 800 is tested as -200 to 1000.
        seen.min.y -= ahead;
        seen.max.y += ahead;
        if (!box.Overlaps(seen)) continue;
        if (auto sprite = sprites.Find(tile->iconKey)) {
            tile->SetIcon(sprite);
            continue;
        }
        // Goes on to the next tile instead of leaving the loop, since later tiles may still find
        // their picture in the cache, which costs no load.
        if (iconsOnTheWay_ >= iconsAtOnce || moving) continue;
        // The place is taken here, before any preparation, and given back only when the texture
        // load reports. A prepareIcon that never calls `ready` while the room lives would
        // therefore keep it occupied.
        ++iconsOnTheWay_;
        // Asked once: the tile keeps a picture in waiting from being asked for again.
        const std::string key = tile->iconKey;
        tile->iconKey.clear();
        eng::Ref<DR_Item> wanting(tile);
        auto fetch = [this, wanting, key] {
            world().Service<eng::AssetStore>().LoadAsync<eng::Texture>(
                key, eng::Ref<eng::Object>(this),
                [this, wanting, key](std::shared_ptr<eng::Texture> picture) {
                    // Counted down before the null test, so a failed load frees its place too.
                    --iconsOnTheWay_;
                    if (!picture) return;
                    // The size has to be read before the texture is moved into the sprite below.
                    const glm::vec2 size{static_cast<float>(picture->width()),
                                         static_cast<float>(picture->height())};
                    auto sprite = std::make_shared<eng::ui::Sprite>(
                        eng::ui::Sprite{std::make_shared<eng::ui::UiTexture>(std::move(picture)),
                                        eng::ui::Rect{{0, 0}, size}, glm::vec4(0), 1});
                    // Cached even if the tile has gone, so that the next tile with this key needs
                    // no load.
                    world().Service<eng::ui::UiSystem>().sprites().Put(key, sprite);
                    if (DR_Item* t = wanting.Get()) t->SetIcon(sprite);
                });
        };
        if (prepareIcon)
            prepareIcon(tile->itemPath, eng::Ref<eng::Object>(this), fetch);
        else
            fetch();
    }
}

void DressRoomManager::SwitchTab(ItemTab& itemTab) {
    // Unselecting comes first, so choosing the tab that is already open leaves it selected.
    if (ItemTab* now = currentTab.Get()) now->Unselect();
    itemTab.Select();
    currentTab = &itemTab;
}

// ---- Wearing

void DressRoomManager::OnEvent(const DressRoomEvent& e) {
    switch (e.eventType) {
        case DressRoomEventType::ChangeClothes:
            ChangeClothes(e.itemName, e.whatIsItem, e.dr_Item.Get(), e.itemPath);
            break;
        case DressRoomEventType::PlayMoreToUnlock:
            if (DressRoomUI* hint = ui.Get()) hint->ShowPlayMore();
            break;
    }
}

void DressRoomManager::ChangeClothes(const std::string& itemName, WhatIsItem category, DR_Item* tile,
                                     const std::string& itemPath) {
    Player* model = player.Get();
    // Testing the tile first keeps a null tile from matching a category where nothing is worn.
    if (tile && dr_Item.GetValueByKey(category).Get() == tile) {
        UnselectItem(category);
        if (model) model->UnselectItem(category);
        return;
    }
    // Has to come before the new item is recorded, because it also clears the category's own slot.
    UnselectItem(category);
    dr_Item.SetValueByKey(category, eng::Ref<DR_Item>(tile));
    if (tile) tile->Select();
    if (model) {
        eng::Ref<Player> wearer(model);
        model->EquipItemByPath(itemPath, [wearer] {
            if (Player* p = wearer.Get()) p->AnimStop();
        });
    }
    // Only the category's own slot is written; those it excludes were emptied above. A hat {6, 7}
    // clears 6 and 7, then fills 6. A category without slots is worn but not remembered.
    const std::vector<int> slots = itemStructure.GetValueByKey(category);
    if (slots.empty()) return;
    AddCustomClothing(slots.front(), itemPath);
    AddCustomClothingName(slots.front(), itemName);
}

void DressRoomManager::UnselectItem(WhatIsItem category) {
    const std::vector<int> slots = itemStructure.GetValueByKey(category);
    auto forget = [this](WhatIsItem k, int slot) {
        if (DR_Item* worn = dr_Item.GetValueByKey(k).Get()) worn->Unselect();
        dr_Item.SetValueByKey(k, {});
        RemoveCustomClothing(slot);
        RemoveCustomClothingName(slot);
    };
    // Forgets each category whose own slot is in the list. For a shirt {5, 0} that is the shirt
    // itself (5) and the dress (0). The model is not touched here; ChangeClothes sees to her.
    for (const auto& pair : itemStructure.dicts) {
        if (pair.Value.empty()) continue;
        if (std::find(slots.begin(), slots.end(), pair.Value.front()) != slots.end())
            forget(pair.Key, pair.Value.front());
    }
    // The dress's list {0, 5} does not name the skirt's slot 1, so the loop above passes it by.
    if (category == WhatIsItem::FullDress) forget(WhatIsItem::Skirt, 1);
}

void DressRoomManager::AddCustomClothing(int i, const std::string& path) {
    if (UserData* save = Save(); save && i >= 0) {
        Pad(save->customClothing, i);
        save->customClothing[static_cast<std::size_t>(i)] = path;
    }
}

void DressRoomManager::AddCustomClothingName(int i, const std::string& name) {
    if (UserData* save = Save(); save && i >= 0) {
        Pad(save->customClothingName, i);
        save->customClothingName[static_cast<std::size_t>(i)] = name;
    }
}

// Empties the slot instead of erasing it, since erasing would shift every later category by one. A
// slot beyond the end already counts as empty.
void DressRoomManager::RemoveCustomClothing(int i) {
    if (UserData* save = Save(); save && i >= 0 && static_cast<std::size_t>(i) < save->customClothing.size())
        save->customClothing[static_cast<std::size_t>(i)].clear();
}

void DressRoomManager::RemoveCustomClothingName(int i) {
    if (UserData* save = Save();
        save && i >= 0 && static_cast<std::size_t>(i) < save->customClothingName.size())
        save->customClothingName[static_cast<std::size_t>(i)].clear();
}

void DressRoomManager::LoadCustomClothing() {
    if (CharacterManager* m = characterManager.Get()) m->CallPlayerEquipCustomClothing();
}

// ---- Ads

bool DressRoomManager::ShowRewardedAd(const std::string& placement, eng::Ref<eng::Object> owner,
                                      std::function<void()> success) {
    Tovan::AdsManager::AdAction action(owner, std::move(success));
    if (rewardedAds) return rewardedAds(placement, std::move(action));
    return MyAdController::Instance().ShowRewardedAd(placement, std::move(action), {});
}

void DressRoomManager::GrantAdItem(const std::string& name) {
    GameManager* game = GameManager::Instance.Get();
    // An item already owned is neither listed twice nor saved again. The name goes into the list
    // that Unlock reads for ad items, so the tile is open on the next visit.
    if (!game || Holds(game->userData.inventoryNameList, name)) return;
    game->userData.inventoryNameList.push_back(name);
    // Watched for, so kept at once: leaving the game before the next save must not take it back. The
    // outfit itself waits for the next save.
    game->SaveUserData();
}
