#pragma once
// MeshRenderer: draws a mesh at its node, one material per submesh (the last material serves any
// submesh beyond the list).

#include <memory>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

struct DrawItem;

class MeshRenderer : public Drawable {
  public:
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
    /// Drawn as part of a batch that another renderer draws: this one submits nothing, but keeps its
    /// state, which the batch follows.
    bool batched = false;

    /// The material of a submesh (the last one for submeshes past the list), or nullptr.
    Material* MaterialFor(int submesh) const;
    void SetMaterial(std::shared_ptr<Material> m) { materials = {std::move(m)}; }

    void Submit(DrawList& list) override;
    /// None when the whole mesh stands beyond the reach of the floor's mirror.
    std::int64_t MirroredTriangles(const DrawItem& item, float planeY, float reach) const override;

  protected:
    /// Adds `item` once for each submesh that has a material.
    void SubmitSubmeshes(DrawList& list, DrawItem item) const;
};

}  // namespace eng
