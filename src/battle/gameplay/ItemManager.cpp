/*
 * Works through the topic's steps in a cycle: CallLoadItem starts the loads for the stop numbered
 * currentChoseCount, and ResetItem closes that stop and raises the number for the next call. Loads
 * end asynchronously, so each carries the generation it was started under and is dropped if the
 * stop has moved on. An item that arrives is instantiated out of sight and kept in itemsSpawner,
 * where Select finds it on a tap. Slot 3 differs: its items gather in adsItem until taken, and its
 * tap answers only while freeThisTime is set.
 */
#include "battle/gameplay/ItemManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <numeric>

#include "battle/gameplay/GamePlayManager.h"
#include "battle/widgets/ChoseItem.h"
#include "battle/widgets/WidgetTweens.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "foundation/defs/Item.h"

int SlotScore(int slot, bool fourOrFive) {
    switch (slot) {
        case 0:
            return 2;
        case 1:
            return 3;
        case 2:
            return fourOrFive ? 5 : 4;
        case 3:
            return 6;
        default:
            return 0;
    }
}

namespace {
// Loaded items wait out of sight until a character puts a copy on.
constexpr glm::vec3 kParked{0, -50, 0};
}  // namespace

// An empty positions vector is filled in place, so the caller's own vector receives the built
// places as well and can be passed in again later.
void ItemManager::GetData(const Topic& t, const std::vector<eng::Ref<eng::Node>>& holders,
                          eng::Ref<eng::Node> panel, eng::Ref<eng::Node> cover, GamePlayManager& controller,
                          std::vector<glm::vec3>& positions, const std::vector<eng::Ref<eng::Node>>& slots,
                          const std::vector<std::string>& owned) {
    topic = t;
    uiItemsHolder = holders;
    uiItemPanel = panel;
    uiLockItemPanel = cover;
    gamePlayManager = &controller;
    uiItems = slots;
    // Without places given, the slots are dealt over the places they were built in.
    if (positions.empty())
        for (const auto& slot : slots)
            if (slot) positions.push_back(slot->localPosition());
    itemPos = positions;
    itemIventory = owned;
    // The ChoseItem is looked up on the holder's parent, not on the holder itself. An entry may
    // stay null, which is why its users test it first.
    for (int i = 0; i < kSlots && i < static_cast<int>(holders.size()); ++i)
        if (holders[static_cast<std::size_t>(i)])
            if (eng::Node* parent = holders[static_cast<std::size_t>(i)]->parent())
                choseItems[static_cast<std::size_t>(i)] = parent->Get<ChoseItem>();
}

void ItemManager::CallLoadItem() {
    // Counts 0 to 4 are the five stops; a topic with fewer steps ends sooner.
    if (currentChoseCount > 4 || currentChoseCount >= static_cast<int>(topic.topicItem.size())) return;
    const TopicItem& step = topic.topicItem[static_cast<std::size_t>(currentChoseCount)];
    whatIsItem = step.whatIsItem;
    // Raised before the new loads start, so callbacks of the previous stop no longer match and
    // return without touching the slots or the count of awaited items.
    ++loadGeneration_;
    // A stop that moved on before all its items arrived still records those that did.
    if (gamePlayManager && !freeItems_.empty()) gamePlayManager->AddItemsToFreeInventory(freeItems_);
    awaitedItems_ = 0;
    freeItems_.clear();
    for (int i = 0; i < kSlots && i < static_cast<int>(step.itemPath.size()); ++i) {
        // The draw is made for slot 2 alone: Range(0, 2) gives 0 or 1, and a 1 makes its item
        // worth 5 instead of 4.
        const int score = SlotScore(i, i == 2 && world().random().Range(0, 2) == 1);
        if (LoadItem(i, step.itemPath[static_cast<std::size_t>(i)], score)) ++awaitedItems_;
    }
}

// Failed loads and slot 3 pass an empty name: it lowers the count but is not recorded. With four
// loads awaited the count falls 4, 3, 2, 1, 0, and the names are handed over together at the last.
void ItemManager::ItemArrived(const std::string& freeItem) {
    if (!freeItem.empty()) freeItems_.push_back(freeItem);
    if (--awaitedItems_ > 0) return;
    if (gamePlayManager && !freeItems_.empty()) gamePlayManager->AddItemsToFreeInventory(freeItems_);
    freeItems_.clear();
}

bool ItemManager::LoadItem(int slot, const std::string& key, int score) {
    const auto index = static_cast<std::size_t>(slot);
    eng::Node* holder = index < uiItemsHolder.size() ? uiItemsHolder[index].Get() : nullptr;
    if (!holder) {
        spdlog::error("Item parent is null.");
        return false;
    }
    if (holder->childCount() > 0) world().Destroy(holder->child(0));
    const std::uint64_t generation = loadGeneration_;
    world().Service<eng::AssetStore>().LoadAsync<eng::Template>(
        key, eng::Ref<eng::Object>(this),
        [this, slot, key, score, generation](std::shared_ptr<eng::Template> t) {
            // A stop that has moved on meanwhile keeps its own items.
            if (generation != loadGeneration_) return;
            if (!t) {
                spdlog::error("Status Failed");
                spdlog::error("Result null");
                ItemArrived({});
                return;
            }
            const auto index = static_cast<std::size_t>(slot);
            eng::Node& object = world().Instantiate(*t);
            // The copy takes the template's name because items are matched against the inventory,
            // and stored in it, by that name.
            object.name = t->name;
            world().Service<eng::AssetStore>().Release(key);
            if (slot == 3) {
                // A best item already owned needs no ad: its ad control is switched off and the
                // slot answers taps like the others until ResetItem clears the flag.
                if (std::find(itemIventory.begin(), itemIventory.end(), object.name) != itemIventory.end()) {
                    if (choseItems[3]) choseItems[3]->ControlAdsItem(false);
                    freeThisTime = true;
                }
            }
            ItemArrived(slot == 3 ? std::string() : object.name);
            // Earlier stops' items stay parked: the crown stop may offer their best ones again.
            itemsSpawner[index] = &object;
            object.SetPosition(kParked);
            Item* item = object.Get<Item>();
            if (!item) {
                spdlog::error("Item component not found on the instantiated object.");
                return;
            }
            item->sessionScore = score;
            if (slot == 3) {
                // tempItem marks this stop's best item, so that ResetItem can find that one entry
                // among those gathered in adsItem from earlier stops.
                tempItem = item;
                adsItem.emplace_back(item);
            }
            ShowIcon(slot, item->iconImg);
        });
    return true;
}

void ItemManager::ShowIcon(int slot, const std::string& key) {
    const auto index = static_cast<std::size_t>(slot);
    if (key.empty() || index >= uiItemsHolder.size() || !uiItemsHolder[index]) return;
    if (auto* image = uiItemsHolder[index]->Get<eng::ui::Image>()) widgets::ShowPicture(*image, key);
}

void ItemManager::RenderItem() {
    ++choseTime;
    if (uiLockItemPanel) uiLockItemPanel->SetActive(false);
    // The move is relative, up by 500 here and down by 500 in ResetItem. The two must alternate,
    // or the panel ends up away from its place.
    if (uiItemPanel) eng::tween::LocalMoveY(*uiItemPanel, kPanelRise, 0.5f).SetRelative();
}

// Only the places change. A slot keeps its number, and with it the item and score it stands for.
void ItemManager::RandomItemPos() {
    const std::size_t n = std::min(uiItems.size(), itemPos.size());
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Shuffles from the back: with four slots i runs 4, 3, 2, and the draw is from 0 to i - 1, so
    // an entry may also swap with itself and stay.
    for (std::size_t i = n; i > 1; --i)
        std::swap(order[i - 1],
                  order[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(i)))]);
    for (std::size_t i = 0; i < n; ++i)
        if (uiItems[i]) uiItems[i]->SetLocalPosition(itemPos[order[i]]);
}

void ItemManager::Select(int slot) {
    const auto index = static_cast<std::size_t>(slot);
    eng::Node* object = itemsSpawner[index].Get();
    if (!object) return;  // its load failed: the slot stays empty
    clickSelectedItem = object;
    // The earlier choice is unmarked before tempChoseItem is replaced, since afterwards nothing
    // here would lead back to it.
    if (tempChoseItem) tempChoseItem->YouAreUnSelected();
    tempChoseItem = choseItems[index];
    selectedSlot_ = slot;
    if (tempChoseItem) tempChoseItem->YouAreSelected();
    if (gamePlayManager) gamePlayManager->ClickedItem(object, 0, slot);
}

void ItemManager::OnClickItem(int slot) {
    if (slot == kAdClaim) {
        // Once the item is owned or claimed, the control no longer starts an ad.
        if (freeThisTime || !gamePlayManager || !itemsSpawner[3]) return;
        gamePlayManager->ShowRewardedAd("Catwalk Watch Ads Claim Item", eng::Ref<eng::Object>(this), [this] {
            // The reward comes later than the tap, so the slot is tested again before its item is
            // used.
            if (!itemsSpawner[3]) return;
            const std::string name = itemsSpawner[3]->name;
            Select(3);
            if (gamePlayManager) gamePlayManager->AddItemToIventory(name);
            // The user data keeps the name beyond this stop, while this copy lets LoadItem
            // recognise the item if a later stop brings it again.
            itemIventory.push_back(name);
            freeThisTime = true;
        });
        return;
    }
    if (slot < 0 || slot >= kSlots) return;
    // The best item is behind an ad until owned; its slot answers only then.
    if (slot == 3 && !freeThisTime) return;
    Select(slot);
}

void ItemManager::ResetItem() {
    if (uiLockItemPanel) uiLockItemPanel->SetActive(true);
    if (uiItemPanel) eng::tween::LocalMoveY(*uiItemPanel, -kPanelRise, 0.5f).SetRelative();
    ++currentChoseCount;
    if (tempChoseItem) {
        tempChoseItem->YouAreUnSelected();
        // Only a pick of slot 3 takes an entry out, and only this stop's; best items passed at
        // earlier stops remain on offer.
        if (selectedSlot_ == 3 && tempItem) {
            Item* taken = tempItem.Get();
            std::erase_if(adsItem, [taken](const eng::Ref<Item>& i) { return i.Get() == taken; });
        }
    }
    // The selection stays until another pick: a stop passed without one after the best item was taken
    // counts as taking that stop's best item too, and the crown stop does not offer it.
    if (choseItems[3]) choseItems[3]->ControlAdsItem(true);
    // The next best item starts locked. This has to come before the next loads, which set the flag
    // again if that item is owned.
    freeThisTime = false;
}
