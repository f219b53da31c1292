#pragma once
// Scene 3, the queen road: the player on her stand among the rivals' tiles under the sky of her tier,
// the road controller, the screen with the medals, the queen's speech box, the progress and
// congratulations panels, and the loading overlay.

#include <memory>

namespace eng {
class Scene;
}
struct GameDefinitions;
struct QueenEventTextBox;

namespace scenes {

void BuildQueenScene(eng::Scene& scene, const GameDefinitions& defs,
                     std::shared_ptr<const QueenEventTextBox> lines);

}  // namespace scenes
