#pragma once
// Builds the customize scene (build index 2): the player's model large on the chosen map's runway,
// turned by a drag, over a panel of tabs whose scrolling grids hold a tile for each model, effect, win
// dance, walk, map and pet; the ruby counter and the way home; the loading overlay.

namespace eng {
class Scene;
}
struct GameDefinitions;

namespace scenes {

void BuildCustomizeScene(eng::Scene& scene, const GameDefinitions& defs);

}  // namespace scenes
