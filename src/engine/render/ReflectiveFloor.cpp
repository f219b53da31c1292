/*
 * Draws a soft disc as one flat quad that the constructor builds once and Submit places in the
 * world, reading radius, colour and lift anew each time.
 */
#include "engine/render/ReflectiveFloor.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Node.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

BlobShadow::BlobShadow() : mesh_(std::make_shared<Mesh>()), material_(std::make_shared<Material>()) {
    MeshBuilder b;
    // Side 2 reaches 1 from the centre, so scaling by r gives a disc of radius r.
    b.Plane({0, 0, 0}, 2, 2);
    b.Build(*mesh_);
    mesh_->name = "blob shadow";
    material_->shading = Material::Shading::Unlit;
    material_->blend = Material::Blend::Alpha;
    material_->queue = Material::kFloor + 1;  // over the floor, under everything see-through
}

void BlobShadow::Submit(DrawList& list) {
    const glm::vec3 p = node().position();
    // The x scale stands for all axes, which keeps the disc round.
    const float r = radius * node().lossyScale().x;
    if (!list.view.SphereVisible(p, r)) return;
    material_->color = color;
    DrawItem item;
    item.mesh = mesh_.get();
    item.material = material_.get();
    item.sprite = SpriteShape::Blob;
    item.model = glm::scale(glm::translate(glm::mat4(1), p + glm::vec3(0, lift, 0)), glm::vec3(r, 1, r));
    item.center = p;
    list.Add(item);
}

}  // namespace eng
