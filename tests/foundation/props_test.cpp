#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "foundation/props/SceneProps.h"

namespace {

void Frames(eng::World& w, int frames, float dt = 0.02f) {
    for (int i = 0; i < frames; ++i) w.Step(dt);
}

TEST(SceneProps, DemoMoveRunsTheCurveOnceEveryTwoSecondsAtHalfSpeed) {
    eng::World w;
    auto& mover = w.CreateNode("mover");
    auto& sphere = w.CreateNode("sphere");
    eng::Node* points[4];
    const glm::vec3 where[4] = {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        points[i] = &w.CreateNode("cp" + std::to_string(i));
        points[i]->SetPosition(where[i]);
    }
    auto& d = mover.Add<DemoMove>();
    d.speed = 0.5f;
    d.mySphere = &sphere;
    d.cP0 = points[0];
    d.cP1 = points[1];
    d.cP2 = points[2];
    d.cP3 = points[3];
    Frames(w, 50);  // 1 s: half way along
    EXPECT_NEAR(d.BezierTime, 0.5f, 0.02f);
    EXPECT_NEAR(d.CurveX, 2.0f, 0.1f);
    EXPECT_NEAR(sphere.position().y, 1.5f, 0.05f);
    Frames(w, 51);  // the wrap (float steps land just short of 2 s): back at the first control point
    EXPECT_LT(d.BezierTime, 0.02f);
    EXPECT_NEAR(sphere.position().x, 0.0f, 0.05f);
    // The follower trails the point and heads for it.
    EXPECT_GT(glm::length(mover.position() - sphere.position()), 0.1f);
}

TEST(SceneProps, AutorotateTurnsAboutItsOwnAxes) {
    eng::World w;
    auto& n = w.CreateNode("spinner");
    n.SetLocalEulerAngles({0, 0, 90});
    auto& r = n.Add<Autorotate>();
    r.rotationSpeed = {0, 90, 0};
    r.localSpace = true;
    Frames(w, 50);  // 1 s: 90 degrees about its own y, which points along world -x after the roll
    glm::vec3 forward = n.rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(std::abs(forward.y), 1.0f, 0.05f);
    EXPECT_EQ(r.Trans.Get(), &n);
}

TEST(SceneProps, RotationObjectSelectsOnlyThePlayerAndTurnsWithTheDrag) {
    eng::World w;
    w.input().SetScreenSize(540, 960);
    auto& camNode = w.CreateNode("cam");
    camNode.SetPosition({0, 0, -5});
    auto& cam = camNode.Add<eng::Camera>();
    auto& player = w.CreateNode("player");
    player.tag = "Player";
    player.Add<eng::SphereCollider>().radius = 1.0f;
    auto& other = w.CreateNode("prop");
    other.SetPosition({0, 3, 0});
    other.Add<eng::SphereCollider>().radius = 0.5f;
    auto& turner = w.CreateNode("turner").Add<RotationObject>();
    turner.mainCam = &cam;
    w.Step(0.02f);

    using T = eng::PointerEvent::Type;
    auto pointAt = [&](glm::vec3 p) { return glm::vec2(cam.WorldToScreenPoint(p)); };
    // Pressing on the prop selects nothing.
    w.input().PushPointer({T::Down, pointAt(other.position())});
    Frames(w, 2);
    EXPECT_FALSE(turner.clickSelectedItem);
    // Sliding beside the model while held selects nothing either; sliding onto it selects it, and
    // that same step already turns the object by the slide.
    w.input().PushPointer({T::Move, pointAt({-2.5f, 0, 0})});
    Frames(w, 1);
    EXPECT_FALSE(turner.clickSelectedItem);
    const glm::quat unturned = turner.node().rotation();
    w.input().PushPointer({T::Move, pointAt(player.position())});
    Frames(w, 1);
    ASSERT_TRUE(turner.clickSelectedItem);
    EXPECT_EQ(turner.clickSelectedItem.Get(), &player);
    EXPECT_NE(turner.node().rotation(), unturned);
    Frames(w, 1);
    // Then a drag to the right turns the object left.
    const glm::quat before = turner.node().rotation();
    w.input().PushPointer({T::Move, pointAt(player.position()) + glm::vec2(30, 0)});
    Frames(w, 1);
    EXPECT_NE(turner.node().rotation(), before);
    w.input().PushPointer({T::Up, pointAt(player.position())});
    Frames(w, 2);
    EXPECT_FALSE(turner.clickSelectedItem);
}

}  // namespace
