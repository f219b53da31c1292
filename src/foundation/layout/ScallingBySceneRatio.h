#pragma once

#include "engine/core/Component.h"

/// Scales its object uniformly by how the screen's shape compares with the design screen's, each time it
/// is enabled, at the end of that frame (so the window's current size is used).
class ScallingBySceneRatio : public eng::Component {
  public:
    float defaultScreenWidth = 0;
    float defaultScreenHeight = 0;
    /// The design's width / height; 0: computed from the two sizes when enabled.
    float defaultSceneRatio = 0;

  protected:
    void OnEnable() override;

  private:
    eng::Routine ScaleAtEndOfFrame();
};
