#pragma once
// The customize scene's building blocks, shared by its screen and its tile templates: price buttons,
// the selection frame and tick, the lock laid over a locked tile.

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace eng {
class Node;
struct Template;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace eng

namespace scenes::customize_parts {

/// Tile sizes in canvas units.
inline constexpr glm::vec2 kTile{224, 300};
inline constexpr glm::vec2 kMapTile{320, 370};  // three to a row, whatever the screen
inline constexpr float kPayHeight = 110;

/// The pink ruby button of a priced tile: a ruby and the price (returned in `price`), with the dim
/// cover (`lock`, named "lockBtn") that shows while the balance is short; the cover takes no taps, so a
/// tap still reaches the button and answers with the notice.
eng::ui::Button& RubyButton(eng::Node& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                            eng::ui::Text*& price, eng::Node*& lock);

/// The glowing frame over a chosen or previewed tile, hidden.
eng::Node& SelectionFrame(eng::Node& tile);
/// The tick in the tile's corner of the chosen one, hidden.
eng::Node& SelectedTick(eng::Node& tile);
/// The veil over a locked tile, with a lock in its corner. With `previews`, it is the button that
/// previews the thing; otherwise it only keeps the select control from being used.
eng::Node& LockVeil(eng::Node& tile, bool previews);

/// The tile templates; each carries its tile component.
std::shared_ptr<const eng::Template> ModelTileTemplate();
std::shared_ptr<const eng::Template> EffectTileTemplate();
std::shared_ptr<const eng::Template> AnimTileTemplate();
std::shared_ptr<const eng::Template> PetTileTemplate();
/// The notice that floats up when the rubies do not cover a price.
std::shared_ptr<const eng::Template> NotEnoughRubyTemplate();

}  // namespace scenes::customize_parts
