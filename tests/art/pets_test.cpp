/*
 * Builds each pet in a world and checks its size, skinning, motions and icon. The model's own
 * animator controller serves as the reference for the states and parameters a pet must have, so
 * the two can be driven alike. Motion is judged from bone positions sampled after each frame,
 * while the loop test samples the clips directly without running the world. The icon test works
 * through the same world and expects it to be left without a pet.
 */
#include <gtest/gtest.h>

#include <memory>

#include "art/figure/Figure.h"
#include "art/figure/FigureRecipe.h"
#include "art/pets/Pets.h"
#include "engine/animation/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/GlContext.h"
#include "engine/render/Image.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "support/GlWorld.h"

namespace art {
namespace {

// The book must hold exactly as many pets as this list, so a new pet has to be added here too.
const char* const kPets[] = {"kitten", "bunny", "puppy", "mini_pony", "baby_dragon"};

class PetsTest : public GlWorldTest {
  protected:
    PetBody& Build(const std::string& name) {
        eng::Node& root = world->CreateNode(name);
        PetBody* pet = BuildPet(root, name);
        EXPECT_TRUE(pet) << name;
        return *pet;
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) world->Frame(1.0f / 60), world->EndFrame();
    }
    /// The bind pose's bounds of every mesh of the pet, in the pet's space.
    static eng::Bounds Bounds(PetBody& pet) {
        eng::Bounds b;
        for (auto* r : pet.node().GetAllInChildren<eng::SkinnedMeshRenderer>())
            if (r->mesh) b.Add(r->mesh->bounds.min), b.Add(r->mesh->bounds.max);
        return b;
    }
};

TEST_F(PetsTest, EveryPetIsASmallSkinnedAnimalStandingOnTheFloorFacingForwards) {
    EXPECT_EQ(PetBook::Default()->pets.size(), std::size(kPets));
    for (const char* name : kPets) {
        SCOPED_TRACE(name);
        PetBody& pet = Build(name);
        EXPECT_GT(pet.triangles, 1000);
        EXPECT_LE(pet.triangles, 3000) << "a dressed model with her pet stays within 30,000";
        const eng::Bounds b = Bounds(pet);
        // The tolerance is 6 mm either way: a pet must neither float nor sink into the floor.
        EXPECT_NEAR(b.min.y, 0, 0.006) << "paws on the floor";
        EXPECT_GT(b.max.y, 0.35f);
        EXPECT_LT(b.max.y, 0.6f) << "about knee-high to the 1.47 model";
        // This is the farther reach to either side of x = 0: from -0.12 to 0.15 gives 0.15.
        EXPECT_LT(std::max(-b.min.x, b.max.x), 0.16f);
        ASSERT_TRUE(pet.Bone("Head") && pet.Bone("Tail_1") && pet.Bone("FrontPaw_R"));
        EXPECT_GT(pet.Bone("Head")->position().z, pet.Bone("Tail_1")->position().z) << "it faces +z";
        int renderers = 0;
        for (auto* r : pet.node().GetAllInChildren<eng::SkinnedMeshRenderer>()) {
            ++renderers;
            ASSERT_TRUE(r->mesh && r->MaterialFor(0));
            // Each part has the pet's full bone list, so the indices below can be tested against
            // its size.
            EXPECT_EQ(r->bones.size(), pet.bones.size());
            for (const auto& bi : r->mesh->boneIndices)
                for (int k = 0; k < 4; ++k) ASSERT_LT(bi[k], pet.bones.size());
        }
        EXPECT_GE(renderers, 4) << "fur, eyes, their shine and more";
    }
}

TEST_F(PetsTest, APetsAnimatorAnswersEveryStateAndParameterOfTheModels) {
    eng::Node& model = BuildFigure(world->CreateNode("stage"), {});
    // The names come from the model's controller itself, so a state or parameter added there is
    // demanded of every pet at once.
    const eng::AnimatorController& hers = *model.Get<FigureBody>()->animator->controller();
    for (const char* name : kPets) {
        SCOPED_TRACE(name);
        PetBody& pet = Build(name);
        eng::Animator& a = *pet.animator;
        for (const auto& s : hers.states) EXPECT_TRUE(a.HasState(s.name)) << s.name;
        for (const auto& p : hers.parameters) EXPECT_TRUE(a.HasParameter(p.name)) << p.name;
        EXPECT_EQ(a.currentStateName(), "Idle 0");
    }
}

// Where a pet's front right paw is while it plays `state` for `seconds`, sampled every frame.
std::vector<glm::vec3> PawPath(eng::World& world, PetBody& pet, const std::string& state, float seconds) {
    // Playing with no blend means the first sample already belongs to this state and not to a mix
    // with the last one.
    pet.animator->Play(state, 0);
    std::vector<glm::vec3> path;
    for (float t = 0; t < seconds; t += 1.0f / 60) {
        world.Frame(1.0f / 60), world.EndFrame();
        path.push_back(pet.Bone("FrontPaw_R")->position());
    }
    return path;
}

TEST_F(PetsTest, APetTrotsWhenSheWalksHopsForHerWinDanceAndBreathesStanding) {
    for (const char* name : kPets) {
        SCOPED_TRACE(name);
        PetBody& pet = Build(name);
        eng::Node& root = *pet.Bone("Root");
        // The trot swings the legs to and fro, on the ground.
        const auto trot = PawPath(*world, pet, "CatWalk 1", 1.0f);
        // The limits start out reversed, so the first sample sets both.
        float lo = 1e9f, hi = -1e9f;
        for (const glm::vec3& p : trot) lo = std::min(lo, p.z), hi = std::max(hi, p.z);
        EXPECT_GT(hi - lo, 0.04f) << "a stride";
        // The root is read once, at the end of the trot, and must be at floor height.
        EXPECT_NEAR(root.position().y, 0, 0.02f);
        // The win dance leaves the ground.
        pet.animator->Play("Win Dance 2", 0);
        float highest = 0;
        for (float t = 0; t < 2.4f; t += 1.0f / 60) {
            world->Frame(1.0f / 60), world->EndFrame();
            // The peak is tracked over the whole dance because a single reading could fall between
            // two hops.
            highest = std::max(highest, root.position().y);
        }
        EXPECT_GT(highest, 0.1f);
        // Standing, it moves a little and stays where it is.
        pet.animator->Play("Idle 0", 0);
        // A few frames bring the head out of the dance pose; otherwise that change would pass for
        // breathing.
        Run(0.1f);
        const glm::quat before = pet.Bone("Head")->localRotation();
        const auto idle = PawPath(*world, pet, "Idle 0", 1.0f);
        // A dot under 0.99999 means the head has turned by more than about half a degree.
        EXPECT_LT(std::abs(glm::dot(pet.Bone("Head")->localRotation(), before)), 0.99999f);
        // Every sample is held against the first, so slow drift fails as well as a sudden jump.
        for (const glm::vec3& p : idle) EXPECT_LT(glm::distance(p, idle.front()), 0.01f);
    }
}

TEST_F(PetsTest, EveryLoopingMotionEndsWhereItStarts) {
    PetBody& pet = Build("baby_dragon");  // it has every bone the motions move
    for (const auto& state : pet.animator->controller()->states) {
        // States without a clip, and motions that play once, have no seam to check.
        if (!state.clip || !state.clip->loop) continue;
        for (const eng::BoneTrack& t : state.clip->tracks) {
            SCOPED_TRACE(state.name + " " + t.bone);
            eng::BonePose start, end;
            t.Sample(0, start);
            // Sampling at the full length gives the pose just before the clip wraps round. If it
            // differed from the pose at zero, the pet would jerk at every repeat.
            t.Sample(state.clip->length, end);
            // The limit allows about 1.6 degrees between the two ends.
            EXPECT_GT(std::abs(glm::dot(start.rotation, end.rotation)), 0.9999f);
            EXPECT_LT(glm::distance(start.position, end.position), 1e-4f);
        }
    }
}

TEST(PetMotion, EachOfTheModelsStatesPlaysAKindOfMotion) {
    const nlohmann::json& motion = PetBook::Default()->motion;
    const std::pair<const char*, const char*> cases[] = {
        {"Idle 0", "idle"},     {"Idle 1", "idleLook"}, {"Idle 2", "idleWag"}, {"CatWalk 2", "walk"},
        {"Win Dance 5", "hop"}, {"Win 3", "cheer"},     {"Lose 1", "sad"},     {"Pose 0", "cute"},
        {"Dance 0", "dance"},   {"Fly 0", ""},          {"Wink 1", ""}};
    // The variant number can matter, as with the three idles. States that a pet has no motion for
    // give an empty kind.
    for (const auto& [state, kind] : cases) EXPECT_EQ(PetMotionFor(motion, state), kind) << state;
}

TEST_F(PetsTest, APetsIconIsRenderedFromThePetOnAClearBackground) {
    auto icon = PetIcon(*world, "Icon/Pet/puppy.png", 96);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 96);
    EXPECT_EQ(icon->at(1, 1)[3], 0) << "a clear corner";
    int seen = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) seen += icon->at(x, y)[3] > 200;
    // That is more than 1,536 of the 9,216 pixels, counting only nearly opaque ones.
    EXPECT_GT(seen, 96 * 96 / 6) << "the pet fills a good part of it";
    // An unknown pet gives no icon, and neither does a known name under another folder, so the
    // whole path matters.
    EXPECT_FALSE(PetIcon(*world, "Icon/Pet/dodo.png"));
    EXPECT_FALSE(PetIcon(*world, "Icon/Clothing/puppy.png"));
    // The icon is rendered from a pet built in this same world, which has to be gone by the time
    // the call returns.
    EXPECT_FALSE(world->FindComponent<PetBody>()) << "the stage is gone";
}

}  // namespace
}  // namespace art
