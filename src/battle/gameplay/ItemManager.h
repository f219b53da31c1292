#pragma once
// ItemManager: the items of the choice stops. It loads the four items of each stop (tiers 0 to 3) into
// the item panel's slots, deals the slots to shuffled places when a stop opens, answers the player's
// taps and slides the panel in and out. It remembers the best items passed without being taken, which
// the crown stop offers again.

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/defs/Enums.h"
#include "foundation/defs/TopicData.h"

class GamePlayManager;
class ChoseItem;
class Item;

/// The score an item of slot (tier) `slot` is worth: 2, 3, 4 or 5 (`fourOrFive` decides), 6; 0 for any
/// other slot.
int SlotScore(int slot, bool fourOrFive = false);

class ItemManager : public eng::Component {
  public:
    static constexpr int kSlots = 4;
    static constexpr int kAdClaim = 4;  // OnClickItem's number for the ad-claim control over slot 3
    static constexpr float kPanelRise = 500;

    eng::Ref<GamePlayManager> gamePlayManager;
    Topic topic;
    int currentChoseCount = 0;
    int choseTime = 0;
    WhatIsItem whatIsItem{};
    std::vector<eng::Ref<eng::Node>> uiItemsHolder;
    std::array<eng::Ref<eng::Node>, kSlots> itemsSpawner{};
    eng::Ref<eng::Node> uiItemPanel;
    eng::Ref<eng::Node> uiLockItemPanel;
    std::array<eng::Ref<ChoseItem>, kSlots> choseItems{};
    eng::Ref<ChoseItem> tempChoseItem;
    std::vector<eng::Ref<eng::Node>> uiItems;
    std::vector<glm::vec3> itemPos;
    std::vector<std::string> itemIventory;
    bool freeThisTime = false;
    eng::Ref<Item> tempItem;
    std::vector<eng::Ref<Item>> adsItem;
    eng::Ref<eng::Node> clickSelectedItem;

    /// Takes the battle's data; slots without dealt positions keep the places they stand in.
    void GetData(const Topic& topic, const std::vector<eng::Ref<eng::Node>>& holders,
                 eng::Ref<eng::Node> uiItemPanel, eng::Ref<eng::Node> cover, GamePlayManager& controller,
                 std::vector<glm::vec3>& positions, const std::vector<eng::Ref<eng::Node>>& slots,
                 const std::vector<std::string>& owned);
    /// Loads the four items of stop `currentChoseCount`; nothing after the fifth.
    void CallLoadItem();
    /// The panel slides in.
    void RenderItem();
    /// Deals the four slots to the four places in a random order.
    void RandomItemPos();
    /// The player's tap on slot 0 to 3, or 4 for the ad claim over slot 3.
    void OnClickItem(int slot);
    /// The panel goes out and the stop's selection is settled.
    void ResetItem();
    int itemScore(int slot) const { return SlotScore(slot, false); }

  private:
    /// False when the slot has no holder to load into.
    bool LoadItem(int slot, const std::string& key, int score);
    /// One of this stop's loads has ended; once all have, the free items among them are recorded.
    void ItemArrived(const std::string& freeItem);
    void Select(int slot);
    void ShowIcon(int slot, const std::string& key);
    int selectedSlot_ = -1;  // slot of tempChoseItem
    std::uint64_t loadGeneration_ = 0;
    int awaitedItems_ = 0;                // this stop's loads still on their way
    std::vector<std::string> freeItems_;  // this stop's free items arrived so far
};
