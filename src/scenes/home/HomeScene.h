#pragma once
// The home scene: the stage the player's model stands on, and the home screen over it.

#include "engine/core/Scene.h"

struct GameDefinitions;

namespace scenes {

void BuildHomeScene(eng::Scene& scene, const GameDefinitions& defs);

}  // namespace scenes
