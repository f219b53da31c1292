#pragma once
// Grounding for figures on a glossy stage, kept cheap:
//   ReflectiveFloor  on a node with a MeshRenderer whose material is see-through: drawables flagged to
//                    reflect (and everything below a Reflected node) are drawn mirrored in the plane of
//                    the node's world height, seen only through the floor and fading with depth.
//   BlobShadow       a soft tinted disc on the ground under a figure's node.

#include <glm/glm.hpp>
#include <memory>

#include "engine/render/Drawable.h"

namespace eng {

class Mesh;
class Material;

class ReflectiveFloor final : public Component {
  public:
    /// How strongly the mirrored copy shows, 0..1, before the floor is laid over it.
    float strength = 0.55f;
    /// How far below the floor (world units) the mirrored copy has faded out.
    float fadeDistance = 1.2f;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

class BlobShadow final : public Drawable {
  public:
    BlobShadow();
    float radius = 0.28f;  ///< world units, times the node's scale
    glm::vec4 color{0.30f, 0.12f, 0.36f, 0.45f};
    /// Lifts the disc off the ground so it never fights the floor.
    float lift = 0.004f;

    void Submit(DrawList& list) override;

  private:
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
};

}  // namespace eng
