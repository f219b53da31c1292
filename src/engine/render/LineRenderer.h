#pragma once
// LineRenderer: a polyline drawn as a ribbon that always faces the camera, `width` wide, its colour
// running from `color` at the first point to `endColor` at the last.

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Drawable.h"

namespace eng {

class Mesh;
class Material;

class LineRenderer final : public Drawable {
  public:
    LineRenderer();

    std::vector<glm::vec3> points;
    /// True: points are in world space; false: in the node's space.
    bool worldSpace = true;
    float width = 0.05f;
    /// The width at the last point; empty: `width` all along.
    std::optional<float> endWidth;
    glm::vec4 color{1, 1, 1, 1};
    std::optional<glm::vec4> endColor;
    /// Empty: unlit, alpha-blended, double-sided. Vertex colours multiply into whatever is given.
    std::shared_ptr<Material> material;

    void Submit(DrawList& list) override;

  private:
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> default_;
};

}  // namespace eng
