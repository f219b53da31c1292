#pragma once
// The audience: low-poly viewers, seated or standing, each one node whose local rotation (0, 0, 0) faces
// along its parent's +z. All viewers of one crowd are a single skinned mesh with one bone a viewer (two
// for a fan who waves), so a whole side of the runway is one draw call however many sit there, and each
// viewer still turns, moves and bobs as its own node.
//
// Looks vary from a seeded stream: skin tones from very light to very dark, hair styles and colours,
// clothes from the map's palette, and some hold up a phone or a light stick.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "art/maps/Batch.h"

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

/// A viewer's part that moves on its own, for the crowd's idle.
struct Mover {
    enum class Kind { Bob, Wave };
    eng::Node* node;
    Kind kind;
};

/// Where a phone is held up, in its viewer's space: the crowd's flashes go off there.
struct PhoneSpot {
    eng::Node* viewer;
    glm::vec3 local;
};

class Crowd {
  public:
    enum class Pose { Seated, Standing, Cheering };

    /// A crowd whose mesh hangs under `root`.
    Crowd(eng::Node& root, std::string name, CrowdPalette palette, std::uint32_t seed);

    /// A viewer under `parent` at local position `at`, turned `yaw` degrees from facing its +z. Idle ones
    /// bob (or wave, when cheering) on their own.
    eng::Node& Add(eng::Node& parent, const glm::vec3& at, float yaw, Pose pose, bool idle = false);
    /// Makes the mesh once every viewer is in; a crowd holds at most 256 moving parts.
    void Finish(std::shared_ptr<eng::Material> material);

    const std::vector<Mover>& movers() const { return movers_; }
    const std::vector<PhoneSpot>& phones() const { return phones_; }
    int triangles() const { return batch_.triangles(); }

  private:
    struct Look;
    Look Pick(Pose pose);
    int Bone(eng::Node& node);

    eng::Node& root_;
    std::string name_;
    CrowdPalette palette_;
    std::mt19937 random_;
    Batch batch_;
    std::vector<eng::Node*> bones_;
    std::vector<Mover> movers_;
    std::vector<PhoneSpot> phones_;
};

}  // namespace art::maps
