/*
 * Appends small solids to a surface that may already hold others, leaving what is there in place.
 * Sphere, Cone and Strand describe themselves as a tube of keys and let the surface build it,
 * while Plate lays its own vertices and triangles. Beads is a row of spheres, and Bow is made of
 * strands and a sphere. The tube keys get empty bone weights, so a skinned piece has to be given
 * weights after its solids are added.
 */
#include "art/wardrobe/SurfaceShapes.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace art::wardrobe::shapes {
namespace {

// Adds one entry to each per-vertex array, since they are all read by the same index. Normals are
// added only if the surface already has some, and then as a placeholder pointing up.
std::uint32_t AddVertex(figure::Surface& s, glm::vec3 p) {
    s.positions.push_back(p);
    s.weights.emplace_back();
    s.along.push_back(0);
    s.angle.push_back(0);
    s.uvs.emplace_back(0, 0);
    if (!s.normals.empty()) s.normals.emplace_back(0, 1, 0);
    return static_cast<std::uint32_t>(s.positions.size() - 1);
}

/// A triangle wound so that it faces along `outward` (the engine's winding).
void AddTri(figure::Surface& s, std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 outward) {
    // The cross product's side against `outward` decides whether b and c are swapped, so callers
    // may pass the corners in either order. Only the sign counts; `outward` need not be of unit
    // length or exact.
    const glm::vec3 n = glm::cross(s.positions[b] - s.positions[a], s.positions[c] - s.positions[a]);
    if (glm::dot(n, outward) >= 0)
        s.tris.push_back({a, b, c, 0});
    else
        s.tris.push_back({a, c, b, 0});
}

glm::vec3 AnyPerpendicular(glm::vec3 d) {
    // `d` must be of unit length. The helper axis changes from y to x once `d` is close to
    // vertical, as the cross product of near parallel vectors is almost zero and cannot be
    // normalised. For d = (0, 1, 0) the result is (0, 0, -1).
    const glm::vec3 a = std::abs(d.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(d, a));
}

}  // namespace

void Sphere(figure::Surface& s, glm::vec3 centre, float radius, glm::vec3 scale, int segments) {
    figure::TubeShape t;
    t.segments = segments;
    t.steps = 1;
    t.side = {1, 0, 0};
    // With 8 segments there are 4 rings and so 5 keys, stacked from the bottom pole to the top;
    // fewer segments do not go below that.
    const int rings = std::max(4, segments / 2);
    for (int i = 0; i <= rings; ++i) {
        const float th = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
        // The sine is 0 at the poles. The floor leaves a ring of 2% of the radius there, so the
        // tube does not shrink to a point.
        const float r = std::max(std::sin(th), 0.02f) * radius;
        t.keys.push_back(
            {centre + glm::vec3(0, -std::cos(th) * radius * scale.y, 0), r * scale.x, r * scale.z, {}});
    }
    s.Tube(t);
}

void Cone(figure::Surface& s, glm::vec3 base, glm::vec3 dir, float radius, float height, int segments) {
    dir = glm::normalize(dir);
    figure::TubeShape t;
    t.segments = segments;
    t.steps = 1;
    t.side = AnyPerpendicular(dir);
    t.capEnd = false;
    // The base starts a tenth of the height behind `base`, so that the cone sinks into what it
    // stands on with no gap on a curved surface. The tip keeps 4% of the radius and has no cap.
    // `dir` may have any length except zero.
    t.keys = {{base - dir * (height * 0.1f), radius, radius, {}},
              {base + dir * (height * 0.45f), radius * 0.55f, radius * 0.55f, {}},
              {base + dir * height, radius * 0.04f, radius * 0.04f, {}}};
    s.Tube(t);
}

void Strand(figure::Surface& s, const std::vector<glm::vec3>& points, float radius, float taper,
            int segments) {
    if (points.size() < 2) return;
    figure::TubeShape t;
    t.segments = segments;
    // Curves of more than 8 points are taken as smooth enough already; shorter ones get two steps
    // between keys.
    t.steps = points.size() > 8 ? 1 : 2;
    const glm::vec3 d = points[1] - points[0];
    // Two equal first points give no direction, and normalising a zero vector would spoil the
    // whole tube, so up stands in for it.
    t.side = AnyPerpendicular(glm::length(d) > 1e-6f ? glm::normalize(d) : glm::vec3(0, 1, 0));
    const bool ring = glm::distance(points.front(), points.back()) < 1e-5f;
    // A closed strand has no ends to cover; caps would sit inside the ring at the join.
    t.capStart = t.capEnd = !ring;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The radius follows the point's index, not the distance covered: with three points and a
        // taper of 0.7 the factors are 1, 0.85 and 0.7, however the points are spaced.
        const float f = static_cast<float>(i) / static_cast<float>(points.size() - 1);
        const float r = radius * (1 + (taper - 1) * f);
        t.keys.push_back({points[i], r, r, {}});
    }
    s.Tube(t);
}

void Beads(figure::Surface& s, const std::vector<glm::vec3>& curve, int count, float radius) {
    if (curve.size() < 2 || count <= 0) return;
    std::vector<float> length{0};
    for (std::size_t i = 1; i < curve.size(); ++i)
        length.push_back(length.back() + glm::distance(curve[i - 1], curve[i]));
    for (int k = 0; k < count; ++k) {
        // Each bead sits in the middle of its own equal share: four beads on a curve of 0.2 lie at
        // 0.025, 0.075, 0.125 and 0.175. On a closed curve the gap across the join therefore
        // equals the others.
        const float want = length.back() * (static_cast<float>(k) + 0.5f) / static_cast<float>(count);
        std::size_t i = 1;
        while (i + 1 < curve.size() && length[i] < want) ++i;
        // The floor keeps repeated curve points, whose segment has no length, from dividing by
        // zero.
        const float f = (want - length[i - 1]) / std::max(length[i] - length[i - 1], 1e-6f);
        Sphere(s, glm::mix(curve[i - 1], curve[i], f), radius, glm::vec3(1), 6);
    }
}

void Plate(figure::Surface& s, const std::vector<glm::vec2>& outline, glm::vec3 centre, glm::vec3 normal,
           glm::vec3 up, float depth) {
    if (outline.size() < 3) return;
    normal = glm::normalize(normal);
    // Takes out the part of `up` that runs along the normal, so the plate lies flat across it.
    // `up` must not be parallel to the normal, or nothing is left to normalise.
    up = glm::normalize(up - glm::dot(up, normal) * normal);
    const glm::vec3 right = glm::cross(up, normal);
    const float h = depth * 0.5f;
    auto place = [&](glm::vec2 p, float z) { return centre + right * p.x + up * p.y + normal * z; };
    glm::vec2 mid(0);
    for (auto& p : outline) mid += p;
    // The mean of the points is the hub from which both faces fan out, so each edge of the outline
    // should be in plain view from it. It leans towards wherever the points lie closer together.
    mid /= static_cast<float>(outline.size());
    const std::uint32_t front = AddVertex(s, place(mid, h)), back = AddVertex(s, place(mid, -h));
    const std::size_t n = outline.size();
    std::vector<std::uint32_t> f(n), b(n);
    for (std::size_t i = 0; i < n; ++i) {
        f[i] = AddVertex(s, place(outline[i], h));
        b[i] = AddVertex(s, place(outline[i], -h));
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        // AddTri sets the winding from the given direction, so outlines that run clockwise and
        // those that run the other way both come out facing outwards.
        AddTri(s, front, f[i], f[j], normal);
        AddTri(s, back, b[j], b[i], -normal);
        const glm::vec2 edge = outline[j] - outline[i];
        // The edge turned by a quarter: an edge straight up gives `right`. The tiny term along
        // `right` leaves something to normalise when two neighbouring points coincide.
        const glm::vec3 side = glm::normalize(right * edge.y - up * edge.x + 1e-6f * right);
        glm::vec3 outward = side;
        // The rim faces away from the middle.
        const glm::vec3 toRim = place((outline[i] + outline[j]) * 0.5f, 0) - place(mid, 0);
        if (glm::dot(outward, toRim) < 0) outward = -outward;
        AddTri(s, f[i], b[i], f[j], outward);
        AddTri(s, b[i], b[j], f[j], outward);
    }
}

void Bow(figure::Surface& s, glm::vec3 centre, glm::vec3 normal, float size) {
    normal = glm::normalize(normal);
    const glm::vec3 up(0, 1, 0);
    // The bow hangs by world up, so `normal` must not be vertical: the cross product would be
    // zero.
    const glm::vec3 right = glm::normalize(glm::cross(up, normal));
    for (float side : {-1.0f, 1.0f}) {
        // A loop: a flattened ring leaning out from the knot.
        std::vector<glm::vec3> loop;
        for (int i = 0; i <= 16; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / 16;
            // Runs from 0.1 of `size` beside the knot (a = 0) out to the full `size` (a = pi),
            // while the last term tips the far end forward by 0.16 of `size`.
            const glm::vec3 p = right * (side * size * (0.55f + 0.45f * std::cos(a + glm::pi<float>()))) +
                                up * (size * 0.32f * std::sin(a)) +
                                normal * (size * 0.08f * (1 - std::cos(a)));
            loop.push_back(centre + p);
        }
        // The sine of a full turn is not exactly 0 in floats. Copying the first point makes the
        // ends equal, so Strand sees a ring and leaves off the caps.
        loop.back() = loop.front();
        Strand(s, loop, size * 0.12f, 1, 6);
        Strand(s, {centre, centre + right * (side * size * 0.35f) - up * (size * 0.7f)}, size * 0.1f, 0.7f,
               6);
    }
    // The flattening runs along world z, as Sphere scales along the fixed axes and not along
    // `normal`.
    Sphere(s, centre + normal * (size * 0.06f), size * 0.2f, glm::vec3(1, 1, 0.7f), 8);
}

}  // namespace art::wardrobe::shapes
