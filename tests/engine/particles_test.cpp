#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

using ParticlesTest = RenderFixture;

ParticleSystem& AddSystem(World& world, const glm::vec3& at = {0, 0, 0}) {
    World::BuildScope scope(world);  // set up before it wakes and plays
    Node& n = world.CreateNode("sparkles");
    n.SetLocalPosition(at);
    auto& ps = n.Add<ParticleSystem>();
    ps.playOnAwake = false;
    return ps;
}

TEST_F(ParticlesTest, RateAndBurstsFillEachCycleAndARunEndsWhenItsParticlesDie) {
    auto& once = AddSystem(*world);
    once.looping = false;
    once.duration = 1;
    once.rateOverTime = 10;
    once.startLifetime = 5;
    once.bursts = {{0, 5}, {0.75f, 3}};
    once.Play();
    EXPECT_EQ(once.particleCount(), 5);
    once.Simulate(0.5f);
    EXPECT_EQ(once.particleCount(), 10);
    once.Simulate(0.6f);  // past the end: no emission after 1 s
    EXPECT_EQ(once.particleCount(), 18);
    once.Simulate(1.0f);
    EXPECT_EQ(once.particleCount(), 18);
    EXPECT_TRUE(once.isPlaying()) << "its particles still show";
    once.Simulate(5.0f);
    EXPECT_EQ(once.particleCount(), 0);
    EXPECT_FALSE(once.isPlaying());

    auto& loop = AddSystem(*world);
    loop.duration = 1;
    loop.rateOverTime = 0;
    loop.startLifetime = 100;
    loop.bursts = {{0, 3}, {0.5f, 2}};
    loop.maxParticles = 12;
    loop.Play();
    loop.Simulate(0.6f);
    EXPECT_EQ(loop.particleCount(), 5);
    loop.Simulate(0.5f);  // wraps: the burst at 0 goes off again
    EXPECT_EQ(loop.particleCount(), 8);
    loop.Simulate(2.0f);  // two more cycles would make 18; the cap holds
    EXPECT_EQ(loop.particleCount(), 12);
    EXPECT_TRUE(loop.isPlaying());

    loop.Stop();
    EXPECT_FALSE(loop.isPlaying());
    EXPECT_EQ(loop.particleCount(), 12) << "stopping lets live particles play out";
    loop.Stop(true);
    EXPECT_EQ(loop.particleCount(), 0);
}

TEST_F(ParticlesTest, UnscaledSystemsGoOnWhileTheGameIsFrozen) {
    auto& game = AddSystem(*world);
    auto& real = AddSystem(*world);
    for (ParticleSystem* ps : {&game, &real}) {
        ps->rateOverTime = 10;
        ps->startLifetime = 10;
        ps->Play();
    }
    real.useUnscaledTime = true;
    world->clock().SetTimeScale(0);
    for (int i = 0; i < 5; ++i) world->Step(0.1f);
    EXPECT_EQ(game.particleCount(), 0);
    EXPECT_EQ(real.particleCount(), 5);
}

TEST_F(ParticlesTest, SpritesAreDrawnByShapeAndLocalParticlesMoveWithTheirNode) {
    renderer().SetScreenSize({kWidth, kHeight});
    auto& ps = AddSystem(*world);
    ps.startSpeed = 0;
    ps.startLifetime = 10;
    ps.startSize = 2.0f;
    ps.rateOverTime = 0;
    ps.startColor = ps.startColor2 = {1, 1, 1, 1};
    ps.blend = Material::Blend::Alpha;
    ps.radius = 0;
    ps.Emit(1);

    const int c = kWidth / 2;
    const int r = static_cast<int>(camera->WorldToScreenPoint({1, 0, 0}).x) - c;  // half the sprite
    auto at = [&](const Image& img, float dx, float dy) {
        return PixelAt(img, c + static_cast<int>(dx * static_cast<float>(r)),
                       kHeight / 2 + static_cast<int>(dy * static_cast<float>(r)))
            .g;
    };
    ps.sprite = ParticleSystem::Sprite::SoftDot;
    Image img = Frame();
    EXPECT_GT(at(img, 0, 0), 240);
    EXPECT_LT(at(img, 0.5f, 0), at(img, 0.1f, 0));
    EXPECT_LT(at(img, 0.7f, 0.7f), 5);

    ps.sprite = ParticleSystem::Sprite::Star;
    img = Frame();
    EXPECT_GT(at(img, 0, 0), 240);
    EXPECT_GT(at(img, 0.5f, 0), 60) << "along a ray";
    EXPECT_LT(at(img, 0.4f, 0.4f), 5) << "between the rays";

    ps.sprite = ParticleSystem::Sprite::Heart;
    img = Frame();
    EXPECT_GT(at(img, 0, 0.2f), 240) << "the heart's body";
    EXPECT_GT(at(img, -0.4f, -0.7f), 240) << "a lobe";
    EXPECT_LT(at(img, 0, -0.85f), 5) << "the notch between the lobes";
    EXPECT_LT(at(img, 0.7f, 0.7f), 5) << "beside the tip";

    // Local: the particle goes where the node goes. World: it stays where it was emitted.
    ps.sprite = ParticleSystem::Sprite::SoftDot;
    ps.node().SetLocalPosition({0, 2.5f, 0});
    EXPECT_LT(at(Frame(), 0, 0), 5);
    ps.Clear();
    ps.simulationSpace = ParticleSystem::Space::World;
    ps.node().SetLocalPosition({0, 0, 0});
    ps.Emit(1);
    ps.node().SetLocalPosition({0, 2.5f, 0});
    EXPECT_GT(at(Frame(), 0, 0), 240);
}

TEST_F(ParticlesTest, GravityPullsWorldParticlesDown) {
    auto& ps = AddSystem(*world);
    ps.simulationSpace = ParticleSystem::Space::World;
    ps.startSpeed = 0;
    ps.startLifetime = 10;
    ps.startSize = 0.3f;
    ps.gravity = 0.5f;
    ps.radius = 0;
    ps.Emit(1);
    for (int i = 0; i < 5; ++i) ps.Simulate(0.1f);  // steps of 0.1 s: 0.049 m x (1 + 2 + 3 + 4 + 5) down
    renderer().SetScreenSize({kWidth, kHeight});
    const glm::vec3 fell = camera->WorldToScreenPoint({0, -0.735f, 0});
    const Image img = Frame();
    EXPECT_LT(PixelAt(img, kWidth / 2, kHeight / 2).g, 5);
    EXPECT_GT(PixelAt(img, static_cast<int>(fell.x), static_cast<int>(fell.y)).g, 60);
}

}  // namespace
}  // namespace eng::test
