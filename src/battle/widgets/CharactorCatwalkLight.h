#pragma once
// The runway spotlight that follows a model: two light objects; the first turns onto the model when shown
// and away before it is hidden.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CharactorCatwalkLight : public eng::Component {
  public:
    eng::Ref<eng::Node> catwalkLight;  // turns and blinks
    eng::Ref<eng::Node> catwalkLight2;
    glm::vec3 showRotation{0};  // local Euler angles on the model
    glm::vec3 hideRotation{0};  // turned away

    void ShowLight();
    void HideLight();
    /// A double blink that leaves the light on.
    void BlingLight();
    void LightAction() {}
};
