#pragma once
// Shows a world canvas (names and scores over heads) through the scene's main camera: each frame, after
// the cameras have moved, it turns the canvas to face the way that camera looks (upright, so names read
// the right way round) and hands it the camera's view and projection.

#include "engine/core/Component.h"

class WorldCanvasView : public eng::Component {
  protected:
    void LateUpdate() override;
};
