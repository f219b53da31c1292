#pragma once
// Light: a directional light and its colour.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {

/// A directional light: shines along its node's forward. The Renderer lights with the brightest one.
class Light final : public Component {
  public:
    glm::vec3 color{1, 1, 1};
    float intensity = 1.0f;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
