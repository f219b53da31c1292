/*
 * Lays additive quads over those a graphic has already put in the mesh, lit by a slanted band that
 * moves with unscaled time. PlayOnce only records the start; ModifyMesh asks progress() for the
 * position on each call, so a sweep ends by itself once the time is up.
 */
#include "engine/ui/Shine.h"

#include <cmath>

#include "engine/core/World.h"

namespace eng::ui {

void Shine::PlayOnce() { startedAt_ = world().clock().unscaledTime(); }

// Gives -1 when never started, when duration is not positive, and from the moment t reaches 1.
float Shine::progress() const {
    if (startedAt_ < 0 || duration <= 0) return -1;
    const double t = (world().clock().unscaledTime() - startedAt_) / duration;
    return t >= 1.0 ? -1.0f : static_cast<float>(t);
}

bool Shine::playing() const { return progress() >= 0; }

void Shine::ModifyMesh(QuadMesh& mesh, std::size_t first, const Rect& rect, const PopulateContext&) {
    const float t = progress();
    if (t < 0 || rect.empty()) return;
    // The band's sideways shift from bottom to top, as a share of the width: at 25 degrees on a
    // 200 by 100 rectangle, 0.466 * 100 / 200 = 0.233.
    const float lean = std::tan(glm::radians(angle)) * rect.height() / rect.width();
    // The band enters fully outside the left edge and leaves fully past the right one, easing in and out.
    const float eased = t * t * (3 - 2 * t);
    const float centre = -width - lean + eased * (1 + 2 * width + 2 * lean);
    auto light = [&](glm::vec2 p, float alpha) {
        const glm::vec2 n = (p - rect.min) / rect.size();
        const float d = std::abs(n.x + (n.y - 0.5f) * lean - centre) / width;
        // Full light at the centre, 0.5625 halfway out, and zero at the edge.
        const float k = d >= 1 ? 0.0f : (1 - d * d) * (1 - d * d);
        return PackAdditive(color, strength * k * alpha);
    };
    // The end is fixed before anything is added, so the light quads are not lit again.
    const std::size_t end = mesh.size();
    // A quarter of the half width, so about eight columns span the band.
    const float columnWidth = width * rect.width() / 4.0f;
    for (std::size_t i = first; i < end; ++i) {
        // Copied, because Add below appends to the same mesh while q is in use.
        const QuadMesh::Quad q = mesh.quads()[i];
        const float alpha = static_cast<float>(q.v[0].color >> 24) / 255.0f;
        const float span = glm::distance(q.v[0].position, q.v[1].position);
        const int columns = std::clamp(static_cast<int>(std::ceil(span / columnWidth)), 1, 256);
        // Split the quad into columns across its width so the band's falloff follows the vertices.
        auto at = [&](float s, float v) {
            UiVertex out;
            const float w[4] = {(1 - s) * (1 - v), s * (1 - v), s * v, (1 - s) * v};
            out.position = glm::vec2(0);
            out.uv = glm::vec2(0);
            for (int k = 0; k < 4; ++k) {
                out.position += q.v[k].position * w[k];
                out.uv += q.v[k].uv * w[k];
            }
            out.color = light(out.position, alpha);
            out.stamp = 255;
            return out;
        };
        for (int c = 0; c < columns; ++c) {
            const float s0 = static_cast<float>(c) / static_cast<float>(columns);
            const float s1 = static_cast<float>(c + 1) / static_cast<float>(columns);
            QuadMesh::Quad o;
            o.texture = q.texture;
            o.v[0] = at(s0, 0);
            o.v[1] = at(s1, 0);
            o.v[2] = at(s1, 1);
            o.v[3] = at(s0, 1);
            // Columns the band does not reach are left out.
            if (o.v[0].color | o.v[1].color | o.v[2].color | o.v[3].color) mesh.Add(o);
        }
    }
}

}  // namespace eng::ui
