#pragma once
// Shows a world canvas (names and scores over heads) through the scene's main camera: each frame, after
// the cameras have moved, it hands the canvas that camera's view and projection.

#include "engine/core/Component.h"

class WorldCanvasView : public eng::Component {
  protected:
    void LateUpdate() override;
};
