/*
 * Maps between world space and screen pixels for a camera, and registers cameras and lights with
 * the Renderer while they are enabled. The viewport comes from rect and the size of the target, or
 * of the screen without one; its aspect feeds the projection, and both screen conversions combine
 * viewport, view and projection. Matrices are left-handed with clip depth from -1 to 1.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace eng {

void Camera::OnEnable() { world().Service<Renderer>().Register(*this); }
void Camera::OnDisable() { world().Service<Renderer>().Unregister(*this); }

glm::ivec4 Camera::viewportPixels() const {
    const glm::ivec2 full =
        target ? glm::ivec2(target->width(), target->height()) : world().Service<Renderer>().screenSize();
    // A rect of (0.5, 0, 0.5, 1) on an 800 by 600 surface gives (400, 0, 400, 600). Width and
    // height are at least 1, because aspect and ScreenPointToRay divide by them.
    return {static_cast<int>(std::lround(rect.x * static_cast<float>(full.x))),
            static_cast<int>(std::lround(rect.y * static_cast<float>(full.y))),
            std::max(1, static_cast<int>(std::lround(rect.z * static_cast<float>(full.x)))),
            std::max(1, static_cast<int>(std::lround(rect.w * static_cast<float>(full.y))))};
}

glm::ivec2 Camera::pixelSize() const {
    const glm::ivec4 vp = viewportPixels();
    return {vp.z, vp.w};
}

float Camera::aspect() const {
    const glm::ivec2 s = pixelSize();
    return static_cast<float>(s.x) / static_cast<float>(s.y);
}

glm::mat4 Camera::viewMatrix() const {
    const Node& n = node();
    // Built from position and rotation alone, so the node's scale does not distort the view.
    return glm::inverse(glm::translate(glm::mat4(1), n.position()) * glm::mat4_cast(n.rotation()));
}

glm::mat4 Camera::projectionMatrix() const {
    if (projection == Projection::Orthographic) {
        // orthographicSize is half the visible height.
        const float h = orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

namespace {
glm::ivec2 ScreenOf(const Camera& c) {
    return c.target ? glm::ivec2(c.target->width(), c.target->height())
                    : c.world().Service<Renderer>().screenSize();
}
}  // namespace

Ray Camera::ScreenPointToRay(glm::vec2 screenPx) const {
    const glm::ivec4 vp = viewportPixels();
    const float screenH = static_cast<float>(ScreenOf(*this).y);
    // Window pixels (y down) to normalised device coordinates of this viewport.
    const float px = screenPx.x - static_cast<float>(vp.x);
    // The viewport counts y from the bottom, so the flip uses the height of the whole surface and
    // not of the viewport. At height 600 with a full viewport, screen y 0 gives py 600 and ndc y
    // 1.
    const float py = (screenH - screenPx.y) - static_cast<float>(vp.y);
    const glm::vec2 ndc(px / static_cast<float>(vp.z) * 2.0f - 1.0f,
                        py / static_cast<float>(vp.w) * 2.0f - 1.0f);
    const glm::mat4 inv = glm::inverse(projectionMatrix() * viewMatrix());
    // Depths -1 and 1 are the near and far planes, so the ray starts on the near plane and not at
    // the camera.
    glm::vec4 a = inv * glm::vec4(ndc, -1, 1);
    glm::vec4 b = inv * glm::vec4(ndc, 1, 1);
    a /= a.w;
    b /= b.w;
    Ray ray;
    ray.origin = glm::vec3(a);
    ray.direction = glm::normalize(glm::vec3(b - a));
    return ray;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::ivec4 vp = viewportPixels();
    const float screenH = static_cast<float>(ScreenOf(*this).y);
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1);
    glm::vec4 clip = projectionMatrix() * view;
    // Keeps a point in the camera's own plane from dividing by zero.
    if (std::abs(clip.w) < 1e-12f) clip.w = 1e-12f;
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    const float x = static_cast<float>(vp.x) + (ndc.x * 0.5f + 0.5f) * static_cast<float>(vp.z);
    const float yUp = static_cast<float>(vp.y) + (ndc.y * 0.5f + 0.5f) * static_cast<float>(vp.w);
    // The z returned is the view-space depth in world units, positive ahead. With a perspective
    // camera a point behind comes out mirrored in x and y, so callers need the sign of z to tell
    // it apart.
    return {x, screenH - yUp, view.z};
}

void Light::OnEnable() { world().Service<Renderer>().Register(*this); }
void Light::OnDisable() { world().Service<Renderer>().Unregister(*this); }

}  // namespace eng
