#pragma once
// Engine-private: what drawables hand the Renderer for one camera.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace eng {

class Camera;
class Drawable;
class Material;
class Mesh;

/// A sprite shape drawn procedurally by the particle shader.
enum class SpriteShape : int { None = -1, SoftDot = 0, Star = 1, Heart = 2, Blob = 3 };

struct ViewInfo {
    const Camera* camera = nullptr;
    glm::mat4 view{1}, projection{1}, viewProjection{1};
    glm::vec3 position{0}, forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
    glm::vec4 planes[6];  // frustum planes, inside where dot(plane.xyz, p) + plane.w >= 0
    glm::ivec2 size{1, 1};

    /// False when a sphere lies wholly outside the view.
    bool SphereVisible(const glm::vec3& center, float radius) const;
};

struct DrawItem {
    Mesh* mesh = nullptr;
    int submesh = 0;
    const Material* material = nullptr;
    glm::mat4 model{1};
    std::uint32_t boneTexture = 0;  ///< skinned: world-space bone matrices, three texels a bone
    SpriteShape sprite = SpriteShape::None;
    glm::vec2 gradientRange{0, 1};
    glm::vec3 center{0};  ///< world-space centre, for back-to-front order
    const Drawable* owner = nullptr;
    bool reflect = false;
    // filled by the renderer
    int queue = 0;
    float distance = 0;
};

struct DrawList {
    ViewInfo view;
    std::vector<DrawItem> items;
    /// Adds an item; fills its queue from the material.
    DrawItem& Add(const DrawItem& item);
};

}  // namespace eng
