#pragma once
// The home screen's three reward popups and their managers: the daily calendar, the online gifts and the
// achievements, each with the popup that shows what a claim gave, and the ready badges on their home
// buttons.

namespace eng {
class Node;
class Scene;
}  // namespace eng
class GamePlayManager;
class UIManager;
struct GameDefinitions;

namespace scenes {

/// Builds the popups on `canvas` (beneath the settings popup), puts their managers in `scene` and wires
/// them into `ui` and `game`.
void BuildRewardPopups(eng::Scene& scene, eng::Node& canvas, UIManager& ui, GamePlayManager& game,
                       const GameDefinitions& defs);

}  // namespace scenes
