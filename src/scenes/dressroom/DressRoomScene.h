#pragma once
// Scene 5, the dress room: the model on her map, large and lit, turned by a drag, above a panel of
// category tabs and scrolling grids of item tiles.

#include <memory>

namespace eng {
class Scene;
}
struct AllItemSO;
struct AllModelData;

namespace scenes {

void BuildDressRoomScene(eng::Scene& scene, std::shared_ptr<const AllItemSO> items,
                         std::shared_ptr<const AllModelData> models);

}  // namespace scenes
