#pragma once
// Material: how a surface is shaded. Shared by pointer: renderers hold std::shared_ptr<Material>, so a
// game swaps an item's look by assigning another material, and one edit shows on every user.
//
// ToonGloss is the game's main look: soft wrapped light whose shadow side is a tint (never grey), a
// pink and a cyan rim, one specular highlight, an optional colour gradient over the mesh's height and
// optional glitter. Unlit shows its colour as it is (props, sky gradients, light beams).
// Colours are plain RGBA in 0..1, as a picture shows them.

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

namespace eng {

class Texture;

class Material {
  public:
    enum class Shading { ToonGloss, Unlit };
    enum class Blend { Opaque, Alpha, Additive };

    /// Draw order: lower queues first. Within the floor and transparent queues renderers are drawn
    /// back to front; opaque ones are grouped by material.
    static constexpr int kBackground = 1000;  ///< skies: first, write no depth
    static constexpr int kGeometry = 2000;    ///< the default for opaque materials
    static constexpr int kFloor = 2500;  ///< floors (and what lies on them) before other see-through things
    static constexpr int kTransparent = 3000;  ///< the default for Alpha and Additive

    std::string name;
    Shading shading = Shading::ToonGloss;
    Blend blend = Blend::Opaque;
    bool doubleSided = false;
    /// A queue from the constants above (plus an offset); empty: from the blend mode.
    std::optional<int> queue;
    int renderQueue() const;
    bool transparent() const { return blend != Blend::Opaque; }

    // ---- Colour
    glm::vec4 color{1, 1, 1, 1};
    /// Multiplied in; its row 0 is at uv v = 0.
    std::shared_ptr<Texture> texture;
    glm::vec2 textureScale{1, 1};
    glm::vec2 textureOffset{0, 0};
    /// Lays the texture over the colour by its alpha (a painted face on skin) instead of multiplying.
    bool textureDecal = false;
    /// A vertical gradient multiplied into the colour: bottom colour at the low end of the mesh's height,
    /// top colour at the high end. The range is in mesh space; empty: the mesh's bounds.
    bool gradient = false;
    glm::vec4 gradientTop{1, 1, 1, 1};
    glm::vec4 gradientBottom{1, 1, 1, 1};
    std::optional<glm::vec2> gradientRange;
    /// Added after lighting; glows in the dark.
    glm::vec3 emission{0, 0, 0};

    // ---- ToonGloss lighting
    /// What the unlit side is multiplied by.
    glm::vec3 shadowTint{0.74f, 0.56f, 0.72f};
    /// How far light wraps round into the shadow side (0: a hard terminator at 90 degrees).
    float wrap = 0.45f;
    /// Width of the soft band between lit and shadow, in wrapped-light units.
    float softness = 0.55f;
    glm::vec3 rimPink{1.0f, 0.42f, 0.78f};
    glm::vec3 rimCyan{0.35f, 0.85f, 1.0f};
    float rimStrength = 0.55f;
    float rimPower = 3.0f;
    glm::vec3 specularColor{1, 1, 1};
    float specularStrength = 0.55f;
    /// Shininess of the one highlight; higher is smaller and sharper.
    float glossiness = 48.0f;
    /// 0..1: bends normals towards the camera, so a painted face is evenly lit and never shadowed.
    float faceBend = 0.0f;

    // ---- Glitter: specks that sparkle as the view moves over them
    float glitter = 0.0f;          ///< strength; 0 turns it off
    float glitterDensity = 90.0f;  ///< specks per mesh unit along each axis
    glm::vec3 glitterColor{1, 1, 1};
    std::uint32_t glitterSeed = 1;

    static std::shared_ptr<Material> Make(glm::vec4 color, Shading shading = Shading::ToonGloss) {
        auto m = std::make_shared<Material>();
        m->color = color;
        m->shading = shading;
        return m;
    }
};

}  // namespace eng
