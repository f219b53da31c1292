#pragma once
// Graphic: a component that draws on a canvas. Each frame the canvas asks it for quads in its node's local
// units (Populate), multiplies its colour by the alpha of the canvas groups above it, and batches them.
// `raycastTarget` makes it take taps inside its rectangle (and inside every mask above it).
// MeshEffect: a component beside a graphic that changes or adds to the quads it made (Shine).

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Geometry.h"

namespace eng::ui {

class RectTransform;
class UiSystem;

/// What a graphic knows of where it will be drawn.
struct PopulateContext {
    UiSystem* ui = nullptr;
    /// Window pixels per local unit (the canvas scale times the nodes' scales).
    float pixelsPerUnit = 1.0f;
    /// Local units map to the window without rotation, so quads may snap to whole pixels.
    bool axisAligned = false;
    /// Local units to canvas units, and canvas units to window pixels per unit.
    glm::mat4 toCanvas{1.0f};
    float canvasPixelsPerUnit = 1.0f;
    /// Where the canvas origin falls in framebuffer pixels (x right, y up); its fraction is what snapping
    /// needs.
    glm::vec2 pixelOrigin{0.0f};
    /// Seconds of real time: effects run while the game is frozen.
    double realTime = 0;
    /// On a world canvas, whose size on screen goes with its distance from the camera.
    bool inWorld = false;
};

class Graphic : public Component {
  public:
    glm::vec4 color{1.0f};
    /// Multiplies `color`; controls use it for their disabled look, so tweens of `color` keep working.
    glm::vec4 tint{1.0f};
    bool raycastTarget = true;

    RectTransform& rectTransform() const;
    /// `color` times `tint`, with the alpha of the groups above multiplied in.
    glm::vec4 DrawColor(float groupAlpha) const { return color * tint * glm::vec4(1, 1, 1, groupAlpha); }

    /// Appends quads for `rect` (the node's rectangle in local units).
    virtual void Populate(QuadMesh& mesh, const Rect& rect, float groupAlpha, const PopulateContext& ctx) = 0;
    /// Whether a local point inside the rectangle takes a tap.
    virtual bool HitLocal(glm::vec2) const { return true; }

  protected:
    void Awake() override;
};

class MeshEffect {
  public:
    virtual ~MeshEffect() = default;
    /// Quads from `first` on are the graphic's, in local units, drawn in `rect`.
    virtual void ModifyMesh(QuadMesh& mesh, std::size_t first, const Rect& rect,
                            const PopulateContext& ctx) = 0;
};

}  // namespace eng::ui
