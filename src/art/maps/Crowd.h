#pragma once
// The audience: low-poly viewers, seated or standing, each one node whose local rotation (0, 0, 0) faces
// along its parent's +z. All viewers of one crowd are a single skinned mesh with one bone a viewer (two
// for a fan who waves), so a whole side of the runway is one draw call however many sit there, and each
// viewer still turns, moves and bobs as its own node.
//
// Looks vary from a seeded stream: skin tones from very light to very dark, hair styles and colours,
// clothes from the map's palette, and some hold up a phone or a light stick.
//
// A crowd is laid out on any thread: its viewers go into a NodeLayout and its mesh is made in memory.
// MakeCrowd then gives the made nodes their mesh on the main thread.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "art/maps/Batch.h"
#include "art/maps/NodeLayout.h"

namespace eng {
class Node;
class Material;
}  // namespace eng

namespace art::maps {

struct CrowdPalette {
    std::vector<glm::vec4> clothes;
    std::vector<glm::vec4> accents;  ///< light sticks, hats, signs
    glm::vec4 seat{0.35f, 0.18f, 0.45f, 1};
};

/// A viewer's part that moves on its own, for the crowd's idle: an entry of the layout.
struct Mover {
    enum class Kind { Bob, Wave };
    int node;
    Kind kind;
};

/// Where a phone is held up, in its viewer's space: the crowd's flashes go off there.
struct PhoneSpot {
    int viewer;  ///< an entry of the layout
    glm::vec3 local;
};

/// A crowd's mesh cut along the runway into stretches; each piece's bones are entries of the layout.
struct CrowdMesh {
    std::string name;
    std::vector<Batch::Piece> pieces;
};

class Crowd {
  public:
    enum class Pose { Seated, Standing, Cheering };

    /// A crowd whose viewers are written into `layout`.
    Crowd(NodeLayout& layout, std::string name, CrowdPalette palette, std::uint32_t seed);

    /// A viewer under the layout's entry `parent` at local position `at`, turned `yaw` degrees from facing
    /// its +z; returns its entry. Idle ones bob (or wave, when cheering) on their own.
    int Add(int parent, const glm::vec3& at, float yaw, Pose pose, bool idle = false);
    /// The mesh once every viewer is in; a crowd holds at most 256 moving parts.
    CrowdMesh Finish() const;

    const std::vector<Mover>& movers() const { return movers_; }
    const std::vector<PhoneSpot>& phones() const { return phones_; }
    int triangles() const { return batch_.triangles(); }

  private:
    struct Look;
    Look Pick(Pose pose);
    int Bone(int node);

    NodeLayout& layout_;
    std::string name_;
    CrowdPalette palette_;
    std::mt19937 random_;
    Batch batch_;
    std::vector<int> bones_;
    std::vector<Mover> movers_;
    std::vector<PhoneSpot> phones_;
};

/// The crowd's renderers under `holder`, their bones the made nodes of its layout (`nodes`, by entry).
/// Main thread.
void MakeCrowd(eng::Node& holder, const CrowdMesh& mesh, const std::vector<eng::Node*>& nodes,
               const std::shared_ptr<eng::Material>& material);

}  // namespace art::maps
