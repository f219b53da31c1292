/*
 * Puts pets on dressed models and checks where they stand, how they follow their owner's
 * animations and how they look as a reward. The fixture serves the pets by key and adds a pet
 * manager with the same pet table, so equipping a pet by its id can find and load it. The tests
 * step the world after each request and then read the animator of the pet. The room a pet must
 * keep is measured from the meshes of the wardrobe, not written down as a fixed number.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "art/figure/Figure.h"
#include "art/wardrobe/Wardrobe.h"
#include "battle/character/Player.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "foundation/defs/GameDefinitions.h"
#include "progression/pets/PetManager.h"
#include "scenes/character/CharacterBuilder.h"
#include "scenes/character/PetAssets.h"
#include "scenes/character/WardrobeAssets.h"
#include "support/ModelScene.h"

namespace {

// The game's models with the game's pets, served by key and put on by the pet loader.
class PetScene : public ModelSceneTest {
  protected:
    void SetUp() override {
        ModelSceneTest::SetUp();
        scenes::ProvidePets(*world, defs.petData);
        // The component belongs to its node in the world; the fixture only points at it. It gets
        // its table on the next line, before a test asks for a pet.
        manager = &world->CreateNode("PetManager").Add<PetManager>();
        manager->petData = defs.petData;
    }
    static eng::Animator& AnimatorOf(Pet& pet) { return *eng::RefCast<eng::Animator>(pet.anim).Get(); }
    // During a blend this gives the state being blended to, so a check can follow a command by a
    // frame or two without waiting for the blend to end.
    static std::string StateOf(Pet& pet) {
        eng::Animator& a = AnimatorOf(pet);
        return a.IsInTransition() ? a.nextStateName() : a.currentStateName();
    }

    PetManager* manager = nullptr;
};

/// How far from her middle any skirt or dress of the wardrobe reaches, below `height`, in her bind pose.
float WidestSkirtBelow(art::Wardrobe& wardrobe, float height) {
    float widest = 0;
    for (const auto& [key, recipe] : wardrobe.book->items) {
        const art::ItemLook* look = wardrobe.Item(key);
        if (!look || (look->category != "FullDress" && look->category != "Skirt")) continue;
        // Takes the largest sideways distance of the vertices below the height: points at x -0.25
        // and 0.22 give 0.25. A higher point, such as an outstretched sleeve, does not count.
        float w = 0;
        for (const auto& piece : look->pieces)
            for (const glm::vec3& p : piece.mesh->positions)
                if (p.y < height) w = std::max(w, std::abs(p.x));
        widest = std::max(widest, w);
    }
    return widest;
}

TEST_F(PetScene, EveryPetStandsBesideHerClearOfEveryDressAndFollowsHerMoves) {
    const float widest = WidestSkirtBelow(world->Service<art::Wardrobe>(), 0.6f);
    // Guards the clearance check further down: with no wide gown found, the limit would be near
    // zero and almost any distance would pass.
    EXPECT_GT(widest, 0.2f) << "the ball gowns are in the book";
    for (const auto& [id, key] : defs.petData->pets) {
        SCOPED_TRACE(key);
        // The remainder spreads the pets over models 0 to 2, so pet 4 stands beside model 1.
        Player& her = Dressed(id % 3);
        her.EquipPet(id);
        Frames(2);
        ASSERT_TRUE(her.currentPet);
        Pet& pet = *her.currentPet;
        EXPECT_EQ(pet.petId, id);
        EXPECT_EQ(pet.node().parent(), her.petHolder.Get());
        EXPECT_EQ(her.PetBonusStar(), 3);
        // The pet hangs below her node, so this budget covers her body, her clothes and the pet
        // together.
        EXPECT_LE(VisibleTriangles(her.node()), 30000) << "in her own clothes, with her pet";

        // On the floor at her side, facing her way, and nowhere near her legs or the widest skirt.
        eng::Node& figure = her.node().GetInChildren<art::FigureBody>()->node();
        // The position is taken in the space of her figure, so x is the distance to her side and y
        // the height above her floor, wherever she stands.
        const glm::vec3 at = figure.InverseTransformPoint(pet.node().position());
        EXPECT_NEAR(at.y, 0, 1e-4f);
        EXPECT_TRUE(glm::all(glm::epsilonEqual(pet.node().TransformDirection({0, 0, 1}),
                                               figure.TransformDirection({0, 0, 1}), 1e-4f)));
        // Looks for the edge of the pet nearest her by adding the left bound of each mesh to the
        // pet's place: a pet at x 0.5 whose mesh begins at -0.2 has its inner edge at 0.3. This
        // relies on the pet facing her way, which was checked just above.
        float inner = 1e9f;
        for (auto* r : pet.node().GetAllInChildren<eng::SkinnedMeshRenderer>())
            inner = std::min(inner, at.x + r->mesh->bounds.min.x);
        EXPECT_GT(inner, widest + 0.015f) << "its side nearest her";

        // It walks when she walks and keeps beside her, and stops when she stops.
        her.AnimMoveForward();
        // Taken before the first step of the walk. After 60 steps she must have moved more than
        // half a unit, with this offset unchanged to within a thousandth.
        const glm::vec3 offset = pet.node().position() - her.node().position();
        for (int i = 0; i < 60; ++i) world->Step(1.0f / 60);
        EXPECT_EQ(StateOf(pet), "CatWalk 0");
        EXPECT_GT(her.node().position().z, 0.5f);
        EXPECT_LT(glm::distance(pet.node().position() - her.node().position(), offset), 1e-3f);
        her.AnimStop();
        Frames(1);
        EXPECT_EQ(StateOf(pet), "Idle 1");
        her.AnimDance();
        Frames(2);
        EXPECT_EQ(StateOf(pet), "Win Dance 0");
        // Removes her and the pet below her before the next round, so that only one pair stands in
        // the world at a time.
        world->DestroyImmediate(her.node());
    }
}

TEST_F(PetScene, TheEndScreensRewardPetDancesOnTheRewardLayer) {
    eng::Node& pedestal = world->CreateNode("pedestal");
    manager->LoadPetReward(pedestal, 1);
    Frames(3);
    ASSERT_EQ(pedestal.childCount(), 1u);
    Pet* pet = pedestal.child(0).Get<Pet>();
    ASSERT_TRUE(pet);
    EXPECT_EQ(pet->petId, 1);
    EXPECT_FLOAT_EQ(pet->node().localScale().x, 10);
    EXPECT_EQ(StateOf(*pet), "Win Dance 0");
    // The layer is read from the node of each renderer, so having it on the pet's root alone would
    // not be enough.
    for (auto* r : pet->node().GetAllInChildren<eng::SkinnedMeshRenderer>()) EXPECT_EQ(r->node().layer, 9);
}

TEST_F(PetScene, EveryPetTileOfTheCatalogueHasAnIconRenderedFromItsPet) {
    auto& store = world->Service<eng::AssetStore>();
    // The catalogue must have as many tiles as there are pets, so a pet added to one table alone
    // fails here before its icon is looked for.
    ASSERT_EQ(defs.customizeData->petItems.size(), defs.petData->pets.size());
    for (const PetItem& item : defs.customizeData->petItems) {
        auto icon = store.LoadNow<eng::Image>(item.icon);
        ASSERT_TRUE(icon && !icon->empty()) << item.icon;
    }
    // A key that names no pet in the table must give an empty result.
    EXPECT_FALSE(store.LoadNow<eng::Template>("Pet/dodo.prefab"));
}

}  // namespace
