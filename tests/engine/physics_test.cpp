/*
 * Checks trigger contacts, character movement, ray casts and shape overlaps with small hand-placed
 * scenes. The fixture's helpers place colliders, and its recorders write each enter and exit into
 * one shared log whose contents and order the tests compare. Contacts begin on a fixed step, so a
 * test moves or switches something and then steps, while switching a side off ends them without a
 * step. Character moves and ray casts act at once when called, and the overlap test uses plain
 * shapes without a world.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"

using namespace eng;

namespace {

constexpr float kFixed = Clock::kFixedDeltaTime;

/// Logs the contacts its node hears.
struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(Collider& other) override {
        log->push_back(node().name + " enter " + other.node().name);
    }
    void OnTriggerExit(Collider& other) override {
        log->push_back(node().name + " exit " + other.node().name);
    }
};

struct PhysicsFixture : ::testing::Test {
    std::vector<std::string> log;  // before the world: its last exits are logged as it closes
    World world;
    // Fetched from the world, so it has to be declared after it.
    Physics& physics = world.Service<Physics>();

    Node& Trigger(const char* name, glm::vec3 at, glm::vec3 size) {
        Node& n = world.CreateNode(name);
        n.SetPosition(at);
        auto& box = n.Add<BoxCollider>();
        box.size = size;
        box.isTrigger = true;
        n.Add<Recorder>().log = &log;
        return n;
    }
    Node& Wall(const char* name, glm::vec3 at, glm::vec3 size) {
        Node& n = world.CreateNode(name);
        n.SetPosition(at);
        n.Add<BoxCollider>().size = size;
        return n;
    }
    CharacterController& Walker(const char* name, glm::vec3 at) {
        Node& n = world.CreateNode(name);
        n.SetPosition(at);
        auto& cc = n.Add<CharacterController>();
        cc.radius = 0.25f;
        cc.height = 1;
        // Half the height up, so the node's position is at the feet: the capsule spans y 0 to 1
        // above it.
        cc.center = {0, 0.5f, 0};
        n.Add<Recorder>().log = &log;
        return cc;
    }
    /// One frame of exactly one fixed step.
    void Fixed(int steps = 1) {
        for (int i = 0; i < steps; ++i) world.Step(kFixed);
    }
};

}  // namespace

TEST_F(PhysicsFixture, TriggerEnterAndExitOnceEachOnBothSides) {
    Trigger("line", {0, 0.5f, 5}, {4, 1, 0.2f});
    CharacterController& player = Walker("player", {0, 0, 0});
    // The walker ends at z = 10 after passing a line that spans 4.9 to 5.1. With its radius of
    // 0.25 it overlaps from 4.65 to 5.35, so it is inside at 4.75, 5.0 and 5.25: three steps in
    // contact, yet one enter for each side.
    for (int i = 0; i < 40; ++i) {
        player.Move({0, 0, 0.25f});
        Fixed();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"line enter player", "player enter line", "line exit player",
                                             "player exit line"}));
    EXPECT_EQ(physics.contactCount(), 0u);
}

TEST_F(PhysicsFixture, ContactsEndWhenASideIsSwitchedOffOrDestroyed) {
    Node& zone = Trigger("zone", {0, 0.5f, 0}, {2, 2, 2});
    CharacterController& player = Walker("player", {0, 0, 0});
    Fixed();
    ASSERT_EQ(log.size(), 2u);
    log.clear();

    // No step runs before the check, so the exits must come from the switching itself.
    player.SetEnabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"zone exit player", "player exit zone"})) << "at once";
    player.SetEnabled(true);
    Fixed();
    // The two exits from before are still in the log, and the new enters bring it to four.
    EXPECT_EQ(log.size(), 4u) << "and again on the next fixed step";
    log.clear();

    zone.SetActive(false);
    EXPECT_EQ(log, std::vector<std::string>{"player exit zone"}) << "a switched-off node hears nothing";
    zone.SetActive(true);
    Fixed();
    // Drops the enters caused by switching the zone back on, so that only the exits of the
    // destruction are counted.
    log.clear();

    // Destruction is carried out at the end of the frame, and the dying node still hears its own
    // exit. Later steps must add nothing, and only the zone's collider stays registered.
    world.Destroy(player.node());
    world.EndFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"zone exit player", "player exit zone"}));
    Fixed(3);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(physics.Colliders().size(), 1u);
}

TEST_F(PhysicsFixture, NoContactsWhileTimeScaleIsZero) {
    Trigger("zone", {0, 0.5f, 3}, {2, 2, 2});
    CharacterController& player = Walker("player", {0, 0, 0});
    world.clock().SetTimeScale(0);
    // Move does not depend on the clock, so the walker stands in the zone while time is frozen;
    // the contact is found only by the first fixed step after time resumes.
    player.Move({0, 0, 3});
    Fixed(10);
    EXPECT_TRUE(log.empty());
    world.clock().SetTimeScale(1);
    Fixed();
    EXPECT_EQ(log.size(), 2u);
}

namespace {
/// Switches its own collider off when it is entered: the exit follows at once and nothing dangles.
struct SelfDisabling : Component {
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(Collider&) override {
        log->push_back("disable");
        node().Get<Collider>()->SetEnabled(false);
    }
};
}  // namespace

TEST_F(PhysicsFixture, ACallbackMaySwitchOffAColliderMidStep) {
    Node& a = Trigger("a", {0, 0.5f, 0}, {2, 2, 2});
    a.Add<SelfDisabling>().log = &log;
    Trigger("b", {0, 0.5f, 0}, {2, 2, 2});
    Walker("player", {0, 0, 0});
    Fixed();
    // a hears its first enter, switches off, and every contact it had begun ends with an exit; its other
    // contact (not yet entered) is dropped without an enter or exit.
    const auto count = [&](const std::string& s) { return std::count(log.begin(), log.end(), s); };
    EXPECT_EQ(count("disable"), 1);
    EXPECT_EQ(count("b enter player") + count("player enter b"), 2);
    // Which of a's contacts comes first is left open, so enters and exits are only matched. A
    // contact that never began passes as well, with zero of each.
    for (const char* other : {"b", "player"}) {
        const std::string enter = std::string(other) + " enter a", exit = std::string(other) + " exit a";
        EXPECT_EQ(count(enter), count(exit)) << other;
    }
    Fixed(2);
    EXPECT_EQ(count("disable"), 1);
}

TEST_F(PhysicsFixture, CharacterControllerStopsAtWallsSlidesAndClimbsSteps) {
    Wall("floor", {0, -0.5f, 0}, {20, 1, 20});
    Wall("wall", {0, 0.5f, 3}, {10, 3, 0.5f});
    CharacterController& cc = Walker("player", {0, 0, 0});
    // The wall's near face is at 3 - 0.25 = 2.75, and the walker's radius takes off another 0.25,
    // so it stops at z = 2.5. The downward part of the move presses it on to the floor, whose top
    // is at y = 0.
    cc.Move({0, -0.1f, 10});
    EXPECT_NEAR(cc.node().position().z, 3 - 0.25f - 0.25f, 1e-3f) << "stops touching the wall";
    EXPECT_NEAR(cc.node().position().y, 0, 1e-3f);
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_TRUE(cc.collisionFlags() & kCollidedSides);

    // Only the part of the move into the wall is lost; the 2 units along it are kept in full.
    cc.Move({2, 0, 1});
    EXPECT_NEAR(cc.node().position().x, 2, 1e-3f) << "slides along it";
    EXPECT_NEAR(cc.node().position().z, 2.5f, 1e-3f);

    // A low ledge is climbed, a high one stops.
    Wall("ledge", {-5, 0.1f, 0}, {2, 0.2f, 2});
    Wall("block", {5, 0.25f, 0}, {2, 0.5f, 2});
    cc.node().SetPosition({-2, 0, 0});
    cc.Move({-3, -0.01f, 0});
    EXPECT_NEAR(cc.node().position().x, -5, 1e-3f);
    EXPECT_NEAR(cc.node().position().y, 0.2f, 1e-2f);
    cc.node().SetPosition({2, 0, 0});
    cc.Move({3, -0.01f, 0});
    // The block's near face is at x = 5 - 1 = 4, and the walker stops one radius short of it.
    EXPECT_NEAR(cc.node().position().x, 4 - 0.25f, 1e-3f);

    // No wall is passed, however long the move.
    cc.node().SetPosition({0, 0, 0});
    // One move far longer than the wall is thick: testing only the end position would miss the
    // wall, so the path between has to be swept.
    cc.Move({0, 0, 500});
    EXPECT_LT(cc.node().position().z, 3);
    cc.SetEnabled(false);
    EXPECT_EQ(cc.Move({0, 0, -1}), kCollidedNone);
    EXPECT_LT(cc.node().position().z, 3);
}

TEST_F(PhysicsFixture, RaycastFindsTheNearestHitInTheLayerMask) {
    Node& near = Wall("near", {0, 0, 5}, {2, 2, 2});
    near.layer = 3;
    Node& far = world.CreateNode("far");
    far.SetPosition({0, 0, 10});
    far.Add<SphereCollider>().radius = 1;
    Node& side = world.CreateNode("side");
    side.SetPosition({0, 0, 8});
    // A quarter turn about z lays the capsule across the ray, which meets its side at 8 - 0.5 =
    // 7.5.
    side.SetLocalEulerAngles({0, 0, 90});
    auto& capsule = side.Add<CapsuleCollider>();  // lies along x once turned
    capsule.radius = 0.5f;
    capsule.height = 4;
    Trigger("fog", {0, 0, 2}, {4, 4, 1});
    Fixed();

    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    auto hit = physics.Raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->node(), &near);
    EXPECT_NEAR(hit->distance, 4, 1e-4f);
    EXPECT_NEAR(glm::distance(hit->point, glm::vec3(0, 0, 4)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(hit->normal, glm::vec3(0, 0, -1)), 0, 1e-4f);

    // The fog begins at z = 1.5, ahead of all the solid colliders, yet the plain cast above passed
    // through it.
    EXPECT_EQ(physics.Raycast(ray, 100, ~0u, true)->collider->node().name, "fog") << "triggers when asked";

    const std::uint32_t notThree = ~(1u << 3);
    hit = physics.Raycast(ray, 100, notThree);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->node().name, "side");
    EXPECT_NEAR(hit->distance, 7.5f, 1e-4f);

    // Hits come sorted by distance, 4, 7.5 and 9, and leave out the trigger.
    const auto all = physics.RaycastAll(ray, 100);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].collider->node().name, "far");
    EXPECT_NEAR(all[2].distance, 9, 1e-4f);
    EXPECT_FALSE(physics.Raycast(ray, 3.9f)) << "beyond the distance";
    // The length of 2 ends at z = 7, short of the capsule at 7.5, so a hit could only come from
    // the box around the start.
    EXPECT_FALSE(physics.Raycast({{0, 0, 5}, {0, 0, 1}}, 2)) << "starting inside a box hits nothing in it";
}

TEST(Shapes, OverlapsOfEveryPairOfKinds) {
    using namespace shapes;
    auto box = [](glm::vec3 c, glm::vec3 half, float turnDegrees = 0) {
        Shape s;
        s.kind = Shape::Kind::Box;
        s.box = {c, glm::mat3_cast(glm::angleAxis(glm::radians(turnDegrees), glm::vec3(0, 1, 0))), half};
        return s;
    };
    // Leaves the kind at its default, which is what makes this a capsule. Equal end points give a
    // sphere.
    auto capsule = [](glm::vec3 a, glm::vec3 b, float r) {
        Shape s;
        s.capsule = {a, b, r};
        return s;
    };
    struct Row {
        Shape a, b;
        bool overlap;
    };
    // The near misses are chosen by number. A box turned by 45 degrees reaches 1.414 along x, so
    // from 2.3 it gets to 0.886, inside the other box's 1, and from 2.5 only to 1.086. A sphere at
    // (1.4, 1.4) is 0.566 from the corner, beyond its radius of 0.5; at 1.3 it is 0.424.
    const Row rows[] = {
        {box({0, 0, 0}, glm::vec3(1)), box({1.9f, 0, 0}, glm::vec3(1)), true},
        {box({0, 0, 0}, glm::vec3(1)), box({2.1f, 0, 0}, glm::vec3(1)), false},
        {box({0, 0, 0}, glm::vec3(1)), box({2.3f, 0, 0}, glm::vec3(1), 45), true},  // its corner reaches
        {box({0, 0, 0}, glm::vec3(1)), box({2.5f, 0, 0}, glm::vec3(1), 45), false},
        {box({0, 0, 0}, glm::vec3(1)), capsule({1.4f, 1.4f, 0}, {1.4f, 1.4f, 0}, 0.5f),
         false},  // off the corner
        {box({0, 0, 0}, glm::vec3(1)), capsule({1.3f, 1.3f, 0}, {1.3f, 1.3f, 0}, 0.5f), true},
        {box({0, 0, 0}, glm::vec3(1)), capsule({0, -5, 0}, {0, 5, 0}, 0.1f), true},  // straight through
        {capsule({0, 0, 0}, {0, 2, 0}, 0.5f), capsule({0.9f, 3, 0}, {0.9f, 5, 0}, 0.5f), false},
        {capsule({0, 0, 0}, {0, 2, 0}, 0.5f), capsule({0.9f, 2, 0}, {0.9f, 5, 0}, 0.5f), true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(&r - rows));
        EXPECT_EQ(Overlap(r.a, r.b), r.overlap);
        // Swapping the arguments must not change the answer, which also covers both orders of each
        // mixed pair.
        EXPECT_EQ(Overlap(r.b, r.a), r.overlap);
    }
}
