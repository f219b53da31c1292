/*
 * Turns anchors, pivot, size delta and local position into rectangles and matrices. RectOf climbs
 * the parents to the root canvas, which supplies the first rectangle, and LocalMatrix places one
 * node inside its parent's rectangle. ToCanvas multiplies those matrices up the tree, and the
 * corner, bounds, position and hit-test methods build on it. Results are not stored here, so a
 * query reflects the current anchors and positions, at the cost of a walk up the tree.
 */
#include "engine/ui/RectTransform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/TypeTest.h"
#include "engine/ui/Canvas.h"

namespace eng::ui {
namespace {

const RectTransform* RtOf(const Node& n) { return FirstOf<RectTransform>(n); }

// The root canvas's own node has no parent rectangle: the canvas gives its rectangle.
Canvas* RootCanvasOn(const Node& n) {
    // A nested canvas yields nullptr, so its node is laid out like any other.
    Canvas* c = FirstOf<Canvas>(n);
    return c && c->isRoot() ? c : nullptr;
}

}  // namespace

glm::vec2 RectTransform::anchoredPosition() const { return glm::vec2(node().localPosition()); }

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    node().SetLocalPosition({p.x, p.y, node().localPosition().z});
}

// The right and top insets are negated because offsetMax is measured outwards from the upper-right
// anchor.
void RectTransform::Stretch(glm::vec4 insets) {
    anchorMin = glm::vec2(0);
    anchorMax = glm::vec2(1);
    SetOffsetMin({insets.x, insets.y});
    SetOffsetMax({-insets.z, -insets.w});
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta * pivot; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta * (glm::vec2(1) - pivot); }

void RectTransform::SetOffsetMin(glm::vec2 v) {
    const glm::vec2 offset = v - offsetMin();
    sizeDelta -= offset;
    SetAnchoredPosition(anchoredPosition() + offset * (glm::vec2(1) - pivot));
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    const glm::vec2 offset = v - offsetMax();
    sizeDelta += offset;
    SetAnchoredPosition(anchoredPosition() + offset * pivot);
}

void RectTransform::SetSize(glm::vec2 s) {
    SetSizeAlong(0, s.x);
    SetSizeAlong(1, s.y);
}

void RectTransform::SetSizeAlong(int axis, float s) {
    const Node* parent = node().parent();
    const float parentSize = parent ? RectOf(*parent).size()[axis] : 0.0f;
    // The anchored span already supplies part of the size. With anchors 0 and 1 in a parent 400
    // wide, a size of 300 needs a sizeDelta of -100.
    sizeDelta[axis] = s - (anchorMax[axis] - anchorMin[axis]) * parentSize;
}

Rect RectTransform::rect() const { return RectOf(node()); }

glm::mat4 RectTransform::ToCanvas() const {
    glm::mat4 m(1.0f);
    // Walk up to the root canvas, composing each level's placement in its parent's rectangle.
    for (const Node* n = &node(); n; n = n->parent()) {
        // The root canvas's own transform is left out, since its local units are the canvas units.
        if (RootCanvasOn(*n)) break;
        const Node* p = n->parent();
        if (!p) break;
        m = LocalMatrix(*n, RectOf(*p)) * m;
    }
    return m;
}

std::array<glm::vec2, 4> RectTransform::CanvasCorners() const {
    const Rect r = rect();
    const glm::mat4 m = ToCanvas();
    auto at = [&](float x, float y) { return glm::vec2(m * glm::vec4(x, y, 0, 1)); };
    return {at(r.min.x, r.min.y), at(r.max.x, r.min.y), at(r.max.x, r.max.y), at(r.min.x, r.max.y)};
}

Rect RectTransform::CanvasRect() const {
    auto c = CanvasCorners();
    // Starts from a real corner, not zero, so the bounds don't stretch to the origin; a rotated
    // node gets its enclosing upright box.
    Rect r{c[0], c[0]};
    for (auto& p : c) {
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}

Rect RectTransform::ScreenRect() const {
    Canvas* cv = canvas();
    if (!cv) return {};
    auto c = CanvasCorners();
    // Screen y runs down, so minimum and maximum are found again after conversion.
    glm::vec2 first = cv->CanvasToScreen(c[0]);
    Rect r{first, first};
    for (auto& p : c) {
        const glm::vec2 s = cv->CanvasToScreen(p);
        r.min = glm::min(r.min, s);
        r.max = glm::max(r.max, s);
    }
    return r;
}

glm::vec2 RectTransform::CanvasPosition() const { return glm::vec2(ToCanvas() * glm::vec4(0, 0, 0, 1)); }

void RectTransform::SetCanvasPosition(glm::vec2 p) {
    const Node* parent = node().parent();
    if (!parent) return SetAnchoredPosition(p);
    const glm::mat4 local = LocalMatrix(node(), RectOf(*parent));
    // ToCanvas is parentToCanvas times local, so the inverse cancels this node's own part. That
    // inverse exists only while the node's scale is non-zero.
    const glm::mat4 parentToCanvas = ToCanvas() * glm::inverse(local);
    const glm::vec2 target = glm::vec2(glm::inverse(parentToCanvas) * glm::vec4(p, 0, 1));
    // The last column of local is the pivot's present place in the parent. Adding only the
    // difference keeps the anchors out of the sum.
    SetAnchoredPosition(anchoredPosition() + target - glm::vec2(local[3]));
}

Canvas* RectTransform::canvas() const {
    Canvas* root = nullptr;
    // Doesn't stop at the first canvas found: higher ones overwrite it, so the topmost remains.
    for (const Node* n = &node(); n; n = n->parent())
        if (Canvas* c = FirstOf<Canvas>(*n)) root = c;
    return root;
}

std::optional<glm::vec2> RectTransform::ScreenToLocal(glm::vec2 screen) const {
    Canvas* cv = canvas();
    if (!cv) return std::nullopt;
    auto p = cv->ScreenToCanvas(screen);
    if (!p) return std::nullopt;
    const glm::mat4 inv = glm::inverse(ToCanvas());
    return glm::vec2(inv * glm::vec4(*p, 0, 1));
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    auto p = ScreenToLocal(screen);
    return p && rect().Contains(*p);
}

RectTransform& Rt(Node& node) {
    if (auto* r = FirstOf<RectTransform>(node)) return *r;
    return node.Add<RectTransform>();
}

Rect RectIn(const Node& node, const Rect& parentRect) {
    const RectTransform* rt = RtOf(node);
    if (!rt) return {};
    const glm::vec2 span = (rt->anchorMax - rt->anchorMin) * parentRect.size();
    const glm::vec2 size = span + rt->sizeDelta;
    // Puts the pivot at the origin: size 100 by 40 with pivot (0.5, 0) spans (-50, 0) to (50, 40).
    return {-rt->pivot * size, (glm::vec2(1) - rt->pivot) * size};
}

Rect RectOf(const Node& node) {
    if (Canvas* c = RootCanvasOn(node)) return c->rect();
    const Node* p = node.parent();
    return RectIn(node, p ? RectOf(*p) : Rect{});
}

glm::mat4 LocalMatrix(const Node& node, const Rect& parentRect) {
    glm::vec2 reference = parentRect.center();
    glm::vec2 extra(1.0f);
    if (const RectTransform* rt = RtOf(node)) {
        const glm::vec2 lo = parentRect.At(rt->anchorMin), hi = parentRect.At(rt->anchorMax);
        // The pivot also picks the point between the anchors: between -200 and 200, a pivot of
        // 0.25 gives -100.
        reference = lo + (hi - lo) * rt->pivot;
        extra = rt->pressScale;
    }
    const glm::vec3 p = node.localPosition();
    // Points are scaled, then rotated, then moved, so both turn about the pivot. The node's z
    // position is dropped.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(reference + glm::vec2(p), 0.0f));
    m *= glm::mat4_cast(node.localRotation());
    m = glm::scale(m, node.localScale() * glm::vec3(extra, 1.0f));
    return m;
}

}  // namespace eng::ui
