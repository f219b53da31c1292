#pragma once
// World-space shapes and the geometry physics needs of them. Spheres are capsules whose segment is a
// point, so there are two kinds: capsule and oriented box.

#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Ray.h"

namespace eng::shapes {

struct Capsule {
    glm::vec3 a{0}, b{0};  // the segment's ends
    float radius = 0;
};

struct Box {
    glm::vec3 center{0};
    glm::mat3 axes{1};     // unit columns: the box's x, y and z
    glm::vec3 half{0.5f};  // half extents along them
};

struct Shape {
    enum class Kind { Capsule, Box } kind = Kind::Capsule;
    Capsule capsule;
    Box box;
};

struct Aabb {
    glm::vec3 min{0}, max{0};
    bool Overlaps(const Aabb& o) const {
        return glm::all(glm::lessThanEqual(min, o.max)) && glm::all(glm::lessThanEqual(o.min, max));
    }
};

Aabb Bounds(const Shape& s);
bool Overlap(const Shape& a, const Shape& b);

/// How far capsule `c` reaches into `s`: the depth (negative: the gap) and the unit normal that pushes
/// `c` out. Nothing when the shapes are more than `reach` apart.
struct Contact {
    glm::vec3 normal{0, 1, 0};
    float depth = 0;
};
std::optional<Contact> Penetration(const Capsule& c, const Shape& s, float reach);

struct RayHit {
    float distance = 0;
    glm::vec3 normal{0};
};
/// Where the ray enters the shape, within `maxDistance`. A ray that starts inside does not hit.
std::optional<RayHit> RayCast(const Ray& ray, const Shape& s, float maxDistance);

}  // namespace eng::shapes
