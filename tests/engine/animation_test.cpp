/*
 * Drives an Animator frame by frame and compares state names, normalised time and the positions it
 * writes to bone nodes. A fixture builds one world, a model with two bones and a controller with
 * three states; tests set parameters or call Play and CrossFade, and Run then steps the world so
 * that the animator advances and poses the bones. Parameters take effect in a step, so the tests
 * set, run and check in that order. Clip lengths and frame time are powers of two, which makes
 * times land exactly on the expected frame.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

constexpr float kEps = 1e-4f;
constexpr float kDt = 0.125f;  // exact in binary, so fades end on a frame

// Two position keys on Hips, one at each end. Going from 0 to 1 over one second makes x equal to
// the clip time, so a position can be read as a time; equal ends give a still pose.
std::shared_ptr<AnimationClip> Ramp(std::string name, float length, bool loop, glm::vec3 from, glm::vec3 to) {
    auto c = std::make_shared<AnimationClip>(std::move(name), length, loop);
    c->Track("Hips").position = {{0, from}, {length, to}};
    return c;
}

/// A model with two bones and a controller: Idle, Walk (a ramp along x), Win (raised, plays once).
struct AnimatorFixture : ::testing::Test {
    // Has to stay the first member: members are built in the order declared, and the nodes and the
    // animator below are references into this world.
    World world;
    Node& model = world.CreateNode("model");
    Node& hips = model.AddChild("Hips");
    Node& leg = hips.AddChild("Leg");
    Animator& animator = model.Add<Animator>();
    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();
    std::shared_ptr<AnimationClip> walk = Ramp("walk", 1, true, {0, 0, 0}, {1, 0, 0});
    std::vector<std::string> events;

    AnimatorFixture() {
        leg.SetLocalPosition({0, -0.5f, 0});
        auto idle = Ramp("idle", 1, true, {0, 0, 0}, {0, 0, 0});
        auto win = Ramp("win", 0.5f, false, {0, 2, 0}, {0, 2, 0});
        // Falls on the second frame after Win starts, well before the clip ends at 0.5 s.
        win->AddEvent(0.25f, "hit");
        auto& c = *controller;
        c.AddParameter("Speed", AnimatorParameterType::Float, 1);
        c.AddParameter("Walk", AnimatorParameterType::Trigger);
        c.AddParameter("Win", AnimatorParameterType::Trigger);
        c.AddParameter("Idle", AnimatorParameterType::Bool);
        // The first state added is the one the controller starts in, which is why tests find Idle
        // playing without asking for it.
        c.AddState("Idle", idle);
        // The state's time runs at the value of Speed. It starts at 1; at 2, one second covers two
        // loops of the clip.
        c.AddState("Walk", walk).speedParameter = "Speed";
        c.AddState("Win", win);
        c.AddTransition("Idle", "Walk").If("Walk").Duration(0.25f);
        c.AddTransition("Walk", "Idle").If("Idle");
        c.AddAnyStateTransition("Win").If("Win");
        // Exit time is in normalised units, so 1 means the end of the 0.5 s clip, four frames
        // after Win begins.
        c.AddTransition("Win", "Idle").ExitTime(1);
        animator.SetController(controller);
        animator.onEvent = [this](const AnimationEvent& e) { events.push_back(e.name); };
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
    float HipsX() const { return hips.localPosition().x; }
};

}  // namespace

TEST(AnimationClip, SamplesBetweenKeysAndHoldsAtTheEnds) {
    AnimationClip c("c", 2, true);
    BoneTrack& t = c.Track("b");
    t.position = {{0, {0, 0, 0}}, {1, {2, 0, 0}}, {2, {2, 4, 0}}};
    t.rotation = {{0, glm::quat(1, 0, 0, 0)}, {2, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))}};
    BonePose p;
    p.scale = glm::vec3(3);
    // 1.5 is half way between the position keys at 1 and 2, which gives y = 2, and three quarters
    // along the only rotation span, which gives 0.75 x 90 = 67.5 degrees.
    t.Sample(1.5f, p);
    EXPECT_NEAR(glm::distance(p.position, glm::vec3(2, 2, 0)), 0, kEps);
    EXPECT_NEAR(glm::degrees(glm::angle(p.rotation)), 67.5f, 1e-2f) << "slerp";
    EXPECT_EQ(p.scale, glm::vec3(3)) << "no scale keys: the value stays";
    // Times before the first key or after the last one hold that key's value; the track itself
    // does not wrap.
    t.Sample(-1, p);
    EXPECT_EQ(p.position, glm::vec3(0));
    t.Sample(9, p);
    EXPECT_EQ(p.position, glm::vec3(2, 4, 0));
    // Looping wraps the time, 5 - 2 x 2 = 1, while playing once holds it at the length, 2.
    EXPECT_FLOAT_EQ(c.ClipTime(5, true), 1);
    EXPECT_FLOAT_EQ(c.ClipTime(5, false), 2);
    EXPECT_EQ(c.FindTrack("b"), &t);
    EXPECT_EQ(c.FindTrack("x"), nullptr);
}

TEST_F(AnimatorFixture, TriggerCrossFadesWithPerBoneWeights) {
    Run(2);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.25f);
    animator.SetTrigger("Walk");
    // The frame that takes up the trigger starts the fade at 0, the next brings it to 0.125 / 0.25
    // = 0.5 and the third completes it. Walk's own time starts with the fade, so it reads 0.125 s
    // and then 0.25 s.
    Run(1);
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_EQ(animator.nextStateName(), "Walk");
    Run(1);
    EXPECT_FLOAT_EQ(animator.transitionProgress(), 0.5f);
    EXPECT_NEAR(HipsX(), 0.5f * 0.125f, kEps) << "half idle (0), half walk at 0.125 s";
    EXPECT_EQ(leg.localPosition(), glm::vec3(0, -0.5f, 0)) << "a bone no clip keys is left alone";
    Run(1);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(animator.currentStateName(), "Walk");
    EXPECT_NEAR(HipsX(), 0.25f, kEps);
    Run(2);
    EXPECT_EQ(animator.currentStateName(), "Walk") << "the trigger was used up";

    animator.SetBool("Idle", true);
    Run(1);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_NEAR(HipsX(), 0, kEps) << "a zero-length transition switches in its frame";
}

TEST_F(AnimatorFixture, ExitTimeEndsAPlayOnceStateAndTriggersWait) {
    animator.SetTrigger("Win");
    Run(1);
    EXPECT_EQ(animator.currentStateName(), "Win");
    EXPECT_NEAR(hips.localPosition().y, 2, kEps);
    animator.SetTrigger("Win");  // no restart while Win plays: any-state transitions skip their own state
    // The frame that entered Win left its time at 0, so three more give 0.375 / 0.5 = 0.75.
    Run(3);
    EXPECT_EQ(animator.currentStateName(), "Win");
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.75f);
    EXPECT_EQ(events, std::vector<std::string>{"hit"});
    Run(1);
    EXPECT_EQ(animator.currentStateName(), "Idle") << "left on reaching its end";
    Run(1);
    EXPECT_EQ(animator.currentStateName(), "Win") << "the waiting trigger fires once out of Win";
    // One second is twice Win's length. A trigger still set would start Win a third time and reach
    // its event again, so two hits show that it was spent.
    Run(8);
    EXPECT_EQ(events, (std::vector<std::string>{"hit", "hit"}));
}

TEST_F(AnimatorFixture, ConditionsOnEachParameterType) {
    struct Row {
        AnimatorParameterType type;
        ConditionMode mode;
        float threshold;
        float value;
        bool moves;
    };
    // Bool rows hold their value as 0 or 1. Greater is strict: 0.5 against a threshold of 0.5
    // stays in A.
    const Row rows[] = {
        {AnimatorParameterType::Bool, ConditionMode::If, 0, 1, true},
        {AnimatorParameterType::Bool, ConditionMode::If, 0, 0, false},
        {AnimatorParameterType::Bool, ConditionMode::IfNot, 0, 0, true},
        {AnimatorParameterType::Float, ConditionMode::Greater, 0.5f, 0.6f, true},
        {AnimatorParameterType::Float, ConditionMode::Greater, 0.5f, 0.5f, false},
        {AnimatorParameterType::Float, ConditionMode::Less, 0.5f, 0.4f, true},
        {AnimatorParameterType::Int, ConditionMode::Equals, 2, 2, true},
        {AnimatorParameterType::Int, ConditionMode::Equals, 2, 3, false},
        {AnimatorParameterType::Int, ConditionMode::NotEqual, 2, 3, true},
        {AnimatorParameterType::Int, ConditionMode::Greater, 2, 3, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(&r - rows));
        auto c = std::make_shared<AnimatorController>();
        // A Bool starts at the opposite of the value under test, so its row passes only if SetBool
        // really changes it: a row with value 1 starts from 0.
        c->AddParameter("p", r.type, r.type == AnimatorParameterType::Bool ? 1.0f - r.value : 0.0f);
        c->AddState("A", walk);
        c->AddState("B", walk);
        c->AddTransition("A", "B").conditions.push_back({"p", r.mode, r.threshold});
        // Setting a controller starts over in its first state, so a row begins in A even when the
        // one before ended in B.
        animator.SetController(c);
        if (r.type == AnimatorParameterType::Bool) animator.SetBool("p", r.value != 0);
        if (r.type == AnimatorParameterType::Float) animator.SetFloat("p", r.value);
        if (r.type == AnimatorParameterType::Int) animator.SetInteger("p", static_cast<int>(r.value));
        Run(1);
        EXPECT_EQ(animator.currentStateName(), r.moves ? "B" : "A");
    }
    // A parameter of another type or name is not touched.
    animator.SetFloat("nothing", 3);
    // p is the Int left by the last row and holds 3; a Bool write must not turn it into 1.
    animator.SetBool("p", true);
    EXPECT_EQ(animator.GetInteger("p"), 3);
}

TEST_F(AnimatorFixture, PlayAppliesAtOnceAndSpeedsScaleTime) {
    animator.Play("Walk", 0.5f);
    // Advancing by 0 poses the bones without moving time, so the start position can be read
    // exactly.
    animator.Advance(0);
    EXPECT_NEAR(HipsX(), 0.5f, kEps);
    EXPECT_EQ(animator.currentStateName(), "Walk");
    animator.Play("Walk");
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f) << "playing the state that plays goes on";

    animator.speed = 0;
    Run(4);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);
    animator.speed = 1;
    animator.SetFloat("Speed", 2);
    // Four frames at double speed add 4 x 0.125 x 2 = 1 to the 0.5 reached. The pose uses the
    // wrapped time, so x is back at 0.5.
    Run(4);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 1.5f) << "normalised time counts loops";
    EXPECT_NEAR(HipsX(), 0.5f, kEps);

    world.clock().SetTimeScale(0);
    Run(4);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 1.5f) << "game time";
    world.clock().SetTimeScale(1);

    animator.SetEnabled(false);
    // 9 lies outside the ramp's range of 0 to 1, so a pose written while the animator is disabled
    // or its node inactive would show.
    hips.SetLocalPosition({9, 0, 0});
    Run(4);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 1.5f) << "culled while disabled";
    EXPECT_FLOAT_EQ(HipsX(), 9);
    animator.SetEnabled(true);
    model.SetActive(false);
    Run(2);
    EXPECT_FLOAT_EQ(HipsX(), 9);
    model.SetActive(true);
    // Time resumes from 1.5 and one frame adds 0.25; 1.75 wraps to 0.75.
    Run(1);
    EXPECT_NEAR(HipsX(), 0.75f, kEps);
}

TEST_F(AnimatorFixture, OverrideSwapsClipsByNameAndKeepsState) {
    animator.Play("Walk", 0.25f);
    Run(1);
    auto overrides = std::make_shared<AnimatorOverrideController>(controller);
    // The key is the name of the clip, walk, not of the state, Walk. Time goes on from 0.375 to
    // 0.5, so the new ramp gives 5 + 0.5.
    overrides->Set("walk", Ramp("sashay", 1, true, {5, 0, 0}, {6, 0, 0}));
    animator.SetOverrideController(overrides);
    EXPECT_EQ(animator.currentStateName(), "Walk");
    Run(1);
    EXPECT_NEAR(HipsX(), 5.5f, kEps);
    // Null brings the controller's own clips back, again without touching the time: 0.5 + 0.125 =
    // 0.625.
    animator.SetOverrideController(nullptr);
    Run(1);
    EXPECT_NEAR(HipsX(), 0.625f, kEps);
}

TEST_F(AnimatorFixture, InterruptedCrossFadeStartsFromThePoseReached) {
    animator.Play("Walk", 0.5f);
    Run(1);
    animator.CrossFade("Idle", 0.5f);
    Run(2);
    const float reached = HipsX();
    // A clear offset is needed here, since the comparisons below would also hold for a pose stuck
    // at 0.
    EXPECT_GT(reached, 0.1f);
    // Interrupts the fade at its half. Idle, which was being faded to, counts as the current state
    // from here on, and the blended pose becomes the start of the new fade.
    animator.CrossFade("Win", 0.5f);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    animator.Advance(0);
    EXPECT_NEAR(HipsX(), reached, kEps) << "no jump at the interruption";
    Run(2);
    EXPECT_EQ(animator.nextStateName(), "Win");
    EXPECT_NEAR(HipsX(), reached / 2, kEps) << "half way from the frozen pose to Win's";
    EXPECT_NEAR(hips.localPosition().y, 1, kEps);
}

TEST_F(AnimatorFixture, BonesAreBoundByNameUnderTheAnimator) {
    Node& item = leg.AddChild("item");
    item.Add<Animator>();
    item.AddChild("Hips");  // the item's own skeleton
    animator.Rebind();
    EXPECT_EQ(animator.Bone("Hips"), &hips);
    EXPECT_EQ(animator.Bone("Leg"), &leg);
    EXPECT_EQ(animator.Bone("item"), nullptr) << "a nested animator's subtree is its own";
    const auto bones = CollectBones(model);
    EXPECT_EQ(bones.size(), 3u);  // model, Hips, Leg
    // A destroyed bone is skipped, not written.
    world.DestroyImmediate(hips);
    Run(2);
    EXPECT_EQ(animator.currentStateName(), "Idle");
}
