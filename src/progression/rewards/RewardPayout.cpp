/*
 * Applies claimed rewards to the user record and builds the cards that display them. PayRewards
 * changes only the record in memory, so SaveRecord or another save has to follow. Cards are filled
 * through RewardItem, and their pictures arrive later through LoadPicture, either straight from a
 * picture key or after LoadItemIcon has read the key from the item's template. The asynchronous
 * steps look their targets up again on completion, because cards can disappear while a load runs.
 */
#include "progression/rewards/RewardPayout.h"

#include <algorithm>

#include "battle/gameplay/GamePlayManager.h"
#include "battle/ui/UIManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "foundation/defs/Item.h"
#include "foundation/defs/ItemReward.h"
#include "foundation/flow/GameManager.h"
#include "foundation/save/UserData.h"
#include "foundation/util/Utils.h"
#include "progression/rewards/RewardItem.h"
#include "services/analytics/GAManager.h"

namespace rewards {

std::string ItemNameOfKey(const std::string& key) {
    const std::size_t slash = key.find_last_of('/');
    std::string name = slash == std::string::npos ? key : key.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    // A dot at the very start is part of the name, so ".bag" stays whole instead of becoming
    // empty.
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

void UnlockEffect(UserData& save, int id, EffectType type) {
    // Generic so that one body serves the three slots, each with its own owned array and worn
    // index.
    auto unlock = [id](auto& owned, int& worn) {
        // The negative test must precede the cast, which would turn -1 into a huge index. An id
        // out of range leaves the worn effect as it was too.
        if (id < 0 || static_cast<std::size_t>(id) >= owned.size()) return;
        owned[static_cast<std::size_t>(id)] = 1;
        worn = id;
    };
    switch (type) {
        case EffectType::Body:
            unlock(save.activeEffectBody, save.currentEffectBody);
            break;
        case EffectType::Blink:
            unlock(save.activeEffectBlink, save.currentEffectBlink);
            break;
        case EffectType::Foot:
            unlock(save.activeEffectFoot, save.currentEffectFoot);
            break;
    }
}

std::vector<std::string> PayRewards(const std::vector<ItemReward>& rewards, UserData& save, UIManager* ui,
                                    const std::string& source) {
    std::vector<std::string> items;
    for (const ItemReward& reward : rewards) {
        switch (reward.whatIsReward) {
            case WhatIsReward::Ruby:
                save.currentRuby += static_cast<float>(reward.ruby);
                // Refreshed after each ruby reward, so with two of them the counter is given both
                // running balances.
                if (ui) ui->RenderRuby(save.currentRuby);
                Tovan::Firebase::Analytics::GAManager::VirtualCurrencyEarn("ruby", reward.ruby, source);
                break;
            case WhatIsReward::Effect:
                UnlockEffect(save, reward.effects.effectID, reward.effects.effectType);
                break;
            case WhatIsReward::Item: {
                std::string name = ItemNameOfKey(reward.items);
                auto& owned = save.inventoryNameList;
                if (std::find(owned.begin(), owned.end(), name) == owned.end()) owned.push_back(name);
                // The move comes last because the search and the copy into the inventory still
                // need the name.
                items.push_back(std::move(name));
                break;
            }
            case WhatIsReward::Model:
            case WhatIsReward::Anim:
                break;
        }
    }
    return items;
}

void LoadItemIcon(eng::Component& owner, const eng::Ref<eng::ui::Image>& image, const std::string& itemKey) {
    // Hidden before the empty-key test, so a card without an item key doesn't keep an earlier
    // picture visible.
    if (eng::ui::Image* img = image.Get()) img->color.a = 0;
    if (itemKey.empty()) return;
    eng::Ref<eng::Component> self(&owner);
    owner.world().Service<eng::AssetStore>().LoadAsync<eng::Template>(
        itemKey, eng::Ref<eng::Object>(&owner), [self, image](std::shared_ptr<eng::Template> item) {
            eng::Component* o = self.Get();
            if (!o || !item || !image) return;
            // Built out of sight only to read its icon: nothing of it wakes.
            eng::World& world = o->world();
            eng::Node& shelf = world.CreateNode("itemIconShelf");
            // Must come before Instantiate: the item is built under an inactive parent, which is
            // what keeps its components from waking.
            shelf.SetActive(false);
            const Item* built = world.Instantiate(*item, &shelf).Get<Item>();
            // Copied out as a string because the built item goes away with the shelf on the next
            // line. Without an Item component the key is empty and LoadPicture leaves the image
            // see-through.
            const std::string icon = built ? built->iconImg : std::string();
            world.Destroy(shelf);
            LoadPicture(*o, image, icon);
        });
}

void AddRewardCards(const eng::Template& card, eng::Node& parent, const std::vector<ItemReward>& rewards,
                    const std::string& rubyCaption, bool itemsOwnIcons) {
    for (const ItemReward& reward : rewards) {
        // Skipped before Instantiate, so these kinds leave no empty card in the row.
        if (reward.whatIsReward == WhatIsReward::Model || reward.whatIsReward == WhatIsReward::Anim) continue;
        eng::Node& n = parent.world().Instantiate(card, &parent);
        n.SetLocalScale(1.0f);
        RewardItem* item = n.Get<RewardItem>();
        if (!item) continue;
        if (reward.whatIsReward == WhatIsReward::Ruby) {
            item->SetRubyReward(reward.ruby);
            // Has to follow SetRubyReward, which writes its own fixed caption.
            item->SetCaption(rubyCaption);
        } else if (reward.whatIsReward == WhatIsReward::Item && itemsOwnIcons) {
            // The empty key sets the caption and clears the picture without starting a load;
            // LoadItemIcon then supplies the picture.
            item->ShowPicture("", reward.itemTopic);
            LoadItemIcon(*item, item->itemImage, reward.items);
        } else {
            item->ShowPicture(reward.itemIcon, reward.whatIsReward == WhatIsReward::Effect
                                                   ? std::string("Effect")
                                                   : reward.itemTopic);
        }
    }
}

void LoadPicture(eng::Component& owner, const eng::Ref<eng::ui::Image>& image, const std::string& key) {
    eng::ui::Image* img = image.Get();
    if (!img) return;
    // Only alpha changes, so the image keeps its tint, and the node stays active while the load
    // runs.
    img->color.a = 0;
    if (key.empty()) return;
    eng::World& world = owner.world();
    world.Service<eng::AssetStore>().LoadAsync<eng::Image>(
        key, eng::Ref<eng::Object>(&owner), [&world, image, key](std::shared_ptr<eng::Image> picture) {
            // Resolved again because the image may have been destroyed during the load, even if
            // the owner is still there.
            eng::ui::Image* target = image.Get();
            if (!target || !picture) return;
            target->sprite = world.Service<eng::ui::UiSystem>().sprites().FromImage(key, *picture);
            target->color.a = 1;
        });
}

void LoadPictureWhenShown(eng::Component& owner, const eng::Ref<eng::ui::Image>& image,
                          std::string& pending) {
    // While the node is inactive the key stays in pending, so the call from OnEnable can pick it
    // up.
    if (pending.empty() || !owner.node().activeInHierarchy()) return;
    LoadPicture(owner, image, pending);
    // Forgetting the key stops the next OnEnable from loading the same picture again.
    pending.clear();
}

void SaveRecord(GamePlayManager* game) {
    if (!game) return;
    if (GameManager* manager = game->gameManager.Get()) manager->SaveUserData();
}

void TakeCardsAway(eng::Node& parent, eng::Node* holder) {
    // Without a holder the cards are destroyed. Otherwise they move out last first until the
    // parent is empty, so the holder must not be the parent itself, or the count would never fall.
    if (!holder) {
        Utils::DestroyAllChild(parent);
        return;
    }
    while (parent.childCount() > 0) parent.child(parent.childCount() - 1).SetParent(holder);
}

}  // namespace rewards
