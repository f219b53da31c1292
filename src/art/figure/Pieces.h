#pragma once
// Builders for what the figure wears from the start: hair styles and the model's own outfit. Each
// follows the body recipe (clothes take the torso's rings at their heights, hair clears the head and
// shoulders), so a new body shape dresses without new numbers.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "art/figure/FigureRecipe.h"
#include "art/figure/Surface.h"

namespace eng {
class Material;
}

namespace art::figure {

/// The torso's ring at a height, in the bind pose.
struct Section {
    glm::vec3 center{0};
    float halfWidth = 0, halfDepth = 0;
    Weights bones;
};
/// Interpolates the body part named "torso" (an empty section when there is none).
Section TorsoAt(const Body& body, float y);
/// The torso part's influences (shoulders, hips), for clothes that must bend as the skin does.
const std::vector<Influence>& TorsoInfluences(const Body& body);

/// A hair style's cap, fringe and locks; its zone is 0.
Surface BuildHair(const nlohmann::json& style, const Body& body);

struct Piece {
    std::string name;    ///< "Top", "Skirt", "Shoes", ...
    std::string holder;  ///< the holder it hangs under: "Shirt", "Skirt", "Shoe"
    Surface surface;     ///< zone 0
    nlohmann::json material;
};
/// The pieces of an outfit recipe, in drawing order.
std::vector<Piece> BuildOutfit(const nlohmann::json& outfit, const Body& body);

/// A toon-gloss material from {color, gradient: [top, bottom], glitter, gloss, shape, rim, doubleSided}.
std::shared_ptr<eng::Material> MakeMaterial(const nlohmann::json& recipe);

}  // namespace art::figure
