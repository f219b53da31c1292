#include "progression/preview/LightRotation.h"

#include "engine/tween/NodeTweens.h"

void LightRotation::Start() {
    // Relative to the start angle, and every loop starts from it again.
    eng::tween::LocalRotate(node(), {0, 0, -360}, kTurnSeconds, eng::RotateMode::Euler)
        .SetRelative()
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1, eng::LoopType::Restart);
}
