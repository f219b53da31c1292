/*
 * Covers the loading of pets by id, from the lookup in the pet table to the finished pet on a
 * character or on a reward pedestal. The fixture gives the loader four table rows and templates
 * for three of them, so that a missing id and a failing load can be told apart. Requests go in
 * through the character or straight to the manager, and frames are run before a result is read
 * because loads complete later. Pets are then counted by looking at the children of the
 * character's holder.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "battle/character_fixture.h"
#include "foundation/defs/PetData.h"
#include "progression/pets/PetManager.h"

namespace chartest {
namespace {

/// A pet's state machine: it idles, and dances its first win dance when told to.
std::shared_ptr<eng::AnimatorController> PetController() {
    auto c = std::make_shared<eng::AnimatorController>();
    c->AddParameter("WinDanceTrigger", eng::AnimatorParameterType::Trigger);
    c->AddParameter("Win Dance 0", eng::AnimatorParameterType::Bool);
    c->AddState("Idle 0", std::make_shared<eng::AnimationClip>("Idle 0", 1.0f, true));
    c->AddState("Win Dance 0", std::make_shared<eng::AnimationClip>("Win Dance 0", 1.0f, true));
    // Both conditions must hold. The trigger alone, or the bool alone, leaves the pet idling.
    c->AddAnyStateTransition("Win Dance 0").If("WinDanceTrigger").If("Win Dance 0");
    return c;
}

// The loader over a store that serves pets 0, 2 and 3; pet 7's key names nothing.
class PetLoading : public CharacterTest {
  protected:
    PetLoading() {
        auto table = std::make_shared<PetData>();
        table->pets = {{0, "Pet/kitten.prefab"},
                       {2, "Pet/puppy.prefab"},
                       {3, "Pet/mini_pony.prefab"},
                       {7, "Pet/missing.prefab"}};
        // Pet 7 keeps its row but gets no template: its key is found and the load then fails. An
        // id such as 1 has no row at all and never gets as far as a load.
        for (auto& [id, key] : table->pets)
            if (id != 7) ProvidePet(key, id);
        manager = &world.CreateNode("PetManager").Add<PetManager>();
        manager->petData = table;
    }

    void ProvidePet(const std::string& key, int id) {
        auto t = std::make_shared<eng::Template>();
        // Key and id are copied into the function, as it runs for a load long after this call has
        // returned.
        t->build = [key, id](eng::Node& root) {
            root.name = key;
            // The scale of 0.5 is what later checks start from: a character's pet keeps it, and a
            // reward pet is ten times larger at 5.
            root.SetLocalScale(0.5f);
            // Two levels of children, so the layer check can tell a change to the whole tree from
            // one to the root and its direct children.
            root.AddChild("Body").AddChild("Head");
            Pet& pet = root.Add<Pet>();
            pet.petId = id;
            auto& animator = root.Add<eng::Animator>();
            animator.SetController(PetController());
            pet.anim = &animator;
        };
        store().Provide<eng::Template>(key, [t] { return t; });
    }

    // Lists the ids in child order and skips children that are not pets. Two pets left in one
    // holder would show up as two entries.
    static std::vector<int> PetsIn(Character& c) {
        std::vector<int> ids;
        for (const auto& child : c.petHolder->children())
            if (Pet* p = child->Get<Pet>()) ids.push_back(p->petId);
        return ids;
    }

    PetManager* manager = nullptr;
};

TEST_F(PetLoading, APetIdGivesTheKeyOfThePetTable) {
    // Ids are looked up, not used as positions: 3 is found in the third row, and 1 gives nothing
    // although the table has a second row. Negative ids and ids past the end give an empty key as
    // well.
    const std::pair<int, std::string> cases[] = {
        {-1, ""}, {-5, ""}, {1, ""}, {9, ""}, {0, "Pet/kitten.prefab"}, {3, "Pet/mini_pony.prefab"}};
    for (const auto& [id, key] : cases) EXPECT_EQ(manager->LoadPetPath(id), key) << "pet " << id;
    manager->petData = nullptr;
    EXPECT_EQ(manager->LoadPetPath(0), "");
}

TEST_F(PetLoading, AskedThroughTheCharacterThePetHangsInHerHolderAndEarnsStars) {
    Character& c = Figure<Character>();
    c.EquipPet(2);
    EXPECT_TRUE(PetsIn(c).empty()) << "a load completes on a later frame";
    Frames(2);
    ASSERT_EQ(PetsIn(c), (std::vector<int>{2}));
    // The character and the manager must point at the same pet, not at two copies.
    EXPECT_EQ(c.currentPet.Get(), manager->currentPet.Get());
    EXPECT_EQ(c.currentPet->node().localScale(), glm::vec3(0.5f)) << "the template's placement is kept";
    // The pet's animator is appended at the end of her list.
    EXPECT_EQ(c.itemAnim.back().Get(), c.currentPet->anim.Get()) << "driven with her animations";
    EXPECT_EQ(c.PetBonusStar(), 3);
}

TEST_F(PetLoading, NoPetIdAddsNothingAndTakesNothingAway) {
    Character& c = Figure<Character>();
    // Pet 0 is a real pet, so a test for "no pet" must not treat zero as none.
    c.EquipPet(0);
    Frames(2);
    ASSERT_EQ(PetsIn(c), (std::vector<int>{0}));
    const std::size_t animators = c.itemAnim.size();
    // One id is negative, one falls in a gap of the table and one lies beyond it. Each is tried
    // through the character and directly, and the pet she already has stays.
    for (int none : {-1, 1, 9}) {
        c.EquipPet(none);
        manager->SpawnPet(c, none);
    }
    Frames(3);
    EXPECT_EQ(PetsIn(c), (std::vector<int>{0}));
    EXPECT_EQ(c.currentPet->petId, 0);
    EXPECT_EQ(c.itemAnim.size(), animators);
    // An id with no row is not an error, unlike a row whose load fails.
    EXPECT_EQ(log.Count("error"), 0u);

    Character& bare = Figure<Character>("Bare");
    bare.EquipPet(-1);
    Frames(2);
    EXPECT_TRUE(PetsIn(bare).empty());
    EXPECT_EQ(bare.PetBonusStar(), 0);
}

TEST_F(PetLoading, OfOverlappingLoadsTheLastToCompleteStays) {
    Character& c = Figure<Character>();
    // Both requests are made before any frame, so pet 3 is asked for while pet 2 is still loading.
    // When both have arrived only one may be left in the holder.
    c.EquipPet(2);
    c.EquipPet(3);
    Frames(3);
    EXPECT_EQ(PetsIn(c), (std::vector<int>{3}));
    EXPECT_EQ(c.currentPet->petId, 3);
    EXPECT_EQ(manager->currentPet->petId, 3);

    // Each character keeps her own.
    Character& other = Figure<Character>("Other");
    // Replacing a pet concerns one holder only: the other character gets pet 0 while this one
    // changes from 3 to 2.
    manager->SpawnPet(other, 0);
    manager->SpawnPet(c, 2);
    Frames(3);
    EXPECT_EQ(PetsIn(other), (std::vector<int>{0}));
    EXPECT_EQ(PetsIn(c), (std::vector<int>{2}));
}

TEST_F(PetLoading, AFailedLoadIsLoggedAndChangesNothing) {
    Character& c = Figure<Character>();
    c.EquipPet(0);
    Frames(2);
    c.EquipPet(7);
    eng::Node& pedestal = world.CreateNode("pedestal");
    manager->LoadPetReward(pedestal, 7);
    Frames(3);
    // One line comes from the character's request and one from the pedestal's.
    EXPECT_EQ(log.Count("error: Failed to load: Pet/missing.prefab"), 2u);
    EXPECT_EQ(PetsIn(c), (std::vector<int>{0}));
    EXPECT_EQ(pedestal.childCount(), 0u);
}

TEST_F(PetLoading, ARewardPetStandsOnItsPedestalTenTimesItsSizeDancing) {
    eng::Node& pedestal = world.CreateNode("pedestal");
    // The request for -1 adds nothing, so the single child counted below is pet 3.
    manager->LoadPetReward(pedestal, -1);
    manager->LoadPetReward(pedestal, 3);
    Frames(1);
    ASSERT_EQ(pedestal.childCount(), 1u);
    eng::Node& pet = pedestal.child(0);
    EXPECT_EQ(pet.Get<Pet>()->petId, 3);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(pet.localPosition(), glm::vec3(63.9f, -2.65f, -4.4f), 1e-5f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(pet.localScale(), glm::vec3(5.0f), 1e-5f))) << "0.5 times 10";
    EXPECT_TRUE(glm::all(glm::epsilonEqual(pet.localEulerAngles(), glm::vec3(0, 45, 0), 1e-3f)));
    // The layer is set on the pet, its body and its head, but the pedestal above them keeps its
    // own.
    for (eng::Node* n : {&pet, &pet.child(0), &pet.child(0).child(0)}) EXPECT_EQ(n->layer, 9) << n->name;
    EXPECT_EQ(pedestal.layer, 0);
    // The animator needs another frame to act on the trigger and the bool and enter the dance.
    Frames(1);
    auto* animator = pet.Get<eng::Animator>();
    EXPECT_TRUE(animator->GetBool("Win Dance 0"));
    EXPECT_EQ(animator->currentStateName(), "Win Dance 0") << "the trigger and the bool started it";
    EXPECT_FALSE(manager->currentPet) << "a reward pet is no character's";
}

TEST_F(PetLoading, TheFirstLoaderStaysTheOneALaterCopyRemovesItself) {
    EXPECT_EQ(PetManager::Instance.Get(), manager);
    eng::Node& second = world.CreateNode("PetManager 2");
    second.Add<PetManager>();
    // The copy needs a frame to notice the first loader and remove itself.
    Frames(1);
    EXPECT_EQ(PetManager::Instance.Get(), manager);
    EXPECT_FALSE(second.Get<PetManager>());
    EXPECT_TRUE(second.activeSelf()) << "only the component goes";
    // One answer to a request, not two.
    Character& c = Figure<Character>();
    c.EquipPet(0);
    Frames(2);
    EXPECT_EQ(PetsIn(c).size(), 1u);
}

}  // namespace
}  // namespace chartest
