#include "battle/map/Map.h"

#include <spdlog/spdlog.h>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/NodeTweens.h"

namespace {

// Scattering the audience is cosmetic, so it draws from the cosmetic stream and leaves the game's own
// draws as they were.
void Scatter(eng::Random& random, const std::vector<eng::Ref<eng::Node>>& members,
             std::vector<eng::Ref<eng::Node>>& spots) {
    for (const eng::Ref<eng::Node>& member : members) {
        if (spots.empty()) {
            spdlog::warn("Map: more fans than spots; the rest stay where they are");
            return;
        }
        const int pick = random.Range(0, static_cast<int>(spots.size()));
        const auto it = spots.begin() + pick;
        if (member && *it) member->SetLocalPosition((*it)->localPosition());
        spots.erase(it);
    }
}

}  // namespace

void Map::RotateViewer() {
    for (const eng::Ref<eng::Node>& viewer : mapViewers)
        if (viewer) eng::tween::LocalRotate(*viewer, {0, 0, 0}, kTurnSeconds);
}

void Map::RandomViewers() {
    Scatter(world().cosmeticRandom(), randomMapViewers, mapRandomPos);
    Scatter(world().cosmeticRandom(), randomMapViewersAnim, mapRandomPosAnim);
}
