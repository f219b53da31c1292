#pragma once
// Placing kit pieces from the edge they belong to, and drawn sprites by key.

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace eng {
class Node;
namespace ui {
class Button;
struct Sprite;
}  // namespace ui
}  // namespace eng

namespace kit {

/// Hangs a node from a point of its parent: `anchor` and `pivot` in 0..1, `at` from the anchor.
void Anchor(eng::Node& node, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 at, glm::vec2 size);
/// The sprite drawn from SVG text at `size` canvas units under `key` (made once), `border` for slicing.
std::shared_ptr<eng::ui::Sprite> SvgSprite(eng::Node& anyNode, const std::string& key, const std::string& svg,
                                           glm::vec2 size, glm::vec4 border = glm::vec4(0));
/// A screen's top bar: a round back button (`backName`) in the top-left corner and a Lobster title in the
/// middle, `titleWidth` units wide. Returns the back button.
eng::ui::Button& TopBar(eng::Node& canvas, const std::string& backName, const std::string& title,
                        float titleWidth, float titleSize);

}  // namespace kit
