#pragma once
// Shows a world canvas (names and scores over heads, signs) through the scene's main camera: each frame,
// after the cameras have moved, it hands the canvas that camera's view and projection and, when it is to
// face the camera, turns it upright the way the camera looks, so that names over a figure read the right
// way round whichever way she faces.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class WorldCanvasView : public eng::Component {
  public:
    bool faceCamera = false;

  protected:
    void LateUpdate() override;

  private:
    eng::Ref<eng::Node> camera_;
};

/// The node tagged "MainCamera", remembered in `seen` for as long as it stays tagged and active: the
/// search goes through the whole scene, and a road of signs asks every frame.
eng::Node* MainCameraNode(eng::World& world, eng::Ref<eng::Node>& seen);
