#pragma once
// The map kit's geometry: small shapes (boxes, balls, tubes swept along paths, ribbons) placed by a matrix
// and painted one colour each into a Batch, which becomes one mesh: all the static pieces of one material
// in one draw call. A batch may also be skinned with one bone a piece, so pieces that move on their own
// (viewers, light beams) still draw together.
//
// Shapes give outward normals; a batch turns every triangle to the mesh's winding from them, so shapes
// need not care about their index order.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace eng {
class Mesh;
}

namespace art::maps {

struct Shape {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    /// Per vertex; empty: the colour the batch paints.
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> indices;

    std::uint32_t Vertex(const glm::vec3& p, const glm::vec3& n);
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    int triangles() const { return static_cast<int>(indices.size() / 3); }
};

/// A cube of side 1 centred on the origin, flat-shaded.
Shape Box();
/// A ball of radius 1: `rings` from pole to pole, `segments` round.
Shape Ball(int rings = 5, int segments = 8);
/// A solid of revolution round the y axis through (radius, height) points, bottom to top.
Shape Lathe(const std::vector<glm::vec2>& profile, int segments = 8, bool smooth = true);
/// A cylinder of radius 1 from y = 0 to y = 1, capped; `smooth` sides or flat facets.
Shape Cylinder(int segments = 8, bool smooth = true);
/// A cone of radius 1 at y = 0 narrowing to a point at y = 1 (capped at its base).
Shape Cone(int segments = 8);
/// A flat disc of radius 1 in the xy plane facing -z.
Shape Disc(int segments = 12);
/// A tube of round section along a path; `closed` joins the last point to the first.
Shape Tube(const std::vector<glm::vec3>& path, float radius, int segments = 6, bool closed = false);
/// A flat strip along a path, facing `facing`, between offsets `from` and `to` across it (to the path's
/// right seen from where it faces); its two edges take colours `a` and `b` (a glow that fades out).
Shape Ribbon(const std::vector<glm::vec3>& path, const glm::vec3& facing, float from, float to,
             glm::vec4 a = {1, 1, 1, 1}, glm::vec4 b = {1, 1, 1, 1});

/// A translation, a turn in Euler degrees (z, then x, then y) and a scale.
glm::mat4 Place(const glm::vec3& at, const glm::vec3& euler = {0, 0, 0}, const glm::vec3& scale = {1, 1, 1});
/// The matrix that lays the unit box between two points, `w` x `h` thick (h along `up`).
glm::mat4 Beam(const glm::vec3& from, const glm::vec3& to, float w, float h, const glm::vec3& up = {0, 1, 0});

class Batch {
  public:
    /// Adds `shape` moved by `m`, painted `color` (multiplied with its own colours), following `bone`
    /// (or none: -1).
    void Add(const Shape& shape, const glm::mat4& m, const glm::vec4& color, int bone = -1);
    int triangles() const { return static_cast<int>(indices_.size() / 3); }
    bool empty() const { return indices_.empty(); }
    /// The mesh of everything added; with bones when any piece had one.
    std::shared_ptr<eng::Mesh> Build(const char* name) const;

    /// A part of the batch as a mesh of its own, so that what is out of view can be left undrawn.
    struct Piece {
        std::shared_ptr<eng::Mesh> mesh;
        std::vector<int> bones;  ///< the batch's bone numbers, in the order the piece's mesh numbers them
    };
    /// The batch cut into `count` pieces: each triangle goes to piece `pieceOf(centre, bone)` (its centre
    /// and its first vertex's bone, -1 for none; a number outside 0..count-1 leaves it out). Pieces keep
    /// only the vertices they use; empty ones are left out.
    std::vector<Piece> BuildPieces(const char* name, int count,
                                   const std::function<int(const glm::vec3&, int)>& pieceOf) const;

  private:
    std::vector<glm::vec3> positions_, normals_;
    std::vector<glm::vec4> colors_;
    std::vector<int> bones_;
    std::vector<std::uint32_t> indices_;
    bool skinned_ = false;
};

}  // namespace art::maps
