#pragma once
// ScrollRect: drags its content inside a viewport (give the viewport a Mask). Let go, the content glides
// on and slows down (`decelerationRate`: the share of speed left after a second); Elastic lets it be pulled
// past its edges with growing resistance and springs back (`elasticity`: seconds, about); Clamped stops it
// at the edges. The mouse wheel scrolls by `scrollSensitivity` canvas units a step. Runs in real time.
// Content smaller than the viewport stays on the side of its pivot.

#include "engine/core/Event.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

class ScrollRect : public Component, public PointerListener {
  public:
    enum class Movement { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: this node
    bool horizontal = false;
    bool vertical = true;
    Movement movementType = Movement::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 60.0f;
    glm::vec2 velocity{0};  // canvas units a second
    Event<glm::vec2> onValueChanged;

    /// 0 to 1 on each axis: 0 shows the content's left / bottom end, 1 its right / top end.
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 p);
    bool dragging() const { return dragging_; }
    void StopMovement() { velocity = glm::vec2(0); }

    unsigned pointerEvents() const override { return kPointerDrag | kPointerScroll; }
    void OnBeginDrag(PointerData& e) override;
    void OnDrag(PointerData& e) override;
    void OnEndDrag(PointerData&) override { dragging_ = false; }
    void OnScroll(PointerData& e) override;

  protected:
    void LateUpdate() override;
    void OnDisable() override;

  private:
    RectTransform* view() const;
    /// The content's bounds in the viewport's units (grown to the viewport when smaller), and the viewport's.
    bool Bounds(Rect& cb, Rect& vb) const;
    /// How far the content must move to sit within its edges if moved by `delta`.
    glm::vec2 Offset(glm::vec2 delta) const;
    void SetContentPosition(glm::vec2 p);

    bool dragging_ = false;
    bool scrolling_ = false;
    glm::vec2 pointerStart_{0}, contentStart_{0}, previous_{0};
    bool hasPrevious_ = false;
};

/// How far content pulled `overStretch` past an edge of a `viewSize` viewport moves: less and less.
float RubberDelta(float overStretch, float viewSize);
/// Eases `current` to `target` like a critically damped spring taking about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

}  // namespace eng::ui
