#pragma once
// How pointer input reaches components. The UI finds the topmost graphic that takes taps under the
// pointer, then, from its node upwards, the first component that listens for each kind of event.
// A press that turns into a drag (beyond a few pixels) is no longer a click.

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace eng {
class Node;
}

namespace eng::ui {

/// What a listener is told. Positions are window pixels, y down.
struct PointerData {
    glm::vec2 position{0};
    glm::vec2 pressPosition{0};
    glm::vec2 delta{0};  // since the last event
    float wheel = 0;     // scroll events: positive when the wheel turns away from the user (back up a list)
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    Ref<Node> pressNode;  // the node that took the press
};

enum PointerEvents : unsigned {
    kPointerDown = 1,
    kPointerUp = 2,
    kPointerClick = 4,
    kPointerDrag = 8,  // begin, drag, end
    kPointerScroll = 16,
};

/// Mixed into a component to receive pointer events while it is active and enabled.
class PointerListener {
  public:
    virtual ~PointerListener() = default;
    /// Which events it takes (PointerEvents bits).
    virtual unsigned pointerEvents() const = 0;
    /// A control that is switched off still takes its events (so taps do not fall through to what is
    /// behind it) but ignores them; playtests count only interactable controls as tappable.
    virtual bool interactableControl() const { return true; }
    virtual void OnPointerDown(PointerData&) {}
    virtual void OnPointerUp(PointerData&) {}
    virtual void OnPointerClick(PointerData&) {}
    virtual void OnBeginDrag(PointerData&) {}
    virtual void OnDrag(PointerData&) {}
    virtual void OnEndDrag(PointerData&) {}
    virtual void OnScroll(PointerData&) {}
};

/// A control that keeps focus (a text field): told when a press lands elsewhere.
class FocusListener {
  public:
    virtual ~FocusListener() = default;
    virtual void OnFocusLost() = 0;
};

}  // namespace eng::ui
