#pragma once
// Fabrics: what a wardrobe recipe's surfaces are made of. A fabric is a pattern drawn in a palette's
// colours and a finish (how it takes the light), with optional glitter:
//
//     {"pattern": "polka", "finish": "satin", "glitter": 0.4, "scale": 1.2}
//
// Patterns are small repeating pictures laid round a piece (u once round, v by height in metres);
// finishes set the gloss, highlight and rim. A palette names its colours by slot ("main", "second",
// "accent", "trim", "metal", "gem", "lens"); a piece wears one slot as its main colour and the next
// ones in its pattern.

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/render/Image.h"

namespace eng {
class Material;
class Texture;
}  // namespace eng

namespace art::wardrobe {

struct Palette {
    std::map<std::string, glm::vec4, std::less<>> colors;
    /// The slot's colour; "main" for a slot the palette lacks (white without one).
    glm::vec4 Color(std::string_view slot) const;
    /// Reads {"main": "#rrggbb", ...}.
    static Palette From(const nlohmann::json& j);
};

/// The colours a pattern is drawn in: the piece's own, then two more of the palette.
struct PatternColors {
    glm::vec4 a{1}, b{1}, c{1};
};

/// A pattern's repeating tile, `size` pixels square; empty for "solid" and unknown names.
eng::Image PatternTile(std::string_view pattern, const PatternColors& colors, int size = 64);
/// How many times a pattern's tile repeats round a piece and per metre of height.
glm::vec2 PatternRepeat(std::string_view pattern);

/// Pattern textures by pattern and colours, kept by whoever owns the GL context's lifetime.
using TileCache = std::map<std::string, std::shared_ptr<eng::Texture>>;

/// Pattern tiles painted ahead, by the key TileCache keeps their textures under.
using PaintedTiles = std::map<std::string, eng::Image>;

/// Paints the tile `fabric` worn in `slot` draws (nothing for a plain colour) into `painted`, on any
/// thread, so that MakeFabric only has to hand it to the graphics card.
void PaintFabricTile(const nlohmann::json& fabric, const Palette& palette, std::string_view slot,
                     PaintedTiles& painted);
/// The material of `fabric` worn in slot `slot` of `palette`. Needs a current GL context when the
/// fabric has a pattern (its tile becomes a texture, kept in `tiles`; taken from `painted` when it was
/// painted ahead).
std::shared_ptr<eng::Material> MakeFabric(const nlohmann::json& fabric, const Palette& palette,
                                          std::string_view slot, TileCache& tiles,
                                          const PaintedTiles* painted = nullptr);

}  // namespace art::wardrobe
