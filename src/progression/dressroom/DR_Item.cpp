/*
 * Keeps a tile's look in step with its lock state and turns a tap into the right request. The room
 * fills a tile through SetInfo and may hand over the picture later through SetIcon; both end in
 * Tint, which reads the lock flag and whether a picture has come. A tap changes no clothes here:
 * it publishes a DressRoomEvent for the room to answer, or first goes through the rewarded ad,
 * which unlocks the tile and then publishes the same event.
 */
#include "progression/dressroom/DR_Item.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "progression/dressroom/DressRoomEvent.h"
#include "progression/dressroom/DressRoomManager.h"

void DR_Item::SetInfo(int id, const std::string& type, const std::string& name, WhatIsItem wii,
                      std::shared_ptr<eng::ui::Sprite> iconSpr, bool unlocked, bool ads,
                      const std::string& path) {
    itemId = id;
    typeName = type;
    itemName = name;
    whatIsItem = wii;
    itemPath = path;
    unlock = unlocked;
    adsItem = ads;
    if (iconSpr) SetIcon(std::move(iconSpr));
    if (eng::ui::Image* bg = itemBG.Get(); bg && adsItem && specialBG) bg->sprite = specialBG;
    // A locked tile shows either the ad button or the lock panel, and an owned one shows neither.
    if (eng::Node* n = adsBtn.Get()) n->SetActive(!unlock && adsItem);
    if (eng::Node* n = lockPanel.Get()) n->SetActive(!unlock && !adsItem);
    Tint();
}

void DR_Item::SetIcon(std::shared_ptr<eng::ui::Sprite> picture) {
    eng::ui::Image* image = icon.Get();
    if (!image || !picture) return;
    image->sprite = std::move(picture);
    iconShown_ = true;
    Tint();
}

void DR_Item::Tint() {
    const glm::vec4 tint = unlock ? glm::vec4(1) : kLockedTint;
    if (eng::ui::Image* bg = itemBG.Get()) bg->color = tint;
    // A picture still on its way stays clear rather than showing an empty frame.
    if (eng::ui::Image* image = icon.Get()) image->color = iconShown_ ? tint : glm::vec4(0);
}

void DR_Item::Select() {
    if (eng::Node* n = selectOutLine.Get()) n->SetActive(true);
}

void DR_Item::Unselect() {
    if (eng::Node* n = selectOutLine.Get()) n->SetActive(false);
}

void DR_Item::Unlock() {
    unlock = true;
    if (eng::Node* n = adsBtn.Get()) n->SetActive(false);
    if (eng::Node* n = lockPanel.Get()) n->SetActive(false);
    Tint();
}

void DR_Item::UnlockByAds() {
    DressRoomManager* manager = room.Get();
    if (!manager) return;
    eng::Ref<DR_Item> self(this);
    manager->ShowRewardedAd(kAdPlacement, eng::Ref<eng::Object>(this), [self] {
        DR_Item* tile = self.Get();
        // The tile may have been unlocked by an earlier ad meanwhile. Publishing again would then
        // take the item off, since the room treats a second request for the worn tile as a
        // removal.
        if (!tile || tile->unlock) return;
        tile->Unlock();
        if (DressRoomManager* m = tile->room.Get()) m->GrantAdItem(tile->itemName);
        DressRoomEvent::ChangeClothes(tile->typeName, tile->itemName, tile->itemId, tile->whatIsItem, tile,
                                      tile->itemPath);
    });
}

void DR_Item::OnClick() {
    if (unlock)
        DressRoomEvent::ChangeClothes(typeName, itemName, itemId, whatIsItem, this, itemPath);
    else if (adsItem)
        UnlockByAds();
    else
        DressRoomEvent::PlayMoreToUnlock();
}
