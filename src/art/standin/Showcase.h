#pragma once
// The stand-in figure and its stage: lofts skinned to a small skeleton, in toon gloss, on a reflective
// floor under neon arches, with sparkles and an idle that breathes. The home screen shows it until the
// game's own figure takes its place.

#include <cstdint>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace eng {
class World;
}

namespace art {

struct Showcase {
    eng::Node* figure = nullptr;
    std::vector<eng::Ref<eng::Node>> bones;
    std::int64_t figureTriangles = 0;
};

/// Builds the figure, posed, and the stage around it in the world's active scene.
Showcase BuildShowcase(eng::World& world);
/// Gives the figure an animator playing "Idle 0": a breath, a slow sway of the hips and the head.
void AddIdle(Showcase& showcase);

}  // namespace art
