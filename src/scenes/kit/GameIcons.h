#pragma once
// The home and battle screens' drawn icons as SVG text, in the kit's candy look: 100 x 100 units unless
// said. `kit::GameIcon` turns a name into a sprite.

#include <memory>
#include <string>

namespace eng {
class Node;
}
namespace eng::ui {
struct Sprite;
}

namespace kit {

/// A drawn icon by name: "ruby", "star", "heart", "calendar", "gift", "trophy", "hanger", "camera",
/// "crown", "palette", "finger", "lock", "shield", "play", "walk", "effect", "paw", "ribbon0".."ribbon2"
/// (400 x 140 topic banners), "cardBack", "cardFront" (160 x 200), "face0".."face4" (the reaction
/// faces: meh, smile, happy, star-eyed, neutral), "polaroid" (200 x 280, a 3:4 photo well). Null for an
/// unknown name.
std::shared_ptr<eng::ui::Sprite> GameIcon(eng::Node& anyNode, const std::string& name);
/// The SVG of a named icon ("" when unknown) and its size.
std::string GameIconSvg(const std::string& name, int* width = nullptr, int* height = nullptr);

}  // namespace kit
