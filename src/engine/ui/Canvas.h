#pragma once
// Canvas: the root of a UI tree, drawn in one batched pass.
// A screen canvas covers the window. With ScaleWithScreenSize it keeps the reference resolution's units
// (1080 x 1920 by default) along the axis that `matchWidthOrHeight` picks (0 width, 1 height, between:
// a log blend); the default matches height, so a narrower phone gets a narrower canvas and layouts meant
// for 1080 units are shrunk by the game's own scalers. Expand keeps the whole reference area on screen.
// A world canvas stands in the 3D world at its node's transform (one canvas unit is one local unit of the
// node) and is drawn with the view-projection matrix the game sets each frame, e.g. names over heads.
// A canvas under another canvas belongs to it, unless `overrideSorting` gives it a pass of its own.
// Canvas units are y up with the origin at the canvas's pivot; screen points are window pixels, y down.

#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/Geometry.h"

namespace eng::ui {

enum class RenderMode { Screen, World };
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, Expand, Shrink };

class Canvas : public Component {
  public:
    RenderMode renderMode = RenderMode::Screen;
    /// Higher draws later, on top, and is hit first.
    int sortingOrder = 0;
    bool overrideSorting = false;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 1.0f;
    float constantScale = 1.0f;  // ConstantPixelSize: window pixels per unit
    /// World canvases: the camera's view-projection for this frame.
    glm::mat4 viewProjection{1.0f};
    /// World canvases take part in hit-testing only when this is set.
    bool worldRaycasts = false;
    /// World canvases: hidden wherever the 3D scene drawn before them lies nearer, so that a sign behind
    /// a figure stays behind her. Off, they are drawn over the scene, as names over heads are.
    bool depthTest = false;
    /// A screen canvas whose content, whenever it has an active child, hides the whole screen with opaque
    /// pixels (a full-screen ad): neither the 3D scene nor the canvases beneath it are drawn meanwhile.
    bool coversScreen = false;

    /// No canvas above it: it owns a pass and a coordinate space.
    bool isRoot() const;
    Canvas& rootCanvas();

    /// Window pixels per canvas unit (screen canvases; world canvases: about, at their centre).
    float scaleFactor() const;
    /// The canvas's rectangle in its own units.
    Rect rect() const;
    glm::vec2 screenSize() const;
    /// Canvas units to clip space.
    glm::mat4 CanvasToClip() const;
    /// The canvas point under a window point, or nullopt when a world canvas's plane is not hit.
    std::optional<glm::vec2> ScreenToCanvas(glm::vec2 screen) const;
    glm::vec2 CanvasToScreen(glm::vec2 p) const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

/// Pure scaling maths: window pixels per canvas unit for a screen of `screen` pixels.
float CanvasScale(ScaleMode mode, glm::vec2 screen, glm::vec2 reference, float match, float constant);

}  // namespace eng::ui
