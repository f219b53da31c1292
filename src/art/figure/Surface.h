#pragma once
// Surface: skinned triangle geometry under construction, in the figure's bind pose (metres, the figure's
// own space: x to her right, y up, z the way she faces). Every piece of the figure and its clothes is a
// tube lofted through rings along a smooth path; each ring carries bone weights, so the skin bends
// smoothly across joints. A surface is cut into meshes by zone once its normals are shared, so the cuts
// never show.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Mesh;
}

namespace art::figure {

/// Bone weights of one vertex or ring: bone index to weight (normalised when used).
using Weights = std::map<int, float>;

/// One ring a tube passes through.
struct TubeKey {
    glm::vec3 at{0};
    float halfWidth = 0;  ///< along the tube's side direction
    float halfDepth = 0;  ///< across it
    Weights bones;
    int zone = -1;  ///< from this key on; -1 keeps the zone before
    /// Lifts the ring's edge: front (towards +z), sides, back; for necklines and hems.
    glm::vec3 lift{0};
    /// Cuts a V this deep into the ring's edge at the centre front (a sweetheart neckline).
    float notch = 0;
};

struct TubeShape {
    std::vector<TubeKey> keys;
    int segments = 16;
    int steps = 4;            ///< rings between two keys (Catmull-Rom)
    glm::vec3 side{1, 0, 0};  ///< where half-width points at the first key
    bool capStart = true, capEnd = true;
    float fold = 0;  ///< radius *= 1 + fold * t * sin(folds * angle), t = 0..1 along the tube
    int folds = 12;
    float squareness = 0;  ///< 0: ellipse; towards 1 a rounded box
    int zone = 0;          ///< the zone until a key names another
    float inflate = 0;     ///< added to both half-axes of every ring
};

/// A sphere in which vertices are drawn towards a bone: weight strength * (1 - d/r)^2.
struct Influence {
    int bone = 0;
    glm::vec3 center{0};
    float radius = 0.1f;
    float strength = 1;
};

/// A ring of a tube as lofted: the keys' Catmull-Rom curve sampled `steps` times between keys.
struct TubeRing {
    glm::vec3 at{0};
    float halfWidth = 0, halfDepth = 0;
    glm::vec3 lift{0};
    float notch = 0;
    Weights bones;
    int zone = 0;
    float along = 0;  ///< 0..1 down the tube
};
std::vector<TubeRing> SampleRings(const TubeShape& shape);

class Surface {
  public:
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<Weights> weights;
    std::vector<float> along;  ///< 0..1 down the tube that made the vertex
    std::vector<float> angle;  ///< radians round it, 0 at the side direction
    struct Tri {
        std::uint32_t a, b, c;
        int zone;
    };
    std::vector<Tri> tris;

    /// Appends a tube. Its triangles face outwards.
    void Tube(const TubeShape& shape);
    /// Appends another surface as it is.
    void Append(const Surface& other);
    /// Area-weighted smooth normals over everything appended so far.
    void ComputeNormals();
    /// Blends vertices towards bones inside influence spheres (after the rings' own weights).
    void Apply(const std::vector<Influence>& influences);
    /// Moves every vertex along its normal (negative: inwards). Needs normals.
    void Offset(float distance);
    /// Changes the zone of triangles for which `pick(a, b, c)` (vertex positions) is true.
    void Rezone(int zone,
                const std::function<bool(const glm::vec3&, const glm::vec3&, const glm::vec3&)>& pick);
    /// Drops triangles for which `drop` is true.
    void Remove(const std::function<bool(const glm::vec3&, const glm::vec3&, const glm::vec3&)>& drop);

    /// The triangles of one zone as a skinned mesh (up to four bones a vertex), or null when none.
    std::shared_ptr<eng::Mesh> ToMesh(int zone, const std::string& name) const;
    /// Every zone present.
    std::vector<int> Zones() const;
    std::int64_t triangleCount() const { return static_cast<std::int64_t>(tris.size()); }

  private:
    std::uint32_t AddVertex(const glm::vec3& p, const Weights& w, float t, float a);
    void AddTri(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& outward, int zone);
};

/// Weights a + (b - a) * t, both taken as normalised.
Weights Blend(const Weights& a, const Weights& b, float t);

}  // namespace art::figure
