/*
 * Sizes and places the children of rows, columns and grids, and fits nodes to their content.
 * RunLayout makes one full pass for widths and then one for heights, because the height of wrapped
 * text and the row count of a flexible grid depend on the width already set. In each pass sizes
 * are measured from the leaves up, through a SizeQuery that remembers its answers, while
 * rectangles are set from the root down. Groups take part through Measure, which reports what they
 * need, and Arrange, which divides what they got.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Node.h"
#include "engine/core/TypeTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng::ui {
namespace {

float Current(const Node& n, int axis) { return RectOf(n).size()[axis]; }

const LayoutElement* ElementOf(const Node& n) {
    const LayoutElement* e = FirstOf<LayoutElement>(n);
    // Only the first element found is considered: when it is disabled the node counts as having
    // none.
    return e && e->enabled() ? e : nullptr;
}

LayoutGroup* GroupOf(const Node& n) {
    LayoutGroup* g = FirstOf<LayoutGroup>(n);
    return g && g->isActiveAndEnabled() ? g : nullptr;
}

}  // namespace

// Positions count from the left edge, or from the top edge downwards, so the anchors collapse to
// that edge and y is negated. With pos 10, size 40 and a centred pivot, the anchored position is
// 30 on x and -30 on y. With `setSize` false the child keeps its size, which is still needed to
// place the pivot.
void SetChildAlongAxis(Node& child, int axis, float pos, float size, bool setSize) {
    RectTransform& rt = Rt(child);
    if (!setSize) size = Current(child, axis);
    rt.anchorMin[axis] = rt.anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
    if (setSize) rt.sizeDelta[axis] = size;
    glm::vec2 p = rt.anchoredPosition();
    p[axis] = axis == 0 ? pos + size * rt.pivot.x : -pos - size * (1.0f - rt.pivot.y);
    rt.SetAnchoredPosition(p);
}

LayoutSizes ContentSizes(const Node& n, int axis) {
    LayoutSizes s;
    if (const Text* t = FirstOf<Text>(n); t && t->enabled()) {
        // The height is asked for at the current width, which is final only once the width pass
        // has run.
        s.preferred = axis == 0 ? t->PreferredWidth() : t->PreferredHeight(Current(n, 0));
    } else if (const Image* img = FirstOf<Image>(n); img && img->enabled() && img->sprite) {
        s.preferred = img->nativeSize()[axis];
    }
    if (const LayoutElement* e = ElementOf(n)) {
        const float mins[2] = {e->minWidth, e->minHeight}, prefs[2] = {e->preferredWidth, e->preferredHeight},
                    flexes[2] = {e->flexibleWidth, e->flexibleHeight};
        // A negative value means the element leaves that size to the content; 0 is a real setting.
        if (mins[axis] >= 0) s.min = mins[axis];
        if (prefs[axis] >= 0) s.preferred = prefs[axis];
        if (flexes[axis] >= 0) s.flexible = flexes[axis];
    }
    // Arrange relies on preferred never being below min when it clamps and interpolates between
    // them.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

std::vector<Node*> LayoutGroup::LaidOutChildren() const {
    std::vector<Node*> out;
    for (const auto& c : node().children()) {
        if (!c->activeSelf() || !FirstOf<RectTransform>(*c)) continue;
        if (const LayoutElement* e = ElementOf(*c); e && e->ignoreLayout) continue;
        out.push_back(c.get());
    }
    return out;
}

// ---- Rows and columns

LayoutSizes LinearLayoutGroup::ChildSizes(const Node& child, int axis, const SizeQuery& sizes) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes s;
    if (control) {
        s = sizes(child, axis);
    } else {
        // A child whose size the group does not control can neither shrink nor grow, so its
        // current size serves as both minimum and preferred.
        s.min = s.preferred = Current(child, axis);
    }
    // Forced expansion gives a child a share of the spare room even if it asks for none; a larger
    // flexible value of its own stays.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

LayoutSizes LinearLayoutGroup::Measure(int axis, const SizeQuery& sizes) const {
    LayoutSizes total;
    const auto children = LaidOutChildren();
    for (const Node* c : children) {
        const LayoutSizes s = ChildSizes(*c, axis, sizes);
        // Sizes add up along the main axis, while across it the largest child decides. Children
        // preferring 50 and 70 with a spacing of 10 need 130 along the row but 70 across, before
        // padding.
        if (axis == mainAxis_) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min);
            total.preferred = std::max(total.preferred, s.preferred);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    if (axis == mainAxis_ && children.size() > 1) {
        const float gaps = spacing * static_cast<float>(children.size() - 1);
        total.min += gaps;
        total.preferred += gaps;
    }
    total.min += PaddingAlong(axis);
    total.preferred += PaddingAlong(axis);
    return total;
}

void LinearLayoutGroup::Arrange(int axis, const SizeQuery& sizes) {
    const auto children = LaidOutChildren();
    if (children.empty()) return;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float avail = Current(node(), axis) - PaddingAlong(axis);
    const glm::vec2 frac = AlignmentFraction(childAlignment);
    const float align = axis == 0 ? frac.x : 1.0f - frac.y;  // from the left, or from the top
    if (axis != mainAxis_) {
        for (Node* c : children) {
            const LayoutSizes s = ChildSizes(*c, axis, sizes);
            // With 100 available, a child preferring 60 gets 60, or all 100 if it is flexible.
            // With 40 available and a minimum of 20, it shrinks to 40.
            const float size =
                control ? std::clamp(avail, s.min, s.flexible > 0 ? avail : s.preferred) : Current(*c, axis);
            SetChildAlongAxis(*c, axis, PaddingStart(axis) + (avail - size) * align, size, control);
        }
        return;
    }
    std::vector<LayoutSizes> s;
    float totalMin = 0, totalPref = 0, totalFlex = 0;
    for (Node* c : children) {
        s.push_back(ChildSizes(*c, axis, sizes));
        totalMin += s.back().min;
        totalPref += s.back().preferred;
        totalFlex += s.back().flexible;
    }
    const float gaps = spacing * static_cast<float>(children.size() - 1);
    const float room = avail - gaps;
    std::vector<float> slot(children.size());
    float used = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (room < totalPref) {
            // Short of room: every child shrinks the same share of the way from preferred to minimum.
            const float t = totalPref > totalMin
                                ? std::clamp((room - totalMin) / (totalPref - totalMin), 0.0f, 1.0f)
                                : 1.0f;
            // Two children with minimum 20 and preferred 60 in a room of 80 give t = (80 - 40) /
            // (120 - 40) = 0.5, so each gets 40. Below the total minimum t stays 0 and the
            // children run past the end. When minimum and preferred totals are equal, t is 1,
            // which avoids dividing by zero.
            slot[i] = s[i].min + (s[i].preferred - s[i].min) * t;
        } else {
            const float extra = room - totalPref;
            // Spare room is split by flexible weight: 30 extra over weights 1 and 2 adds 10 and
            // 20.
            slot[i] = s[i].preferred + (totalFlex > 0 ? extra * s[i].flexible / totalFlex : 0.0f);
        }
        used += slot[i];
    }
    // Room that no flexible child took moves the whole run by the alignment. When the children
    // overflow the shift is 0, so they start at the padding.
    float pos = PaddingStart(axis) + std::max(0.0f, room - used) * align;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const float size = control ? slot[i] : Current(*children[i], axis);
        // An uncontrolled child keeps its own size inside its slot: 50 in a slot of 80, centred,
        // starts 15 in.
        SetChildAlongAxis(*children[i], axis, pos + (slot[i] - size) * align, size, control);
        pos += slot[i] + spacing;
    }
}

// ---- Grid

int GridLayoutGroup::Columns(float width, int count) const {
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return std::max(1, constraintCount);
        case Constraint::FixedRowCount:
            // Rounds up, so that the children fit in the given number of rows: 7 children in 3
            // rows need 3 columns.
            return std::max(1, (count + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
        case Constraint::Flexible:
            break;
    }
    // Each column but the last is followed by a gap, so adding one spacing to the width lets every
    // column count as cell plus gap. A width of 320 with cells of 100 and gaps of 10 gives 330 /
    // 110 = 3. The small 0.001 keeps a rounding error from losing a column that just fits.
    const float inner = width - padding.left - padding.right + spacing.x;
    return std::max(1, static_cast<int>(std::floor((inner + 0.001f) / (cellSize.x + spacing.x))));
}

LayoutSizes GridLayoutGroup::Measure(int axis, const SizeQuery&) const {
    const int n = static_cast<int>(LaidOutChildren().size());
    LayoutSizes s;
    auto extent = [&](int cells, int a) {
        return cells <= 0
                   ? 0.0f
                   : static_cast<float>(cells) * cellSize[a] + static_cast<float>(cells - 1) * spacing[a];
    };
    if (axis == 0) {
        // A flexible grid can narrow to one column but prefers a roughly square block: 10 children
        // ask for 4 columns.
        int minCols = 1, prefCols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        if (constraint != Constraint::Flexible) minCols = prefCols = Columns(0, n);
        // Columns beyond the number of children are not reserved, yet an empty grid still asks for
        // the width of one cell; its height is only the padding.
        s.min = extent(std::min(minCols, std::max(n, 1)), 0) + PaddingAlong(0);
        s.preferred = extent(std::min(prefCols, std::max(n, 1)), 0) + PaddingAlong(0);
    } else {
        const int cols = Columns(Current(node(), 0), n);
        const int rows = (n + cols - 1) / cols;
        s.min = s.preferred = extent(rows, 1) + PaddingAlong(1);
    }
    return s;
}

void GridLayoutGroup::Arrange(int axis, const SizeQuery&) {
    const auto children = LaidOutChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    // Limited to the children present, so that the alignment centres the cells in use and not
    // empty columns.
    const int cols = std::min(Columns(Current(node(), 0), n), n);
    const int rows = (n + cols - 1) / cols;
    const int cells = axis == 0 ? cols : rows;
    const float block =
        static_cast<float>(cells) * cellSize[axis] + static_cast<float>(cells - 1) * spacing[axis];
    const float avail = Current(node(), axis) - PaddingAlong(axis);
    const glm::vec2 frac = AlignmentFraction(childAlignment);
    const float align = axis == 0 ? frac.x : 1.0f - frac.y;
    // A block larger than the space gives a negative remainder, so a centred grid overflows
    // equally on both sides.
    const float start = PaddingStart(axis) + (avail - block) * align;
    for (int i = 0; i < n; ++i) {
        // Cells fill row by row: with 3 columns, index 5 lands in column 2, row 1.
        const int cell = axis == 0 ? i % cols : i / cols;
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], axis,
                          start + static_cast<float>(cell) * (cellSize[axis] + spacing[axis]),
                          cellSize[axis]);
    }
}

// ---- The pass

void RunLayout(Node& root) {
    for (int axis = 0; axis < 2; ++axis) {
        // Keyed by node alone, because a pass asks about a single axis; the second pass needs a
        // fresh map. Without it, nested groups would be measured again at every level above them.
        std::unordered_map<const Node*, LayoutSizes> memo;
        SizeQuery sizes = [&](const Node& n, int a) -> LayoutSizes {
            if (auto it = memo.find(&n); it != memo.end()) return it->second;
            LayoutSizes s = ContentSizes(n, a);
            if (const LayoutGroup* g = GroupOf(n)) {
                const LayoutSizes fromChildren = g->Measure(a, sizes);
                const LayoutElement* e = ElementOf(n);
                const float mins[2] = {e ? e->minWidth : -1, e ? e->minHeight : -1};
                const float prefs[2] = {e ? e->preferredWidth : -1, e ? e->preferredHeight : -1};
                const float flexes[2] = {e ? e->flexibleWidth : -1, e ? e->flexibleHeight : -1};
                // For a node with a group, the children's sizes replace those of its own text or
                // sprite, so a background image does not hold the group open. Explicit values of a
                // LayoutElement still win.
                s.min = mins[a] >= 0 ? mins[a] : fromChildren.min;
                s.preferred = std::max(s.min, prefs[a] >= 0 ? prefs[a] : fromChildren.preferred);
                s.flexible = flexes[a] >= 0 ? flexes[a] : fromChildren.flexible;
            }
            // Stored only after the recursion, which adds entries of its own to the map.
            memo[&n] = s;
            return s;
        };
        // Every node of the tree that holds a fitter or a group, or has one below, is visited at every
        // pass: its fitter and group are found in one look through its components.
        auto visit = [&](auto& self, Node& n) -> void {
            const ContentSizeFitter* f = nullptr;
            LayoutGroup* g = nullptr;
            for (const auto& c : n.components()) {
                if (!f && IsA<ContentSizeFitter>(*c)) f = dynamic_cast<const ContentSizeFitter*>(c.get());
                if (!g && IsA<LayoutGroup>(*c)) g = dynamic_cast<LayoutGroup*>(c.get());
            }
            // The fitter runs before the group, since Arrange divides the size the node has at
            // that moment.
            if (f && f->enabled()) {
                const auto fit = axis == 0 ? f->horizontalFit : f->verticalFit;
                if (fit != ContentSizeFitter::Fit::Unconstrained) {
                    const LayoutSizes s = sizes(n, axis);
                    Rt(n).SetSizeAlong(axis, fit == ContentSizeFitter::Fit::MinSize ? s.min : s.preferred);
                }
            }
            if (g && g->isActiveAndEnabled()) g->Arrange(axis, sizes);
            // Children follow their parent, so that each one arranges its content within the size
            // it has just been given.
            for (const auto& c : n.children())
                if (c->activeSelf() && c->layoutBelow() > 0) self(self, *c);
        };
        visit(visit, root);
    }
}

}  // namespace eng::ui
