#pragma once
// Wardrobe shapes: the geometry of every kind of item, from the shape's recipe. Clothes, hair and shoes
// are skinned to the figure (built on her bind pose, following the body recipe's rings with a little
// ease, so the skin under them never shows through); glasses, hats, necklaces, wings and bags are rigid
// and ride the bone of their holder. Each shape gives its pieces; a piece wears one colour slot of the
// item's palette and may change the item's fabric (a gold buckle on a cotton dress).
//
// Recipes are JSON; every field has a default. The kinds:
//   garment   bodice, sleeves, skirt (with tiers and a train), trouser legs, and trims (bands, ruffles,
//             bows, buttons, studs, spikes, fringe, shells, chains, pearls, straps, collars, zips)
//   hair      a style of the figure's hair recipes, plus buns, ponytails, spikes and puffs
//   shoe      upper, sole, heel, boot shaft and straps round the figure's feet
//   rigid     parts (spheres, boxes, rings, disks, tubes, cones, outlines and plates of hearts, stars,
//             petals..., beads and chain links along curves, brims, lofts) in the holder's space

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "art/figure/FigureRecipe.h"
#include "art/figure/Surface.h"

namespace eng {
class Mesh;
}

namespace art::wardrobe {

struct BuiltPiece {
    std::string name;
    figure::Surface surface;           ///< skinned pieces, in the figure's bind pose
    std::shared_ptr<eng::Mesh> rigid;  ///< rigid pieces, in the holder's space
    std::string slot = "main";         ///< the palette colour it wears
    nlohmann::json fabric;             ///< laid over the item's fabric
};

std::vector<BuiltPiece> BuildGarment(const nlohmann::json& shape, const figure::Body& body);
std::vector<BuiltPiece> BuildHairShape(const nlohmann::json& shape, const figure::Body& body);
std::vector<BuiltPiece> BuildShoe(const nlohmann::json& shape, const figure::Body& body);
std::vector<BuiltPiece> BuildRigid(const nlohmann::json& shape);

/// The pieces of any shape, by its "kind".
std::vector<BuiltPiece> BuildShape(const nlohmann::json& shape, const figure::Body& body);

/// The body part of that name ("torso", "arm_L", "leg_R", "foot_L"...), or nullptr.
const figure::PartRecipe* FindPart(const figure::Body& body, std::string_view name);

}  // namespace art::wardrobe
