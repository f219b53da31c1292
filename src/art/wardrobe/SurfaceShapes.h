#pragma once
// Small solids appended to a surface: spheres, cones, strands along curves, beads, extruded plates and
// bows. They carry no bone weights of their own (skinned pieces take them from what they sit on).

#include <glm/glm.hpp>
#include <vector>

#include "art/figure/Surface.h"

namespace art::wardrobe::shapes {

/// A sphere (an ellipsoid with `scale`).
void Sphere(figure::Surface& s, glm::vec3 centre, float radius, glm::vec3 scale = glm::vec3(1),
            int segments = 8);
/// A cone from a base of `radius` at `base` to a point `height` along `dir`.
void Cone(figure::Surface& s, glm::vec3 base, glm::vec3 dir, float radius, float height, int segments = 8);
/// A round strand through `points`, its radius narrowing to `taper` times at the end. A strand whose
/// last point is its first closes into a ring.
void Strand(figure::Surface& s, const std::vector<glm::vec3>& points, float radius, float taper = 1,
            int segments = 6);
/// `count` beads of `radius` spaced evenly along a curve.
void Beads(figure::Surface& s, const std::vector<glm::vec3>& curve, int count, float radius);
/// A flat shape `depth` thick, its outline (x right, y up) laid across `normal` with y along `up`.
void Plate(figure::Surface& s, const std::vector<glm::vec2>& outline, glm::vec3 centre, glm::vec3 normal,
           glm::vec3 up, float depth);
/// Two loops, a knot and two tails, facing along `normal`, `size` across.
void Bow(figure::Surface& s, glm::vec3 centre, glm::vec3 normal, float size);

}  // namespace art::wardrobe::shapes
