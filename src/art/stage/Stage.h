#pragma once
// The stage the maps are made of: a gradient sky, a glossy reflective floor, neon arches and a key light.

#include <glm/glm.hpp>

#include "engine/core/Node.h"

namespace art {

/// The colours of a stage.
struct StageLook {
    glm::vec4 skyTop{0.30f, 0.12f, 0.45f, 1};
    glm::vec4 skyBottom{0.78f, 0.36f, 0.78f, 1};
    glm::vec4 archA{1.0f, 0.45f, 0.85f, 1};
    glm::vec4 archB{0.5f, 0.85f, 1.0f, 1};
};

/// A stage under `root`.
void BuildStage(eng::Node& root, const StageLook& look);

}  // namespace art
