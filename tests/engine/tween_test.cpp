/*
 * Checks the tween service by stepping a real World in fixed frames and reading node positions,
 * scales and rotations back at chosen moments. Tests build on one fixture: a tween is made through
 * the tween helpers or the Tweens service, Run advances the clock, and the node or a captured
 * local shows the result. Expected values follow from the elapsed time, so each Run continues
 * where the last one stopped and the calls within a test can't be reordered. The first test needs
 * no world, since it samples the easing curves directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/NodeTweens.h"

using namespace eng;

namespace {

// Slack for values reached by adding up frame times such as 0.1f, which binary floats can't hold
// exactly. Exact comparisons are used where a tween must land on its end value.
constexpr float kEps = 1e-4f;

// Members are initialised in the order they are declared, so the world has to stay first: the node
// and the service are references obtained from it.
struct TweenFixture : ::testing::Test {
    World world;
    Node& node = world.CreateNode("n");
    Tweens& tweens = world.Service<Tweens>();

    /// Runs `seconds` of real time in frames of `dt`.
    void Run(float seconds, float dt = 0.1f) {
        // Rounds rather than truncates, because a quotient such as 0.3f / 0.1f may come out a hair
        // below the whole number and lose a frame. The time run is therefore a whole number of
        // frames, not exactly the seconds asked for.
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    // Reads through the fixture's reference, so a test that destroys the node must not call it
    // afterwards.
    float X() const { return node.localPosition().x; }
};

}  // namespace

// Samples each curve at 200 points and compares its shape with the table. A new curve needs its
// own row here to be covered.
TEST(Ease, EveryCurveEndsAtZeroAndOneAndKeepsItsShape) {
    struct Row {
        Ease ease;
        // Checked in one direction only: true demands a curve that never falls, false demands
        // nothing.
        bool monotonic;
        bool staysInside;  // never leaves [0, 1]
    };
    const Row rows[] = {
        {Ease::Linear, true, true},         {Ease::InSine, true, true},      {Ease::OutSine, true, true},
        {Ease::InOutSine, true, true},      {Ease::InQuad, true, true},      {Ease::OutQuad, true, true},
        {Ease::InOutQuad, true, true},      {Ease::InCubic, true, true},     {Ease::OutCubic, true, true},
        {Ease::InOutCubic, true, true},     {Ease::InQuart, true, true},     {Ease::OutQuart, true, true},
        {Ease::InOutQuart, true, true},     {Ease::InQuint, true, true},     {Ease::OutQuint, true, true},
        {Ease::InOutQuint, true, true},     {Ease::InExpo, true, true},      {Ease::OutExpo, true, true},
        {Ease::InOutExpo, true, true},      {Ease::InCirc, true, true},      {Ease::OutCirc, true, true},
        {Ease::InOutCirc, true, true},      {Ease::InBack, false, false},    {Ease::OutBack, false, false},
        {Ease::InOutBack, false, false},    {Ease::InElastic, false, false}, {Ease::OutElastic, false, false},
        {Ease::InOutElastic, false, false}, {Ease::InBounce, false, true},   {Ease::OutBounce, false, true},
        {Ease::InOutBounce, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.ease));
        EXPECT_NEAR(EaseValue(r.ease, 0), 0, kEps);
        EXPECT_NEAR(EaseValue(r.ease, 1), 1, kEps);
        EXPECT_NEAR(EaseValue(r.ease, -3), 0, kEps) << "progress is clamped";
        EXPECT_NEAR(EaseValue(r.ease, 4), 1, kEps);
        // The bounds start at 0 and 1, so they move only when a curve leaves that range.
        float prev = 0, lo = 0, hi = 1;
        bool rising = true;
        for (int i = 1; i <= 200; ++i) {
            const float v = EaseValue(r.ease, i / 200.0f);
            // Each sample is compared with the one before it, with slack so that rounding on a
            // flat stretch doesn't count as falling.
            rising = rising && v >= prev - kEps;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            prev = v;
        }
        if (r.monotonic) {
            EXPECT_TRUE(rising);
        }
        // Checked both ways: a curve marked as overshooting must really overshoot, or the row
        // fails.
        EXPECT_EQ(r.staysInside, lo > -kEps && hi < 1 + kEps) << lo << " .. " << hi;
    }
    // In-out curves pass the middle at half time; out is in mirrored.
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutExpo, Ease::InOutBack,
                   Ease::InOutBounce, Ease::InOutElastic})
        EXPECT_NEAR(EaseValue(e, 0.5f), 0.5f, kEps);
    // The mirror rule in numbers: 0.7 cubed is 0.343, so both sides are 0.657.
    EXPECT_NEAR(EaseValue(Ease::OutCubic, 0.3f), 1 - EaseValue(Ease::InCubic, 0.7f), kEps);
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST_F(TweenFixture, MovesOverItsDurationAndCompletesOnce) {
    int completed = 0;
    Tween t = tween::LocalMoveX(node, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    EXPECT_FLOAT_EQ(X(), 0) << "nothing moves before the frame";
    Run(0.5f);
    EXPECT_NEAR(X(), 5, kEps);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completed, 0);
    // Runs to 1.1 s, past the 1 s duration, so a value that overshoots or a second completion call
    // would show.
    Run(0.6f);
    EXPECT_FLOAT_EQ(X(), 10) << "ends exactly on the end value";
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens.activeCount(), 0u);
}

// Half way, out-quad gives 1 - 0.5 * 0.5 = 0.75, where a linear tween would give 0.5.
TEST_F(TweenFixture, DefaultEaseIsOutQuad) {
    tween::LocalMoveX(node, 1, 1);
    Run(0.5f);
    EXPECT_NEAR(X(), 0.75f, kEps);
}

TEST_F(TweenFixture, GameTimeStandsStillAtTimeScaleZeroRealTimeGoesOn) {
    Node& other = world.CreateNode("other");
    tween::LocalMoveX(node, 1, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    tween::LocalMoveX(other, 1, 1).SetRealTime().SetEase(Ease::Linear);
    // Uses 0.3 s of the 0.5 s delay, leaving 0.2 s to wait once game time moves again.
    Run(0.3f);
    world.clock().SetTimeScale(0);
    // Twenty frames at scale zero: the real-time tween passes its 1 s end while the delayed one
    // gains nothing.
    Run(2);
    EXPECT_FLOAT_EQ(X(), 0) << "the delay stood still too";
    EXPECT_FLOAT_EQ(other.localPosition().x, 1);
    world.clock().SetTimeScale(1);
    Run(0.2f);
    // Compared with slack because the summed frames may end just past the delay and move the node
    // by a trace.
    EXPECT_NEAR(X(), 0, kEps) << "the delay ends now";
    Run(0.5f);
    EXPECT_NEAR(X(), 0.5f, kEps);
}

namespace {
// A component with no behaviour, so that a tween can be owned by something that dies apart from
// its node.
struct Owner : Component {};
}  // namespace

TEST_F(TweenFixture, DiesSilentlyWithItsOwner) {
    bool called = false;
    Tween t = tween::LocalMoveX(node, 1, 1).OnComplete([&] { called = true; });
    Node& holder = world.CreateNode("holder");
    Owner& owner = holder.Add<Owner>();
    float value = 0;
    Tween byComponent = tweens.Number(owner, 0, 1, 1, [&value](float v) { value = v; });
    Run(0.2f);
    world.Destroy(node);
    holder.SetActive(false);  // a switched-off owner keeps its tweens
    Run(0.2f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(byComponent.IsActive());
    // Taken after 0.4 s of a 1 s tween, so the value is part-way and any later write would change
    // it.
    const float before = value;
    world.Destroy(owner);
    world.EndFrame();
    // Long enough for the 1 s tween to have finished had it lived, so the unchanged value proves
    // that it stopped.
    Run(2);
    EXPECT_FALSE(byComponent.IsActive());
    EXPECT_FLOAT_EQ(value, before);
    EXPECT_FALSE(called);
    EXPECT_EQ(tweens.activeCount(), 0u);
    // An empty owner makes nothing.
    EXPECT_FALSE(tweens.Number(Ref<Object>(), 0, 1, 1, [](float) {}).IsActive());
}

TEST_F(TweenFixture, RelativeFromAndKill) {
    node.SetLocalPosition({2, 0, 0});
    // Relative adds the given value to the start: 2 + 3 = 5.
    tween::LocalMoveX(node, 3, 1).SetRelative().SetEase(Ease::Linear);
    Run(1);
    EXPECT_FLOAT_EQ(X(), 5);

    // From swaps the ends: the node jumps to 1 and travels back to the 5 it had, passing 3 half
    // way.
    tween::LocalMoveX(node, 1, 1).From().SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(X(), 1) << "From jumps to the given value at once";
    Run(0.5f);
    EXPECT_NEAR(X(), 3, kEps);
    Run(0.5f);
    EXPECT_FLOAT_EQ(X(), 5);

    node.SetLocalScale(2);
    // This tween goes on running during the steps below, but it touches only the scale and so
    // leaves the x checks alone.
    tween::Scale(node, 1, 1).From(true);
    EXPECT_FLOAT_EQ(node.localScale().x, 3) << "relative From: the present value plus the given one";

    bool completed = false;
    Tween k = tween::LocalMoveX(node, 9, 1).OnComplete([&] { completed = true; });
    Run(0.2f);
    // A completing kill jumps to the end value and runs the callback, though only 0.2 s of the
    // tween has passed.
    k.Kill(true);
    EXPECT_FLOAT_EQ(X(), 9);
    EXPECT_TRUE(completed);
    Tween p = tween::LocalMoveX(node, 0, 1).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(X(), 4.5f, kEps);
    p.Kill();
    Run(1);
    EXPECT_NEAR(X(), 4.5f, kEps) << "a plain kill leaves the value where it is";
}

// The table is read at 1.5 s and after the 2 s total. Restart and Yoyo both stand at 5 half-way
// through the second loop, so only the end value tells them apart; Incremental starts its second
// loop at 10 and so reads 15, then 20.
TEST_F(TweenFixture, LoopTypes) {
    struct Row {
        LoopType type;
        float atHalfOfSecondLoop;
        float atEnd;
    };
    for (const Row& r :
         {Row{LoopType::Restart, 5, 10}, Row{LoopType::Yoyo, 5, 0}, Row{LoopType::Incremental, 15, 20}}) {
        SCOPED_TRACE(static_cast<int>(r.type));
        node.SetLocalPosition({0, 0, 0});
        int completed = 0;
        tween::LocalMoveX(node, 10, 1).SetEase(Ease::Linear).SetLoops(2, r.type).OnComplete([&] {
            ++completed;
        });
        Run(0.5f);
        EXPECT_NEAR(X(), 5, kEps);
        Run(1);
        EXPECT_NEAR(X(), r.atHalfOfSecondLoop, kEps);
        EXPECT_EQ(completed, 0) << "one loop done, one to go";
        // Brings the total to at least 2.2 s, whichever way the half frame is rounded, so both
        // loops are over and the next row starts with no tween on the node.
        Run(0.75f);
        EXPECT_NEAR(X(), r.atEnd, kEps);
        EXPECT_EQ(completed, 1);
    }
    // Yoyo eases back the way it came: out-quad forwards is mirrored in time going back.
    node.SetLocalPosition({0, 0, 0});
    tween::LocalMoveX(node, 1, 1).SetLoops(2, LoopType::Yoyo);
    // This is 0.2 s into the way back, so the curve is read at 0.8 and gives 0.96. Easing afresh
    // from the far end would give 0.64.
    Run(1.2f);
    EXPECT_NEAR(X(), EaseValue(Ease::OutQuad, 0.8f), kEps);
    // Lets the yoyo finish, or it would go on writing x against the endless tween below.
    Run(1);

    // For ever: still running after many loops; a completing kill stops at the end of the loop in play.
    node.SetLocalPosition({0, 0, 0});
    bool foreverCompleted = false;
    Tween forever =
        tween::LocalMoveX(node, 1, 0.5f).SetLoops(-1).OnComplete([&] { foreverCompleted = true; });
    // At 0.5 s a loop, 10.2 s is 20 whole loops and 0.4 of the next, so the completing kill has a
    // real distance to jump to reach 1.
    Run(10.2f);
    EXPECT_TRUE(forever.IsActive());
    EXPECT_FALSE(foreverCompleted);
    forever.Kill(true);
    EXPECT_TRUE(foreverCompleted);
    EXPECT_FLOAT_EQ(X(), 1);
}

// Angles read back have passed through a quaternion, hence the wider tolerance of 0.01 degrees.
TEST_F(TweenFixture, RotationsTakeTheShortWayOrTheWrittenAngles) {
    tween::LocalRotate(node, {0, 90, 0}, 1).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(node.localEulerAngles().y, 45, 1e-2f);
    Run(0.5f);
    EXPECT_NEAR(node.localEulerAngles().y, 90, 1e-2f);

    node.SetLocalEulerAngles({0, 0, 0});
    // As a rotation, 360 degrees equals 0 and the short way would not move at all. Euler mode
    // interpolates the written angle, so half way reads 180.
    tween::LocalRotate(node, {0, 360, 0}, 1, RotateMode::Euler).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(node.localEulerAngles().y, 180, 1e-2f) << "a whole spin, not a standstill";
    Run(0.5f);

    node.SetLocalEulerAngles({0, 0, 0});
    // Each loop adds its relative turn to where the last one ended: 3 * 30 = 90 degrees.
    tween::LocalRotateQuaternion(node, EulerToQuat({0, 30, 0}), 1)
        .SetRelative()
        .SetLoops(3, LoopType::Incremental);
    Run(3);
    EXPECT_NEAR(node.localEulerAngles().y, 90, 1e-2f);
}

// Timeline in seconds: gap 0 to 0.5, x to 10 until 1.5, callback at 1.5, x back to 0 until 2.5,
// joined y from 1.5 to 3.5, gap until 4. The inserted scale runs from 0.5 to 1 and takes no room
// of its own.
TEST_F(TweenFixture, SequencePlacesItsTweensAndCallsInOrder) {
    std::vector<std::string> log;
    Node& other = world.CreateNode("other");
    Sequence s = tweens.NewSequence(node);
    s.AppendInterval(0.5f)
        .Append(tween::LocalMoveX(node, 10, 1).SetEase(Ease::Linear))
        .AppendCallback([&] { log.push_back("after first " + std::to_string(X())); })
        .Append(tween::LocalMoveX(node, 0, 1).SetEase(Ease::Linear))  // starts where the first ended
        .Join(tween::LocalMoveY(other, 4, 2).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .InsertCallback(0, [&] { log.push_back("at 0"); })
        .Insert(0.5f, tween::Scale(other, 2, 0.5f).SetEase(Ease::Linear))
        .OnComplete([&] { log.push_back("done"); });
    // Join starts with the tween appended before it, and the next append waits for the longer of
    // the two. That slot counts 2 s, not 1 + 2.
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f + 1 + 2 + 0.5f);
    Run(0.5f);
    // This callback was added near the end of the chain yet runs first, as its time decides and
    // not the order of the calls.
    EXPECT_EQ(log, std::vector<std::string>{"at 0"});
    EXPECT_FLOAT_EQ(X(), 0) << "the gap at the start";
    Run(0.5f);
    EXPECT_NEAR(X(), 5, kEps);
    EXPECT_NEAR(other.localScale().x, 2, kEps);
    Run(1);
    EXPECT_NEAR(X(), 5, kEps);
    // At 2 s the joined move is 0.5 s into its 2 s: 4 * 0.25 = 1.
    EXPECT_NEAR(other.localPosition().y, 1, kEps);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].substr(0, 14), "after first 10");
    Run(1.5f);
    EXPECT_NEAR(X(), 0, kEps);
    EXPECT_NEAR(other.localPosition().y, 4, kEps);
    // All six decimals must match, so the first move has to be set exactly on its end before the
    // callback reads x.
    EXPECT_EQ(log.back(), "after first 10.000000");
    Run(0.5f);
    EXPECT_EQ(log.back(), "done");
    EXPECT_FALSE(s.IsActive());

    // A sequence nests in another and plays in its slot.
    node.SetLocalPosition({0, 0, 0});
    Sequence inner = tweens.NewSequence(node);
    inner.Append(tween::LocalMoveX(node, 1, 1).SetEase(Ease::Linear))
        .Append(tween::LocalMoveX(node, 3, 1).SetEase(Ease::Linear));
    Sequence outer = tweens.NewSequence(node);
    outer.AppendInterval(1).Append(inner);
    // The inner sequence begins at 1 s, so 1.5 s is half of its first move. At 2.5 s it is
    // half-way from 1 to 3.
    Run(1.5f);
    EXPECT_NEAR(X(), 0.5f, kEps);
    Run(1);
    EXPECT_NEAR(X(), 2, kEps);
    Run(0.5f);
    EXPECT_FLOAT_EQ(X(), 3);
    EXPECT_FALSE(outer.IsActive());

    // A running tween is refused; the sequence goes on without it.
    Tween running = tween::LocalMoveZ(node, 1, 1);
    // One frame is enough to make the tween count as running. The tweens appended above had not
    // been stepped yet and were taken.
    Run(0.1f);
    Sequence late = tweens.NewSequence(node);
    late.Append(running).AppendInterval(1);
    // The refused tween adds no time: with it the duration would be 2.
    EXPECT_FLOAT_EQ(late.Duration(), 1);
}

// One pass lasts 2 s, so three loops end at 6 s. With three loops, Yoyo also finishes going
// forwards, which is why both types share the same end values.
TEST_F(TweenFixture, SequenceLoopsRewindOrPlayBackwards) {
    for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
        SCOPED_TRACE(static_cast<int>(type));
        node.SetLocalPosition({0, 0, 0});
        node.SetLocalScale(1);
        int calls = 0;
        Sequence s = tweens.NewSequence(node);
        s.Append(tween::LocalMoveX(node, 4, 1).SetEase(Ease::Linear))
            .Append(tween::Scale(node, 3, 1).SetEase(Ease::Linear))
            .InsertCallback(0.5f, [&] { ++calls; })
            .SetLoops(3, type);
        Run(2.5f);  // second loop, half-way through the move
        // At 2.5 s Restart is 0.5 s into a fresh pass, with x at 2 and the scale still 1. Yoyo is
        // 0.5 s back from the end, where the move is still complete and the scale is half undone,
        // at 2.
        EXPECT_NEAR(X(), type == LoopType::Restart ? 2 : 4, kEps);
        EXPECT_NEAR(node.localScale().x, type == LoopType::Restart ? 1 : 2, kEps);
        Run(3.5f);
        EXPECT_NEAR(X(), 4, kEps);
        EXPECT_NEAR(node.localScale().x, 3, kEps);
        EXPECT_FALSE(s.IsActive());
        // Yoyo passes the callback's time three times, but the second pass runs backwards, so it
        // counts 2.
        EXPECT_EQ(calls, type == LoopType::Restart ? 3 : 2) << "calls run going forwards only";
    }
}

// Changes the set of tweens from inside a callback, while the service is still stepping it.
TEST_F(TweenFixture, CallbacksMayKillAndMakeTweens) {
    Tween first = tween::LocalMoveX(node, 1, 1).SetEase(Ease::Linear);
    Tween second;
    tween::LocalMoveY(node, 1, 0.2f).OnComplete([&] {
        first.Kill();
        second = tween::LocalMoveZ(node, 1, 0.1f).SetEase(Ease::Linear);
    });
    Run(0.2f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    EXPECT_FLOAT_EQ(node.localPosition().z, 0) << "made in the tweens phase: moves from the next frame";
    Run(0.1f);
    EXPECT_FLOAT_EQ(node.localPosition().z, 1);

    // A sequence whose callback destroys its owner stops there.
    Node& doomed = world.CreateNode("doomed");
    bool after = false;
    Sequence s = tweens.NewSequence(doomed);
    // Both callbacks sit at time 0 and fall due in the same frame, so the sequence must notice the
    // owner's death between two calls, not just between frames.
    s.AppendCallback([&] { world.DestroyImmediate(doomed); }).AppendCallback([&] { after = true; });
    Run(0.1f);
    EXPECT_FALSE(after);
    EXPECT_FALSE(s.IsActive());
}

// The node's own position is the start of the path, so the two given points make two legs of
// length 2. Half the time therefore ends on the corner.
TEST_F(TweenFixture, PathsEndOnTheirLastPointAndFaceAhead) {
    node.SetLocalPosition({0, 0, 0});
    PathOptions look;
    look.lookAhead = 0.01f;
    tween::Path(node, {{0, 0, 2}, {2, 0, 2}}, 1, look).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(glm::distance(node.position(), glm::vec3(0, 0, 2)), 0, 1e-3f) << "constant speed: half way";
    Run(0.2f);
    // At 0.7 s the node has gone 2.8 of 4 units, which is 0.8 into the leg along +x.
    EXPECT_NEAR(glm::dot(node.forward(), glm::vec3(1, 0, 0)), 1, 1e-3f) << "faces +x on the second leg";
    Run(0.3f);
    EXPECT_NEAR(glm::distance(node.position(), glm::vec3(2, 0, 2)), 0, 1e-4f);
    // There is no path left to look ahead to at the last point, so the heading has to be kept from
    // before.
    EXPECT_NEAR(glm::dot(node.forward(), glm::vec3(1, 0, 0)), 1, 1e-3f) << "keeps its heading at the end";

    // A curve passes through its points and ends on the last.
    const PathCurve curve({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, PathType::CatmullRom, 10);
    EXPECT_NEAR(glm::distance(curve.At(0.5f), glm::vec3(1, 1, 0)), 0, 1e-3f);
    // Each straight chord is the square root of 2 long, so a curve through the three points can't
    // be shorter than the two together.
    EXPECT_GT(curve.length(), 2 * std::sqrt(2.0f) - 1e-3f);
    EXPECT_EQ(curve.At(1), glm::vec3(2, 0, 0));
    Node& child = node.AddChild("child");
    child.SetLocalPosition({1, 0, 0});
    // The parent now stands at (2, 0, 2) and is turned, so the points match only if they are taken
    // in the parent's space.
    tween::LocalPath(child, {{1, 0, 1}, {1, 0, 3}}, 1, {PathType::CatmullRom});
    Run(1);
    EXPECT_NEAR(glm::distance(child.localPosition(), glm::vec3(1, 0, 3)), 0, 1e-4f);
}

TEST_F(TweenFixture, PunchAndShakeComeToRestWhereTheyStarted) {
    node.SetLocalScale(1);
    node.SetLocalPosition({1, 2, 3});
    tween::PunchScale(node, glm::vec3(0.5f), 1, 4);
    tween::ShakePosition(node, 1, glm::vec3(0.3f), 8);
    float maxScale = 0, maxOffset = 0;
    // Twenty frames of 0.05 s cover the whole second and catch the peaks between start and rest,
    // which the final values alone would not show.
    for (int i = 0; i < 20; ++i) {
        world.Step(0.05f);
        maxScale = std::max(maxScale, node.localScale().x);
        maxOffset = std::max(maxOffset, glm::distance(node.localPosition(), glm::vec3(1, 2, 3)));
    }
    EXPECT_GT(maxScale, 1.3f);
    EXPECT_GT(maxOffset, 0.02f);
    // Each axis may stray by up to 0.3, so the distance is at most 0.3 times the square root of 3,
    // about 0.52.
    EXPECT_LE(maxOffset, 0.3f * std::sqrt(3.0f) + kEps);
    // Exact equality: the start value itself must be restored, since a leftover from a fading
    // swing would add up over repeated effects.
    EXPECT_EQ(node.localScale(), glm::vec3(1));
    EXPECT_EQ(node.localPosition(), glm::vec3(1, 2, 3));
}

TEST_F(TweenFixture, TypedTextRevealsWholeCharactersAndTags) {
    // Counts characters and not bytes: this text is 7 characters but 10 bytes in UTF-8.
    EXPECT_EQ(TypedLength("héllo ✨", true), 7);
    EXPECT_EQ(TypedPrefix("héllo", 2, true), "hé");
    // With tags recognised they cost nothing, and the closing tag right after the last shown
    // character comes along. In the next line they are plain text, so the first character is the
    // bracket.
    EXPECT_EQ(TypedPrefix("<b>Hi</b> x", 2, true), "<b>Hi</b>");
    EXPECT_EQ(TypedPrefix("<b>Hi</b>", 1, false), "<");
    EXPECT_EQ(TypedPrefix("a < b", 5, true), "a < b") << "a lone '<' is a character";
    std::vector<std::string> shown;
    tweens.Text(node, "añb", 0.3f, [&](const std::string& s) { shown.push_back(s); }).SetEase(Ease::Linear);
    Run(0.3f);
    // Three characters in three frames give one call each, and the two-byte letter is never cut in
    // half.
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "añ", "añb"}));
}
