#pragma once
// StageTurn: keeps the model on the customize stage turned as the drag turns its turntable (the
// RotationObject beside her), so a drag across her spins her round where she stands.

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class StageTurn : public eng::Component {
  public:
    eng::Ref<eng::Node> turntable;

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    glm::quat rest_{1, 0, 0, 0};
};
