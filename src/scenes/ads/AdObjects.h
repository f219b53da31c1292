#pragma once
// The ad objects that live for the whole run, built into the boot scene: the ad layer with its hub and
// mediation adapter, the game's ad policy (switched off until the home screen's loading overlay
// switches it on), the logo splash before interstitials and the travelling native-ad panel.

#include "engine/core/Scene.h"

namespace scenes {

void BuildAdObjects(eng::Scene& boot);

}  // namespace scenes
