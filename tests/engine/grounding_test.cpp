#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/ReflectiveFloor.h"
#include "engine/render/RenderTarget.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

using GroundingTest = RenderFixture;

TEST_F(GroundingTest, MirroredCopyShowsThroughTheFloorAndBlobDarkensIt) {
    renderer().SetScreenSize({kWidth, kHeight});
    camera->node().SetLocalPosition({0, 1, -4});
    camera->node().LookAt({0, -0.8f, 0});
    AddLight({0.3f, -1, 0.5f});

    auto floorMat = Material::Make({0.8f, 0.6f, 0.9f, 0.5f});
    floorMat->blend = Material::Blend::Alpha;
    floorMat->queue = Material::kFloor;
    auto plane = std::make_shared<Mesh>();
    MeshBuilder pb;
    pb.Plane({0, 0, 0}, 12, 12);
    pb.Build(*plane);
    auto& floor = AddMesh("floor", plane, floorMat, {0, -1, 0});
    auto& mirror = floor.node().Add<ReflectiveFloor>();
    mirror.strength = 1;
    mirror.fadeDistance = 3;

    Node& figure = world->CreateNode("figure");
    figure.SetLocalPosition({0, -1, 0});
    auto& ball = figure.AddChild("ball").Add<MeshRenderer>();
    ball.node().SetLocalPosition({0, 0.6f, 0});
    ball.mesh = Sphere(0.5f);
    ball.SetMaterial(Material::Make({0.1f, 1, 0.2f, 1}, Material::Shading::Unlit));
    auto& reflected = figure.Add<Reflected>();
    auto& blob = figure.Add<BlobShadow>();
    blob.radius = 0.9f;
    blob.color = {0.2f, 0, 0.3f, 0.8f};

    const glm::vec3 image = camera->WorldToScreenPoint({0, -1.6f, 0});   // the ball's mirror image
    const glm::vec3 beside = camera->WorldToScreenPoint({0.6f, -1, 0});  // floor inside the blob
    auto px = [](const Image& img, const glm::vec3& s) {
        return PixelAt(img, static_cast<int>(s.x), static_cast<int>(s.y));
    };
    const Image both = Frame();
    // A target draws the same picture, though upside down in GL's terms (winding, mirror and all).
    camera->target = std::make_shared<RenderTarget>(kWidth, kHeight);
    renderer().Render(*gl);
    const Image inTarget = Renderer::ReadPixels(*camera->target);
    camera->target = nullptr;
    int differing = 0;
    for (std::size_t i = 0; i < both.pixels.size(); ++i)
        differing += std::abs(both.pixels[i] - inTarget.pixels[i]) > 8;
    EXPECT_LT(differing, kWidth * kHeight / 100);
    reflected.SetEnabled(false);
    blob.SetEnabled(false);
    const Image plain = Frame();

    EXPECT_GT(px(both, image).g, px(plain, image).g + 40) << "the green ball shows in the floor";
    EXPECT_LT(px(both, image).r, px(plain, image).r);
    const Rgb shaded = px(both, beside), bare = px(plain, beside);
    EXPECT_LT(shaded.r + shaded.g + shaded.b, bare.r + bare.g + bare.b - 60);

    // The same with the flag on the renderer itself; nothing shows from below the floor.
    ball.reflect = true;
    EXPECT_GT(px(Frame(), image).g, px(plain, image).g + 40);
    camera->node().SetLocalPosition({0, -3, -4});
    camera->node().LookAt({0, -1.6f, 0});
    FrameDrawStats().Reset();
    renderer().Render(*gl);
    const auto seenFromBelow = FrameDrawStats().drawCalls;
    EXPECT_EQ(seenFromBelow, 3) << "the floor's base, the floor and the ball: no mirror pass";
}

// A double-sided surface drawn right after the mirror pass is lit from the side it shows, whatever the
// mirrored draws before it left behind.
TEST_F(GroundingTest, DoubleSidedSurfaceIsLitTheSameWithMirroredCopiesAround) {
    renderer().SetScreenSize({kWidth, kHeight});
    AddLight({0, 0, 1});  // shines away from the camera, onto what faces it
    auto floorMat = Material::Make({0.8f, 0.6f, 0.9f, 0.5f});
    floorMat->blend = Material::Blend::Alpha;
    floorMat->queue = Material::kFloor;
    auto plane = std::make_shared<Mesh>();
    MeshBuilder pb;
    pb.Plane({0, 0, 0}, 12, 12);
    pb.Build(*plane);
    AddMesh("floor", plane, floorMat, {0, -1, 0}).node().Add<ReflectiveFloor>();

    // Draw order among opaque things follows the materials' addresses: give the double-sided one the
    // lower, so it is the first drawn after the single-sided ball's mirrored copy.
    auto a = Material::Make({1, 1, 1, 1}), b = Material::Make({1, 1, 1, 1});
    auto cloth = a.get() < b.get() ? a : b, skin = a.get() < b.get() ? b : a;
    cloth->doubleSided = true;
    cloth->rimStrength = 0;
    Node& figure = world->CreateNode("figure");
    auto& reflected = figure.Add<Reflected>();
    auto& sheet = figure.AddChild("sheet").Add<MeshRenderer>();
    sheet.node().SetLocalPosition({0, 0.2f, 0});
    sheet.mesh = Quad(1, 1);
    sheet.SetMaterial(cloth);
    auto& ball = figure.AddChild("ball").Add<MeshRenderer>();
    ball.node().SetLocalPosition({1.3f, 0.3f, 0});
    ball.mesh = Sphere(0.3f);
    ball.SetMaterial(skin);

    const glm::vec3 centre = camera->WorldToScreenPoint({0, 0.2f, 0});
    const Rgb withMirror = PixelAt(Frame(), static_cast<int>(centre.x), static_cast<int>(centre.y));
    reflected.SetEnabled(false);
    const Rgb plain = PixelAt(Frame(), static_cast<int>(centre.x), static_cast<int>(centre.y));
    EXPECT_GT(plain.g, 150) << "the sheet faces the light";
    EXPECT_NEAR(withMirror.r, plain.r, 6);
    EXPECT_NEAR(withMirror.g, plain.g, 6);
    EXPECT_NEAR(withMirror.b, plain.b, 6);
}

TEST_F(GroundingTest, LineFacesTheCameraWithItsColourGradient) {
    renderer().SetScreenSize({kWidth, kHeight});
    Node& n = world->CreateNode("line");
    auto& line = n.Add<LineRenderer>();
    line.points = {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}};
    line.width = 0.2f;
    line.color = {1, 0, 0, 1};
    line.endColor = glm::vec4(0, 0, 1, 1);
    auto px = [&](const Image& img, const glm::vec3& w) {
        const glm::vec3 s = camera->WorldToScreenPoint(w);
        return PixelAt(img, static_cast<int>(s.x), static_cast<int>(s.y));
    };
    Image img = Frame();
    EXPECT_GT(px(img, {-0.9f, 0, 0}).r, 200);
    EXPECT_LT(px(img, {-0.9f, 0, 0}).b, 40);
    EXPECT_GT(px(img, {0.9f, 0, 0}).b, 200);
    EXPECT_EQ(px(img, {0, 0.3f, 0}).r + px(img, {0, 0.3f, 0}).b, 0);

    // Seen from the side of its ends and from above, the ribbon still turns its face to the camera.
    camera->node().SetLocalPosition({-3, 3, -3});
    camera->node().LookAt({0, 0, 0});
    img = Frame();
    EXPECT_GT(px(img, {0, 0, 0}).r + px(img, {0, 0, 0}).b, 150);
    // In the node's own space it follows the node.
    line.worldSpace = false;
    n.SetLocalPosition({0, 0, 0.5f});
    img = Frame();
    EXPECT_GT(px(img, {0, 0, 0.5f}).r + px(img, {0, 0, 0.5f}).b, 150);
}

}  // namespace
}  // namespace eng::test
