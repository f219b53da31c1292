#pragma once
// Map: the component on the root of every runway map. It holds the map's audience: the viewers that
// turn to the stage when the judging starts, and two groups of standing fans that are scattered over
// their spots when the home screen opens, so no two visits look the same.
//
// A viewer's local rotation (0, 0, 0) faces the runway; viewers start a little turned away. A group's
// members and its spots share one parent, since a fan takes a spot's local position.

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Light;
class ParticleSystem;
}  // namespace eng

class Map : public eng::Component {
  public:
    /// Turn to the stage at judging.
    std::vector<eng::Ref<eng::Node>> mapViewers;
    /// Fans placed on spots of `mapRandomPos`, each spot at most once.
    std::vector<eng::Ref<eng::Node>> randomMapViewers;
    std::vector<eng::Ref<eng::Node>> mapRandomPos;
    /// Cheering fans placed on spots of `mapRandomPosAnim` the same way.
    std::vector<eng::Ref<eng::Node>> randomMapViewersAnim;
    std::vector<eng::Ref<eng::Node>> mapRandomPosAnim;
    /// The hall's light, which the battle dims as the show begins, and the runway's win particles.
    eng::Ref<eng::Light> mainLight;
    std::vector<eng::Ref<eng::ParticleSystem>> winEffects;

    /// Seconds a viewer takes to turn to the stage.
    static constexpr float kTurnSeconds = 0.5f;

    /// Each of `mapViewers` turns to local rotation (0, 0, 0).
    void RotateViewer();
    /// Each fan in order takes the local position of a spot drawn from those not yet used, which leaves
    /// its list. A fan left without a spot stays where it is.
    void RandomViewers();
};

/// Way-points along the lanes of a map, kept with the map for whoever needs them.
class MapInformation : public eng::Component {
  public:
    std::vector<glm::vec3> player_1_Waypoint;
    std::vector<glm::vec3> player_2_Waypoint;
    std::vector<glm::vec3> player_3_Waypoint;
    std::vector<glm::vec3> player_4_Waypoint;
};
