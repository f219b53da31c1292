#pragma once
// Camera: looks along its node's forward (+z), up along the node's up. Every enabled camera is drawn
// each frame by the Renderer, in order of `depth` (lower first), into its target or onto the screen.
// Screen points are window pixels with y down, as pointer input reports them.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ray.h"

namespace eng {

class RenderTarget;

class Camera final : public Component {
  public:
    enum class Projection { Perspective, Orthographic };
    enum class Clear { Color, DepthOnly, Nothing };

    Projection projection = Projection::Perspective;
    float fieldOfView = 60.0f;      ///< vertical, degrees
    float orthographicSize = 5.0f;  ///< half the view's height in world units
    float nearClip = 0.1f;
    float farClip = 200.0f;
    Clear clear = Clear::Color;
    glm::vec4 backgroundColor{0.19f, 0.12f, 0.30f, 1.0f};
    float depth = 0.0f;
    /// Bit n set: nodes on layer n are drawn.
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    /// Normalised viewport: x, y of its lower-left corner from the lower left, width, height.
    glm::vec4 rect{0, 0, 1, 1};
    /// Draws into this picture instead of the screen.
    std::shared_ptr<RenderTarget> target;

    static constexpr std::uint32_t LayerBit(int layer) { return 1u << static_cast<unsigned>(layer); }
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & LayerBit(layer)); }

    /// The viewport's size in pixels: the rect of the target, or of the screen the renderer last drew.
    glm::ivec2 pixelSize() const;
    float aspect() const;
    /// The viewport in pixels of its target or the screen: x, y from the lower left, width, height.
    glm::ivec4 viewportPixels() const;

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;

    /// A ray from the camera through a window pixel (y down), in world space.
    Ray ScreenPointToRay(glm::vec2 screenPx) const;
    /// x, y: window pixels (y down); z: distance in front of the camera along its forward.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
