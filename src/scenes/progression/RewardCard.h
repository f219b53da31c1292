#pragma once
// The reward card that the achievement, daily and online popups lay out, one per reward: a rounded
// card carrying a RewardItem, with a picture, a ruby icon, an amount and a caption.

#include <memory>

namespace eng {
struct Template;
}

namespace scenes {

/// The card's template: 260 x 320 canvas units, the picture, ruby icon and amount hidden until the card
/// is filled (RewardItem::SetRubyReward, SetItemReward).
std::shared_ptr<eng::Template> RewardItemTemplate();

}  // namespace scenes
