#pragma once
// PetManager: the one pet loader of the whole run. It turns a pet id into the pet template's asset key
// through the pet table, loads the template and either puts the pet on a character (in every scene that
// shows a model with her pet) or shows it as a reward under a node of the end screen.
//
// Characters ask for their pet with a `PetSpawnRequest` on the world's event bus (Character::EquipPet);
// the loader answers it as SpawnPet. Loads complete on a later frame; when several overlap, each puts
// its pet on in turn, so the last to complete is the pet that stays. Main thread.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Node;
}
class Character;
class Pet;
struct PetData;

class PetManager : public eng::Component {
  public:
    /// The live loader. The first one created takes it and survives scene loads; a later one removes
    /// its own component at once (its node stays).
    static eng::Ref<PetManager> Instance;

    /// Pet ids to template keys (set by the scene builder).
    std::shared_ptr<const PetData> petData;
    /// The pet put on a character last.
    eng::Ref<Pet> currentPet;

    /// The key of pet `petID`: "" for a negative id or one the table lacks.
    std::string LoadPetPath(int petID) const;
    /// Loads pet `petID` and puts it on `order`. An id without a key does nothing: no pet is added or
    /// taken away. A failed load logs "Failed to load: " and the key and changes nothing.
    void SpawnPet(Character& order, int petID);
    /// Loads pet `petId` and shows it under `parent` as a reward: placed for the end screen's pet camera
    /// (render layer 9), ten times its size, turned 45 degrees, playing its first win dance.
    void LoadPetReward(eng::Node& parent, int petId);

  protected:
    void Awake() override;
};
