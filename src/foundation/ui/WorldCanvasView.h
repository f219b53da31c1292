#pragma once
// Shows a world canvas (names and scores over heads, signs) through the scene's main camera: each frame,
// after the cameras have moved, it hands the canvas that camera's view and projection and, when it is to
// face the camera, turns it upright the way the camera looks, so that names over a figure read the right
// way round whichever way she faces.

#include "engine/core/Component.h"

class WorldCanvasView : public eng::Component {
  public:
    bool faceCamera = false;

  protected:
    void LateUpdate() override;
};
