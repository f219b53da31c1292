#pragma once
// The renderer's showcase: a stand-in figure of lofts skinned to a small skeleton, in toon gloss, and the
// stage the maps are made of (a reflective floor under neon arches and a gradient sky).

#include <cstdint>
#include <glm/glm.hpp>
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

/// The colours of a stage.
struct StageLook {
    glm::vec4 skyTop{0.30f, 0.12f, 0.45f, 1};
    glm::vec4 skyBottom{0.78f, 0.36f, 0.78f, 1};
    glm::vec4 archA{1.0f, 0.45f, 0.85f, 1};
    glm::vec4 archB{0.5f, 0.85f, 1.0f, 1};
};

/// A stage under `root`: a gradient sky, a glossy reflective floor, neon arches and a key light.
void BuildStage(eng::Node& root, const StageLook& look);
/// Builds the figure, posed, in the world's active scene, and the stage around it unless told not to.
Showcase BuildShowcase(eng::World& world, bool withStage = true);

}  // namespace art
