#pragma once
// Scene 6, the photo feed: the player's profile page with a grid of her won battles' photos, and a
// large view of a tapped post.

#include <memory>

namespace eng {
class Scene;
}
struct AllModelData;

namespace scenes {

void BuildPhotoFeedScene(eng::Scene& scene, std::shared_ptr<const AllModelData> models);

}  // namespace scenes
