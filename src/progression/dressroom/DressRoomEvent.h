#pragma once
// The message a dress-room tile publishes on the world's event bus: wear this item, or tell the player
// to play on to unlock it.

#include <string>

#include "engine/core/Ref.h"
#include "foundation/defs/Enums.h"

class DR_Item;

enum class DressRoomEventType { ChangeClothes, PlayMoreToUnlock };

struct DressRoomEvent {
    DressRoomEventType eventType{};
    std::string itemTypeName;  // the grid key of the tile
    std::string itemName;
    int itemId = 0;  // the item's index in its grid's key list
    WhatIsItem whatIsItem{};
    eng::Ref<DR_Item> dr_Item;
    std::string itemPath;  // the item's asset key

    DressRoomEvent() = default;
    DressRoomEvent(DressRoomEventType type, std::string itemTypeName, std::string itemName, int itemId,
                   WhatIsItem whatIsItem, eng::Ref<DR_Item> tile, std::string itemPath);

    /// The one instance both publishers fill. Only touched on the main thread.
    static DressRoomEvent i;

    /// Fills the shared instance with a tile's item and publishes it.
    static void ChangeClothes(const std::string& itemTypeName, const std::string& itemName, int itemId,
                              WhatIsItem whatIsItem, DR_Item* tile, const std::string& itemPath);
    /// Publishes the shared instance as a hint request; its other fields keep their last values.
    static void PlayMoreToUnlock();
};
