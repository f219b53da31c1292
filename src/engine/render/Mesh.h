#pragma once
// Mesh: triangle geometry kept on the CPU and uploaded to the graphics card when it is first drawn
// (and again after MarkChanged). Front faces wind clockwise as seen from outside, the habit of a
// left-handed space; RecalculateNormals follows that winding.
//
// Meshes may be built on any thread (scene preparation); only drawing touches the graphics card.
// Every per-vertex list is either empty or as long as `positions`. A mesh whose lists disagree, or whose
// indices point past the last vertex, is refused at upload with one log line and draws nothing.

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace eng {

/// An axis-aligned box. Empty until something is added.
struct Bounds {
    glm::vec3 min{0};
    glm::vec3 max{0};
    bool valid = false;

    void Add(const glm::vec3& p);
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    /// The box of this box's eight corners moved by `m`.
    Bounds Transformed(const glm::mat4& m) const;
};

class Mesh {
  public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;             ///< v = 0 is the top row of a texture
    std::vector<glm::vec4> colors;          ///< multiplied into the material colour; white when empty
    std::vector<glm::u16vec4> boneIndices;  ///< up to four bones a vertex, indices into the renderer's bones
    std::vector<glm::vec4> boneWeights;     ///< summing to 1
    /// Index lists, three per triangle; each submesh takes its own material.
    std::vector<std::vector<std::uint32_t>> submeshes;
    /// In mesh space. Filled by RecalculateBounds (the builders call it).
    Bounds bounds;
    int submeshCount() const { return static_cast<int>(submeshes.size()); }
    std::int64_t triangleCount() const;
    std::int64_t triangleCount(int submesh) const;
    bool skinned() const { return !boneIndices.empty() && !boneWeights.empty(); }

    /// Empties every list, leaving `submeshCount` empty submeshes (for meshes rebuilt each frame).
    void Clear(int submeshCount = 1);
    void RecalculateBounds();
    /// Smooth normals: each vertex gets the area-weighted mean of its triangles' normals.
    void RecalculateNormals();
    /// Call after editing the lists of a mesh that has been drawn: it is uploaded again.
    void MarkChanged() { version_++; }

    /// Empty when the mesh can be drawn, else why not.
    std::string Validate() const;

    // ---- Drawing (engine use): binds the vertex array, uploading first when needed. False when the
    // mesh cannot be drawn.
    bool Bind();
    /// Draws the first `maxTriangles` triangles of one submesh of the bound mesh (all when negative);
    /// returns how many were drawn.
    std::int64_t DrawSubmesh(int submesh, std::int64_t maxTriangles = -1) const;

    // ---- Lowest first: for drawing only what lies below a height (mirrored copies under a floor).
    /// Orders each submesh's triangles by their lowest point, lowest first.
    void OrderTrianglesUpward();
    /// True while the lists are as OrderTrianglesUpward left them.
    bool orderedUpward() const { return orderedVersion_ == version_; }
    /// How many of a submesh's first triangles have their lowest point below `y`; all of them unless
    /// the mesh is ordered upward.
    std::int64_t TrianglesBelow(int submesh, float y) const;

  private:
    void ReleaseGpu();

    std::uint64_t version_ = 1;
    std::uint64_t orderedVersion_ = 0;        // version OrderTrianglesUpward left
    std::vector<std::vector<float>> lowest_;  // per submesh: each triangle's lowest y, ascending
    std::uint64_t uploaded_ = 0;              // version on the card; 0: nothing there
    bool refused_ = false;                    // refusedVersion_ failed validation
    std::uint64_t refusedVersion_ = 0;
    std::uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges_;  // first index, count per submesh
};

/// Builds meshes by hand: vertices and triangles in the mesh's winding (clockwise from outside).
class MeshBuilder {
  public:
    /// Adds a vertex; returns its index.
    std::uint32_t Vertex(const glm::vec3& p, const glm::vec3& n = {0, 0, 0}, const glm::vec2& uv = {0, 0},
                         const glm::vec4& color = {1, 1, 1, 1});
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    /// Skin weights for the last vertex added (missing slots: bone 0, weight 0).
    void Skin(glm::u16vec4 bones, glm::vec4 weights);
    /// Moves everything built into a mesh; normals are computed when none were given.
    void Build(Mesh& out);

    // ---- Shapes (each appends to the current submesh)
    void Sphere(const glm::vec3& center, float radius, int rings = 16, int segments = 24);
    /// An axis-aligned box.
    void Box(const glm::vec3& center, const glm::vec3& size);
    /// A flat square in the xz plane facing up.
    void Plane(const glm::vec3& center, float sizeX, float sizeZ);
    /// A flat rectangle in the xy plane facing -z (towards a camera that looks along +z).
    void Quad(const glm::vec3& center, float sizeX, float sizeY);
    /// A tube along y through rings of (height, half-width, half-depth), capped at both ends.
    struct Ring {
        float y, halfWidth, halfDepth;
    };
    void Loft(const std::vector<Ring>& rings, int segments = 24);

  private:
    Mesh staged_;
    bool hasNormals_ = false;
    bool hasSkin_ = false;
};

}  // namespace eng
