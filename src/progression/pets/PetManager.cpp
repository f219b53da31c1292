/*
 * Turns pet ids into asset keys and finishes the work in load callbacks, either on a character or
 * under a reward node. Both paths stop at an empty key. Each holds its target as a reference and
 * tests it again when the load completes, since the target may be gone by then.
 */
#include "progression/pets/PetManager.h"

#include <spdlog/spdlog.h>

#include "battle/character/Character.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "foundation/defs/Item.h"
#include "foundation/defs/PetData.h"

eng::Ref<PetManager> PetManager::Instance;

namespace {

/// The end screen's pet camera sees only this layer.
constexpr int kRewardPetLayer = 9;

// Walks the whole subtree, because each node has its own layer: changing only the root would leave
// the child nodes out of the reward camera's view.
void SetLayer(eng::Node& n, int layer) {
    n.layer = layer;
    for (const auto& c : n.children()) SetLayer(*c, layer);
}

}  // namespace

void PetManager::Awake() {
    // A duplicate leaves before it subscribes; otherwise one `PetSpawnRequest` would be answered
    // twice.
    if (Instance && Instance.Get() != this) {
        world().Destroy(*this);
        return;
    }
    Instance = this;
    if (!node().parent()) node().DontDestroyOnLoad();
    world().bus().Subscribe<PetSpawnRequest>(eng::Ref<eng::Object>(this), [this](const PetSpawnRequest& r) {
        if (Character* c = r.character.Get()) SpawnPet(*c, r.petId);
    });
}

std::string PetManager::LoadPetPath(int petID) const {
    if (petID < 0 || !petData) return "";
    auto it = petData->pets.find(petID);
    return it == petData->pets.end() ? "" : it->second;
}

void PetManager::SpawnPet(Character& order, int petID) {
    const std::string key = LoadPetPath(petID);
    if (key.empty()) return;
    eng::Ref<Character> character(&order);
    world().Service<eng::AssetStore>().LoadAsync<eng::Template>(
        key, eng::Ref<eng::Object>(this), [this, key, character](std::shared_ptr<eng::Template> t) {
            if (!t) {
                spdlog::error("Failed to load: {}", key);
                return;
            }
            Character* c = character.Get();
            if (!c) return;  // she went with her scene while the pet was loading
            eng::Node& copy = world().Instantiate(*t);
            Pet* pet = copy.Get<Pet>();
            if (!pet) {
                spdlog::error("Failed to load: {}", key);
                // The copy is already in the world at this point, so a template without a `Pet`
                // has to be removed again.
                world().DestroyImmediate(copy);
                return;
            }
            currentPet = pet;
            c->EquipPet(*pet);
        });
}

void PetManager::LoadPetReward(eng::Node& parent, int petId) {
    const std::string key = LoadPetPath(petId);
    if (key.empty()) return;
    eng::Ref<eng::Node> under(&parent);
    world().Service<eng::AssetStore>().LoadAsync<eng::Template>(
        key, eng::Ref<eng::Object>(this), [this, key, under](std::shared_ptr<eng::Template> t) {
            if (!t) {
                spdlog::error("Failed to load: {}", key);
                return;
            }
            // Tested before the copy is made, so a vanished parent leaves nothing to remove.
            if (!under) return;
            eng::Node& copy = world().Instantiate(*t, under.Get());
            copy.SetLocalPosition({63.9f, -2.65f, -4.4f});
            // Multiplies the template's own scale: 0.2 becomes 2.
            copy.SetLocalScale(copy.localScale() * 10.0f);
            copy.SetLocalEulerAngles({0, 45, 0});
            SetLayer(copy, kRewardPetLayer);
            // A copy without a `Pet`, or one whose `anim` is no `Animator`, stays on show without
            // the dance.
            if (Pet* pet = copy.Get<Pet>())
                if (auto* animator = eng::RefCast<eng::Animator>(pet->anim).Get()) {
                    animator->SetTrigger("WinDanceTrigger");
                    animator->SetBool("Win Dance 0", true);
                }
        });
}
