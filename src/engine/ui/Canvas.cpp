/*
 * Maps between canvas units, clip space and window pixels, and keeps a canvas registered with the
 * UiSystem while it is enabled. For a screen canvas, the window size gives the scale, the scale
 * gives rect(), and rect() gives the matrix; a world canvas uses viewProjection and its node
 * instead. CanvasToScreen and ScreenToCanvas share that matrix, so they must change together. A
 * nested canvas takes its scale and matrix from the root, but its rect() from its own node.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/TypeTest.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {

float CanvasScale(ScaleMode mode, glm::vec2 screen, glm::vec2 reference, float match, float constant) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    const glm::vec2 ratio = screen / reference;
    switch (mode) {
        case ScaleMode::ConstantPixelSize:
            return constant;
        case ScaleMode::Expand:
            // A 1440 x 1920 window with a 1080 x 1920 reference has ratios 1.33 and 1. Expand
            // takes 1, a canvas of 1440 x 1920 units; Shrink takes 1.33, giving 1080 x 1440.
            return std::min(ratio.x, ratio.y);
        case ScaleMode::Shrink:
            return std::max(ratio.x, ratio.y);
        case ScaleMode::ScaleWithScreenSize:
            break;
    }
    // A log blend, so that halfway between a screen twice as wide and one twice as tall is 1.
    const float m = std::clamp(match, 0.0f, 1.0f);
    return std::exp2(std::log2(ratio.x) * (1.0f - m) + std::log2(ratio.y) * m);
}

bool Canvas::isRoot() const {
    for (const Node* n = node().parent(); n; n = n->parent())
        if (FirstOf<Canvas>(*n)) return false;
    return true;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    // Walks all the way up, so the topmost canvas wins, not the nearest.
    for (Node* n = node().parent(); n; n = n->parent())
        if (Canvas* c = FirstOf<Canvas>(*n)) root = c;
    return *root;
}

glm::vec2 Canvas::screenSize() const { return glm::vec2(world().input().screenSize()); }

float Canvas::scaleFactor() const {
    if (!isRoot()) return const_cast<Canvas*>(this)->rootCanvas().scaleFactor();
    if (renderMode == RenderMode::World) {
        // How many pixels one unit covers at the canvas's origin.
        const glm::vec2 a = CanvasToScreen({0, 0}), b = CanvasToScreen({1, 0}), c = CanvasToScreen({0, 1});
        return std::max(glm::length(b - a), glm::length(c - a));
    }
    return CanvasScale(scaleMode, screenSize(), referenceResolution, matchWidthOrHeight, constantScale);
}

Rect Canvas::rect() const {
    if (!isRoot()) return RectOf(node());
    if (renderMode == RenderMode::World) {
        const RectTransform* rt = node().Get<RectTransform>();
        const glm::vec2 size = rt ? rt->sizeDelta : glm::vec2(100.0f);
        const glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
        // Puts the pivot at the origin: size 200 x 100 with pivot (0, 0.5) spans (0, -50) to (200,
        // 50).
        return {-pivot * size, (glm::vec2(1) - pivot) * size};
    }
    const glm::vec2 size = screenSize() / scaleFactor();
    return {-size * 0.5f, size * 0.5f};
}

glm::mat4 Canvas::CanvasToClip() const {
    if (!isRoot()) return const_cast<Canvas*>(this)->rootCanvas().CanvasToClip();
    if (renderMode == RenderMode::World) return viewProjection * node().localToWorld();
    const glm::vec2 half = rect().size() * 0.5f;
    glm::mat4 m(1.0f);
    // A screen canvas's rect is centred on the origin, so scaling alone maps its edges to -1 and
    // 1.
    m[0][0] = 1.0f / half.x;
    m[1][1] = 1.0f / half.y;
    return m;
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 p) const {
    const glm::vec4 clip = CanvasToClip() * glm::vec4(p, 0, 1);
    const glm::vec2 ndc = std::abs(clip.w) > 1e-9f ? glm::vec2(clip) / clip.w : glm::vec2(clip);
    const glm::vec2 screen = screenSize();
    return {(ndc.x + 1.0f) * 0.5f * screen.x, (1.0f - ndc.y) * 0.5f * screen.y};
}

std::optional<glm::vec2> Canvas::ScreenToCanvas(glm::vec2 s) const {
    const glm::vec2 screen = screenSize();
    const glm::vec2 ndc{s.x / screen.x * 2.0f - 1.0f, 1.0f - s.y / screen.y * 2.0f};
    const glm::mat4 inv = glm::inverse(CanvasToClip());
    // The ends of the line under the window point, at clip depths -1 and 1, brought into canvas
    // space, where the canvas is the plane z = 0. A screen canvas's matrix leaves z alone, so t is
    // 0.5 there.
    glm::vec4 a = inv * glm::vec4(ndc, -1, 1), b = inv * glm::vec4(ndc, 1, 1);
    if (std::abs(a.w) < 1e-12f || std::abs(b.w) < 1e-12f) return std::nullopt;
    const glm::vec3 p0 = glm::vec3(a) / a.w, p1 = glm::vec3(b) / b.w;
    const float dz = p1.z - p0.z;
    // The line runs parallel to the canvas, so it hits only if it lies in the plane itself.
    if (std::abs(dz) < 1e-9f) return std::abs(p0.z) < 1e-4f ? std::optional(glm::vec2(p0)) : std::nullopt;
    const float t = -p0.z / dz;
    if (t < 0 || t > 1) return std::nullopt;  // the plane is behind the camera or beyond its far plane
    return glm::vec2(p0 + (p1 - p0) * t);
}

void Canvas::Awake() { Rt(node()); }
void Canvas::OnEnable() { world().Service<UiSystem>().AddCanvas(*this); }
void Canvas::OnDisable() {
    if (auto* ui = world().FindService<UiSystem>()) ui->RemoveCanvas(*this);
}

}  // namespace eng::ui
