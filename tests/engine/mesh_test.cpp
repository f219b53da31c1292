/*
 * Builds basic shapes with MeshBuilder and checks their triangle counts, winding and normals, then
 * feeds damaged meshes to Mesh::Validate and looks for the fault's name in its message. Both tests
 * loop over a local table whose lambdas build a shape or spoil a valid mesh. An empty string from
 * Validate means it found nothing wrong.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Mesh.h"

namespace eng {
namespace {

// Every built shape winds clockwise from outside: each face's normal points away from the centre, and
// so do the smooth normals.
TEST(MeshBuilder, ShapesWindOutwardsWithOutwardNormals) {
    // `inside` must lie behind every face, since outward is measured from it. The flat shapes have
    // no interior, so theirs is one unit behind the face: below the plane, at +z for the quad.
    struct Case {
        const char* name;
        std::function<void(MeshBuilder&)> build;
        glm::vec3 inside;
        std::int64_t triangles;
    } cases[] = {
        {"sphere",
         [](MeshBuilder& b) {
             b.Sphere({1, 2, 3}, 0.5f, 8, 12);
         },
         {1, 2, 3},
         (8 - 1) * 12 * 2},
        {"box",
         [](MeshBuilder& b) {
             b.Box({0, 1, 0}, {1, 2, 3});
         },
         {0, 1, 0},
         12},
        {"plane",
         [](MeshBuilder& b) {
             b.Plane({0, 0, 0}, 2, 2);
         },
         {0, -1, 0},
         2},
        {"quad",
         [](MeshBuilder& b) {
             b.Quad({0, 0, 0}, 2, 2);
         },
         {0, 0, 1},
         2},
        {"loft",
         [](MeshBuilder& b) {
             // Three rings of 16 sides give two bands of 32 triangles, and the two end caps add 16
             // each: 96.
             b.Loft({{0, 0.2f, 0.1f}, {0.5f, 0.3f, 0.2f}, {1, 0.1f, 0.1f}}, 16);
         },
         {0, 0.5f, 0},
         16 * 2 * 2 + 16 * 2},
    };
    for (const Case& c : cases) {
        MeshBuilder b;
        c.build(b);
        Mesh m;
        b.Build(m);
        EXPECT_EQ(m.Validate(), "") << c.name;
        EXPECT_EQ(m.triangleCount(), c.triangles) << c.name;
        EXPECT_FALSE(m.skinned());
        const auto& t = m.submeshes[0];
        int inward = 0;
        for (std::size_t i = 0; i < t.size(); i += 3) {
            const glm::vec3 a = m.positions[t[i]], bb = m.positions[t[i + 1]], cc = m.positions[t[i + 2]];
            // A triangle without area has a zero cross product, so the `<= 0` test below counts it
            // as inward too.
            const glm::vec3 n = glm::cross(bb - a, cc - a);
            if (glm::dot(n, (a + bb + cc) / 3.0f - c.inside) <= 0) ++inward;
        }
        EXPECT_EQ(inward, 0) << c.name;
        for (std::size_t v = 0; v < m.positions.size(); ++v)
            EXPECT_GT(glm::dot(m.normals[v], m.positions[v] - c.inside), 0) << c.name << " vertex " << v;
        // Recomputed smooth normals agree with the winding.
        m.RecalculateNormals();
        // A vertex that no triangle uses has no face to take a normal from, so it is left out of
        // the check.
        std::vector<bool> used(m.positions.size());
        for (auto i : t) used[i] = true;
        for (std::size_t v = 0; v < m.positions.size(); ++v)
            if (used[v]) {
                EXPECT_GE(glm::dot(m.normals[v], m.positions[v] - c.inside), 0) << c.name << " vertex " << v;
            }
    }
}

TEST(Mesh, ValidateNamesWhatIsWrong) {
    Mesh m;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.submeshes = {{0, 1, 2}};
    EXPECT_EQ(m.Validate(), "");
    struct Case {
        const char* what;
        std::function<void(Mesh&)> spoil;
    } cases[] = {
        {"normals",
         [](Mesh& x) {
             x.normals = {{0, 0, 1}};
         }},
        {"colors", [](Mesh& x) { x.colors.resize(4); }},
        {"bone indices", [](Mesh& x) { x.boneIndices.resize(3); }},
        {"bone lists", [](Mesh& x) { x.boneIndices.resize(2); }},
        {"triangles", [](Mesh& x) { x.submeshes[0].push_back(0); }},
        {"vertex 3",
         [](Mesh& x) {
             // With three positions the highest valid index is 2, so 3 is one past the end.
             x.submeshes.push_back({0, 1, 3});
         }},
    };
    for (const Case& c : cases) {
        // Each case starts from a new copy of the valid triangle, so faults don't add up across
        // cases.
        Mesh bad;
        bad.positions = m.positions;
        bad.submeshes = m.submeshes;
        c.spoil(bad);
        EXPECT_NE(bad.Validate().find(c.what), std::string::npos) << bad.Validate();
    }
}

}  // namespace
}  // namespace eng
