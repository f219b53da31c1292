#pragma once
// What keeps a map alive between the models' steps, all on real time so it goes on behind a paused
// game: viewers who bob and wave, light beams that sweep, and phones that flash.

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Node;
class ParticleSystem;
class Light;
}  // namespace eng

namespace art::maps {

/// Bobs and waves the crowd's moving parts, each on its own phase and pace.
class CrowdIdle final : public eng::Component {
  public:
    struct Part {
        eng::Ref<eng::Node> node;
        bool wave = false;  ///< sways from side to side instead of bobbing
        float phase = 0, pace = 1;
    };
    std::vector<Part> parts;

  protected:
    void Start() override;
    void Update() override;

  private:
    std::vector<glm::vec3> rest_;
};

/// Swings light beams about their pivots, left and right and a little to and fro.
class BeamSweep final : public eng::Component {
  public:
    struct Beam {
        eng::Ref<eng::Node> pivot;
        glm::vec3 aim{0};    ///< Euler degrees at rest
        glm::vec3 swing{0};  ///< degrees either way about x and z (y unused)
        float phase = 0, pace = 0.5f;
    };
    std::vector<Beam> beams;

  protected:
    void Update() override;
};

/// Sets off camera flashes at the phones held up in the crowd, one every so often.
class PhoneFlashes final : public eng::Component {
  public:
    struct Phone {
        eng::Ref<eng::Node> viewer;
        glm::vec3 local{0};
    };
    std::vector<Phone> phones;
    /// A particle system on this node, in world space: each flash is one particle.
    eng::Ref<eng::ParticleSystem> flashes;
    /// Flashes a second across the whole crowd.
    float rate = 3.0f;

  protected:
    void Update() override;

  private:
    float debt_ = 0;
};

/// The stage's own light, which takes over from the hall's as a battle dims it. While the hall's light is
/// at least as bright it shines the hall's way in the hall's colour, so the hand-over shows no jump; as
/// the hall goes dark it turns and tints to its own.
class StageLight final : public eng::Component {
  public:
    eng::Ref<eng::Light> hall;
    /// Euler degrees once the hall is dark, in the parent space it shares with the hall's light.
    glm::vec3 aim{60, 200, 0};
    glm::vec3 color{1, 1, 1};

  protected:
    void LateUpdate() override;
};

/// Sets the light that reaches everywhere to the map's own when the map starts.
class MapAmbience final : public eng::Component {
  public:
    glm::vec3 ambient{0.1f, 0.07f, 0.12f};

  protected:
    void Start() override;
};

}  // namespace art::maps
