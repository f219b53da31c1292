#pragma once
// RectTransform: where a UI node sits inside its parent's rectangle. The anchors (fractions of the parent
// rectangle, min and max) give a reference area; the pivot (fraction of its own rectangle) is placed at the
// anchored position from that area's matching point; the size is the anchored span plus `sizeDelta`.
// The anchored position is the node's local position (x, y), so node transforms and tweens move UI too;
// the node's rotation and scale apply about the pivot. Canvas units are y up; screen points are window
// pixels, y down.

#include <array>
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Node.h"
#include "engine/ui/Geometry.h"

namespace eng::ui {

class Canvas;

class RectTransform : public Component {
  public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};
    /// A visual scale on top of the node's own, about the pivot: buttons squash with it, leaving the node's
    /// scale to tweens.
    glm::vec2 pressScale{1.0f};

    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 p);
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    /// Fills the parent, inset by (left, bottom, right, top).
    void Stretch(glm::vec4 insets = glm::vec4(0));
    /// The lower-left corner relative to the lower-left anchor, and the upper-right one relative to the
    /// upper-right anchor.
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);
    /// Makes the rectangle this size whatever the anchors (the parent's current size decides sizeDelta).
    void SetSize(glm::vec2 size);
    void SetSizeAlong(int axis, float size);

    /// The rectangle in its own local units, the pivot at the origin.
    Rect rect() const;
    glm::vec2 size() const { return rect().size(); }
    /// Local units to the root canvas's units.
    glm::mat4 ToCanvas() const;
    /// Corners in canvas units, counter-clockwise from the bottom left.
    std::array<glm::vec2, 4> CanvasCorners() const;
    /// The bounds in canvas units and in window pixels (y down).
    Rect CanvasRect() const;
    Rect ScreenRect() const;
    /// Where the pivot is in canvas units, and moving it there (through the anchored position): what a
    /// move "to another element's position" needs, as node world positions do not follow anchors.
    glm::vec2 CanvasPosition() const;
    void SetCanvasPosition(glm::vec2 p);
    /// The root canvas above this node, or nullptr.
    Canvas* canvas() const;
    /// The local point under a screen point, or nullopt when the canvas plane is out of reach.
    std::optional<glm::vec2> ScreenToLocal(glm::vec2 screen) const;
    bool ContainsScreenPoint(glm::vec2 screen) const;
};

/// The node's RectTransform, added when it has none.
RectTransform& Rt(Node& node);

/// Layout maths for any node under a canvas; a node without a RectTransform is a point at the parent's
/// centre moved by its local position.
Rect RectOf(const Node& node);
Rect RectIn(const Node& node, const Rect& parentRect);
/// The node's local units to its parent's local units, given the parent's rectangle.
glm::mat4 LocalMatrix(const Node& node, const Rect& parentRect);

}  // namespace eng::ui
