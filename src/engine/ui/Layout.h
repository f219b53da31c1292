#pragma once
// Automatic layout, run by the UI before input and before drawing.
// Every node has a minimum, preferred and flexible size on each axis: a layout group's come from its
// children, a text's from its words, an image's from its sprite, and a LayoutElement overrides any of them.
// Groups place their active children (horizontally, vertically, or in a grid) and, when they control
// them, size them: a short row shrinks children from preferred towards minimum; spare room goes to the
// flexible ones. A ContentSizeFitter sizes its own node to its minimum or preferred size, e.g. the
// content of a scroll list. Groups write their children's anchors, anchored positions and sizes.

#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Geometry.h"

namespace eng::ui {

struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

class LayoutElement : public Component {
  public:
    // Below 0: not set.
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    /// Groups leave this node alone.
    bool ignoreLayout = false;
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

/// The sizes of a node on an axis (0 x, 1 y), as layout sees them this pass.
using SizeQuery = std::function<LayoutSizes(const Node&, int axis)>;

class LayoutGroup : public Component {
  public:
    LayoutGroup() { CountForLayout(); }
    Padding padding;
    Alignment childAlignment = Alignment::TopLeft;

    virtual LayoutSizes Measure(int axis, const SizeQuery& sizes) const = 0;
    virtual void Arrange(int axis, const SizeQuery& sizes) = 0;
    /// The children it places, in order.
    std::vector<Node*> LaidOutChildren() const;

  protected:
    float PaddingAlong(int axis) const {
        return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    }
    float PaddingStart(int axis) const { return axis == 0 ? padding.left : padding.top; }
};

/// Children in a row (horizontal) or a column (vertical).
class LinearLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childControlWidth = true, childControlHeight = true;
    bool childForceExpandWidth = false, childForceExpandHeight = false;

    LayoutSizes Measure(int axis, const SizeQuery& sizes) const override;
    void Arrange(int axis, const SizeQuery& sizes) override;

  protected:
    explicit LinearLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}

  private:
    LayoutSizes ChildSizes(const Node& child, int axis, const SizeQuery& sizes) const;
    int mainAxis_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
  public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
  public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

/// Children in cells of one size, row by row from the top left.
class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    LayoutSizes Measure(int axis, const SizeQuery& sizes) const override;
    void Arrange(int axis, const SizeQuery& sizes) override;
    /// Columns for the current width (or the constraint).
    int Columns(float width, int count) const;
};

class ContentSizeFitter : public Component {
  public:
    ContentSizeFitter() { CountForLayout(); }
    enum class Fit { Unconstrained, MinSize, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::Unconstrained;
};

/// A node's own sizes, not counting a layout group on it (text, sprite, layout element).
LayoutSizes ContentSizes(const Node& node, int axis);
/// Lays out everything under `root`: x for the whole tree, then y (text heights follow their widths).
void RunLayout(Node& root);
/// Places a child `size` long at `pos` from its parent's left (x) or top (y) edge.
void SetChildAlongAxis(Node& child, int axis, float pos, float size, bool setSize = true);

}  // namespace eng::ui
