#pragma once
// Skinned meshes made for a skeleton by bone names, so that a copy can be bound to any skeleton that has
// bones of those names: clothes built once for a figure's bind pose and worn by every figure of that
// shape. The inverse bind matrices stay the mesh's own; only the bone nodes change.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

class Node;

/// Beside a SkinnedMeshRenderer: the name of each of its bones, in the renderer's bone order.
class BoneNames final : public Component {
  public:
    std::vector<std::string> names;
};

/// Binds every skinned mesh at or under `item` that carries BoneNames to the bones of those names under
/// `skeleton` (found as an animator finds its bones, so the subtrees of other animators are left out).
/// A name the skeleton lacks leaves that bone empty, which holds its vertices in the bind pose.
/// Returns how many meshes were bound.
int BindSkins(Node& item, Node& skeleton);

}  // namespace eng
