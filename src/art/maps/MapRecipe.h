#pragma once
// A runway map's recipe, read from assets/maps/map_{id}.json: the show's name and sign, the seed of its
// layout, the props that tell the place, and the colours of the sky, the catwalk, the backdrops, the neon,
// the beams, the crowd and the hall's light. Runway.h builds the map from it.

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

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

}  // namespace art::maps
