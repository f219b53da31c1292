/*
 * Serves pet templates and pet icons through one resolver on the asset store. A template key has
 * to name a recipe in the pet book; its id is looked up when the key is resolved, and the pet is
 * built later, when the template is.
 */
#include "scenes/character/PetAssets.h"

#include "art/pets/Pets.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "foundation/defs/Item.h"
#include "foundation/defs/PetData.h"

namespace scenes {
namespace {

constexpr std::string_view kPrefix = "Pet/", kSuffix = ".prefab";

/// The pet's recipe name in a template key, or "" when the key is not a pet's.
std::string PetNameOf(const std::string& key) {
    // "Pet/cat.prefab" gives "cat". "Pet/.prefab" gives "" as well and so counts as no pet.
    if (!key.starts_with(kPrefix) || !key.ends_with(kSuffix)) return {};
    return key.substr(kPrefix.size(), key.size() - kPrefix.size() - kSuffix.size());
}

std::shared_ptr<eng::Template> PetTemplate(const std::string& name, int petId) {
    auto t = std::make_shared<eng::Template>();
    t->name = name;
    // Name and id are held by value, so the template depends on neither the pet book nor the
    // table.
    t->build = [name, petId](eng::Node& root) {
        root.name = name;
        art::PetBody* body = art::BuildPet(root, name);
        Pet& pet = root.Add<Pet>();
        pet.petId = petId;
        // Without a body the Pet still gets its id, but its animator is left unset.
        if (body) pet.anim = body->animator;
    };
    return t;
}

}  // namespace

void ProvidePets(eng::World& world, std::shared_ptr<const PetData> petData) {
    auto& store = world.Service<eng::AssetStore>();
    auto book = art::PetBook::Default();
    eng::World* w = &world;
    // The resolver shares ownership of the book and the table, so both live as long as it does.
    store.AddResolver([book, petData, w](const std::string& key, eng::AssetStore& s) {
        if (const std::string name = PetNameOf(key); !name.empty() && book->pets.count(name)) {
            // Stays -1 without a table or a matching key; if several ids share the key, the last
            // one visited wins.
            int id = -1;
            if (petData)
                for (const auto& [petId, petKey] : petData->pets)
                    if (petKey == key) id = petId;
            s.Provide<eng::Template>(key, [name, id] { return PetTemplate(name, id); });
        } else if (key.starts_with("Icon/Pet/")) {
            s.Provide<eng::Image>(
                key,
                [w, key]() -> std::shared_ptr<eng::Image> {
                    // A failed icon is passed on as null.
                    auto icon = art::PetIcon(*w, key);
                    return icon ? std::make_shared<eng::Image>(std::move(*icon)) : nullptr;
                },
                eng::Work::Main, eng::Cost::Heavy);
        }
    });
}

}  // namespace scenes
