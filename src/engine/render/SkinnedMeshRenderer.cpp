/*
 * Draws a mesh bent by bones: Submit works out one matrix per bone slot, writes them into a float
 * texture and passes on draw items that refer to it. On the way it records the bones' world
 * heights, which MirroredTriangles later compares with the mirror plane, so that method relies on
 * a Submit for the same pose. The texture is made by the first Submit that passes the visibility
 * test and deleted with the renderer, so both need a current GL context.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <limits>

#include "engine/core/Node.h"
#include "engine/render/DrawList.h"
#include "engine/render/Gl.h"

namespace eng {

SkinnedMeshRenderer::~SkinnedMeshRenderer() {
    if (boneTexture_) {
        GLuint t = boneTexture_;
        glDeleteTextures(1, &t);
    }
}

// With these matrices, a bone's world matrix times its inverse bind matrix gives back the mesh's
// own world matrix as long as nothing moves, so the bind pose draws unbent. An empty bone gets an
// identity to keep the two lists in step.
void SkinnedMeshRenderer::BindCurrentPose() {
    inverseBindMatrices.clear();
    const glm::mat4& meshToWorld = node().localToWorld();
    for (auto& b : bones)
        inverseBindMatrices.push_back(b ? glm::inverse(b->localToWorld()) * meshToWorld : glm::mat4(1));
}

void SkinnedMeshRenderer::UpdateBindHeights() {
    // The matrices are public and can change without notice, so their values are compared.
    if (bindSource_ == inverseBindMatrices) return;
    bindSource_ = inverseBindMatrices;
    bindHeights_.clear();
    // Inverting again gives the bone's bind matrix in mesh space, whose fourth column is its
    // position.
    for (const glm::mat4& inv : inverseBindMatrices) bindHeights_.push_back(glm::inverse(inv)[3].y);
}

// Say the plane is at 0, reach is 0.5 and bones bound at 0.1, 1.0 and 1.6 stand at those heights.
// Only the first is under 0.55, so the triangles below 0.15 are taken. Lying at 0.2, all three
// pass, the limit equals the top and the answer is -1, for no cut.
std::int64_t SkinnedMeshRenderer::MirroredTriangles(const DrawItem& item, float planeY, float reach) const {
    if (!item.boneTexture) return MeshRenderer::MirroredTriangles(item, planeY, reach);
    for (const auto& m : materials)
        if (m && m->transparent()) return -1;
    // A vertex lies near the bones it follows; the margin covers the stretch between them.
    constexpr float kMargin = 0.05f;
    constexpr float kNone = -std::numeric_limits<float>::max();
    float limit = kNone, top = kNone;
    const std::size_t n = std::min(boneHeights_.size(), bindHeights_.size());
    for (std::size_t i = 0; i < n; ++i) {
        top = std::max(top, bindHeights_[i]);
        if (boneHeights_[i] - planeY < reach + kMargin) limit = std::max(limit, bindHeights_[i]);
    }
    if (n < boneHeights_.size()) return -1;  // bones without a bind pose: no telling where they reach
    if (limit == kNone) return 0;
    if (limit >= top) return -1;  // what lies above the topmost bone follows it
    if (!item.mesh->orderedUpward()) item.mesh->OrderTrianglesUpward();
    return item.mesh->TrianglesBelow(item.submesh, limit + kMargin);
}

void SkinnedMeshRenderer::Submit(DrawList& list) {
    if (batched || !mesh || mesh->submeshes.empty()) return;
    if (!mesh->skinned() || bones.empty()) {
        MeshRenderer::Submit(list);
        return;
    }
    const int count = std::min(static_cast<int>(bones.size()), kMaxBones);
    // Every slot is filled, so an index past the bone list holds the bind pose.
    const int slots = kMaxBones;
    const glm::mat4& meshToWorld = node().localToWorld();
    // Left out when the bones, widened by the whole mesh's size, are out of view.
    Bounds world;
    // A missing bone keeps the largest float, so it never counts as within the mirror's reach.
    boneHeights_.assign(static_cast<std::size_t>(count), std::numeric_limits<float>::max());
    for (int i = 0; i < count; ++i)
        if (Node* b = bones[static_cast<std::size_t>(i)].Get()) {
            const glm::vec3 p(b->localToWorld()[3]);
            world.Add(p);
            boneHeights_[static_cast<std::size_t>(i)] = p.y;
        }
    UpdateBindHeights();
    if (world.valid) {
        // The scale is read from the x axis alone, which takes the node to be scaled evenly.
        const float reach = glm::length(mesh->bounds.extents()) * glm::length(glm::vec3(meshToWorld[0]));
        if (!list.view.SphereVisible(world.center(), glm::length(world.extents()) + reach)) return;
    }
    boneData_.assign(static_cast<std::size_t>(slots) * 3, glm::vec4(0));
    for (int i = 0; i < slots; ++i) {
        glm::mat4 m = meshToWorld;  // a missing bone keeps the bind pose where the renderer stands
        if (i < count) {
            if (Node* b = bones[static_cast<std::size_t>(i)].Get()) {
                const glm::mat4 inv = i < static_cast<int>(inverseBindMatrices.size())
                                          ? inverseBindMatrices[static_cast<std::size_t>(i)]
                                          : glm::mat4(1);
                m = b->localToWorld() * inv;
            }
        }
        // GLM stores columns, so t[r] is row r only after transposing; the fourth row is left out
        // and the vertex shader puts it back.
        const glm::mat4 t = glm::transpose(m);  // rows of the 3x4 matrix
        for (int r = 0; r < 3; ++r)
            boneData_[static_cast<std::size_t>(i) * 3 + static_cast<std::size_t>(r)] = t[r];
    }
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    if (!boneTexture_) {
        GLuint t = 0;
        glGenTextures(1, &t);
        boneTexture_ = t;
        glBindTexture(GL_TEXTURE_2D, t);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Room for all 256 slots, 768 texels in one row, is made once, so later frames only
        // replace the contents.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, slots * 3, 1, 0, GL_RGBA, GL_FLOAT, nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, boneTexture_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, slots * 3, 1, GL_RGBA, GL_FLOAT, boneData_.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));

    DrawItem item;
    item.mesh = mesh.get();
    item.model = glm::mat4(1);  // bones carry the mesh into world space
    item.boneTexture = boneTexture_;
    item.center = world.valid ? world.center() : glm::vec3(meshToWorld[3]);
    SubmitSubmeshes(list, item);
}

}  // namespace eng
