/*
 * Queues a mesh for drawing as one DrawItem per submesh that has a material. Submit culls by the
 * world bounds and fills in what the submeshes share; SubmitSubmeshes then adds submesh, material
 * and gradient range. Items carry raw pointers, so the renderer's mesh and materials must outlive
 * their use.
 */
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Node.h"
#include "engine/render/DrawList.h"

namespace eng {

Material* MeshRenderer::MaterialFor(int submesh) const {
    if (materials.empty() || submesh < 0) return nullptr;
    const auto i = std::min(static_cast<std::size_t>(submesh), materials.size() - 1);
    return materials[i].get();
}

void MeshRenderer::Submit(DrawList& list) {
    if (batched || !mesh || mesh->submeshes.empty()) return;
    const glm::mat4& model = node().localToWorld();
    const Bounds world = mesh->bounds.Transformed(model);
    // A mesh without bounds cannot be tested and is submitted regardless.
    if (world.valid && !list.view.SphereVisible(world.center(), glm::length(world.extents()))) return;
    DrawItem item;
    item.mesh = mesh.get();
    item.model = model;
    item.center = world.valid ? world.center() : glm::vec3(model[3]);
    SubmitSubmeshes(list, item);
}

std::int64_t MeshRenderer::MirroredTriangles(const DrawItem& item, float planeY, float reach) const {
    if (!item.mesh) return 0;
    const Bounds world = item.mesh->bounds.Transformed(item.model);
    // With the plane at 0 and a reach of 1.2, a lowest point at 1.5 gives 0.
    return world.valid && world.min.y - planeY >= reach ? 0 : -1;
}

void MeshRenderer::SubmitSubmeshes(DrawList& list, DrawItem item) const {
    for (int s = 0; s < mesh->submeshCount(); ++s) {
        Material* m = MaterialFor(s);
        if (!m) continue;
        item.submesh = s;
        item.material = m;
        item.gradientRange = m->gradientRange.value_or(glm::vec2(mesh->bounds.min.y, mesh->bounds.max.y));
        list.Add(item);
    }
}

}  // namespace eng
