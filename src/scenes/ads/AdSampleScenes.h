#pragma once
// The ad SDK's sample scenes (`--scene ads`): a boot scene with the ad layer that opens "AdScene", the
// test screen with a button for every format.

#include "engine/core/Scene.h"

namespace scenes {

void BuildAdSampleBoot(eng::Scene& scene);
void BuildAdScene(eng::Scene& scene);

}  // namespace scenes
