#pragma once
// The preview scene (build index 7, `--scene preview`): the model on a lit stage, the item and skin
// lists, the name and number fields, the animation buttons and the two sliding panels, wired to
// DemoScene.

#include <memory>

namespace eng {
class Scene;
}
struct AllItemSO;
struct AllModelData;

namespace scenes {

/// Builds the scene from the item catalogue and the models; the wardrobe must be provided.
void BuildPreviewScene(eng::Scene& scene, std::shared_ptr<const AllItemSO> items,
                       std::shared_ptr<const AllModelData> models);

}  // namespace scenes
