/*
 * Makes simple shapes as lists of vertices and triangles, and gathers transformed, coloured copies
 * of them into meshes. The shape functions build on Shape's Vertex, Triangle and Quad, while Place
 * and Beam give the matrices that put shapes in position. Batch::Add appends to parallel
 * per-vertex lists, so an index means the same vertex in each of them, and settles the winding.
 * Build copies those lists into one mesh and BuildPieces deals the triangles out to several; both
 * are const, so a batch can be built again or added to afterwards.
 */
#include "art/maps/Batch.h"

#include <algorithm>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Node.h"
#include "engine/render/Mesh.h"

namespace art::maps {

std::uint32_t Shape::Vertex(const glm::vec3& p, const glm::vec3& n) {
    positions.push_back(p);
    normals.push_back(n);
    return static_cast<std::uint32_t>(positions.size() - 1);
}

void Shape::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

// Split along the diagonal from a to c, so the corners must come in order round the edge.
void Shape::Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

Shape Box() {
    Shape s;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (float sign : {1.0f, -1.0f}) {
            // Cycling the axes gives the two directions across the face: for a = 0 the normal lies
            // along x and the face spans y and z.
            const glm::vec3 n = axes[a] * sign, u = axes[(a + 1) % 3] * 0.5f, v = axes[(a + 2) % 3] * 0.5f;
            const glm::vec3 c = n * 0.5f;
            // The order in which arguments are evaluated is unspecified, so the corners may be
            // stored in any order; each call returns its own vertex's index, which keeps the quad
            // right.
            s.Quad(s.Vertex(c - u - v, n), s.Vertex(c + u - v, n), s.Vertex(c + u + v, n),
                   s.Vertex(c - u + v, n));
        }
    return s;
}

// Each row repeats its first vertex at the end, so Ball(3, 5) has 4 rows of 6, 24 vertices, and 5
// + 10 + 5 = 20 triangles.
Shape Ball(int rings, int segments) {
    Shape s;
    for (int i = 0; i <= rings; ++i) {
        const float phi = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
        for (int j = 0; j <= segments; ++j) {
            const float th = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
            // In floats sin(pi) is not exactly 0; forcing it makes the vertices of a pole
            // coincide.
            const float sp = (i == 0 || i == rings) ? 0.0f : std::sin(phi);
            const glm::vec3 n(sp * std::cos(th), std::cos(phi), sp * std::sin(th));
            s.Vertex(n, n);
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            const auto a = static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(j);
            const std::uint32_t b = a + row, c = a + 1, d = b + 1;
            // In the first ring a and c are both the pole, and in the last b and d are, so the
            // triangle without area is left out.
            if (i > 0) s.Triangle(a, c, b);
            if (i < rings - 1) s.Triangle(b, c, d);
        }
    return s;
}

// Each edge of the profile gets vertices of its own, so edges meet in a crease even when `smooth`,
// which softens only the way round. Consecutive points must differ, or the edge has no direction
// to normalise.
Shape Lathe(const std::vector<glm::vec2>& profile, int segments, bool smooth) {
    Shape s;
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        const glm::vec2 p0 = profile[k], p1 = profile[k + 1];
        const glm::vec2 d = p1 - p0;
        // Up a side from (1, 0) to (1, 1), d is (0, 1) and the normal (1, 0); along a base from
        // (0, 0) to (1, 0) the normal is (0, -1), downward. A profile given top to bottom would
        // turn them inward.
        const glm::vec2 out = glm::normalize(glm::vec2(d.y, -d.x));  // (radial, y) outward of the edge
        for (int j = 0; j < segments; ++j) {
            const float a0 = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
            const float a1 = glm::two_pi<float>() * static_cast<float>(j + 1) / static_cast<float>(segments);
            auto at = [](glm::vec2 p, float a) {
                return glm::vec3(p.x * std::cos(a), p.y, p.x * std::sin(a));
            };
            auto normal = [&](float a) { return glm::vec3(out.x * std::cos(a), out.y, out.x * std::sin(a)); };
            const float am = (a0 + a1) * 0.5f;
            const glm::vec3 n0 = smooth ? normal(a0) : normal(am), n1 = smooth ? normal(a1) : normal(am);
            const auto i0 = s.Vertex(at(p0, a0), n0), i1 = s.Vertex(at(p0, a1), n1);
            const auto i2 = s.Vertex(at(p1, a1), n1), i3 = s.Vertex(at(p1, a0), n0);
            // A profile point on the axis brings its two vertices together, so the quad shrinks to
            // one triangle.
            if (p0.x > 1e-6f && p1.x > 1e-6f)
                s.Quad(i0, i1, i2, i3);
            else if (p0.x > 1e-6f)
                s.Triangle(i0, i1, i2);
            else
                s.Triangle(i0, i2, i3);
        }
    }
    return s;
}

Shape Cylinder(int segments, bool smooth) {
    return Lathe({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, segments, smooth);
}

Shape Cone(int segments) { return Lathe({{0, 0}, {1, 0}, {0, 1}}, segments, true); }

Shape Disc(int segments) {
    Shape s;
    const glm::vec3 n(0, 0, -1);
    const auto c = s.Vertex({0, 0, 0}, n);
    for (int j = 0; j <= segments; ++j) {
        const float a = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
        s.Vertex({std::cos(a), std::sin(a), 0}, n);
    }
    // The rim's last vertex repeats its first, so the fan closes without wrapping: Disc(3) gives
    // (0, 1, 2), (0, 2, 3), (0, 3, 4).
    for (int j = 0; j < segments; ++j)
        s.Triangle(c, c + 1 + static_cast<std::uint32_t>(j), c + 2 + static_cast<std::uint32_t>(j));
    return s;
}

namespace {

// The direction from the previous point to the next, which evens out the bend at a corner. At the
// end of an open path the point itself replaces the neighbour it lacks; if the two coincide, the
// result is z.
glm::vec3 Tangent(const std::vector<glm::vec3>& path, std::size_t i, bool closed) {
    const std::size_t n = path.size();
    const glm::vec3 prev = (i > 0) ? path[i - 1] : closed ? path[n - 1] : path[i];
    const glm::vec3 next = (i + 1 < n) ? path[i + 1] : closed ? path[0] : path[i];
    const glm::vec3 d = next - prev;
    return glm::length(d) > 1e-7f ? glm::normalize(d) : glm::vec3(0, 0, 1);
}

// Steep directions are crossed with x instead, because the cross product with a nearly parallel y
// would be close to zero.
glm::vec3 AnyPerpendicular(const glm::vec3& t) {
    const glm::vec3 ref = std::abs(t.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(ref, t));
}

}  // namespace

Shape Tube(const std::vector<glm::vec3>& path, float radius, int segments, bool closed) {
    Shape s;
    const std::size_t n = path.size();
    if (n < 2) return s;
    // Frames carried along the path, so the tube does not twist.
    glm::vec3 u = AnyPerpendicular(Tangent(path, 0, closed));
    const auto seg = static_cast<std::uint32_t>(segments);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3 t = Tangent(path, i, closed);
        // Takes out of the previous ring's u whatever points along the new direction, so that u
        // turns only as far as the bend forces it.
        u = glm::normalize(u - t * glm::dot(u, t));
        const glm::vec3 v = glm::cross(t, u);
        for (std::uint32_t j = 0; j < seg; ++j) {
            const float a = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
            const glm::vec3 dir = u * std::cos(a) + v * std::sin(a);
            s.Vertex(path[i] + dir * radius, dir);
        }
    }
    const std::size_t spans = closed ? n : n - 1;
    for (std::size_t i = 0; i < spans; ++i) {
        // The modulo matters only for a closed path, where the last ring joins ring 0.
        const auto r0 = static_cast<std::uint32_t>(i) * seg,
                   r1 = static_cast<std::uint32_t>((i + 1) % n) * seg;
        for (std::uint32_t j = 0; j < seg; ++j) {
            const std::uint32_t k = (j + 1) % seg;
            s.Quad(r0 + j, r0 + k, r1 + k, r1 + j);
        }
    }
    return s;
}

Shape Ribbon(const std::vector<glm::vec3>& path, const glm::vec3& facing, float from, float to, glm::vec4 a,
             glm::vec4 b) {
    Shape s;
    const std::size_t n = path.size();
    if (n < 2) return s;
    for (std::size_t i = 0; i < n; ++i) {
        // The path must not run along `facing`, where the cross product vanishes and cannot be
        // normalised.
        const glm::vec3 side = glm::normalize(glm::cross(facing, Tangent(path, i, false)));
        s.Vertex(path[i] + side * from, facing);
        s.colors.push_back(a);
        s.Vertex(path[i] + side * to, facing);
        s.colors.push_back(b);
    }
    // Each point has its `from` vertex at 2i and its `to` vertex at 2i + 1, so the first span is
    // the quad 0, 1, 3, 2.
    for (std::uint32_t i = 0; i + 1 < n; ++i) s.Quad(2 * i, 2 * i + 1, 2 * i + 3, 2 * i + 2);
    return s;
}

// The product applies right to left: the shape is scaled along its own axes, then turned, then
// moved.
glm::mat4 Place(const glm::vec3& at, const glm::vec3& euler, const glm::vec3& scale) {
    return glm::translate(glm::mat4(1), at) * glm::mat4_cast(eng::EulerToQuat(euler)) *
           glm::scale(glm::mat4(1), scale);
}

// The box's z axis becomes the length and its centre the midpoint: from (0, 0, 0) to (0, 0, 2)
// with w 0.1 and h 0.2, it is 0.1 wide in x, 0.2 high in y and runs from 0 to 2 in z.
glm::mat4 Beam(const glm::vec3& from, const glm::vec3& to, float w, float h, const glm::vec3& up) {
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    const glm::vec3 z = len > 1e-6f ? d / len : glm::vec3(0, 0, 1);
    glm::vec3 x = glm::cross(up, z);
    // A beam along `up` leaves no sideways direction to derive, so one is chosen.
    if (glm::length(x) < 1e-5f) x = AnyPerpendicular(z);
    x = glm::normalize(x);
    const glm::vec3 y = glm::cross(z, x);
    glm::mat4 m(1);
    m[0] = glm::vec4(x * w, 0);
    m[1] = glm::vec4(y * h, 0);
    m[2] = glm::vec4(z * len, 0);
    m[3] = glm::vec4((from + to) * 0.5f, 1);
    return m;
}

void Batch::Add(const Shape& shape, const glm::mat4& m, const glm::vec4& color, int bone) {
    const auto base = static_cast<std::uint32_t>(positions_.size());
    // The inverse transpose keeps normals square to their surface under uneven scale: with scale
    // (2, 1, 1), a normal along (1, 1, 0) becomes (0.5, 1, 0) before it is normalised. Plain `m`
    // would tilt it the wrong way.
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    for (std::size_t i = 0; i < shape.positions.size(); ++i) {
        positions_.push_back(glm::vec3(m * glm::vec4(shape.positions[i], 1)));
        const glm::vec3 n = nm * shape.normals[i];
        normals_.push_back(glm::length(n) > 1e-8f ? glm::normalize(n) : glm::vec3(0, 1, 0));
        colors_.push_back(shape.colors.empty() ? color : color * shape.colors[i]);
        bones_.push_back(bone);
    }
    if (bone >= 0) skinned_ = true;
    // Runs once all the shape's vertices are in, as the test reads them after the transform;
    // triangles flipped by a mirroring matrix are therefore turned back too.
    for (std::size_t t = 0; t + 2 < shape.indices.size(); t += 3) {
        std::uint32_t a = base + shape.indices[t], b = base + shape.indices[t + 1],
                      c = base + shape.indices[t + 2];
        // Front faces wind clockwise from outside: the face's cross product points along its normals.
        const glm::vec3 face = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
        if (glm::dot(face, normals_[a] + normals_[b] + normals_[c]) < 0) std::swap(b, c);
        indices_.insert(indices_.end(), {a, b, c});
    }
}

std::shared_ptr<eng::Mesh> Batch::Build(const char* name) const {
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->name = name;
    mesh->positions = positions_;
    mesh->normals = normals_;
    mesh->colors = colors_;
    mesh->submeshes = {indices_};
    if (skinned_) {
        mesh->boneIndices.reserve(bones_.size());
        mesh->boneWeights.reserve(bones_.size());
        // Bone numbers are unsigned in the mesh, so once any piece has a bone, vertices added with
        // -1 follow bone 0.
        for (int b : bones_) {
            mesh->boneIndices.push_back(glm::u16vec4(static_cast<std::uint16_t>(std::max(b, 0)), 0, 0, 0));
            mesh->boneWeights.push_back({1, 0, 0, 0});
        }
    }
    mesh->RecalculateBounds();
    return mesh;
}

std::vector<Batch::Piece> Batch::BuildPieces(const char* name, int count,
                                             const std::function<int(const glm::vec3&, int)>& pieceOf) const {
    struct Building {
        Piece piece;
        std::vector<std::int64_t> vertexOf;  // batch vertex -> piece vertex, -1 while unused
        std::vector<int> boneOf;             // batch bone -> piece bone
    };
    std::vector<Building> parts(static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
        const std::uint32_t* tri = &indices_[t];
        const glm::vec3 centre = (positions_[tri[0]] + positions_[tri[1]] + positions_[tri[2]]) / 3.0f;
        // Vertices of one Add call share a bone, so the first vertex speaks for the whole
        // triangle.
        const int k = pieceOf(centre, bones_[tri[0]]);
        if (k < 0 || k >= count) continue;
        Building& part = parts[static_cast<std::size_t>(k)];
        // Made at its first triangle, so a part still without a mesh at the end is known to be
        // empty.
        if (!part.piece.mesh) {
            part.piece.mesh = std::make_shared<eng::Mesh>();
            part.piece.mesh->name = name;
            part.piece.mesh->submeshes = {{}};
            part.vertexOf.assign(positions_.size(), -1);
        }
        eng::Mesh& m = *part.piece.mesh;
        for (int v = 0; v < 3; ++v) {
            const std::uint32_t i = tri[v];
            // First use in this piece: the vertex is copied and numbered, and later triangles of
            // the piece reuse that number. A vertex used by two pieces is copied into both.
            if (part.vertexOf[i] < 0) {
                part.vertexOf[i] = static_cast<std::int64_t>(m.positions.size());
                m.positions.push_back(positions_[i]);
                m.normals.push_back(normals_[i]);
                m.colors.push_back(colors_[i]);
                if (skinned_) {
                    const int b = std::max(bones_[i], 0);
                    // Bones are numbered in the order met: if batch bones 7 and 3 come first,
                    // piece.bones is {7, 3} and vertices of bone 3 carry 1.
                    if (part.boneOf.size() <= static_cast<std::size_t>(b)) part.boneOf.resize(b + 1, -1);
                    if (part.boneOf[b] < 0) {
                        part.boneOf[b] = static_cast<int>(part.piece.bones.size());
                        part.piece.bones.push_back(b);
                    }
                    m.boneIndices.push_back(
                        glm::u16vec4(static_cast<std::uint16_t>(part.boneOf[b]), 0, 0, 0));
                    m.boneWeights.push_back({1, 0, 0, 0});
                }
            }
            m.submeshes[0].push_back(static_cast<std::uint32_t>(part.vertexOf[i]));
        }
    }
    std::vector<Piece> out;
    // Empty parts drop out, so places can shift: with only pieces 0 and 3 filled, piece 3 is
    // out[1].
    for (Building& part : parts)
        if (part.piece.mesh) {
            part.piece.mesh->RecalculateBounds();
            out.push_back(std::move(part.piece));
        }
    return out;
}

}  // namespace art::maps
