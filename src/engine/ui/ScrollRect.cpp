/*
 * Scrolls content by pointer and over time. Drag events place the content straight from the
 * pointer; LateUpdate takes over once the drag ends, springing or gliding, and during a drag it
 * measures the speed the glide will start with. Both ask Offset, which works from Bounds, how far
 * the content lies past its edges. Moves go through SetContentPosition, which holds locked axes
 * still and raises onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/World.h"

namespace eng::ui {

float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // Approaches viewSize without reaching it, and keeps the sign of the pull. With a view of 400,
    // a pull of 100 gives about 48.
    return (1.0f - 1.0f / (std::abs(over) * 0.55f / viewSize + 1.0f)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x). It stays between 0 and 1 however long the frame, so a slow frame can't
    // make the spring blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Going from 0 to 10, a result of 10.5 makes both tests true, so it lands on 10 with no speed
    // left.
    if ((target - current > 0) == (out > target)) {  // never overshoot
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.Get()) return v;
    return node().Get<RectTransform>();
}

bool ScrollRect::Bounds(Rect& cb, Rect& vb) const {
    RectTransform* c = content.Get();
    RectTransform* v = view();
    if (!c || !v) return false;
    vb = v->rect();
    // Content units to canvas to viewport units, so scale or rotation between the two is accounted
    // for.
    const glm::mat4 rel = glm::inverse(v->ToCanvas()) * c->ToCanvas();
    const Rect r = c->rect();
    const glm::vec2 corners[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    for (int k = 0; k < 4; ++k) {
        const glm::vec2 p = glm::vec2(rel * glm::vec4(corners[k], 0, 1));
        cb.min = k == 0 ? p : glm::min(cb.min, p);
        cb.max = k == 0 ? p : glm::max(cb.max, p);
    }
    // Content smaller than the view behaves as if it filled it, on the side of its pivot.
    for (int a = 0; a < 2; ++a) {
        const float excess = vb.size()[a] - cb.size()[a];
        if (excess > 0) {
            // The pivot shares out the missing length. Content 100 high in a view of 400 with
            // pivot y 1 grows 300 downwards, and its top stays put.
            const float shift = excess * c->pivot[a];
            cb.min[a] -= shift;
            cb.max[a] += excess - shift;
        }
    }
    return true;
}

glm::vec2 ScrollRect::Offset(glm::vec2 delta) const {
    glm::vec2 offset(0);
    if (movementType == Movement::Unrestricted) return offset;
    Rect cb, vb;
    if (!Bounds(cb, vb)) return offset;
    const bool on[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!on[a]) continue;
        // A negative minOffset means the low edge would end up inside the view; a positive
        // maxOffset means the high edge would fall short. If the low edge landed 50 above the
        // view's, the offset is -50. Bounds makes the content at least as large as the view, so
        // one correction per axis is enough.
        const float minOffset = vb.min[a] - (cb.min[a] + delta[a]);
        const float maxOffset = vb.max[a] - (cb.max[a] + delta[a]);
        if (minOffset < -0.001f)
            offset[a] = minOffset;
        else if (maxOffset > 0.001f)
            offset[a] = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    glm::vec2 now = c->anchoredPosition();
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    // Listeners hear only of real moves, and run after the content has moved.
    if (p == now) return;
    c->SetAnchoredPosition(p);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerData& e) {
    RectTransform* v = view();
    if (!content || !v) return;
    auto local = v->ScreenToLocal(e.position);
    // Leaves before dragging_ is set, so OnDrag ignores a drag whose start has no local point.
    if (!local) return;
    velocity = glm::vec2(0);
    pointerStart_ = *local;
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerData& e) {
    RectTransform* v = view();
    if (!dragging_ || !content || !v) return;
    auto local = v->ScreenToLocal(e.position);
    if (!local) return;
    // Measured from the start of the drag, not added up event by event, so a skipped event loses
    // no distance.
    glm::vec2 position = contentStart_ + (*local - pointerStart_);
    const glm::vec2 offset = Offset(position - content->anchoredPosition());
    position += offset;
    if (movementType == Movement::Elastic) {
        Rect cb, vb;
        Bounds(cb, vb);
        // The offset has already brought the content back to its edge; this lets it out again by
        // the damped amount. A pull 100 past the edge of a 400 view shows as about 48.
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) position[a] -= RubberDelta(offset[a], vb.size()[a]);
    }
    SetContentPosition(position);
}

void ScrollRect::OnScroll(PointerData& e) {
    if (!content) return;
    glm::vec2 delta(0, -e.wheel);  // the wheel turned away from the user goes back up the list
    // With only horizontal scrolling, a wheel step of 1 at sensitivity 60 moves the content 60 to
    // the right, towards showing its left end.
    if (horizontal && !vertical) delta = {-delta.y, 0};
    glm::vec2 position = content->anchoredPosition() + delta * scrollSensitivity;
    if (movementType == Movement::Clamped) position += Offset(position - content->anchoredPosition());
    velocity = glm::vec2(0);
    // Makes LateUpdate spring back three times slower, until the content is at rest within its
    // edges.
    scrolling_ = true;
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    const float dt = world().clock().unscaledDeltaTime();
    const glm::vec2 offset = Offset(glm::vec2(0));
    glm::vec2 position = content->anchoredPosition();
    if (!dragging_ && dt > 0 && (offset != glm::vec2(0) || velocity != glm::vec2(0))) {
        const bool on[2] = {horizontal, vertical};
        for (int a = 0; a < 2; ++a) {
            if (!on[a]) {
                velocity[a] = 0;
                continue;
            }
            if (movementType == Movement::Elastic && offset[a] != 0) {
                float speed = velocity[a];
                const float smooth = scrolling_ ? elasticity * 3.0f : elasticity;
                position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, smooth, dt);
                // SmoothDamp updates speed by reference. Below one unit a second it is cut to zero
                // so the motion can end.
                velocity[a] = std::abs(speed) < 1 ? 0 : speed;
            } else if (inertia) {
                // The power makes the slowdown independent of frame rate: two half-second steps at
                // 0.135 keep about 0.367 each, 0.135 together.
                velocity[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity[a]) < 1) velocity[a] = 0;
                position[a] += velocity[a] * dt;
            } else {
                velocity[a] = 0;
            }
        }
        if (movementType == Movement::Clamped) position += Offset(position - content->anchoredPosition());
        SetContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0 && hasPrevious_) {
        const glm::vec2 fresh = (content->anchoredPosition() - previous_) / dt;
        // Blends in the latest speed, about a sixth of it at 60 frames a second, which smooths
        // jitter. Holding the pointer still before letting go fades the glide.
        velocity += (fresh - velocity) * std::min(1.0f, dt * 10.0f);
    }
    if (offset == glm::vec2(0) && velocity == glm::vec2(0)) scrolling_ = false;
    previous_ = content->anchoredPosition();
    hasPrevious_ = true;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = glm::vec2(0);
    // Without this, the first dragged frame after re-enabling could count movement made meanwhile
    // as speed.
    hasPrevious_ = false;
}

glm::vec2 ScrollRect::normalizedPosition() const {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return glm::vec2(0);
    glm::vec2 out(0);
    for (int a = 0; a < 2; ++a) {
        const float hidden = cb.size()[a] - vb.size()[a];
        // Content that fits the view reports 0. With 1000 in a view of 400, 600 is hidden; a low
        // edge 150 below the view's gives 0.25.
        out[a] = hidden > 0.001f ? (vb.min[a] - cb.min[a]) / hidden : 0.0f;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    Rect cb, vb;
    if (!content || !Bounds(cb, vb)) return;
    glm::vec2 position = content->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
        const float hidden = cb.size()[a] - vb.size()[a];
        if (hidden <= 0) continue;
        // Reverses normalizedPosition: 0.25 of 600 hidden puts the low edge 150 below the view's.
        const float targetMin = vb.min[a] - p[a] * hidden;
        position[a] += targetMin - cb.min[a];
    }
    // Otherwise a glide still running would carry the content away from the requested place.
    velocity = glm::vec2(0);
    SetContentPosition(position);
}

}  // namespace eng::ui
