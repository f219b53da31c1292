#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/DrawStats.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ReflectiveFloor.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

class GroundingTest : public RenderFixture {
  protected:
    /// A see-through floor 12 wide at height `y`, drawn in the floor queue.
    MeshRenderer& GlossyFloor(float y) {
        auto mat = Material::Make({0.8f, 0.6f, 0.9f, 0.5f});
        mat->blend = Material::Blend::Alpha;
        mat->queue = Material::kFloor;
        auto plane = std::make_shared<Mesh>();
        MeshBuilder pb;
        pb.Plane({0, 0, 0}, 12, 12);
        pb.Build(*plane);
        return AddMesh("floor", plane, mat, {0, y, 0});
    }
};

TEST_F(GroundingTest, MirroredCopyShowsThroughTheFloorAndBlobDarkensIt) {
    renderer().SetScreenSize({kWidth, kHeight});
    camera->node().SetLocalPosition({0, 1, -4});
    camera->node().LookAt({0, -0.8f, 0});
    AddLight({0.3f, -1, 0.5f});

    auto& floor = GlossyFloor(-1);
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

// Mirrored copies leave out what stands beyond the floor's fade: a standing figure mirrors her lower
// part, a lying one the whole of her, and a ball held high nothing.
TEST_F(GroundingTest, MirroredCopyDrawsOnlyWhatTheFadeLeavesVisible) {
    renderer().SetScreenSize({kWidth, kHeight});
    camera->node().SetLocalPosition({0, 2.5f, -6});
    camera->node().LookAt({0, 0, 0});
    GlossyFloor(0).node().Add<ReflectiveFloor>().fadeDistance = 1.0f;  // all but faded 0.9 down

    // A column of ten boxes 0.2 high, each following the bone at its foot.
    constexpr int kBoxes = 10;
    auto column = std::make_shared<Mesh>();
    MeshBuilder b;
    for (int i = 0; i < kBoxes; ++i) b.Box({0, 0.2f * i + 0.1f, 0}, {0.3f, 0.2f, 0.3f});
    b.Build(*column);
    for (const glm::vec3& p : column->positions) {
        const int bone = std::clamp(static_cast<int>(std::floor(p.y / 0.2f - 0.01f)), 0, kBoxes - 1);
        column->boneIndices.emplace_back(bone, 0, 0, 0);
        column->boneWeights.emplace_back(1, 0, 0, 0);
    }
    Node& figure = world->CreateNode("figure");
    figure.Add<Reflected>();
    auto& skin = figure.AddChild("column").Add<SkinnedMeshRenderer>();
    skin.mesh = column;
    skin.SetMaterial(Material::Make({0.1f, 1, 0.2f, 1}, Material::Shading::Unlit));
    Node* parent = &figure;
    for (int i = 0; i < kBoxes; ++i) {
        parent = &parent->AddChild("bone" + std::to_string(i));
        parent->SetLocalPosition({0, i == 0 ? 0.0f : 0.2f, 0});
        skin.bones.emplace_back(parent);
    }
    skin.BindCurrentPose();
    auto& held = figure.AddChild("held").Add<MeshRenderer>();
    held.node().SetLocalPosition({0.5f, 1.5f, 0});
    held.mesh = Sphere(0.1f);
    held.SetMaterial(Material::Make({1, 0, 0, 1}, Material::Shading::Unlit));

    auto mirrored = [&](const Node& n) {
        std::vector<DrawRecord> log;
        FrameDrawStats().log = &log;
        Frame();
        FrameDrawStats().log = nullptr;
        std::int64_t tris = 0;
        for (const DrawRecord& r : log)
            if (r.mirrored && r.node == &n) tris += r.triangles;
        return tris;
    };
    // Bones up to 0.8 stand within the reach, so triangles from 0.85 up stay out: four whole boxes and
    // the fifth without its top.
    EXPECT_EQ(mirrored(skin.node()), 4 * 12 + 10);
    EXPECT_EQ(mirrored(held.node()), 0);
    EXPECT_EQ(skin.mesh->triangleCount(), kBoxes * 12) << "the main pass draws all of it";

    figure.SetLocalEulerAngles({0, 0, 90});  // lying on the floor
    figure.SetLocalPosition({1, 0.15f, 0});
    EXPECT_EQ(mirrored(skin.node()), kBoxes * 12);
}

// A picture drawn in two parts, as a large photo is over two frames, is the picture one drawing makes:
// the first part lays the sky, the floor with its mirrored copies and the farthest solid things, the
// second the rest, see-through things last.
TEST_F(GroundingTest, APartedDrawingMakesThePictureOfOneDrawingInTwoHalves) {
    renderer().SetScreenSize({kWidth, kHeight});
    camera->node().SetLocalPosition({0, 1, -4});
    camera->node().LookAt({0, -0.3f, 1});
    AddLight({0.3f, -1, 0.5f});

    auto sky = Material::Make({0.2f, 0.1f, 0.5f, 1}, Material::Shading::Unlit);
    sky->queue = Material::kBackground;
    AddMesh("sky", Quad(40, 40), sky, {0, 0, 12});
    GlossyFloor(-1).node().Add<ReflectiveFloor>().strength = 1;
    auto& farther = AddMesh("farther", Sphere(0.6f), Material::Make({1, 0.9f, 0.1f, 1}), {-1.2f, -0.3f, 5});
    auto& far = AddMesh("far", Sphere(0.6f), Material::Make({0.1f, 0.9f, 1, 1}), {1.2f, -0.3f, 3});
    Node& figure = world->CreateNode("figure");
    figure.Add<Reflected>();
    auto& near = figure.AddChild("near").Add<MeshRenderer>();
    near.node().SetLocalPosition({0, -0.5f, 0});
    near.mesh = Sphere(0.5f);
    near.SetMaterial(Material::Make({0.1f, 1, 0.2f, 1}));
    auto veil = Material::Make({1, 0.2f, 0.6f, 0.5f}, Material::Shading::Unlit);
    veil->blend = Material::Blend::Alpha;
    AddMesh("veil", Quad(3, 0.4f), veil, {0, -0.4f, -1});

    FrameDrawStats().Reset();
    const Image one = renderer().RenderToImage(*camera, kWidth, kHeight);
    const DrawStats whole = FrameDrawStats();

    Renderer::PartedDrawing drawing{std::make_shared<RenderTarget>(kWidth, kHeight)};
    FrameDrawStats().Reset();
    renderer().DrawPart(*camera, drawing);
    const DrawStats first = FrameDrawStats();
    const Image half = Renderer::ReadPixels(*drawing.target);
    FrameDrawStats().Reset();
    renderer().DrawPart(*camera, drawing);
    const DrawStats second = FrameDrawStats();
    ASSERT_TRUE(drawing.done());
    EXPECT_EQ(camera->target, nullptr);

    // Each draw once, about half the triangles in each part.
    EXPECT_EQ(first.drawCalls + second.drawCalls, whole.drawCalls);
    EXPECT_EQ(first.triangles + second.triangles, whole.triangles);
    EXPECT_GT(first.triangles, whole.triangles / 3);
    EXPECT_GT(second.triangles, whole.triangles / 3);
    EXPECT_EQ(Renderer::ReadPixels(*drawing.target).pixels, one.pixels);

    // The first part holds the sky and the farthest ball, but neither the nearer ones nor the veil.
    auto at = [&](const Image& img, const glm::vec3& w) {
        const glm::vec3 s = camera->WorldToScreenPoint(w);
        return PixelAt(img, static_cast<int>(s.x), static_cast<int>(s.y));
    };
    auto same = [](Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    EXPECT_TRUE(same(at(half, farther.node().position()), at(one, farther.node().position())));
    EXPECT_FALSE(same(at(half, far.node().position()), at(one, far.node().position())));
    EXPECT_FALSE(same(at(half, near.node().position()), at(one, near.node().position())));
    EXPECT_FALSE(same(at(half, {1.4f, -0.4f, -1}), at(one, {1.4f, -0.4f, -1}))) << "the veil";
    EXPECT_TRUE(same(at(half, {0, 1.8f, 12}), at(one, {0, 1.8f, 12}))) << "the sky";

    // A done drawing draws nothing more.
    FrameDrawStats().Reset();
    renderer().DrawPart(*camera, drawing);
    EXPECT_EQ(FrameDrawStats().drawCalls, 0);
}

// A double-sided surface drawn right after the mirror pass is lit from the side it shows, whatever the
// mirrored draws before it left behind.
TEST_F(GroundingTest, DoubleSidedSurfaceIsLitTheSameWithMirroredCopiesAround) {
    renderer().SetScreenSize({kWidth, kHeight});
    AddLight({0, 0, 1});  // shines away from the camera, onto what faces it
    GlossyFloor(-1).node().Add<ReflectiveFloor>();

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
