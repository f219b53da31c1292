#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Gl.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

using RenderTest = RenderFixture;

std::shared_ptr<Material> Unlit(glm::vec4 color, Material::Blend blend = Material::Blend::Opaque) {
    auto m = Material::Make(color, Material::Shading::Unlit);
    m->blend = blend;
    return m;
}

TEST_F(RenderTest, LitSphereIsBrightTowardsTheLightAndTintedNotGreyInShadow) {
    AddLight({1, 0, 0});  // shines to the right: the left of the picture faces the light
    AddMesh("ball", Sphere(), Material::Make({1, 1, 1, 1}));
    const Image img = Frame();
    EXPECT_EQ(FrameDrawStats().drawCalls, 1);
    EXPECT_EQ(FrameDrawStats().triangles, (24 - 1) * 32 * 2);

    // The sphere (33 pixels in radius) sits at the picture's centre; sample half a radius either side.
    const Rgb lit = PixelAt(img, kWidth / 2 - 17, kHeight / 2);
    const Rgb shade = PixelAt(img, kWidth / 2 + 17, kHeight / 2);
    EXPECT_GT(lit.r + lit.g + lit.b, shade.r + shade.g + shade.b + 120);
    // Shadow is the pink-violet tint: red and blue well above green.
    EXPECT_GT(shade.r, shade.g + 25);
    EXPECT_GT(shade.b, shade.g + 25);
    EXPECT_GT(shade.g, 60) << "the shadow side is tinted, not black";
    const Rgb corner = PixelAt(img, 1, 1);
    EXPECT_EQ(corner.r + corner.g + corner.b, 0);
}

TEST_F(RenderTest, CullingMaskLeavesOutOtherLayers) {
    auto& ball = AddMesh("ball", Sphere(), Unlit({1, 1, 0, 1}));
    ball.node().layer = 9;
    struct Case {
        std::uint32_t mask;
        bool drawn;
    } cases[] = {{~Camera::LayerBit(9), false}, {Camera::LayerBit(9), true}, {Camera::LayerBit(0), false}};
    for (const Case& c : cases) {
        camera->cullingMask = c.mask;
        const Image img = Frame();
        const Rgb mid = PixelAt(img, kWidth / 2, kHeight / 2);
        EXPECT_EQ(mid.r > 200, c.drawn) << std::hex << c.mask;
        EXPECT_EQ(FrameDrawStats().drawCalls, c.drawn ? 1 : 0);
    }
    // Hidden, disabled or inactive: not drawn either.
    camera->cullingMask = ~0u;
    ball.visible = false;
    EXPECT_EQ(PixelAt(Frame(), kWidth / 2, kHeight / 2).r, 0);
    ball.visible = true;
    ball.node().SetActive(false);
    EXPECT_EQ(PixelAt(Frame(), kWidth / 2, kHeight / 2).r, 0);
    ball.node().SetActive(true);
    EXPECT_GT(PixelAt(Frame(), kWidth / 2, kHeight / 2).r, 200);
}

TEST_F(RenderTest, TransparentSurfacesBlendBackToFront) {
    // Added near first, so only sorting by distance gets the order right.
    AddMesh("near red", Quad(2, 2), Unlit({1, 0, 0, 0.5f}, Material::Blend::Alpha), {0, 0, -1});
    AddMesh("far blue", Quad(2, 2), Unlit({0, 0, 1, 0.5f}, Material::Blend::Alpha), {0, 0, 1});
    const Rgb mid = PixelAt(Frame(), kWidth / 2, kHeight / 2);
    EXPECT_NEAR(mid.r, 128, 3);  // the near one, laid last, keeps half its colour
    EXPECT_NEAR(mid.b, 64, 3);

    // Additive adds whatever the order.
    AddMesh("glow", Quad(2, 2), Unlit({0, 0.5f, 0, 1}, Material::Blend::Additive), {0, 0, -2});
    const Rgb lit = PixelAt(Frame(), kWidth / 2, kHeight / 2);
    EXPECT_NEAR(lit.g, 128, 3);
    EXPECT_NEAR(lit.r, 128, 3);
}

TEST_F(RenderTest, OpaqueDepthHidesWhatIsBehind) {
    AddMesh("far", Quad(2, 2), Unlit({0, 0, 1, 1}), {0, 0, 1});
    AddMesh("near", Quad(1, 1), Unlit({1, 0, 0, 1}), {0, 0, -1});
    const Image img = Frame();
    EXPECT_GT(PixelAt(img, kWidth / 2, kHeight / 2).r, 200);
    EXPECT_EQ(PixelAt(img, kWidth / 2, kHeight / 2).b, 0);
}

TEST_F(RenderTest, RenderTargetAndCaptureReadTopRowFirstAndRoundTripAsPng) {
    // Red fills the upper half of the view only.
    AddMesh("top", Quad(4, 1.5f), Unlit({1, 0, 0, 1}), {0, 0.75f, 0});
    camera->projection = Camera::Projection::Orthographic;
    camera->orthographicSize = 1.5f;

    auto target = std::make_shared<RenderTarget>(32, 16);
    camera->target = target;
    renderer().Render(*gl);
    const Image shot = Renderer::ReadPixels(*target);
    ASSERT_EQ(shot.width, 32);
    ASSERT_EQ(shot.height, 16);
    EXPECT_GT(PixelAt(shot, 16, 1).r, 200);
    EXPECT_EQ(PixelAt(shot, 16, 14).r, 0);

    camera->target = nullptr;
    const Image screen = Frame();
    EXPECT_GT(PixelAt(screen, kWidth / 2, 2).r, 200);
    EXPECT_EQ(PixelAt(screen, kWidth / 2, kHeight - 3).r, 0);

    const auto file = std::filesystem::temp_directory_path() / "lumevia_capture_test.png";
    ASSERT_TRUE(screen.SavePng(file));
    const auto loaded = Image::Load(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, screen.width);
    EXPECT_EQ(loaded->pixels, screen.pixels);

    // A photo at its own size leaves the camera's target alone.
    const Image photo = renderer().RenderToImage(*camera, 40, 20);
    EXPECT_EQ(photo.width, 40);
    EXPECT_GT(PixelAt(photo, 20, 1).r, 200);
    EXPECT_EQ(camera->target, nullptr);
}

TEST_F(RenderTest, CamerasDrawInDepthOrderIntoTheirViewports) {
    AddMesh("ball", Sphere(), Unlit({0, 1, 0, 1}));
    Node& second = world->CreateNode("overlay camera");
    second.SetLocalPosition({0, 0, -4});
    auto& overlay = second.Add<Camera>();
    overlay.depth = 1;
    overlay.backgroundColor = {0, 0, 1, 1};
    overlay.rect = {0.5f, 0, 0.5f, 1};  // the right half
    overlay.cullingMask = 0;
    camera->depth = 0;
    const Image img = Frame();
    EXPECT_GT(PixelAt(img, kWidth / 4, 2).r + PixelAt(img, kWidth / 4, 2).b, -1);
    EXPECT_EQ(PixelAt(img, kWidth / 4, 2).b, 0);                  // left: the main camera's black
    EXPECT_GT(PixelAt(img, kWidth * 3 / 4, kHeight / 2).b, 200);  // right: the overlay cleared it
    // Swapping depths puts the main camera last: it clears the whole screen over the overlay.
    overlay.depth = -1;
    EXPECT_EQ(PixelAt(Frame(), kWidth * 3 / 4, 2).b, 0);
}

TEST_F(RenderTest, MultisamplingSmoothsEdgesOnScreenAndInResizedTargets) {
    AddMesh("ball", Sphere(), Unlit({0, 1, 0, 1}));
    auto softEdges = [](const Image& img) {
        int between = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const int g = PixelAt(img, x, y).g;
                between += g > 20 && g < 235;
            }
        return between;
    };
    EXPECT_EQ(softEdges(Frame()), 0) << "a flat colour has hard edges without multisampling";
    renderer().msaaSamples = 4;
    const Image smooth = Frame();
    EXPECT_GT(softEdges(smooth), 0);
    EXPECT_GT(PixelAt(smooth, kWidth / 2, kHeight / 2).g, 250);
    EXPECT_EQ(PixelAt(smooth, 1, 1).g, 0);

    auto target = std::make_shared<RenderTarget>(32, 32, 4);
    const auto before = target->texture();
    target->Resize(64, 48);
    EXPECT_NE(target->texture(), before);
    EXPECT_EQ(target->texture()->width(), 64);
    camera->target = target;
    renderer().Render(*gl);
    const Image shot = Renderer::ReadPixels(*target);
    ASSERT_EQ(shot.height, 48);
    EXPECT_GT(PixelAt(shot, 32, 24).g, 250);
    EXPECT_GT(softEdges(shot), 0);
}

TEST_F(RenderTest, ACameraThatClearsNothingDrawsOverTheOneBefore) {
    AddMesh("ball", Sphere(0.5f), Unlit({0, 1, 0, 1}));
    camera->backgroundColor = {1, 0, 0, 1};
    camera->cullingMask = 0;
    Node& n = world->CreateNode("second camera");
    n.SetLocalPosition({0, 0, -4});
    auto& second = n.Add<Camera>();
    second.depth = 1;
    for (auto clear : {Camera::Clear::Nothing, Camera::Clear::DepthOnly}) {
        second.clear = clear;
        const Image img = Frame();
        EXPECT_GT(PixelAt(img, 1, 1).r, 250);
        EXPECT_GT(PixelAt(img, kWidth / 2, kHeight / 2).g, 250);
    }
}

TEST_F(RenderTest, ScreenPointsAndRaysAgreeWithYDown) {
    renderer().SetScreenSize({kWidth, kHeight});
    for (auto projection : {Camera::Projection::Perspective, Camera::Projection::Orthographic}) {
        camera->projection = projection;
        const glm::vec3 above(0.3f, 0.5f, 1);
        const glm::vec3 s = camera->WorldToScreenPoint(above);
        EXPECT_LT(s.y, kHeight / 2.0f) << "a point above the centre is nearer the top";
        EXPECT_GT(s.x, kWidth / 2.0f);
        EXPECT_NEAR(s.z, 5, 1e-3);
        const Ray ray = camera->ScreenPointToRay({s.x, s.y});
        const float t = glm::dot(above - ray.origin, ray.direction);
        EXPECT_LT(glm::length(ray.At(t) - above), 1e-3f);
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5);
    }
    // Through the centre, the ray runs along the camera's forward.
    camera->projection = Camera::Projection::Perspective;
    const Ray centre = camera->ScreenPointToRay({kWidth / 2.0f, kHeight / 2.0f});
    EXPECT_NEAR(centre.direction.z, 1, 1e-4);
}

TEST_F(RenderTest, BrokenMeshIsRefusedAndLeavesStateSaneForTheUi) {
    auto bad = std::make_shared<Mesh>();
    bad->name = "bad";
    bad->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    bad->submeshes = {{0, 1, 7}};
    bad->RecalculateBounds();
    EXPECT_NE(bad->Validate(), "");
    AddMesh("bad", bad, Unlit({1, 1, 1, 1}));
    AddMesh("see-through", Quad(1, 1), Unlit({1, 1, 1, 0.5f}, Material::Blend::Alpha));
    const Image img = Frame();
    EXPECT_EQ(FrameDrawStats().drawCalls, 1);
    GLint fbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    EXPECT_EQ(static_cast<std::uint32_t>(fbo), gl->framebuffer());
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    GLint vp[4] = {};
    glGetIntegerv(GL_VIEWPORT, vp);
    EXPECT_EQ(vp[2], kWidth);
    EXPECT_EQ(vp[3], kHeight);
}

// Each mip level halves the one above down to 1 x 1, a pixel the rounded mean of the block beneath it
// (a row or column once a side is 1; an odd last column or row is left out).
TEST(MipLevels, HalveDownToOnePixelAveragingEachBlock) {
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> sizes;
    };
    for (const Case& c : {Case{5, 3, {{2, 1}, {1, 1}}}, Case{4, 4, {{2, 2}, {1, 1}}},
                          Case{1, 4, {{1, 2}, {1, 1}}}, Case{1, 1, {}}}) {
        const std::vector<Image> levels = Image::Blank(c.width, c.height).MipLevels();
        std::vector<std::pair<int, int>> sizes;
        sizes.reserve(levels.size());
        for (const Image& l : levels) sizes.emplace_back(l.width, l.height);
        EXPECT_EQ(sizes, c.sizes) << c.width << " x " << c.height;
    }
    Image row = Image::Blank(3, 1, 0x0a0000ff);  // red 10, 21, then 200, which the 1 x 1 leaves out
    row.at(1, 0)[0] = 21;
    row.at(2, 0)[0] = 200;
    const std::vector<Image> levels = row.MipLevels();
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].at(0, 0)[0], 16) << "15.5 rounds up";
    EXPECT_EQ(levels[0].at(0, 0)[3], 255);
}

// A texture made from levels prepared beforehand draws as one that averaged them itself; levels that do
// not follow from the picture are averaged again rather than trusted.
TEST_F(RenderTest, ATextureFromPreparedLevelsDrawsAsOneThatAveragedItsOwn) {
    // One-pixel red and blue stripes: drawn small, only their average, purple, shows.
    Image stripes = Image::Blank(64, 64, 0xff0000ff);
    for (int y = 0; y < 64; ++y)
        for (int x = 1; x < 64; x += 2) {
            stripes.at(x, y)[0] = 0;
            stripes.at(x, y)[2] = 255;
        }
    auto draw = [&](std::shared_ptr<Texture> texture) {
        auto material = Unlit({1, 1, 1, 1});
        material->texture = std::move(texture);
        MeshRenderer& r = AddMesh("stripes", Quad(0.4f, 0.4f), material);
        Image img = Frame();
        world->DestroyImmediate(r.node());
        return img;
    };
    const Image averaged = draw(Texture::FromImage(stripes, Texture::Filter::Mipmapped));
    const Rgb centre = PixelAt(averaged, kWidth / 2, kHeight / 2);
    EXPECT_NEAR(centre.r, centre.b, 10);
    EXPECT_GT(centre.r, 100);
    EXPECT_EQ(draw(Texture::FromLevels(stripes, stripes.MipLevels())).pixels, averaged.pixels);
    EXPECT_EQ(draw(Texture::FromLevels(stripes, Image::Blank(32, 32).MipLevels())).pixels, averaged.pixels);
    EXPECT_EQ(draw(Texture::FromLevels(stripes, {})).pixels, averaged.pixels);
}

}  // namespace
}  // namespace eng::test
