#pragma once
// MyCameraShake: shakes the camera about where it stood, with a haptic pulse, when a finisher strikes.

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MyCameraShake : public eng::Component {
  public:
    eng::Ref<eng::Node> camTransform;
    /// An optional screen effect played with the shake.
    std::function<void()> feedbackPlayer;
    float shakeDuration = 0.3f;
    float shakeAmount = 0.7f;
    float decreaseFactor = 1;
    glm::vec3 originalPos{0};
    float duration = 0;
    bool active = false;

    void Play();

  protected:
    void Update() override;
};
