#pragma once
// SkinnedMeshRenderer: a mesh bent by bones on the graphics card. Bones are nodes (the animation system
// writes their local transforms); vertex i follows bones[boneIndices[i]] by its weights. A bone's
// skinning matrix is its world matrix times its inverse bind matrix (the inverse of its world matrix in
// the mesh's bind pose, in mesh space), so the mesh is drawn in world space: the renderer's own node
// only places it when it has no bones. Up to kMaxBones bones; an index past the bone list, or a bone
// that is gone, holds the bind pose.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

class Node;

class SkinnedMeshRenderer final : public MeshRenderer {
  public:
    static constexpr int kMaxBones = 256;

    std::vector<Ref<Node>> bones;
    std::vector<glm::mat4> inverseBindMatrices;

    /// Fills inverseBindMatrices from the bones' current world matrices, taken as the bind pose of a mesh
    /// laid out in the renderer node's space.
    void BindCurrentPose();

    void Submit(DrawList& list) override;
    /// The triangles below the highest bind-pose height of the bones posed within the mirror's reach, so
    /// that a standing figure mirrors her legs and a lying one all of her. The mesh is ordered lowest
    /// first when it is first mirrored (opaque materials only: their order does not show).
    std::int64_t MirroredTriangles(const DrawItem& item, float planeY, float reach) const override;
    ~SkinnedMeshRenderer() override;

  private:
    void UpdateBindHeights();

    std::vector<float> boneHeights_;     // world height of each bone at the last Submit
    std::vector<float> bindHeights_;     // mesh-space height of each bone in the bind pose
    std::vector<glm::mat4> bindSource_;  // the inverse bind matrices bindHeights_ were read from
    std::uint32_t boneTexture_ = 0;
    std::vector<glm::vec4> boneData_;
};

}  // namespace eng
