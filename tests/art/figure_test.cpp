/*
 * Builds whole figures in a world with a headless GL context and checks what the dressing and
 * animation code relies on: zones, bones, holders, skinning, batching, states, hair and face. Most
 * tests call Build, let Run advance the world so that the animator and the zone batch can act,
 * then read the result through FigureBody. The walking tests also move the shared stage node,
 * because the clips swing the limbs while the stage supplies the travel. The recipe, clip and face
 * tests need no world and work straight from the library's data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "art/figure/FaceArt.h"
#include "art/figure/Figure.h"
#include "art/figure/FigureClips.h"
#include "art/figure/FigureRecipe.h"
#include "art/figure/HairSway.h"
#include "art/figure/ZoneBatch.h"
#include "engine/animation/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/GlContext.h"
#include "engine/render/Image.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace art {
namespace {

class FigureTest : public ::testing::Test {
  protected:
    // The context is made first because building a figure creates textures, and a failed context
    // ends the set-up before a world exists.
    void SetUp() override {
        std::string error;
        gl = eng::GlContext::CreateHeadless(32, 32, &error);
        ASSERT_TRUE(gl) << error;
        world = std::make_unique<eng::World>();
        stage = &world->CreateNode("stage");
    }
    void TearDown() override { world.reset(); }

    // Every figure of a test hangs under the same stage, so moving the stage carries all of them
    // along.
    eng::Node& Build(const FigureLook& look = {}) { return BuildFigure(*stage, look); }
    // Advances in sixtieths of a second, closing each frame before the next. Any positive time
    // runs at least one frame, and zero runs none: 0.02 gives two frames, at t = 0 and t = 0.0167.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) world->Frame(1.0f / 60), world->EndFrame();
    }

    std::unique_ptr<eng::GlContext> gl;  // outlives the world, which frees its textures
    std::unique_ptr<eng::World> world;
    eng::Node* stage = nullptr;
};

TEST_F(FigureTest, DressedFigureHasEveryPartAndStaysWithinBudget) {
    eng::Node& figure = Build();
    auto* body = figure.Get<FigureBody>();
    ASSERT_NE(body, nullptr);
    const auto triangles = body->VisibleTriangles();
    // The upper limit is the drawing budget for a dressed figure, and the lower one catches a
    // build that lost most of its parts.
    EXPECT_LE(triangles, 30000);
    EXPECT_GT(triangles, 12000);  // a real figure, not a stub

    // Zones are looked up by name as well as by index, so every index must have a name and a
    // skinned renderer on the node bearing it.
    for (int z = 0; z < figure::kZoneCount; ++z) {
        eng::Node* zone = figure.Find(figure::ZoneName(z));
        ASSERT_NE(zone, nullptr) << figure::ZoneName(z);
        ASSERT_NE(zone->Get<eng::SkinnedMeshRenderer>(), nullptr) << figure::ZoneName(z);
    }
    for (const char* bone :
         {"Hips", "Spine", "Chest", "Neck", "Head", "Shoulder_R", "UpperArm_L", "LowerArm_R", "Hand_L",
          "Index2_R", "Thumb1_L", "UpperLeg_L", "LowerLeg_R", "Foot_L", "Toes_R"})
        EXPECT_NE(body->Bone(bone), nullptr) << bone;
    for (const char* holder : {"FullDress", "Shirt",      "Skirt",       "Hair",           "Glass",
                               "Shoe",      "Hat",        "Neck",        "Wing",           "Effect",
                               "Bag",       "HAND",       "FOOT",        "NONE",           "LIP",
                               "BUTT",      "BodyEffect", "BlinkEffect", "LeftFootEffect", "RightFootEffect",
                               "Pet",       "HeadTop"})
        EXPECT_NE(body->Holder(holder), nullptr) << holder;
    // The outfit hangs in its holders; the hair in its own.
    EXPECT_NE(body->Holder("Shirt")->Find("Top"), nullptr);
    EXPECT_NE(body->Holder("Skirt")->Find("Skirt"), nullptr);
    EXPECT_NE(body->Holder("Shoe")->Find("Shoes"), nullptr);
    EXPECT_NE(body->Holder("Hair")->Find("Hair"), nullptr);
    // Rigid holders ride their bones: the hat's on top of the head, the bag in the right hand.
    EXPECT_TRUE(body->Holder("Hat")->IsChildOf(*body->Bone("Head")));
    EXPECT_TRUE(body->Holder("Bag")->IsChildOf(*body->Bone("Hand_R")));
    // The figure stands at the origin, so this world height is also the height above its soles.
    EXPECT_GT(body->Holder("Hat")->position().y, 1.44f);

    for (const char* side : {"FootTrigger_L", "FootTrigger_R"}) {
        eng::Node* t = figure.FindDeep(side);
        ASSERT_NE(t, nullptr) << side;
        ASSERT_NE(t->Get<eng::SphereCollider>(), nullptr);
        EXPECT_TRUE(t->Get<eng::SphereCollider>()->isTrigger);
        // A trigger placed higher could miss the moment when the foot reaches the floor.
        EXPECT_LT(t->position().y, 0.06f) << side << " should sit at the sole";
    }
}

TEST_F(FigureTest, EveryVertexIsSkinnedToRealBones) {
    eng::Node& figure = Build();
    auto* body = figure.Get<FigureBody>();
    for (auto* r : figure.GetAllInChildren<eng::SkinnedMeshRenderer>()) {
        ASSERT_TRUE(r->mesh) << r->node().name;
        EXPECT_EQ(r->mesh->Validate(), "") << r->node().name;
        ASSERT_TRUE(r->mesh->skinned()) << r->node().name;
        // Each renderer carries the body's full bone list, even for a small part. That is why the
        // vertex indices below can be compared with the body's bone count.
        EXPECT_EQ(r->bones.size(), body->bones.size());
        for (std::size_t v = 0; v < r->mesh->boneWeights.size(); ++v) {
            const glm::vec4 w = r->mesh->boneWeights[v];
            // Weights that don't add up to one would scale the vertex towards or away from the
            // origin as the bones move.
            ASSERT_NEAR(w.x + w.y + w.z + w.w, 1.0f, 1e-4f) << r->node().name << " vertex " << v;
            // All four indices are checked, even those with a weight of zero, since skinning may
            // still read their matrices.
            for (int k = 0; k < 4; ++k)
                ASSERT_LT(r->mesh->boneIndices[v][k], body->bones.size()) << r->node().name;
        }
    }
}

TEST_F(FigureTest, IdleBreathesThroughTheAnimator) {
    eng::Node& figure = Build();
    auto* body = figure.Get<FigureBody>();
    ASSERT_NE(body->animator, nullptr);
    // A few frames let the animator enter its first state and pose the bones before the reference
    // pose is taken.
    Run(0.1f);
    EXPECT_EQ(body->animator->currentStateName(), "Idle 0");
    eng::Node* chest = body->Bone("Chest");
    eng::Node* head = body->Bone("Head");
    const glm::quat chest0 = chest->rotation();
    const glm::vec3 head0 = head->position();
    Run(1.0f);
    // The dot of two unit quaternions is the cosine of half the angle between them, and its sign
    // is dropped because q and -q are the same rotation. A difference of 1e-6 is a turn of about
    // 0.16 degrees.
    EXPECT_GT(1 - std::abs(glm::dot(chest0, chest->rotation())), 1e-6f) << "the chest should move";
    EXPECT_GT(glm::distance(head0, head->position()), 1e-4f);
    // The head stays on the body: a breath moves it millimetres, not centimetres.
    EXPECT_LT(glm::distance(head0, head->position()), 0.03f);
}

// The body's zones are drawn joined, a draw a material, and the batch follows what the dressing code
// does to the zones: a hidden zone leaves it, a painted zone takes a submesh of its own, and the face,
// which changes at every blink, is never joined.
TEST_F(FigureTest, BodyZonesAreDrawnJoinedByMaterialAndFollowTheDressing) {
    eng::Node& figure = Build();
    auto* body = figure.Get<FigureBody>();
    auto* batch = figure.Get<ZoneBatch>();
    ASSERT_TRUE(body && batch && batch->renderer);
    // The batch is read only after some frames have run, so that it has had the chance to join the
    // zones.
    Run(0.05f);
    auto joinedTriangles = [&] {
        auto* mesh = batch->renderer->mesh.get();
        return mesh ? mesh->triangleCount() : 0;
    };
    std::int64_t zonesDrawnAlone = 0, zonesJoined = 0;
    // Each active zone goes into exactly one of the two sums, by its own batched flag. A zone
    // drawn both ways, or not at all, would upset one of the comparisons below.
    for (auto& z : body->zones)
        if (z && z->node().activeSelf())
            (z->batched ? zonesJoined : zonesDrawnAlone) += z->mesh->triangleCount();
    EXPECT_EQ(joinedTriangles(), zonesJoined);
    EXPECT_FALSE(body->zones[figure::kFaceZone]->batched);
    // Equality here means that the face is the only active zone with triangles left outside the
    // batch.
    EXPECT_EQ(zonesDrawnAlone, body->zones[figure::kFaceZone]->mesh->triangleCount());
    const int materials = static_cast<int>(batch->renderer->materials.size());
    EXPECT_EQ(batch->renderer->mesh->submeshCount(), materials);
    EXPECT_LE(materials, 3) << "skin, head skin and the model's painted parts";

    // The count is taken after the first join, so the half second of idling that follows must not
    // raise it: moving bones alone are no reason to join again.
    const int rebuilds = batch->rebuilds();
    Run(0.5f);
    EXPECT_EQ(batch->rebuilds(), rebuilds) << "nothing changed, nothing joined again";

    const int shin = figure::ZoneOf("Leg_L_2_Main");
    // The shin's triangles are read from its own mesh, which stays whole while the zone is hidden.
    const auto shinTriangles = body->zones[static_cast<std::size_t>(shin)]->mesh->triangleCount();
    body->SetZoneVisible(shin, false);
    Run(0.02f);
    EXPECT_EQ(joinedTriangles(), zonesJoined - shinTriangles);
    body->SetZoneVisible(shin, true);
    // A copy equal to the skin in every value is still a different material object, and that alone
    // must give it a submesh of its own.
    auto paint = std::make_shared<eng::Material>(*body->skin);
    body->zones[static_cast<std::size_t>(figure::ZoneOf("Main_Body"))]->SetMaterial(paint);
    Run(0.02f);
    // The shin is back and the painted body is still joined, so the total is the first one again.
    EXPECT_EQ(joinedTriangles(), zonesJoined);
    // The number grows by one only if some other joined zone still uses the material that
    // Main_Body had. Were Main_Body its sole user, the paint would merely take its place.
    ASSERT_EQ(static_cast<int>(batch->renderer->materials.size()), materials + 1);
    const auto& joined = batch->renderer->materials;
    // The batch must hold the very object that was set, not a copy, so that later changes to the
    // paint show up in what is drawn.
    EXPECT_NE(std::find(joined.begin(), joined.end(), paint), joined.end());
}

TEST_F(FigureTest, ZonesHideOneByOneAndEyesClose) {
    eng::Node& figure = Build();
    auto* body = figure.Get<FigureBody>();
    // The full count is the yardstick for both directions: hiding takes away exactly the zone's
    // own triangles, and showing it brings back exactly this number.
    const auto all = body->VisibleTriangles();
    auto* shin = body->zones[static_cast<std::size_t>(figure::ZoneOf("Leg_L_2_Main"))].Get();
    ASSERT_NE(shin, nullptr);
    body->SetZoneVisible(figure::ZoneOf("Leg_L_2_Main"), false);
    EXPECT_FALSE(body->ZoneVisible(figure::ZoneOf("Leg_L_2_Main")));
    // The opposite shin proves that hiding works on a single zone and not on the pair.
    EXPECT_TRUE(body->ZoneVisible(figure::ZoneOf("Leg_R_2_Main")));
    EXPECT_EQ(body->VisibleTriangles(), all - shin->mesh->triangleCount());
    body->SetZoneVisible(figure::ZoneOf("Leg_L_2_Main"), true);
    EXPECT_EQ(body->VisibleTriangles(), all);

    auto* face = body->zones[figure::kFaceZone].Get();
    ASSERT_NE(face, nullptr);
    ASSERT_TRUE(body->faceOpen && body->faceClosed);
    ASSERT_TRUE(body->faceOpen->texture && body->faceClosed->texture);
    // With one shared texture the material swap below would still pass while the eyes never seemed
    // to close.
    EXPECT_NE(body->faceOpen->texture, body->faceClosed->texture);
    body->SetEyesOpen(false);
    // Blinking swaps the face zone's material and leaves its mesh alone, so comparing pointers is
    // enough.
    EXPECT_EQ(face->MaterialFor(0), body->faceClosed.get());
    body->SetEyesOpen(true);
    EXPECT_EQ(face->MaterialFor(0), body->faceOpen.get());

    // Dressing code that hides a group relies on its membership, so a zone added to or taken from
    // either group shows up here.
    EXPECT_EQ(body->Group("shirt").size(), 5u);
    EXPECT_EQ(body->Group("skirt").size(), 5u);
}

TEST_F(FigureTest, EveryModelsLookStaysWithinBudget) {
    const auto lib = figure::Library::Default();
    ASSERT_GE(lib->looks.size(), 6u);
    for (const auto& [name, recipe] : lib->looks) {
        const FigureLook look = FigureLook::Named(name);
        // Each look names recipes that exist (an unknown name would quietly fall back to the first).
        EXPECT_EQ(lib->Hair(look.hair)->name, look.hair) << name;
        EXPECT_EQ(lib->Skin(look.skin)->name, look.skin) << name;
        EXPECT_EQ(lib->Eyes(look.eyes)->name, look.eyes) << name;
        EXPECT_EQ(lib->Make(look.makeUp)->name, look.makeUp) << name;
        EXPECT_EQ(lib->HairTint(look.hairColor)->name, look.hairColor) << name;
        EXPECT_EQ(lib->Dress(look.outfit)->name, look.outfit) << name;
        // Figures pile up on the stage, since none is destroyed before the next; each count is
        // therefore read from its own FigureBody.
        eng::Node& figure = Build(look);
        // This limit is 2,000 below the 30,000 allowed for the default figure.
        EXPECT_LE(figure.Get<FigureBody>()->VisibleTriangles(), 28000)
            << name << " leaves room for accessories";
        ASSERT_NE(figure.FindDeep("Hair"), nullptr) << name;
    }
}

// A garment made on the bind pose and hung later follows the figure once bound.
TEST_F(FigureTest, AGarmentHungLaterFollowsTheBones) {
    eng::Node& figure = Build();
    auto* body = figure.Get<FigureBody>();
    eng::Node& scarf = body->Holder("Neck")->AddChild("scarf");
    auto& r = scarf.AddChild("cloth").Add<eng::SkinnedMeshRenderer>();
    // An empty mesh will do, because only the bone list and the matrices are examined.
    r.mesh = std::make_shared<eng::Mesh>();
    // BindAll returns how many renderers it bound, and the scarf has one, on its child. Afterwards
    // that renderer has the body's bones with one inverse bind matrix for each, in the same order.
    EXPECT_EQ(body->BindAll(scarf), 1);
    ASSERT_EQ(r.bones.size(), body->bones.size());
    ASSERT_EQ(r.inverseBindMatrices.size(), body->bones.size());
    // In the bind pose every skinning matrix is the figure's own placement.
    Run(0.0f);
    // No frame has passed since the build, so the bones still stand as they were bound. Each
    // bone's matrix then cancels its inverse bind matrix, leaving the figure's placement; column 3
    // holds the translation, of which the height is compared.
    for (std::size_t i = 0; i < r.bones.size(); ++i) {
        const glm::mat4 skin = r.bones[i]->localToWorld() * r.inverseBindMatrices[i];
        EXPECT_NEAR(skin[3].y, figure.localToWorld()[3].y, 0.03f) << r.bones[i]->name;
    }
}

TEST_F(FigureTest, LooksShareMeshesButNotMaterials) {
    eng::Node& a = Build(FigureLook::Named("Mia"));
    eng::Node& b = Build(FigureLook::Named("Amara"));
    auto *ba = a.Get<FigureBody>(), *bb = b.Get<FigureBody>();
    EXPECT_NE(ba->skin->color, bb->skin->color) << "the looks have different skin tones";
    auto* ma = ba->zones[0].Get();
    auto* mb = bb->zones[0].Get();
    // Equal pointers mean one mesh in memory for both figures, so editing a zone's mesh in place
    // would change every figure that shares it.
    EXPECT_EQ(ma->mesh, mb->mesh);
    // Materials must be separate, or tinting one figure's skin would tint the other's.
    EXPECT_NE(ma->MaterialFor(0), mb->MaterialFor(0));
    // An unknown look is the default one.
    EXPECT_EQ(FigureLook::Named("nobody").skin, FigureLook{}.skin);
}

TEST(FigureRecipe, RightSideMirrorsTheLeft) {
    const auto lib = figure::Library::Default();
    const auto& body = lib->body;
    for (const auto& b : body.bones) {
        if (!b.name.ends_with("_L")) continue;
        // The last two letters are cut off and replaced, so "Foot_L" asks for "Foot_R".
        const int r = body.Bone(b.name.substr(0, b.name.size() - 2) + "_R");
        ASSERT_GE(r, 0) << b.name;
        const auto& rb = body.bones[static_cast<std::size_t>(r)];
        // Only x changes sign, since x = 0 is the plane of symmetry. A z offset that differed
        // between the sides would go unnoticed here.
        EXPECT_FLOAT_EQ(rb.at.x, -b.at.x);
        EXPECT_FLOAT_EQ(rb.at.y, b.at.y);
    }
    EXPECT_EQ(figure::SkinZoneUnder((figure::ZoneOf("Arm_R_2_Main"))), (figure::ZoneOf("Arm_R_2_Skin")));
    // A zone with no skin zone beneath it gives -1, which must be tested before it is used as an
    // index.
    EXPECT_EQ(figure::SkinZoneUnder((figure::ZoneOf("Main_Body"))), -1);
    // Pins the numbering of the zones: inserting one ahead of this moves the index and fails the
    // test.
    EXPECT_EQ(figure::ZoneOf("Foot_L_Skin"), 26);
    // Each pair of hex digits is divided by 255: ff gives 1, 80 gives 128/255 and 00 gives 0.
    // Alpha is 1 when the text has none.
    EXPECT_EQ(figure::ParseColor("#ff8000"), glm::vec4(1, 128 / 255.0f, 0, 1));
    // Too few digits, or letters outside a to f as in the next case, give the fallback colour
    // rather than a partly read one.
    EXPECT_EQ(figure::ParseColor("#ff80", glm::vec4(0)), glm::vec4(0));
    EXPECT_EQ(figure::ParseColor("#gg0000", glm::vec4(0)), glm::vec4(0));
}

}  // namespace
}  // namespace art

namespace art {
namespace {

// Walks the figure down the runway at its walking speed and watches the feet, hips, shoulders and head.
TEST_F(FigureTest, CatwalkPlantsFeetOnOneLineAndKeepsTheHeadLevel) {
    eng::Node& figure = Build();
    auto* body = figure.Get<FigureBody>();
    ASSERT_TRUE(body->animator->HasState("CatWalk 0"));
    body->animator->Play("CatWalk 0", 0);
    struct Sample {
        glm::vec3 ball[2];
        float hipsYaw, chestYaw, headTilt;
    };
    std::vector<Sample> samples;
    float z = 0;
    // At 60 frames a second this is three seconds of walking, enough for each foot to land
    // repeatedly.
    for (int f = 0; f < 180; ++f) {
        world->Frame(1.0f / 60);
        world->EndFrame();
        z += figure::kWalkSpeed / 60;
        // The stage moves after the pose is made and before the bones are read, so both belong to
        // the same moment. A planted foot slides back in the clip just as fast as the stage goes
        // forward; if kWalkSpeed and the clip disagreed, it would skate.
        stage->SetLocalPosition({0, 0, z});
        Sample s;
        s.ball[0] = body->Bone("Toes_L")->position();
        s.ball[1] = body->Bone("Toes_R")->position();
        // The remainder folds the angle into -180 to 180, so 350 becomes -10. Without it a small
        // turn to one side would look like a huge one, and the sign test further down would fail.
        auto yaw = [](eng::Node* n) { return std::remainder(eng::QuatToEuler(n->rotation()).y, 360.0f); };
        s.hipsYaw = yaw(body->Bone("Hips"));
        s.chestYaw = yaw(body->Bone("Chest"));
        const glm::vec3 up = body->Bone("Head")->rotation() * glm::vec3(0, 1, 0);
        // Rounding can push up.y slightly past 1, where acos gives NaN, hence the clamp.
        s.headTilt = glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f)));
        samples.push_back(s);
    }
    for (int foot = 0; foot < 2; ++foot) {
        float ground = 1;
        // The lowest point the ball reaches is taken as the ground, so the test doesn't depend on
        // the exact height of the sole.
        for (auto& s : samples) ground = std::min(ground, s.ball[foot].y);
        // While a foot is down it stays where it landed, and it lands near the centre line.
        int planted = 0;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            const glm::vec3 a = samples[i - 1].ball[foot], b = samples[i].ball[foot];
            // Both ends of the step must be within 2 mm of the ground; frames in which the foot
            // lifts or lands are left out.
            if (a.y > ground + 0.002f || b.y > ground + 0.002f) continue;
            ++planted;
            // Only x and z are compared, as height is already covered by the filter above.
            EXPECT_LT(glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)), 0.004f)
                << "foot " << foot << " slides at frame " << i;
            EXPECT_LT(std::abs(b.x), 0.03f) << "foot " << foot << " lands off the line";
        }
        // Without this, a walk whose feet hardly ever touch down would pass by skipping the checks
        // above.
        EXPECT_GT(planted, 40) << "foot " << foot << " should spend about half the walk on the ground";
    }
    float hipsMax = 0, chestAgainst = 0, tilt = 0;
    for (auto& s : samples) {
        hipsMax = std::max(hipsMax, std::abs(s.hipsYaw));
        // Frames near the middle of the swing are ignored because the signs mean little there. The
        // others vote: hips at 6 and chest at -3 give a negative product and count +1, while equal
        // signs count -1. A sum above zero means that opposed turns prevail.
        if (std::abs(s.hipsYaw) > 4) chestAgainst += s.hipsYaw * s.chestYaw < 0 ? 1 : -1;
        tilt = std::max(tilt, s.headTilt);
    }
    EXPECT_GT(hipsMax, 4.0f) << "the hips should swing";
    EXPECT_GT(chestAgainst, 0) << "the shoulders should turn against the hips";
    EXPECT_LT(tilt, 3.0f) << "the head should stay level";
}

}  // namespace
}  // namespace art

namespace art {
namespace {

// The states and parameters the game's characters drive, and the transitions between them.
TEST_F(FigureTest, ControllerAnswersTheGamesTriggersAndBools) {
    eng::Node& figure = Build();
    eng::Animator& a = *figure.Get<FigureBody>()->animator;
    for (const char* state :
         {"Idle 0", "Idle 1", "Idle 2", "CatWalk 0", "CatWalk 1", "CatWalk 2", "Win Dance 0", "Win Dance 5",
          "Win 0", "Win 3", "Win 4", "Win 5", "Lose 0", "Lose 3", "Pose 0", "Dance 0"})
        EXPECT_TRUE(a.HasState(state)) << state;
    for (const char* p :
         {"Speed", "WinTrigger", "LoseTrigger", "WinDanceTrigger", "CuteTrigger", "DanceTrigger",
          "CustomizeShow", "Idle 1", "CatWalk 2", "Win 2", "Win 5", "Lose 1", "Win Dance 3"})
        EXPECT_TRUE(a.HasParameter(p)) << p;
    // Long enough for a transition to finish, yet short enough that a finisher is still playing
    // when its name is read.
    auto settle = [&] { Run(0.6f); };
    Run(0.1f);
    a.SetTrigger("CatWalk 1");
    settle();
    EXPECT_EQ(a.currentStateName(), "CatWalk 1");
    // This bool moves the animator without any trigger, unlike the win and lose bools below, which
    // are set together with one.
    a.SetBool("Idle 2", true);
    settle();
    EXPECT_EQ(a.currentStateName(), "Idle 2");
    // Cleared so that it can't compete with the finisher requested next.
    a.SetBool("Idle 2", false);
    // The bool picks the variant and the trigger asks for the change. Both are set before a frame
    // runs, so the animator sees them together.
    a.SetBool("Win 1", true);
    a.SetTrigger("WinTrigger");
    settle();
    EXPECT_EQ(a.currentStateName(), "Win 1");
    Run(3.0f);  // a finisher returns to the idle when it ends
    // "Win 1" is still true at this point, so the bool alone doesn't start the finisher again.
    EXPECT_EQ(a.currentStateName(), "Idle 0");
    a.SetBool("Lose 2", true);
    a.SetTrigger("LoseTrigger");
    settle();
    EXPECT_EQ(a.currentStateName(), "Lose 2");
    Run(3.0f);  // and a lose reaction stays down
    EXPECT_EQ(a.currentStateName(), "Lose 2");
    // A lose state holds only until another request arrives; "Lose 2" is still set and doesn't
    // prevent the dance.
    a.SetBool("Win Dance 4", true);
    a.SetTrigger("WinDanceTrigger");
    settle();
    EXPECT_EQ(a.currentStateName(), "Win Dance 4");
    a.SetTrigger("CuteTrigger");
    settle();
    EXPECT_EQ(a.currentStateName(), "Pose 0");
    // A dance shown off under its "Win" name plays once and returns to the idle.
    a.Play("Win 5", 0.0f);
    // Read soon after the start, since the clip will have ended by the second check.
    Run(0.1f);
    EXPECT_EQ(a.currentStateName(), "Win 5");
    Run(3.0f);
    EXPECT_EQ(a.currentStateName(), "Idle 0");
}

}  // namespace
}  // namespace art

namespace art {
namespace {

// A clip made for timing only (what worn items' state machines play) keeps the whole clip's name, length
// and looping, and where the whole one cannot be made, neither can it.
TEST(FigureClips, ATimingOnlyClipKeepsTheWholeClipsTiming) {
    const auto lib = figure::Library::Default();
    ASSERT_FALSE(lib->clips.empty());
    for (const auto& r : lib->clips) {
        auto whole = figure::CompileClip(r.recipe, lib->body);
        auto timing = figure::CompileClip(r.recipe, lib->body, figure::ClipPart::TimingOnly);
        ASSERT_TRUE(whole && timing) << r.name;
        EXPECT_EQ(timing->name, whole->name);
        EXPECT_EQ(timing->length, whole->length) << r.name;
        EXPECT_EQ(timing->loop, whole->loop) << r.name;
        EXPECT_TRUE(timing->tracks.empty()) << r.name;
        EXPECT_FALSE(whole->tracks.empty()) << r.name;
    }
    // A copy is stripped of its bones, leaving the library's own body untouched.
    figure::Body legless = lib->body;
    legless.bones.clear();
    // The two recipes fail for different reasons: the first names no type, and the second has a
    // type but is given a body without the bones it needs.
    for (const nlohmann::json& broken :
         {nlohmann::json{{"name", "Idle 9"}}, nlohmann::json{{"name", "CatWalk 9"}, {"type", "catwalk"}}}) {
        const figure::Body& body = broken.contains("type") ? legless : lib->body;
        EXPECT_FALSE(figure::CompileClip(broken, body)) << broken.dump();
        EXPECT_FALSE(figure::CompileClip(broken, body, figure::ClipPart::TimingOnly)) << broken.dump();
    }
}

// The face picture: open eyes show the iris at the eye's centre; closed ones show skin there.
TEST(FigureFace, OpenEyesShowTheIrisAndClosedOnesDoNot) {
    figure::SkinTone skin;
    skin.color = {1, 0.85f, 0.8f, 1};
    figure::EyeColor eyes{"green", {0.7f, 1, 0.7f, 1}, {0.1f, 0.7f, 0.2f, 1}, {0.05f, 0.3f, 0.1f, 1}};
    figure::MakeUp makeUp;
    figure::HairColor hair;
    const auto look = figure::ResolveFace(skin, eyes, makeUp, hair);
    auto open = eng::Image::FromSvg(figure::FaceSvg(look, true), figure::kFaceWidth, figure::kFaceHeight);
    auto closed = eng::Image::FromSvg(figure::FaceSvg(look, false), figure::kFaceWidth, figure::kFaceHeight);
    ASSERT_TRUE(open && closed);
    // The eyes sit at (205 -+ 76, 252) in the picture; sample below the pupil, on the iris.
    for (int x : {205 - 76 - 4, 205 + 76 + 4}) {
        // Row 274 lies 22 pixels below the centre.
        const std::uint8_t* o = open->at(x, 274);
        EXPECT_GT(o[3], 200) << x;
        EXPECT_GT(o[1], o[0] + 40) << "a green iris at " << x;
        const std::uint8_t* c = closed->at(x, 260);
        // Low alpha is the proof here: the closed picture paints almost nothing at this spot.
        EXPECT_LT(c[3], 60) << "skin shows through a closed eye at " << x;
    }
    // Away from the features the picture is clear, so the skin material shows.
    EXPECT_EQ(open->at(20, 20)[3], 0);
    EXPECT_EQ(open->at(205, 440)[3], 0);
}

// Hair trails behind the head while she walks and settles back once she stands still.
TEST_F(FigureTest, HairSwaysWithTheWalkAndSettles) {
    eng::Node& figure = Build();
    auto* body = figure.Get<FigureBody>();
    eng::Node* hair = body->Bone("Hair_2");
    ASSERT_NE(hair, nullptr);
    // Taken before the first frame, while the hair still hangs as it was built.
    const glm::quat rest = hair->localRotation();
    body->animator->Play("CatWalk 0", 0);
    float swing = 0, z = 0;
    for (int f = 0; f < 120; ++f) {
        world->Frame(1.0f / 60);
        world->EndFrame();
        z += figure::kWalkSpeed / 60;
        stage->SetLocalPosition({0, 0, z});
        // Undoing the rest rotation leaves just the turn away from it, whose angle is the swing;
        // the largest one is kept.
        swing = std::max(swing, glm::degrees(glm::angle(glm::inverse(rest) * hair->localRotation())));
    }
    EXPECT_GT(swing, 1.0f) << "the hair should move with the walk";
    EXPECT_LT(swing, 30.0f);
    // Everything that drives the hair has to stop: the animator is disabled, the breeze is set to
    // zero and the stage is no longer moved. Any of them left running could keep the hair from
    // coming to rest.
    body->animator->SetEnabled(false);  // stand still, in still air
    figure.Get<HairSway>()->breeze = 0;
    Run(4.0f);
    const float settled = glm::degrees(glm::angle(glm::inverse(rest) * hair->localRotation()));
    EXPECT_LT(settled, 0.5f);
}

}  // namespace
}  // namespace art
