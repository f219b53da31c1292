/*
 * Turns a polyline into a ribbon facing the camera: each point yields two vertices, pushed apart
 * at right angles to the line and the view direction, and neighbouring pairs are joined by two
 * triangles. The shape depends on the view, so every Submit with at least two points rebuilds the
 * same mesh. The item only points at that mesh, so it has to be drawn before the next Submit.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

LineRenderer::LineRenderer() : mesh_(std::make_shared<Mesh>()), default_(std::make_shared<Material>()) {
    mesh_->name = "line";
    mesh_->submeshes.resize(1);
    default_->shading = Material::Shading::Unlit;
    default_->blend = Material::Blend::Alpha;
    default_->doubleSided = true;
}

void LineRenderer::Submit(DrawList& list) {
    if (points.size() < 2) return;
    const glm::mat4& toWorld = node().localToWorld();
    std::vector<glm::vec3> p(points);
    if (!worldSpace)
        for (auto& q : p) q = glm::vec3(toWorld * glm::vec4(q, 1));

    std::vector<float> along(p.size(), 0);
    for (std::size_t i = 1; i < p.size(); ++i) along[i] = along[i - 1] + glm::length(p[i] - p[i - 1]);
    // The floor avoids dividing by zero when all points coincide.
    const float total = std::max(along.back(), 1e-6f);
    const bool ortho = list.view.camera && list.view.camera->projection == Camera::Projection::Orthographic;

    Mesh& m = *mesh_;
    m.Clear();
    auto& tris = m.submeshes[0];
    Bounds bounds;
    for (std::size_t i = 0; i < p.size(); ++i) {
        // An inner point takes its direction from both neighbours, so adjoining segments share one
        // edge without a gap; an end point uses its only segment.
        const glm::vec3 tangent = p[std::min(i + 1, p.size() - 1)] - p[i == 0 ? 0 : i - 1];
        const glm::vec3 toCamera = ortho ? -list.view.forward : list.view.position - p[i];
        glm::vec3 side = glm::cross(tangent, toCamera);
        const float len = glm::length(side);
        // The cross product vanishes where the line runs straight at the camera or the tangent is
        // zero; the view's up then stands in.
        side = len > 1e-9f ? side / len : list.view.up;
        const float t = along[i] / total;
        // Half the width, as each side moves out by it: from 0.2 to 0, halfway along gives 0.05.
        const float w = glm::mix(width, endWidth.value_or(width), t) * 0.5f;
        const glm::vec4 c = glm::mix(color, endColor.value_or(color), t);
        const glm::vec3 n = glm::normalize(toCamera);
        for (float s : {-1.0f, 1.0f}) {
            m.positions.push_back(p[i] + side * (w * s));
            m.colors.push_back(c);
            m.uvs.emplace_back(t, s < 0 ? 1.0f : 0.0f);
            m.normals.push_back(n);
            bounds.Add(m.positions.back());
        }
    }
    for (std::uint32_t i = 0; i + 1 < p.size(); ++i) {
        // Segment 1 joins vertices 2 and 3 at its start to 4 and 5 at its end.
        const std::uint32_t a = i * 2, b = a + 1, c = a + 2, d = a + 3;
        // Clockwise as the camera sees it, so one-sided materials show too.
        const glm::vec3 facing = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        const glm::vec3 toCamera = ortho ? -list.view.forward : list.view.position - m.positions[a];
        if (glm::dot(facing, toCamera) >= 0)
            tris.insert(tris.end(), {a, b, c, b, d, c});
        else
            tris.insert(tris.end(), {a, c, b, b, c, d});
    }
    m.bounds = bounds;
    m.MarkChanged();

    DrawItem item;
    item.mesh = mesh_.get();
    item.material = material ? material.get() : default_.get();
    item.center = bounds.center();
    list.Add(item);
}

}  // namespace eng
