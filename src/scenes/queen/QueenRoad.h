#pragma once
// The queen road's templates and assets: a stepped tile a rank for each of the five tiers, the start
// point, the hundreds' golden platforms with their fireworks, the last point's crown dais, the six skies
// ("Sky/Sky_01.prefab" .. "Sky/Sky_06.prefab") and the six name-tag pictures ("NameTag/*.png").
//
// Every stand faces +z, where the camera looks back from; the road climbs towards -z: a stand's `endPos`
// is one step up and one tile on.

#include <memory>

namespace eng {
class AssetStore;
struct Template;
}  // namespace eng

namespace scenes {

struct QueenRoadTemplates {
    /// Entry 0 is never used: entry t is the road piece of tier t (1..5).
    std::shared_ptr<const eng::Template> road[6];
    std::shared_ptr<const eng::Template> startPoint, middlePoint, lastPoint;
};

/// The stands' templates; their meshes and pictures are made once and shared by every copy.
QueenRoadTemplates MakeQueenRoadTemplates();

/// Provides the skies and the name tags.
void ProvideQueenAssets(eng::AssetStore& store);

}  // namespace scenes
