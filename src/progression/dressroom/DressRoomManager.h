#pragma once
// The dress room (scene 5): a free-form wardrobe. One grid of tiles per category of the dress-room
// catalogue; owned items go on the model and are remembered as the custom outfit, which the home screen
// puts on her. The outfit lives in the save record's custom clothing lists, a slot a category, and reaches
// the file with the next save (the home load, the quit); an item watched for is saved at once.
//
// Tiles are made a few dozen a frame from the items' cards (read from their recipes: the garments are
// built only when worn), and each fetches its picture once it is in view and its grid at rest, so a
// catalogue of hundreds opens at once and scrolls smoothly.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/defs/AllItemSO.h"
#include "foundation/defs/AllModelData.h"
#include "foundation/defs/Enums.h"
#include "foundation/util/NewDictionary.h"
#include "services/ads/AdAction.h"

namespace eng {
class Node;
struct Template;
namespace ui {
class Button;
}
}  // namespace eng

class CharacterManager;
class DR_Item;
class DressRoomUI;
class ItemTab;
class Player;
class UserData;
struct DressRoomEvent;

/// The custom clothing slot of each category, its own first, then the slots of what it cannot be worn
/// with: a dress takes the place of a top (and, below, of the skirt), a top or a skirt that of a dress,
/// a hat that of a necklace and wings that of a bag, and back, as the model herself wears them.
NewDictionary<WhatIsItem, std::vector<int>> OutfitSlots();

class DressRoomManager : public eng::Component {
  public:
    /// What a tile shows of an item.
    struct ItemCard {
        std::string name;
        WhatIsItem whatIsItem{};
        std::string iconImg;
    };

    std::shared_ptr<const AllModelData> allModelData;
    eng::Ref<Player> player;
    eng::Ref<CharacterManager> characterManager;
    eng::Ref<DressRoomUI> ui;
    eng::Ref<eng::ui::Button> exitScene;
    eng::Ref<eng::Node> mapPos;
    eng::Ref<ItemTab> currentTab;
    std::shared_ptr<const AllItemSO> allItem;
    std::shared_ptr<const eng::Template> itemPrefab;              // the tile, carrying a DR_Item
    NewDictionary<std::string, eng::Ref<eng::Node>> itemContent;  // the grid of each catalogue key
    NewDictionary<WhatIsItem, std::vector<int>> itemStructure = OutfitSlots();
    NewDictionary<WhatIsItem, eng::Ref<DR_Item>> dr_Item;  // the worn tile of each category shown

    /// Reads an item's card by its asset key, without building the garment; nullopt for a key that names
    /// no item.
    std::function<std::optional<ItemCard>(const std::string& key)> readItem;
    /// Stands in for the ad layer when set (tests): shows the ad, runs the action once it is watched.
    std::function<bool(const std::string& placement, Tovan::AdsManager::AdAction success)> rewardedAds;
    /// Readies, off the main thread where it can, what drawing the item's picture needs, then calls
    /// `ready` on the main thread while `owner` lives (tests leave it unset: ready at once).
    std::function<void(const std::string& itemPath, eng::Ref<eng::Object> owner, std::function<void()> ready)>
        prepareIcon;
    int tilesPerFrame = 25;
    /// Pictures on their way at once: each costs the main thread its drawing.
    int iconsAtOnce = 2;
    /// Below this speed (canvas units a second) a grid is at rest and its tiles fetch their pictures.
    static constexpr float kRestSpeed = 150;

    void SwitchTab(ItemTab& itemTab);
    /// Whether the player owns the item: ad items once watched for (or given), others once met in a battle.
    bool Unlock(bool adsItem, const std::string& name) const;
    /// Wears the item, or takes it off when it is the one worn in its category.
    void ChangeClothes(const std::string& itemName, WhatIsItem category, DR_Item* tile,
                       const std::string& itemPath);
    /// Forgets the worn tile and the outfit slot of the category and of everything it cannot be worn with.
    void UnselectItem(WhatIsItem category);
    void AddCustomClothing(int i, const std::string& path);
    void AddCustomClothingName(int i, const std::string& name);
    void RemoveCustomClothing(int i);
    void RemoveCustomClothingName(int i);
    void LoadCustomClothing();

    bool ShowRewardedAd(const std::string& placement, eng::Ref<eng::Object> owner,
                        std::function<void()> success);
    /// An ad item watched for is the player's from now on, and saved at once.
    void GrantAdItem(const std::string& name);

    /// Every tile that has been made, in catalogue order.
    const std::vector<eng::Ref<DR_Item>>& tiles() const { return tiles_; }
    /// Every item of the catalogue has had its turn; those with a card have their tiles.
    bool tilesDone() const { return started_ && waiting_.empty(); }

  protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

  private:
    struct Waiting {
        std::string gridKey;
        int id;
        std::string key;
    };
    UserData* Save() const;
    void OnEvent(const DressRoomEvent& e);
    void RequestTiles();
    void MakeTile(const Waiting& item);
    void FetchIconsInView();
    void LoadMap(int mapId);

    std::vector<eng::Ref<DR_Item>> tiles_;
    std::deque<Waiting> waiting_;
    bool started_ = false;
    int iconsOnTheWay_ = 0;
};
