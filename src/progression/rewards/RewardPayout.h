#pragma once
// Paying the rewards of a claim, written once for the daily calendar, the online stages and the
// achievement gifts: rubies into the wallet, an effect owned and worn, a clothing item owned. And the
// cards that show what a claim holds or gave.

#include <memory>
#include <string>
#include <vector>

#include "foundation/defs/Enums.h"

#include "engine/core/Ref.h"

namespace eng {
class Component;
class Node;
struct Template;
namespace ui {
class Image;
}
}  // namespace eng
class UserData;
class UIManager;
class GamePlayManager;
struct ItemReward;

namespace rewards {

/// An item's name: the last piece of its template key without the extension
/// ("Lumevia/Bag/BagB04.prefab" is "BagB04").
std::string ItemNameOfKey(const std::string& key);

/// The effect `id` of the slot `type` becomes owned and worn. Ids outside the record's arrays change
/// nothing. The caller saves.
void UnlockEffect(UserData& save, int id, EffectType type);

/// Pays `rewards` in order into `save`: rubies are added (the home counter `ui`, when given, shows the
/// new balance, and the earning is reported with `source`), an effect is owned and worn, an item is
/// owned once. Model and animation rewards are skipped. Returns the names of the items among them,
/// whether owned before or not, for those who listen for granted items. The caller saves.
std::vector<std::string> PayRewards(const std::vector<ItemReward>& rewards, UserData& save, UIManager* ui,
                                    const std::string& source);

/// One card from `card` under `parent` for each reward that a card shows (rubies, effects, items), in
/// order. Ruby cards carry `rubyCaption`. Item cards show the reward's picture, or with `itemsOwnIcons`
/// the item's own icon (see LoadItemIcon).
void AddRewardCards(const eng::Template& card, eng::Node& parent, const std::vector<ItemReward>& rewards,
                    const std::string& rubyCaption = "Diamonds", bool itemsOwnIcons = false);

/// Puts the icon of the clothing item under `itemKey` into `image`, once the item has loaded and then
/// its icon; until then the image is see-through, and a failed load leaves it so.
void LoadItemIcon(eng::Component& owner, const eng::Ref<eng::ui::Image>& image, const std::string& itemKey);

/// Puts the picture under `key` into `image` once it has loaded; until then the image is see-through.
/// A failed load leaves it so. The load ends with `owner`.
void LoadPicture(eng::Component& owner, const eng::Ref<eng::ui::Image>& image, const std::string& key);
/// LoadPicture for a picture `owner` keeps in `pending` until its node is on screen: called when the key
/// is given and from the owner's OnEnable, it loads once the node is active and forgets the key.
void LoadPictureWhenShown(eng::Component& owner, const eng::Ref<eng::ui::Image>& image, std::string& pending);

/// Stores the whole record through the controller's game manager.
void SaveRecord(GamePlayManager* game);

/// Takes every card off `parent`: they move under `holder`, which nothing draws, or are destroyed when
/// there is none.
void TakeCardsAway(eng::Node& parent, eng::Node* holder);

}  // namespace rewards
