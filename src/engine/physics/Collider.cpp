/*
 * Ties colliders to the Physics service and turns their local sizes into world shapes. Enabling
 * registers a collider and disabling removes it; between the two, physics asks WorldShape for the
 * pose whenever it needs it, so nothing here is cached.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace eng {

int Collider::layer() const { return node().layer; }

void Collider::OnEnable() { world().Service<Physics>().Add(*this); }

void Collider::OnDisable() {
    // Tolerates a world that has no Physics service, where OnEnable asks for one through Service.
    if (Physics* p = world().FindService<Physics>()) p->Remove(*this);
}

namespace {

glm::vec3 AbsScale(const Node& n) { return glm::abs(n.lossyScale()); }

shapes::Shape CapsuleShape(const glm::vec3& centre, const glm::vec3& axis, float radius, float height) {
    shapes::Shape s;
    s.kind = shapes::Shape::Kind::Capsule;
    const float half = std::max(0.0f, height / 2 - radius);
    s.capsule = {centre - axis * half, centre + axis * half, radius};
    return s;
}

}  // namespace

shapes::Shape BoxCollider::WorldShape() const {
    shapes::Shape s;
    s.kind = shapes::Shape::Kind::Box;
    s.box.center = node().TransformPoint(center);
    s.box.axes = glm::mat3_cast(node().rotation());
    s.box.half = glm::abs(size) * AbsScale(node()) / 2.0f;
    return s;
}

shapes::Shape SphereCollider::WorldShape() const {
    const glm::vec3 k = AbsScale(node());
    // Height 0 makes the segment a point, which is how a sphere is stored.
    return CapsuleShape(node().TransformPoint(center), {0, 1, 0}, radius * std::max({k.x, k.y, k.z}), 0);
}

shapes::Shape CapsuleCollider::WorldShape() const {
    const int axis = std::clamp(direction, 0, 2);
    const glm::vec3 k = AbsScale(node());
    glm::vec3 local(0);
    local[axis] = 1;
    // The larger scale of the other two axes: for direction 1 the indices are 2 and 0, z and x.
    const float across = std::max(k[(axis + 1) % 3], k[(axis + 2) % 3]);
    return CapsuleShape(node().TransformPoint(center), node().rotation() * local, radius * across,
                        height * k[axis]);
}

}  // namespace eng
