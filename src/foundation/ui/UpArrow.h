#pragma once

#include "engine/core/Component.h"

/// Bobs its object 10 units up from where it starts and back, 0.5 s each way, for ever.
class UpArrow : public eng::Component {
  public:
    static constexpr float kRise = 10.0f;
    static constexpr float kTime = 0.5f;

  protected:
    void Start() override;
};
