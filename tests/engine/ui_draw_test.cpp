#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/DrawStats.h"
#include "engine/render/Gl.h"
#include "engine/render/GlContext.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui_fixture.h"

namespace eng::ui::testing {

/// Draws into a headless 540 x 960 framebuffer and reads pixels back (window coordinates, y down).
class DrawTest : public UiTest {
  protected:
    // One context for the suite, so that each test's world frees its textures while it is current.
    static void SetUpTestSuite() {
        std::string error;
        gl = GlContext::CreateHeadless(540, 960, &error).release();
        if (!gl) ADD_FAILURE() << error;
    }
    static void TearDownTestSuite() {
        delete gl;
        gl = nullptr;
    }

    int Draw() {
        glBindFramebuffer(GL_FRAMEBUFFER, gl->framebuffer());
        glViewport(0, 0, 540, 960);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        FrameDrawStats().Reset();
        ui.Draw(*gl);
        return FrameDrawStats().drawCalls;
    }
    glm::ivec4 Pixel(int x, int y) {
        std::uint8_t p[4];
        glBindFramebuffer(GL_FRAMEBUFFER, gl->framebuffer());
        glReadPixels(x, 959 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2], p[3]};
    }
    Image& Solid(Node& parent, const std::string& name, glm::vec2 at, glm::vec2 size, std::uint32_t rgba) {
        Image& img = Box(parent, name, at, size).Add<Image>();
        img.color = Rgba(rgba);
        return img;
    }

    static GlContext* gl;
};

GlContext* DrawTest::gl = nullptr;

TEST_F(DrawTest, ImagesLandWhereTheirRectanglesAreAndMasksClip) {
    ASSERT_TRUE(gl);
    Solid(*root, "red", {-200, 400}, {200, 200}, 0xff0000ff);  // window x 120..220, y 230..330
    Image& half = Solid(*root, "halfAlpha", {200, 400}, {200, 200}, 0x00ff0080);
    (void)half;
    Node& clip = Box(*root, "viewport", {0, -200}, {200, 200});  // window x 220..320, y 530..630
    clip.Add<Mask>();
    Solid(clip, "blue", {100, 0}, {200, 200}, 0x0000ffff);  // half of it outside the mask
    EXPECT_EQ(Draw(), 1) << "a square across the mask's edge is cut to it, and batches on";
    EXPECT_EQ(Pixel(170, 280), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(Pixel(100, 280).r, 0) << "outside";
    EXPECT_NEAR(Pixel(370, 280).g, 128, 2) << "half-transparent green over black";
    EXPECT_EQ(Pixel(300, 580), glm::ivec4(0, 0, 255, 255)) << "inside the mask";
    EXPECT_EQ(Pixel(340, 580).b, 0) << "clipped by the mask";

    // A turned quad across the edge is clipped as it is drawn, in a batch of its own.
    Image& turned = Solid(clip, "turned", {-100, 0}, {120, 120}, 0xffff00ff);
    turned.node().SetLocalEulerAngles({0, 0, 45});
    EXPECT_EQ(Draw(), 2);
    EXPECT_EQ(Pixel(230, 580), glm::ivec4(255, 255, 0, 255));
    EXPECT_EQ(Pixel(214, 580).r, 0) << "its corner beyond the mask is cut";
}

TEST_F(DrawTest, QuadsSharingAnAtlasPageBatchIntoOneDrawCall) {
    ASSERT_TRUE(gl);
    const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><circle cx="5" cy="5" r="5" fill="#f6a"/></svg>)";
    auto dot = ui.sprites().Svg("dot", svg, {80, 80});
    for (int i = 0; i < 30; ++i) {
        Node& n = Box(*root, "dot" + std::to_string(i), {-400 + 28.0f * i, 0}, {80, 80});
        n.Add<Image>().sprite = dot;
        Node& label = Box(*root, "label" + std::to_string(i), {-400 + 28.0f * i, -100}, {80, 60});
        label.Add<Text>().text = std::to_string(i);
    }
    Solid(*root, "plain", {0, 300}, {300, 100}, 0xffffffff);
    auto passes = ui.BuildPasses();
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0].batches.size(), 1u) << "sprites, glyphs and plain colours share one page";
    EXPECT_GT(passes[0].indices.size() / 6, 60u);
    EXPECT_EQ(Draw(), 1);
    EXPECT_EQ(FrameDrawStats().triangles, static_cast<std::int64_t>(passes[0].indices.size() / 3));

    // A texture of its own in the middle of the order costs one call, as nothing after it overlaps it;
    // a page quad over it must follow it, and splits the run in three.
    Node& model = Box(*root, "model", {0, 600}, {200, 200});
    model.SetSiblingIndex(10);
    const std::uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    model.Add<RawImage>().texture = std::make_shared<Texture>(2, 2, px);
    EXPECT_EQ(Draw(), 2);
    Solid(model, "badge", {0, 0}, {40, 40}, 0x00ff00ff);
    EXPECT_EQ(Draw(), 3);
    EXPECT_EQ(Pixel(270, 180), glm::ivec4(0, 255, 0, 255)) << "the badge stays over the model";
    // The texture holds its top row first: red, green over blue, white. The model covers x 220..320, y
    // 130..230.
    const glm::ivec4 topLeft = Pixel(245, 155), bottomRight = Pixel(295, 205);
    EXPECT_TRUE(topLeft.r > 240 && topLeft.g < 16 && topLeft.b < 16) << topLeft.r << " " << topLeft.g;
    EXPECT_TRUE(bottomRight.r > 240 && bottomRight.g > 240 && bottomRight.b > 240) << bottomRight.b;
}

TEST_F(DrawTest, ACanvasThatCoversTheScreenHidesWhatLiesBeneathWhileItHoldsSomething) {
    ASSERT_TRUE(gl);
    Solid(*root, "game", {0, 0}, {200, 200}, 0xff0000ff);
    Node& adNode = world.CreateNode("Ads");
    auto& ads = adNode.Add<Canvas>();
    ads.sortingOrder = 100;
    ads.coversScreen = true;
    EXPECT_EQ(ui.ScreenCover(), nullptr) << "an empty cover hides nothing";
    EXPECT_EQ(ui.BuildPasses().size(), 2u);

    Node& ad = Box(adNode, "ad", {0, 0}, {1080, 1920});
    Solid(ad, "backdrop", {0, 0}, {1080, 1920}, 0x0000ffff);
    EXPECT_EQ(ui.ScreenCover(), &ads);
    auto passes = ui.BuildPasses();
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0].canvas, &ads);
    EXPECT_EQ(Draw(), 1);
    EXPECT_EQ(Pixel(270, 480), glm::ivec4(0, 0, 255, 255));

    ad.SetActive(false);
    EXPECT_EQ(ui.ScreenCover(), nullptr);
    EXPECT_EQ(ui.BuildPasses().size(), 2u);
    EXPECT_EQ(Draw(), 1) << "the game's square again; the empty cover draws nothing";
    EXPECT_EQ(Pixel(270, 480), glm::ivec4(255, 0, 0, 255));
}

TEST_F(DrawTest, DrawingLeavesTheCallersStateAsItWas) {
    ASSERT_TRUE(gl);
    Solid(*root, "red", {0, 0}, {200, 200}, 0xff0000ff);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glViewport(1, 2, 30, 40);
    ui.Draw(*gl);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    EXPECT_EQ(glm::ivec4(vp[0], vp[1], vp[2], vp[3]), glm::ivec4(1, 2, 30, 40));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

TEST_F(DrawTest, WorldCanvasDrawsWhereItsCameraSeesIt) {
    ASSERT_TRUE(gl);
    root->SetActive(false);
    Node& tag = world.CreateNode("NameTag");
    Canvas& c = tag.Add<Canvas>();
    c.renderMode = RenderMode::World;
    Rt(tag).sizeDelta = {100, 100};
    tag.SetLocalScale(0.01f);
    const glm::mat4 proj = glm::perspective(glm::radians(60.0f), 540.0f / 960.0f, 0.1f, 100.0f);
    c.viewProjection = proj * glm::lookAt(glm::vec3(0, 0, -3), glm::vec3(0), glm::vec3(0, 1, 0));
    Node& n = tag.AddChild("fill");
    Rt(n).Stretch();
    n.Add<Image>().color = Rgba(0x00ff00ff);
    Draw();
    EXPECT_EQ(Pixel(270, 480), glm::ivec4(0, 255, 0, 255));
    EXPECT_EQ(Pixel(20, 20).g, 0);
    tag.SetActive(false);
}

// Signs along a road, seen through one camera, cost one call between them, drawn far to near whatever
// their order. A sign that tests depth hides behind what the scene drew nearer.
TEST_F(DrawTest, WorldCanvasesSeenThroughOneCameraShareACall) {
    ASSERT_TRUE(gl);
    root->SetActive(false);
    const glm::mat4 proj = glm::perspective(glm::radians(60.0f), 540.0f / 960.0f, 0.1f, 100.0f);
    const glm::mat4 vp = proj * glm::lookAt(glm::vec3(0, 0, -3), glm::vec3(0), glm::vec3(0, 1, 0));
    auto sign = [&](const std::string& name, glm::vec3 at, std::uint32_t rgba) -> Canvas& {
        Node& n = world.CreateNode(name);
        Canvas& c = n.Add<Canvas>();
        c.renderMode = RenderMode::World;
        c.viewProjection = vp;
        Rt(n).sizeDelta = {100, 100};
        n.SetLocalScale(0.01f);
        n.SetLocalPosition(at);
        Node& fill = n.AddChild("fill");
        Rt(fill).Stretch();
        fill.Add<Image>().color = Rgba(rgba);
        return c;
    };
    for (int i = 0; i < 6; ++i)
        sign("post" + std::to_string(i), {-1.5f + 0.6f * static_cast<float>(i), 1.2f, 0}, 0x0000ffff);
    sign("near", {0, 0, 0}, 0x00ff00ff);
    Canvas& far = sign("far", {0, 0.3f, 0.5f}, 0xff0000ff);  // made later, drawn first
    EXPECT_EQ(Draw(), 1) << "eight canvases, one page, one call";
    EXPECT_EQ(Pixel(270, 480), glm::ivec4(0, 255, 0, 255)) << "the near one is on top where they overlap";
    EXPECT_EQ(Pixel(270, 314), glm::ivec4(255, 0, 0, 255));

    far.depthTest = true;
    glBindFramebuffer(GL_FRAMEBUFFER, gl->framebuffer());
    glClearDepthf(0.0f);  // as if the scene had drawn something nearer everywhere
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepthf(1.0f);
    EXPECT_EQ(Draw(), 2) << "a sign that tests depth takes a pass of its own";
    EXPECT_EQ(Pixel(270, 314), glm::ivec4(0, 0, 0, 255)) << "hidden behind the scene";
    GLboolean depthOn = GL_TRUE;
    glGetBooleanv(GL_DEPTH_TEST, &depthOn);
    EXPECT_FALSE(depthOn) << "the caller's state comes back";
}

// Over a long game, pictures that no screen holds any more fill the shared pages. When small pieces
// spill onto a further page, what was drawn lately is packed onto a fresh one, so the screen draws from
// one page again and looks the same; what is held but not shown waits on a texture of its own.
TEST_F(DrawTest, ACrowdedAtlasIsPackedOntoOnePageWithWhatWasDrawnLately) {
    ASSERT_TRUE(gl);
    Image& kept = Box(*root, "kept", {-200, 400}, {200, 200}).Add<Image>();
    kept.sprite = ui.sprites().FromImage("kept", eng::Image::Blank(40, 40, 0xff0000ff));
    Solid(*root, "plain", {200, 400}, {200, 200}, 0xffffffff);
    Text& label = Box(*root, "label", {0, -300}, {600, 200}).Add<Text>();
    label.text = "Ab";
    label.fontSize = 120;
    label.color = glm::vec4(0, 1, 0, 1);
    // A picture a hidden screen holds, not drawn for a while.
    Image& asleep = Box(*root, "asleep", {0, 0}, {200, 200}).Add<Image>();
    asleep.sprite = ui.sprites().FromImage("asleep", eng::Image::Blank(40, 40, 0x00ff00ff));
    asleep.node().SetActive(false);
    for (int i = 0; i < 400; ++i) ui.BuildPasses();
    EXPECT_EQ(Draw(), 1);
    const std::size_t pages = ui.atlas().pageCount();
    // Pictures of earlier screens, each just below the size that gets a texture of its own.
    const int side = ui.atlas().pageSize() / 4 - 6;
    for (int i = 0; ui.atlas().pageCount() == pages; ++i)
        ASSERT_TRUE(
            ui.sprites().FromImage("stale" + std::to_string(i), eng::Image::Blank(side, side, 0x0000ffff)));
    ASSERT_TRUE(ui.atlas().crowded());

    EXPECT_EQ(Draw(), 1) << "packed before drawing";
    EXPECT_EQ(ui.atlas().pageCount(), 1u);
    EXPECT_FALSE(ui.atlas().crowded());
    EXPECT_EQ(ui.sprites().Find("stale0"), nullptr) << "only the cache held it";
    EXPECT_EQ(ui.sprites().Find("kept"), kept.sprite);
    EXPECT_EQ(Pixel(170, 280), glm::ivec4(255, 0, 0, 255)) << "the held picture moved with its pixels";
    EXPECT_EQ(Pixel(370, 280), glm::ivec4(255, 255, 255, 255)) << "the white block moved too";
    int green = 0;
    for (int x = 220; x < 320; ++x) green = std::max(green, Pixel(x, 630).g);
    EXPECT_GT(green, 200) << "the label's glyphs still draw";
    EXPECT_TRUE(asleep.sprite->evicted) << "held but not drawn lately: off the page";
    EXPECT_NE(asleep.sprite->texture, kept.sprite->texture);
    asleep.node().SetActive(true);
    EXPECT_EQ(Draw(), 1) << "back on the page once drawn";
    EXPECT_FALSE(asleep.sprite->evicted);
    EXPECT_EQ(Pixel(270, 480), glm::ivec4(0, 255, 0, 255));
    EXPECT_EQ(ui.sprites().FromImage("stale0", eng::Image::Blank(side, side, 0x0000ffff))->texture,
              kept.sprite->texture)
        << "room again on the one page";
}

TEST_F(DrawTest, AGlyphFarLargerThanAnyScreenNeedsIsDrawnSmallerAndScaled) {
    ASSERT_TRUE(gl);
    Solid(*root, "plain", {-200, 400}, {200, 200}, 0xffffffff);
    Text& label = Box(*root, "label", {0, -200}, {3000, 3000}).Add<Text>();
    label.text = "I";
    label.fontSize = 3000;  // some 1500 pixels an em on this screen, as a sign close to the camera asks
    label.color = glm::vec4(0, 1, 0, 1);
    // Drawn at that size, the glyph would be a texture of its own and a call apart from the white block.
    EXPECT_EQ(Draw(), 1) << "the glyph stays small enough to share the page";
    EXPECT_EQ(ui.atlas().pageCount(), 1u);
    int green = 0;
    for (int y = 300; y < 900; y += 4) green = std::max(green, Pixel(270, y).g);
    EXPECT_GT(green, 200) << "and still covers the screen at its own size";
}

}  // namespace eng::ui::testing
