/*
 * Rebinds skinned meshes to another skeleton by looking up each stored bone name among the bones
 * collected from it.
 */
#include "engine/render/SkinBinding.h"

#include "engine/animation/Animator.h"
#include "engine/core/Node.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace eng {

int BindSkins(Node& item, Node& skeleton) {
    const auto bones = CollectBones(skeleton);
    int bound = 0;
    for (BoneNames* names : item.GetAllInChildren<BoneNames>(true)) {
        auto* skin = names->node().Get<SkinnedMeshRenderer>();
        if (!skin) continue;
        skin->bones.clear();
        for (const std::string& name : names->names) {
            auto it = bones.find(name);
            // An unknown name still takes a slot, so later bones keep the indices the vertices
            // use.
            skin->bones.emplace_back(it == bones.end() ? nullptr : it->second);
        }
        ++bound;
    }
    return bound;
}

}  // namespace eng
