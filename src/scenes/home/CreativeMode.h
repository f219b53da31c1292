#pragma once
// The creative-mode tool on the home screen (development builds only): a map switcher, a topic switcher
// and a control that hides them.

#include <memory>

namespace eng {
class Scene;
}
class GamePlayManager;
struct TopicData;

namespace scenes {

void BuildCreativeMode(eng::Scene& scene, GamePlayManager& battle, std::shared_ptr<const TopicData> topics);

}  // namespace scenes
