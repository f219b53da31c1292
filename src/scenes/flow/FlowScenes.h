#pragma once
// The boot scene (the persistent game objects, the logo and the first loading bar) and the transition
// scene that every later change of scene passes through.

#include "engine/core/Scene.h"
#include "scenes/Scenes.h"

namespace scenes {

void BuildBootScene(eng::Scene& scene, const GameContent& content);
void BuildTransitionScene(eng::Scene& scene);

}  // namespace scenes
