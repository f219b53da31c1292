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
//
// A map is made in two steps. PrepareRunway works out all it is made of, every mesh and where each part
// that moves on its own stands, on any thread and without a graphics card; BuildRunway then makes its
// nodes, components and materials from that on the main thread, which is quick. The parts serve any
// number of copies of the map, which share their meshes.

#include <memory>
#include <vector>

#include "art/maps/MapRecipe.h"

namespace eng {
class Node;
}

namespace art::maps {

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

/// What a runway is made of, ready to be built.
struct RunwayParts;

/// Works out the runway of recipe `m`; any thread.
std::shared_ptr<RunwayParts> PrepareRunway(const MapRecipe& m);
/// Builds the map under `root` (which stands at the origin) from its parts; main thread.
RunwayAudience BuildRunway(eng::Node& root, const RunwayParts& parts);

}  // namespace art::maps
