/*
 * Drives particle systems through Play, Emit, Simulate or whole world steps, then checks either
 * the particles' count, place and velocity or the pixels of a drawn frame. Every system is added
 * inside a build scope, so its fields can be set before it wakes. Simulate moves one system on by
 * hand, while a world step also goes through the clock and the waking of components. Drawing a
 * frame moves no time on, so a particle emitted just before it is drawn where it began. The pixel
 * tests project known world points to find out where to sample.
 */
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

using ParticlesTest = RenderFixture;

// Returns a system that stays idle until a test calls Play or Emit, so no count includes particles
// from an automatic start. The node, and with it the system, belongs to the world; the reference
// is good for as long as the node lives.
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
    // The burst at time 0 goes off inside Play itself, before any time has passed: 5 particles.
    // The next 0.5 s adds 10 x 0.5 = 5 by rate.
    once.Play();
    EXPECT_EQ(once.particleCount(), 5);
    once.Simulate(0.5f);
    EXPECT_EQ(once.particleCount(), 10);
    // The clock reaches 1.1 s, but only the part up to 1 s emits: 5 more by rate and 3 from the
    // burst at 0.75 s, so 10 + 8 = 18.
    once.Simulate(0.6f);  // past the end: no emission after 1 s
    EXPECT_EQ(once.particleCount(), 18);
    once.Simulate(1.0f);
    EXPECT_EQ(once.particleCount(), 18);
    EXPECT_TRUE(once.isPlaying()) << "its particles still show";
    // The clock is now at 7.1 s. The last particles were born by 1 s and live 5 s, so all are gone
    // by 6 s, and only then does the run count as over.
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
    // Past 0.5 s both bursts have gone off, 3 + 2 = 5. With a rate of zero, the bursts alone
    // account for the counts that follow.
    loop.Simulate(0.6f);
    EXPECT_EQ(loop.particleCount(), 5);
    loop.Simulate(0.5f);  // wraps: the burst at 0 goes off again
    EXPECT_EQ(loop.particleCount(), 8);
    loop.Simulate(2.0f);  // two more cycles would make 18; the cap holds
    EXPECT_EQ(loop.particleCount(), 12);
    EXPECT_TRUE(loop.isPlaying());

    // A plain Stop ends emission and the playing state at once but keeps the live particles, which
    // is checked further down, before Stop(true) removes them too.
    loop.Stop();
    EXPECT_FALSE(loop.isPlaying());
    // Prewarmed, a loop starts as full as it is a whole particle life in.
    auto& warm = AddSystem(*world);
    warm.rateOverTime = 10;
    warm.startLifetime = 2;
    warm.prewarm = true;
    warm.Play();
    // A rate of 10 a second over a life of 2 s keeps 20 alive. The tolerance of one allows for a
    // particle just being born or dying at the edge of that window.
    EXPECT_NEAR(warm.particleCount(), 20, 1);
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
    // The world's time scale of zero stops scaled time only. Five steps of 0.1 s are 0.5 s of
    // unscaled time, which at 10 a second gives 5 particles for one system and none for the other.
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
    // Both start colours are white and the background is black, so the green channel read below
    // shows the sprite's own shape and softness.
    ps.startColor = ps.startColor2 = {1, 1, 1, 1};
    ps.blend = Material::Blend::Alpha;
    // With no radius the particle starts exactly at the node's origin, which the camera shows at
    // the centre of the picture.
    ps.radius = 0;
    ps.Emit(1);

    const int c = kWidth / 2;
    // A size of 2 reaches 1 unit from the centre, so the projected point one unit to the right
    // gives the sprite's half width in pixels. The screen size has to be set before this, as no
    // frame has been drawn yet.
    const int r = static_cast<int>(camera->WorldToScreenPoint({1, 0, 0}).x) - c;  // half the sprite
    // Offsets are in half sprites from the picture's centre, with y growing downwards: (0, -0.85)
    // lies near the sprite's top edge, and (0.5, 0) halfway to its right edge.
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
    // The sprite reaches 1 unit, so lifting it by 2.5 leaves the centre bare if the particle has
    // followed its node.
    ps.node().SetLocalPosition({0, 2.5f, 0});
    EXPECT_LT(at(Frame(), 0, 0), 5);
    // The local particle would live for 10 s, so it is removed first. The node must also be back
    // at the origin before the new Emit, because a world particle keeps the place it is given
    // there.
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
    // Each step adds to the speed first and moves afterwards, so the first step already falls 0.5
    // x 9.8 x 0.1 x 0.1 = 0.049 m, and fifteen such parts make 0.735 m. Moving first would give
    // ten parts, 0.49 m, and the sprite, only 0.15 m in half size, would miss the sampled point.
    for (int i = 0; i < 5; ++i) ps.Simulate(0.1f);  // steps of 0.1 s: 0.049 m x (1 + 2 + 3 + 4 + 5) down
    renderer().SetScreenSize({kWidth, kHeight});
    const glm::vec3 fell = camera->WorldToScreenPoint({0, -0.735f, 0});
    const Image img = Frame();
    EXPECT_LT(PixelAt(img, kWidth / 2, kHeight / 2).g, 5);
    EXPECT_GT(PixelAt(img, static_cast<int>(fell.x), static_cast<int>(fell.y)).g, 60);
}

TEST_F(ParticlesTest, RimShapesStartOnTheirRimAndCirclesHeadOutwards) {
    auto& ball = AddSystem(*world);
    ball.shape = ParticleSystem::Shape::Sphere;
    ball.radius = 0.5f;
    // A thickness of zero leaves only the surface to start from, so each distance equals the
    // radius.
    ball.radiusThickness = 0;
    ball.startLifetime = 10;
    ball.Emit(20);
    for (int i = 0; i < ball.particleCount(); ++i)
        EXPECT_NEAR(glm::length(ball.particlePosition(i)), 0.5f, 1e-4f);

    auto& ring = AddSystem(*world);
    ring.shape = ParticleSystem::Shape::Circle;
    ring.radius = 0.8f;
    ring.radiusThickness = 0;
    // The angle is measured from the up axis: 90 degrees sends particles out level, and the upward
    // speed is the start speed times the cosine of the angle.
    ring.coneAngle = 90;
    ring.startSpeed = 2;
    ring.startLifetime = 10;
    ring.Emit(20);
    for (int i = 0; i < ring.particleCount(); ++i) {
        const glm::vec3 p = ring.particlePosition(i), v = ring.particleVelocity(i);
        EXPECT_NEAR(p.y, 0, 1e-5f);
        EXPECT_NEAR(glm::length(p), 0.8f, 1e-4f);
        EXPECT_NEAR(v.y, 0, 1e-5f) << "flat along the ground";
        EXPECT_NEAR(glm::dot(glm::normalize(v), glm::normalize(p)), 1, 1e-4f) << "away from the centre";
    }
    // Half the thickness: the outer half of the radius only; tilted half-way up.
    ring.Clear();
    // Half of 0.8 is cut away from the inside, leaving starts from 0.4 to 0.8. The ring had to be
    // cleared first, since the loop below checks every live particle and the earlier ones flew
    // level.
    ring.radiusThickness = 0.5f;
    ring.coneAngle = 45;
    ring.Emit(50);
    for (int i = 0; i < ring.particleCount(); ++i) {
        EXPECT_GE(glm::length(ring.particlePosition(i)), 0.4f - 1e-4f);
        // At 45 degrees a speed of 2 has an upward part of 2 x 0.707 = 1.414.
        EXPECT_NEAR(ring.particleVelocity(i).y, 2 * std::cos(glm::quarter_pi<float>()), 1e-4f);
    }
}

TEST_F(ParticlesTest, OrbitTurnsParticlesRoundTheUpAxisKeepingTheirDistance) {
    for (auto space : {ParticleSystem::Space::Local, ParticleSystem::Space::World}) {
        auto& swirl = AddSystem(*world, {5, 0, 0});
        swirl.simulationSpace = space;
        swirl.shape = ParticleSystem::Shape::Circle;
        swirl.radius = 1;
        swirl.radiusThickness = 0;
        swirl.startSpeed = 0;
        swirl.startLifetime = 10;
        swirl.orbit = 360;
        // With no start speed, orbiting is the only thing that moves the particle.
        swirl.Emit(1);
        // Round the node's origin: its own space's zero, or where it stands in the world.
        const glm::vec3 centre = space == ParticleSystem::Space::Local ? glm::vec3(0) : glm::vec3(5, 0, 0);
        const glm::vec3 before = swirl.particlePosition(0) - centre;
        // 25 steps of 0.01 s at 360 degrees a second make 90 degrees, hence the dot product of
        // zero. The length check demands a true rotation: moving along the tangent by 3.6 degrees
        // a step would push the particle out to about 1.05.
        for (int i = 0; i < 25; ++i) swirl.Simulate(0.01f);
        const glm::vec3 after = swirl.particlePosition(0) - centre;
        EXPECT_NEAR(glm::length(after), 1, 1e-4f);
        EXPECT_NEAR(glm::dot(after, before), 0, 1e-3f) << "a quarter of the way round";
        EXPECT_NEAR(after.y, 0, 1e-5f);
    }
}

TEST_F(ParticlesTest, PlayAndStopReachTheLayersOnChildNodesButEachWakesByItself) {
    ParticleSystem *lead = nullptr, *ring = nullptr, *glow = nullptr;
    {
        World::BuildScope scope(*world);
        Node& root = world->CreateNode("effect");
        lead = &root.Add<ParticleSystem>();
        ring = &root.AddChild("ring").Add<ParticleSystem>();
        // The node between the root and this layer carries no system, so Play and Stop have to
        // search the whole subtree and not just direct children.
        glow = &root.AddChild("ring2").AddChild("glow").Add<ParticleSystem>();
        lead->playOnAwake = ring->playOnAwake = false;
    }
    world->Step(0.02f);  // wakes
    EXPECT_FALSE(lead->isPlaying());
    EXPECT_FALSE(ring->isPlaying());
    EXPECT_TRUE(glow->isPlaying()) << "a layer that plays on waking";
    glow->Stop();
    lead->Play();
    EXPECT_TRUE(lead->isPlaying() && ring->isPlaying() && glow->isPlaying());
    lead->Stop();
    EXPECT_FALSE(lead->isPlaying() || ring->isPlaying() || glow->isPlaying());
    ring->Play();
    EXPECT_TRUE(ring->isPlaying());
    EXPECT_FALSE(lead->isPlaying()) << "only downwards";
    // Passing false starts this system alone; the layers below keep the state they had.
    lead->Play(false);
    EXPECT_FALSE(glow->isPlaying());

    // Waking, a system starts at its first update, from wherever it has been put by then.
    ParticleSystem* burst = nullptr;
    {
        World::BuildScope scope(*world);
        burst = &world->CreateNode("burst").Add<ParticleSystem>();
        burst->looping = false;
        burst->rateOverTime = 0;
        burst->bursts = {{0, 3}};
        burst->radius = 0;
        burst->startSpeed = 0;
        burst->simulationSpace = ParticleSystem::Space::World;
    }
    EXPECT_EQ(burst->particleCount(), 0);
    // The node moves after the build scope has closed but before the first step. These are world
    // particles, so if they had been emitted on closing the scope they would stay at x = 0.
    burst->node().SetPosition({2, 0, 0});
    world->Step(0.02f);
    ASSERT_EQ(burst->particleCount(), 3);
    EXPECT_FLOAT_EQ(burst->particlePosition(0).x, 2);
}

TEST_F(ParticlesTest, TextureTilesFlatAndStretchedSpritesDrawWhereTheyShould) {
    renderer().SetScreenSize({kWidth, kHeight});
    // Two tiles side by side: red, then green.
    Image picture = Image::Blank(2, 1, 0);
    picture.at(0, 0)[0] = 255;
    picture.at(1, 0)[1] = 255;
    picture.at(0, 0)[3] = picture.at(1, 0)[3] = 255;
    auto& ps = AddSystem(*world);
    ps.texture = Texture::FromImage(picture, Texture::Filter::Nearest);
    ps.textureTiles = {2, 1};
    // Tile numbers count from zero, so 1 picks the green half. Nearest filtering keeps red from
    // bleeding in at the seam.
    ps.tiles = {1};
    ps.blend = Material::Blend::Alpha;
    ps.startSpeed = 0;
    ps.startLifetime = 10;
    ps.startSize = 1.0f;
    ps.radius = 0;
    ps.Emit(1);
    const int c = kWidth / 2;
    const int half = static_cast<int>(camera->WorldToScreenPoint({0.5f, 0, 0}).x) - c;
    Rgb centre = PixelAt(Frame(), c, kHeight / 2);
    EXPECT_GT(centre.g, 240);
    EXPECT_LT(centre.r, 5) << "the second tile only";

    // Flat: seen edge-on from the side it all but vanishes; from above it is a square.
    ps.facing = ParticleSystem::Facing::Flat;
    // A quarter of the sprite's size below the centre, a sprite turned to the camera would be lit;
    // one lying flat shows only its edge here.
    EXPECT_LT(PixelAt(Frame(), c, kHeight / 2 + half / 2).g, 5);
    // The small step back in z keeps the view from running exactly along the up axis.
    camera->node().SetLocalPosition({0, 4, -0.5f});
    camera->node().LookAt({0, 0, 0});
    EXPECT_GT(PixelAt(Frame(), c + half / 3, kHeight / 2 + half / 3).g, 240);
    camera->node().SetLocalPosition({0, 0, -4});
    camera->node().LookAt({0, 0, 0});

    // Velocity: drawn out along its way (upwards), as wide as before across it.
    ps.Clear();
    ps.facing = ParticleSystem::Facing::Velocity;
    ps.stretch = 1;
    ps.startSpeed = 2;
    ps.startSize = 0.4f;
    ps.shape = ParticleSystem::Shape::Box;
    ps.boxSize = {0, 0, 0};
    ps.Emit(1);
    // The camera must be back at its first place by now, as this scale is measured through it. The
    // length is size x (1 + stretch x speed) = 0.4 x 3 = 1.2, centred on the particle, so it
    // reaches three half sizes up: 2.5 is lit and 3.5 is not. Across, the edge stays at one.
    const float px = camera->WorldToScreenPoint({0.2f, 0, 0}).x - static_cast<float>(c);  // half its size
    const Image img = Frame();
    auto lit = [&](float up, float across) {
        return PixelAt(img, c + static_cast<int>(across * px), kHeight / 2 - static_cast<int>(up * px)).g >
               240;
    };
    EXPECT_TRUE(lit(2.5f, 0)) << "three sizes long";
    EXPECT_FALSE(lit(3.5f, 0));
    EXPECT_TRUE(lit(0, 0.8f));
    EXPECT_FALSE(lit(0, 1.3f));
}

}  // namespace
}  // namespace eng::test
