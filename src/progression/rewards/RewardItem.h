#pragma once
// RewardItem: the small reward card that the achievement, daily and online reward popups fill, one per
// reward. Its template (scenes/progression) comes with the amount, the picture and the ruby icon hidden;
// a card shows either rubies (the icon and the amount) or a picture with its caption.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Node;
namespace ui {
class Image;
class Text;
struct Sprite;
}  // namespace ui
}  // namespace eng

class RewardItem : public eng::Component {
  public:
    eng::Ref<eng::ui::Text> conceptTmp;    ///< the caption
    eng::Ref<eng::ui::Text> itemValueTmp;  ///< the amount
    eng::Ref<eng::ui::Image> itemImage;    ///< the reward's picture
    eng::Ref<eng::Node> rubyIcon;

    /// A ruby card: captioned "Diamonds", the ruby icon and the amount in plain digits.
    void SetRubyReward(int amount);
    /// A picture card: the reward's picture under its caption (an item's topic text, or "Effect").
    void SetItemReward(std::shared_ptr<eng::ui::Sprite> picture, const std::string& caption);
    /// A picture card whose picture is loaded from the asset store by `pictureKey`; it appears once the
    /// load completes (a failed load leaves the card with its caption alone).
    void ShowPicture(const std::string& pictureKey, const std::string& caption);
    void SetCaption(const std::string& caption);
};
