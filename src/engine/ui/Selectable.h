#pragma once
// Selectable: what every control shares. A control that is not interactable (itself, or through a canvas
// group above) ignores taps and dims its target graphic. While held down it squashes, wider and flatter,
// and springs back with a little wobble when let go; the squash runs in real time, so buttons stay lively
// while the game is frozen, and it uses the RectTransform's pressScale, leaving the node's scale to tweens.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Pointer.h"

namespace eng::ui {

class Graphic;

class Selectable : public Component, public PointerListener {
  public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    glm::vec4 disabledTint{0.7f, 0.7f, 0.7f, 1.0f};
    bool squash = true;
    glm::vec2 pressedScale{1.06f, 0.88f};

    /// Its own flag and every canvas group above it.
    bool IsInteractable() const;
    unsigned pointerEvents() const override { return kPointerDown | kPointerUp | kPointerClick; }
    bool interactableControl() const override { return interactable; }

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    glm::vec2 velocity_{0};
    bool tinted_ = false;
};

}  // namespace eng::ui
