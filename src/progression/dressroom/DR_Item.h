#pragma once
// One tile of the dress room: an item's picture on a card. An owned item is worn (or taken off) by a
// tap; an ad item is unlocked by watching a rewarded ad; any other locked item asks the player to play
// on, since battles are where free items are found.

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/defs/Enums.h"

namespace eng {
class Node;
namespace ui {
class Image;
struct Sprite;
}  // namespace ui
}  // namespace eng

class DressRoomManager;

class DR_Item : public eng::Component {
  public:
    /// The placement of the rewarded ad that unlocks an ad item.
    static constexpr const char* kAdPlacement = "Dress Room Watch Ads Claim Item";
    /// The tint of a locked tile's card and picture.
    static constexpr glm::vec4 kLockedTint{0.62f, 0.56f, 0.68f, 1};

    eng::Ref<eng::ui::Image> itemBG;
    std::shared_ptr<eng::ui::Sprite> specialBG;  // the card of ad items
    int itemId = 0;
    std::string typeName;
    std::string itemName;
    WhatIsItem whatIsItem{};
    eng::Ref<eng::ui::Image> icon;
    std::string itemPath;
    eng::Ref<eng::Node> selectOutLine, adsBtn, lockPanel;
    bool unlock = false;
    bool adsItem = false;

    /// The room the tile belongs to: it pays for ads and hands out the pictures.
    eng::Ref<DressRoomManager> room;
    /// The picture's asset key (a texture); the picture is fetched once the tile first comes into view.
    std::string iconKey;

    void SetInfo(int id, const std::string& typeName, const std::string& itemName, WhatIsItem wii,
                 std::shared_ptr<eng::ui::Sprite> iconSpr, bool unlock, bool adsItem,
                 const std::string& itemPath);
    /// Gives the tile its picture once it has been made.
    void SetIcon(std::shared_ptr<eng::ui::Sprite> picture);
    bool hasIcon() const { return iconShown_; }
    void Select();
    void Unselect();
    /// Shows the item as owned.
    void Unlock();
    /// Asks for the rewarded ad; once it is watched the item is the player's and goes on.
    void UnlockByAds();
    void OnClick();

  private:
    void Tint();
    bool iconShown_ = false;
};
