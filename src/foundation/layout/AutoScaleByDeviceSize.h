#pragma once

#include "engine/core/Component.h"

/// Shrinks its object to 0.7 when it starts on a screen narrower than 3:2 (width / height below 1.5),
/// which every portrait screen is.
class AutoScaleByDeviceSize : public eng::Component {
  public:
    static constexpr float kNarrowRatio = 1.5f;
    static constexpr float kNarrowScale = 0.7f;

  protected:
    void Start() override;
};
