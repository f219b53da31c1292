#pragma once
// LightRotation: turns its node about its own z axis, a whole turn backwards every 8 s, for ever.

#include "engine/core/Component.h"

class LightRotation : public eng::Component {
  public:
    static constexpr float kTurnSeconds = 8;

  protected:
    void Start() override;
};
