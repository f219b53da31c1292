#pragma once
// The models' pets: small candy-glossy animals that trot beside the model, made from the recipes in
// assets/pets/ (see its README). A pet is a skeleton of its own and tubes lofted through rings that
// carry bone weights, as the figure is, drawn in a few materials (fur, cream, eyes, nose...), plus
// small bits (bows, spikes, stars) riding one bone each.
//
//     eng::Node& root = world.CreateNode("kitten");
//     art::PetBody* pet = art::BuildPet(root, "kitten");   // nullptr for a name without a recipe
//     pet->animator->SetTrigger("WinDanceTrigger");
//
// The pet stands at its node's origin on the floor and faces +z, about knee-high to the model. Its
// animator answers every state name and parameter the model's does ("Idle 0".."Idle 2", "CatWalk n",
// "Win Dance n", "Win n", "Lose n", "Pose 0", "Dance 0", "Speed" and the triggers), playing a handful
// of shared motions (assets/pets/motion.json) mapped onto those names: a pet idles and breathes while
// she stands, trots at its own pace while she walks, hops and spins for her win dance. Meshes,
// materials and the state machine are made once per world and shared by every copy. Main thread.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"

namespace eng {
class Animator;
class AnimatorController;
class Node;
class World;
}  // namespace eng

namespace art {

/// Every pet recipe by name ("kitten": assets/pets/kitten.json) and the shared motion, read once.
// clang-tidy 14 blames the implicit constructors for throws deep in the JSON library that
// constructing empty members never reaches.
struct PetBook {  // NOLINT(bugprone-exception-escape)
    std::map<std::string, nlohmann::json> pets;
    nlohmann::json motion;

    static std::shared_ptr<const PetBook> Load(const std::filesystem::path& dir);
    /// The game's own, from the asset folder; read on first use.
    static std::shared_ptr<const PetBook> Default();
};

/// A built pet's parts.
class PetBody final : public eng::Component {
  public:
    std::string petName;
    eng::Animator* animator = nullptr;
    std::vector<eng::Ref<eng::Node>> bones;
    /// Triangles of all its meshes.
    std::int64_t triangles = 0;
    eng::Node* Bone(std::string_view name) const;
};

/// Builds pet `name` into `root` (bones, meshes, a blob shadow and the animator, playing "Idle 0");
/// nullptr, with nothing added, for a name the book lacks.
PetBody* BuildPet(eng::Node& root, const std::string& name);

/// The pet's icon, rendered from the pet: "Icon/Pet/<name>.png". Empty for a key naming no pet. Needs
/// a current GL context.
std::optional<eng::Image> PetIcon(eng::World& world, const std::string& key, int size = 256);

/// The motion kind each of the model's states plays on a pet ("Idle 1" -> "idleLook", "CatWalk 2" ->
/// "walk"): by the state's whole name, else by its name without the number; "" when the motion names
/// neither.
std::string PetMotionFor(const nlohmann::json& motion, const std::string& state);

}  // namespace art
