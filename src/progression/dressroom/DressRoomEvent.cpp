/*
 * Carries a tile's request to whoever listens on the world's bus, without the tile knowing the
 * listener. Both publishers reuse one shared instance, so a listener should copy what it wants to
 * keep beyond its handler.
 */
#include "progression/dressroom/DressRoomEvent.h"

#include "engine/core/World.h"
#include "progression/dressroom/DR_Item.h"

DressRoomEvent DressRoomEvent::i;

DressRoomEvent::DressRoomEvent(DressRoomEventType type, std::string itemTypeName, std::string itemName,
                               int itemId, WhatIsItem whatIsItem, eng::Ref<DR_Item> tile,
                               std::string itemPath)
    : eventType(type),
      itemTypeName(std::move(itemTypeName)),
      itemName(std::move(itemName)),
      itemId(itemId),
      whatIsItem(whatIsItem),
      dr_Item(tile),
      itemPath(std::move(itemPath)) {}

namespace {
void Publish() {
    // With no current world the message is dropped, not queued.
    if (eng::World* world = eng::World::Current()) world->bus().Publish(DressRoomEvent::i);
}
}  // namespace

void DressRoomEvent::ChangeClothes(const std::string& itemTypeName, const std::string& itemName, int itemId,
                                   WhatIsItem whatIsItem, DR_Item* tile, const std::string& itemPath) {
    // Every field is overwritten before publishing, so nothing of the previously tapped tile goes
    // out with this one.
    i.eventType = DressRoomEventType::ChangeClothes;
    i.itemTypeName = itemTypeName;
    i.itemName = itemName;
    i.itemId = itemId;
    i.whatIsItem = whatIsItem;
    i.dr_Item = tile;
    i.itemPath = itemPath;
    Publish();
}

void DressRoomEvent::PlayMoreToUnlock() {
    i.eventType = DressRoomEventType::PlayMoreToUnlock;
    Publish();
}
