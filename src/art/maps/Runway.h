#pragma once
// A whole runway map from its recipe (assets/maps/map_{id}.json): a raised glossy catwalk that mirrors
// the models, footlights and neon arches along it, tiered stands with the audience down both sides and
// behind the far end, a backdrop with the show's name in neon at either end, sweeping light beams, props
// that tell the place, hills and a night sky all round, the hall's lights and the win confetti.
//
// The layout is the same for every map: the models walk +z along x = 0 (the player) and x = -1.15 (the
// opponent) on the catwalk's top at y = 0, from z = -4 to z = 28.
//
// Each piece of one material is one mesh, and each crowd one skinned mesh, so a whole map draws in a
// couple of dozen calls.

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Node;
}

namespace art::maps {

/// The game's maps are Map_1 to Map_{kMapCount}; map id 0 stands for none.
inline constexpr int kMapCount = 5;

struct MapRecipe {
    std::string name, sign = "Showtime", props = "candy";  ///< props: candy, ocean, sunset, winter, space
    unsigned seed = 1;
    glm::vec4 skyZenith{0.09f, 0.04f, 0.23f, 1}, skyMiddle{0.29f, 0.1f, 0.45f, 1},
        skyHorizon{0.85f, 0.35f, 0.6f, 1};
    glm::vec4 hills{0.16f, 0.06f, 0.27f, 1}, moon{1, 0.9f, 0.96f, 1}, ground{0.23f, 0.09f, 0.31f, 1};
    glm::vec4 runwayTop{0.96f, 0.77f, 0.93f, 1}, runwayTile{0.91f, 0.66f, 0.87f, 1};
    glm::vec4 runwaySide{0.42f, 0.14f, 0.52f, 1}, runwayTrim{1, 0.83f, 0.43f, 1};
    glm::vec4 backdropTop{0.17f, 0.05f, 0.3f, 1}, backdropBottom{0.48f, 0.16f, 0.56f, 1};
    glm::vec4 curtain{0.88f, 0.25f, 0.56f, 1};
    std::vector<glm::vec4> neon, beams, propColors;
    std::vector<glm::vec4> clothes, accents;
    glm::vec4 seat{0.29f, 0.12f, 0.4f, 1};
    glm::vec3 lightColor{1, 0.96f, 0.94f};
    float lightIntensity = 0.95f;
    glm::vec3 ambient{0.16f, 0.09f, 0.22f};
};

/// The recipe of map `id`; nullopt (logged) when it is missing or broken.
std::optional<MapRecipe> LoadMapRecipe(int id);

/// The map's audience as the game needs it.
struct RunwayAudience {
    /// Viewers that start a little turned away and turn to the stage (local rotation 0) at judging.
    std::vector<eng::Node*> viewers;
    /// Standing fans and their spots, all under one parent; likewise the cheering fans.
    std::vector<eng::Node*> fans, fanSpots;
    std::vector<eng::Node*> cheerers, cheerSpots;
};

/// The names under which the game finds the map's parts.
inline constexpr const char* kMainLight = "Map Light";    ///< the hall's light, dimmed when a battle starts
inline constexpr const char* kShowLight = "Show Light";   ///< the stage's own light, which stays on
inline constexpr const char* kWinEffects = "WinEffects";  ///< holds the win particle systems

/// Builds the map under `root`.
RunwayAudience BuildRunway(eng::Node& root, const MapRecipe& m);

}  // namespace art::maps
