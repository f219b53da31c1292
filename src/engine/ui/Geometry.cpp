/*
 * Packs colours into the bytes that vertices carry, turns an alignment into box fractions and
 * builds the corners of a quad. Both packers clamp and round through the same helper and differ in
 * the alpha they write.
 */
#include "engine/ui/Geometry.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {
namespace {

std::uint32_t Byte(float v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::uint32_t PackPremultiplied(const glm::vec4& c) {
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return Byte(c.r * a) | (Byte(c.g * a) << 8) | (Byte(c.b * a) << 16) | (Byte(a) << 24);
}

std::uint32_t PackAdditive(const glm::vec3& rgb, float strength) {
    // The alpha byte stays 0, so premultiplied blending adds the colour without dimming what is
    // behind.
    return Byte(rgb.r * strength) | (Byte(rgb.g * strength) << 8) | (Byte(rgb.b * strength) << 16);
}

glm::vec2 AlignmentFraction(Alignment a) {
    const int i = static_cast<int>(a);
    // Right is 5: column 2, row 1, which gives (1, 0.5).
    const int column = i % 3, row = i / 3;  // the nine alignments, top row first
    return {static_cast<float>(column) * 0.5f, 1.0f - static_cast<float>(row) * 0.5f};
}

void QuadMesh::Add(UiTexture* texture, const Rect& p, const Rect& uv, std::uint32_t color, bool stamp) {
    Quad q;
    q.texture = texture;
    const std::uint32_t s = stamp ? 255u : 0u;
    q.v[0] = {{p.min.x, p.min.y}, {uv.min.x, uv.min.y}, color, s};
    q.v[1] = {{p.max.x, p.min.y}, {uv.max.x, uv.min.y}, color, s};
    q.v[2] = {{p.max.x, p.max.y}, {uv.max.x, uv.max.y}, color, s};
    q.v[3] = {{p.min.x, p.max.y}, {uv.min.x, uv.max.y}, color, s};
    quads_.push_back(q);
}

}  // namespace eng::ui
