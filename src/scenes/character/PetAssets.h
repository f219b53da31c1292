#pragma once
// The pets served by asset key: "Pet/<name>.prefab" is a template whose root carries the `Pet` (its id
// from the pet table, its animator) over the pet built from its recipe, and "Icon/Pet/<name>.png" the
// pet's icon rendered from the pet.

#include <memory>

namespace eng {
class World;
}
struct PetData;

namespace scenes {

/// Registers the pets' keys with the world's asset store. A pet's id is the one `petData` gives its key
/// (-1 for a key the table lacks). Templates and icons are made on first load, on the main thread (they
/// need the GL context).
void ProvidePets(eng::World& world, std::shared_ptr<const PetData> petData);

}  // namespace scenes
