#pragma once
// Small behaviours of the queen road's scenery.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class QueenEventManager;

/// Keeps its node where the scene's main camera is (a sky that never comes nearer).
class FollowMainCamera : public eng::Component {
  protected:
    void LateUpdate() override;

  private:
    eng::Ref<eng::Node> camera_;
};

/// Shows only the stands near the camera: the road holds a couple of hundred, of which a few dozen can
/// be seen at once.
class QueenRoadView : public eng::Component {
  public:
    eng::Ref<QueenEventManager> road;
    /// The camera the road is seen through.
    eng::Ref<eng::Node> eye;
    float showWithin = 48;

  protected:
    void LateUpdate() override;
};
