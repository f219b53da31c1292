#pragma once
// Small value types of the UI: rectangles, colours, nine-way alignment, and the quad mesh that graphics
// fill in their own local units before the canvas batches it. Canvas units are y up.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace eng::ui {

class UiTexture;

/// An axis-aligned rectangle. As a texture rectangle its min may lie below its max on y.
struct Rect {
    glm::vec2 min{0};
    glm::vec2 max{0};

    static Rect FromPositionSize(glm::vec2 position, glm::vec2 size) { return {position, position + size}; }
    /// Everything: the clip of content that no mask limits.
    static Rect Infinite() { return {glm::vec2(-1e30f), glm::vec2(1e30f)}; }

    glm::vec2 size() const { return max - min; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool empty() const { return width() <= 0 || height() <= 0; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Overlaps(const Rect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    Rect Intersect(const Rect& o) const {
        Rect r{glm::max(min, o.min), glm::min(max, o.max)};
        if (r.max.x < r.min.x) r.max.x = r.min.x;
        if (r.max.y < r.min.y) r.max.y = r.min.y;
        return r;
    }
    /// The point at fractions (0..1, 0..1) of the rectangle.
    glm::vec2 At(glm::vec2 t) const { return min + (max - min) * t; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

/// A colour from 0xRRGGBBAA.
constexpr glm::vec4 Rgba(std::uint32_t rrggbbaa) {
    return {static_cast<float>((rrggbbaa >> 24) & 0xff) / 255.0f,
            static_cast<float>((rrggbbaa >> 16) & 0xff) / 255.0f,
            static_cast<float>((rrggbbaa >> 8) & 0xff) / 255.0f,
            static_cast<float>(rrggbbaa & 0xff) / 255.0f};
}

/// A straight-alpha colour packed as premultiplied RGBA bytes, the form vertices carry.
std::uint32_t PackPremultiplied(const glm::vec4& c);
/// Additive light: adds `rgb * strength` and leaves what is behind uncovered.
std::uint32_t PackAdditive(const glm::vec3& rgb, float strength);

/// Nine-way alignment of text and of layout groups' children.
enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
/// Where the alignment sits in a box, as fractions with y up: TopLeft is (0, 1), Center (0.5, 0.5).
glm::vec2 AlignmentFraction(Alignment a);

/// One vertex as the UI shader reads it.
struct UiVertex {
    glm::vec2 position{0};  // local units while a graphic builds; canvas units once batched
    glm::vec2 uv{0};
    std::uint32_t color = 0xffffffff;  // premultiplied RGBA bytes, R in the lowest byte
    std::uint32_t stamp = 0;           // 255 in the lowest byte: use only the texture's alpha, as white
    /// Where the pass's matrix takes it from, set once batched: the canvas point itself on a screen
    /// canvas, the world point on a world canvas.
    glm::vec3 place{0};
};

/// Quads in drawing order. Corners go counter-clockwise from the bottom left; a triangle repeats a corner.
class QuadMesh {
  public:
    struct Quad {
        UiTexture* texture = nullptr;
        UiVertex v[4];
    };

    /// An axis-aligned quad: `uv` maps min to position min (bottom left).
    void Add(UiTexture* texture, const Rect& position, const Rect& uv, std::uint32_t color,
             bool stamp = false);
    void Add(const Quad& q) { quads_.push_back(q); }
    std::vector<Quad>& quads() { return quads_; }
    const std::vector<Quad>& quads() const { return quads_; }
    std::size_t size() const { return quads_.size(); }
    void Clear() { quads_.clear(); }

  private:
    std::vector<Quad> quads_;
};

}  // namespace eng::ui
