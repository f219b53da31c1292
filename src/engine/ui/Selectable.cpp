/*
 * Works out whether a control may be used, tints its target graphic when that answer changes, and
 * runs a spring that squashes the rectangle while the control is held. Update asks IsInteractable
 * once and uses the answer for both tint and squash. The spring's state is split between velocity_
 * and the RectTransform's pressScale, so OnDisable resets the two together.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/TypeTest.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const Node* n = &node(); n; n = n->parent()) {
        bool stop = false, blocked = false;
        // Enabled groups on one node are read together before the walk decides, so a blocking
        // group wins over an ignoreParentGroups beside it.
        EachOf<CanvasGroup>(*n, [&](const CanvasGroup* g) {
            if (blocked || !g->enabled()) return;
            blocked = !g->interactable;
            stop = stop || g->ignoreParentGroups;
        });
        if (blocked) return false;
        if (stop) break;
    }
    return true;
}

void Selectable::Update() {
    const bool usable = IsInteractable();
    // tinted_ equal to usable means the graphic is out of step, so the tint is written only on a
    // change.
    if (Graphic* g = targetGraphic.Get(); g && tinted_ == usable) {
        g->tint = usable ? glm::vec4(1) : disabledTint;
        tinted_ = !usable;
    }
    RectTransform* rt = FirstOf<RectTransform>(node());
    if (!rt) return;
    const bool held = squash && usable && world().Service<UiSystem>().IsHeldDown(node());
    const glm::vec2 target = held ? pressedScale : glm::vec2(1);
    if (rt->pressScale == target && velocity_ == glm::vec2(0)) return;
    // A lightly damped spring: a quick squash, and a small overshoot on release.
    constexpr float kStiffness = 900.0f, kDamping = 24.0f, kStep = 1.0f / 240.0f;
    float dt = std::min(world().clock().unscaledDeltaTime(), 0.1f);
    glm::vec2 s = rt->pressScale;
    // One step of 0.1 s would make a spring this stiff diverge, so the frame is cut into steps of
    // at most 1/240 s.
    while (dt > 0) {
        const float h = std::min(dt, kStep);
        velocity_ += (-(s - target) * kStiffness - velocity_ * kDamping) * h;
        s += velocity_ * h;
        dt -= h;
    }
    // Landing exactly on the target lets the equality test above skip a resting control.
    if (glm::length(s - target) < 1e-3f && glm::length(velocity_) < 1e-2f) {
        s = target;
        velocity_ = glm::vec2(0);
    }
    rt->pressScale = s;
}

void Selectable::OnDisable() {
    if (RectTransform* rt = node().Get<RectTransform>()) rt->pressScale = glm::vec2(1);
    velocity_ = glm::vec2(0);
}

}  // namespace eng::ui
