/*
 * Checks UI graphics at two levels: the quads an image builds for a given rectangle, and the atlas
 * pages that hold the pictures' pixels. The image cases call Populate directly and measure the
 * resulting mesh, so position, area and texture coordinates are compared as numbers rather than as
 * a rendered screen. The atlas cases place pieces on small pages, move them to the graphics card,
 * and copy regions back into in-memory textures to inspect single pixels. Those cases need a
 * current GL context that outlives each texture, hence the context is the first local in each of
 * them.
 */
#include <algorithm>
#include <functional>
#include <tuple>

#include "engine/render/GlContext.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shine.h"
#include "ui_fixture.h"

namespace eng::ui::testing {
namespace {

// Adds the areas of triangles 0-1-2 and 0-2-3, which is right for a convex quad with its corners
// in order. A quad with a repeated corner still works, as a collapsed triangle adds zero.
float QuadArea(const QuadMesh::Quad& q) {
    // Two triangles of the fan from the first corner.
    auto tri = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        // Half the cross product of two edges; the absolute value makes the winding irrelevant, so
        // mirrored or counter-clockwise quads do not cancel others out.
        return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    };
    return tri(q.v[0].position, q.v[1].position, q.v[2].position) +
           tri(q.v[0].position, q.v[2].position, q.v[3].position);
}

// Weights each quad's corner average by its area, so a thin sliver does not pull the result as
// much as a large piece. The corner average is the exact middle of a rectangle or parallelogram,
// and only an approximation for other shapes.
glm::vec2 Centroid(const QuadMesh& m) {
    glm::vec2 sum(0);
    float area = 0;
    for (const auto& q : m.quads()) {
        const float a = QuadArea(q);
        sum += (q.v[0].position + q.v[1].position + q.v[2].position + q.v[3].position) * 0.25f * a;
        area += a;
    }
    // An empty mesh, or one of zero area, gives (0, 0) instead of a division by zero.
    return area > 0 ? sum / area : sum;
}

}  // namespace

// Gives each test a fresh 200 x 200 image node with a bordered sprite, and lets it build meshes
// for rectangles that need not match the node's own.
class ImageTest : public UiTest {
  protected:
    ImageTest() {
        node = &Box(*root, "img", {0, 0}, {200, 200});
        image = &node->Add<Image>();
        // 100 x 100 pixels, two pixels a canvas unit, a 20-pixel border all round.
        image->sprite =
            ui.sprites().FromImage("tile", eng::Image::Blank(100, 100, 0xff80c0ff), 2, glm::vec4(20));
        ctx.ui = &ui;
    }
    // Starts from an empty mesh on each call, so quad counts and indices refer to this build
    // alone. Changes made to the image's fields between calls show up in the next one.
    QuadMesh Build(const Rect& r) {
        QuadMesh m;
        image->Populate(m, r, 1, ctx);
        return m;
    }
    Node* node;
    Image* image;
    PopulateContext ctx;
    // Centred on the origin with y up, so an expected centroid reads as an offset from the image's
    // middle, and the full area is 40000.
    const Rect square{{-100, -100}, {100, 100}};
};

// Compares area and centroid together: the area alone would not tell a fill from the left from one
// from the right, and the centroid alone would not tell a full image from an empty one.
TEST_F(ImageTest, FilledCoversItsShareFromItsOrigin) {
    image->type = Image::Type::Filled;
    struct Case {
        Image::FillMethod method;
        Image::FillOrigin origin;
        bool clockwise;
        float amount;
        glm::vec2 centroid;  // where the filled part's middle lies
    };
    // For example, a quarter from the left covers x -100 to -50, whose middle is -75; a tenth from
    // the bottom covers y -100 to -80, whose middle is -90.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, Image::FillOrigin::Left, true, 0.25f, {-75, 0}},
        {Image::FillMethod::Horizontal, Image::FillOrigin::Right, true, 0.5f, {50, 0}},
        {Image::FillMethod::Vertical, Image::FillOrigin::Bottom, true, 0.1f, {0, -90}},
        {Image::FillMethod::Vertical, Image::FillOrigin::Top, true, 1.0f, {0, 0}},
        // A quarter turn from the top, clockwise, is the top-right quarter; half a turn from the bottom,
        // clockwise, the left half.
        {Image::FillMethod::Radial360, Image::FillOrigin::Top, true, 0.25f, {50, 50}},
        {Image::FillMethod::Radial360, Image::FillOrigin::Top, false, 0.25f, {-50, 50}},
        {Image::FillMethod::Radial360, Image::FillOrigin::Bottom, true, 0.5f, {-50, 0}},
        {Image::FillMethod::Radial360, Image::FillOrigin::Left, true, 1.0f, {0, 0}},
    };
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        QuadMesh m = Build(square);
        float area = 0;
        for (const auto& q : m.quads()) area += QuadArea(q);
        // The tolerance is one square unit in 40000, enough for rounding in the radial cuts but
        // not for a missing or doubled piece.
        EXPECT_NEAR(area, 200 * 200 * c.amount, 1.0) << static_cast<int>(c.method) << " " << c.amount;
        const glm::vec2 centre = Centroid(m);
        EXPECT_NEAR(centre.x, c.centroid.x, 0.5) << static_cast<int>(c.method) << " " << c.amount;
        EXPECT_NEAR(centre.y, c.centroid.y, 0.5) << static_cast<int>(c.method) << " " << c.amount;
    }
    // A zero amount must produce no quads at all, not quads of zero area.
    image->fillAmount = 0;
    EXPECT_EQ(Build(square).size(), 0u);
}

// A partial fill crops the picture instead of squeezing it: the cut edge must sit at the same
// fraction in the rectangle and in the sprite. Here that is -100 + 0.25 * 200 = -50 in position,
// and 0.25 across the sprite.
TEST_F(ImageTest, FilledTextureFollowsTheGeometry) {
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Horizontal;
    image->fillAmount = 0.25f;
    QuadMesh m = Build(square);
    ASSERT_EQ(m.size(), 1u);
    const Sprite& s = *image->sprite;
    EXPECT_NEAR(m.quads()[0].v[1].uv.x, s.UvAt({0.25f, 0}).x, 1e-6);
    EXPECT_NEAR(m.quads()[0].v[1].position.x, -50, 1e-4);
}

// Relies on the order of the nine quads: index 0 is the corner at the rectangle's minimum and
// index 4 the middle, with corners 0 and 2 of a quad lying diagonally opposite.
TEST_F(ImageTest, SlicedKeepsItsBorderAndStretchesTheMiddle) {
    image->type = Image::Type::Sliced;
    QuadMesh m = Build({{-150, -50}, {150, 50}});
    ASSERT_EQ(m.size(), 9u);
    // The border is 20 pixels at 2 pixels a unit: 10 units, whatever the stretch.
    const auto& corner = m.quads()[0];
    EXPECT_NEAR(corner.v[2].position.x - corner.v[0].position.x, 10, 1e-4);
    EXPECT_NEAR(corner.v[2].position.y - corner.v[0].position.y, 10, 1e-4);
    const auto& middle = m.quads()[4];
    // 300 units wide less a 10-unit border on either side.
    EXPECT_NEAR(middle.v[2].position.x - middle.v[0].position.x, 280, 1e-4);
    const Sprite& s = *image->sprite;
    // The border takes 20 of the sprite's 100 pixels, so the middle begins at 0.2.
    EXPECT_NEAR(middle.v[0].uv.x, s.UvAt({0.2f, 0}).x, 1e-6) << "the middle starts after the border's pixels";

    // Smaller than both borders: they shrink alike and meet in the middle.
    m = Build({{0, 0}, {12, 40}});
    // The two borders ask for 20 units but only 12 are there, so each gets 6.
    EXPECT_NEAR(m.quads()[0].v[2].position.x, 6, 1e-4);
    // The scale doubles the border from 10 to 20 units, which a 100-unit rectangle has room for
    // without shrinking.
    image->borderScale = 2;
    m = Build({{0, 0}, {100, 100}});
    EXPECT_NEAR(m.quads()[0].v[2].position.x, 20, 1e-4);
    // Only the middle quad is dropped; the eight border quads remain.
    image->fillCenter = false;
    EXPECT_EQ(Build({{0, 0}, {100, 100}}).size(), 8u);
}

TEST_F(ImageTest, PreserveAspectFitsInsideAndNativeSizeUsesUnits) {
    image->preserveAspect = true;
    image->sprite = ui.sprites().FromImage("wide", eng::Image::Blank(200, 100, 0xffffffff), 1);
    QuadMesh m = Build({{0, 0}, {100, 100}});
    // The picture is twice as wide as high, so width is the limit: it becomes 100 x 50, centred
    // vertically from y 25 to 75.
    EXPECT_NEAR(m.quads()[0].v[0].position.y, 25, 1e-4);
    EXPECT_NEAR(m.quads()[0].v[2].position.y, 75, 1e-4);
    image->SetNativeSize();
    EXPECT_NEAR(Rt(*node).rect().width(), 200, 1e-4);
}

// The key alone decides a cache hit, so the text passed with a known key is not even required to
// be valid. Callers that change a picture's text need a new key.
TEST_F(ImageTest, SvgSpritesAreCachedByKeyAndRedrawnForANewResolution) {
    const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="#f0a"/></svg>)";
    auto a = ui.sprites().Svg("dot", svg, {100, 50}, {10, 10, 10, 10});
    ASSERT_TRUE(a);
    EXPECT_EQ(ui.sprites().Svg("dot", "not svg", {1, 1}), a) << "the key finds the first one";
    EXPECT_NEAR(a->size().x, 100, 0.5);
    EXPECT_NEAR(a->borderUnits().x, 10, 0.01);
    // Saved as a number beforehand, because the change of resolution alters this same sprite
    // object.
    const float pixels = a->pixels.width();
    ui.sprites().SetResolution(ui.sprites().resolution() * 2);
    EXPECT_NEAR(a->pixels.width(), pixels * 2, 1) << "redrawn in place";
    EXPECT_NEAR(a->size().x, 100, 0.5) << "the same size in canvas units";
    // Text that cannot be parsed under a new key yields null, so callers must check the result.
    EXPECT_EQ(ui.sprites().Svg("bad", "<nothing", {10, 10}), nullptr);
}

// A picture drawn ahead is the one drawn when asked for; one prepared from other text than is asked for
// in the end is not used.
TEST_F(ImageTest, PreparedSvgSpritesAreThoseDrawnWhenAskedFor) {
    const std::string pink =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="20"><defs><linearGradient id="g" x2="100%"><stop offset="0" stop-color="#f0a"/><stop offset="1" stop-color="#fd0" stop-opacity="0.5"/></linearGradient></defs><circle cx="12" cy="10" r="9" fill="url(#g)"/></svg>)svg";
    const std::string blue =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="20"><rect x="3" width="20" height="18" fill="#08f"/></svg>)";
    auto& sprites = ui.sprites();
    sprites.Prepare("early", pink, {300, 200});
    sprites.Prepare("changed", pink, {300, 200});
    // Copies the sprite's rows out of its page, because two sprites lie at different places and
    // their rectangles cannot be compared. The end of each row is the last pixel plus its four
    // bytes. It needs a page whose pixels are still in memory; after an upload they are empty.
    auto pixelsOf = [](const std::shared_ptr<Sprite>& s) {
        std::vector<std::uint8_t> out;
        const eng::Image& page = s->texture->pixels();
        for (int y = static_cast<int>(s->pixels.min.y); y < static_cast<int>(s->pixels.max.y); ++y)
            out.insert(out.end(), page.at(static_cast<int>(s->pixels.min.x), y),
                       page.at(static_cast<int>(s->pixels.max.x) - 1, y) + 4);
        return out;
    };
    auto early = sprites.Svg("early", pink, {300, 200});
    // Prepared from the pink text but requested with the blue one, so the prepared result has to
    // be discarded.
    auto changed = sprites.Svg("changed", blue, {300, 200});
    // These two keys were not prepared, so they are drawn on request and serve as the reference.
    auto pinkNow = sprites.Svg("pinkNow", pink, {300, 200});
    auto blueNow = sprites.Svg("blueNow", blue, {300, 200});
    ASSERT_TRUE(early && changed && pinkNow && blueNow);
    EXPECT_EQ(pixelsOf(early), pixelsOf(pinkNow));
    EXPECT_EQ(pixelsOf(changed), pixelsOf(blueNow));
    // Guards the comparisons above: if both pictures came out alike, for instance blank, the
    // equalities would prove nothing.
    EXPECT_NE(pixelsOf(early), pixelsOf(blueNow));
}

// Small pictures share pages; a backdrop-sized one takes a texture of its own instead of a page's room.
// Once uploaded, a page lets its pixels go: what is placed on it next goes to the graphics card, and
// what is copied off it is read back from there.
TEST(UiAtlasTest, LargePicturesLeaveThePagesToTheSmallOnes) {
    auto gl = eng::GlContext::CreateHeadless(8, 8, nullptr);  // made first, so it outlives the textures
    ASSERT_TRUE(gl);
    UiAtlas atlas(256);
    const UiAtlas::Slot a = atlas.Place(eng::Image::Blank(20, 20, 0xffffffff));
    const UiAtlas::Slot b = atlas.Place(eng::Image::Blank(30, 10, 0xffffffff));
    EXPECT_EQ(a.page, b.page);
    const UiAtlas::Slot large = atlas.Place(eng::Image::Blank(70, 70, 0xffffffff));
    EXPECT_NE(large.page, a.page);
    // 70 pixels plus two of padding on either side.
    EXPECT_EQ(large.page->width(), 74) << "its own size, padding included";
    // Placed after the large picture, yet still on the first page, which the large one left open.
    EXPECT_EQ(atlas.Place(eng::Image::Blank(40, 40, 0xffffffff)).page, a.page);
    EXPECT_NE(large.page->Prepare(), 0u);
    EXPECT_NE(a.page->Prepare(), 0u);
    EXPECT_TRUE(large.page->pixels().empty());
    EXPECT_TRUE(a.page->pixels().empty());
    const UiAtlas::Slot c = atlas.Place(eng::Image::Blank(6, 4, 0x80ff4080));
    ASSERT_EQ(c.page, a.page);
    // One pixel more than the 6 x 4 piece on each side. The slot's rectangle excludes the padding,
    // so the copy starts one pixel before it, and the piece occupies (1, 1) to (6, 4).
    UiTexture copy(8, 6);
    copy.Copy(*c.page, Rect::FromPositionSize(c.pixels.min - glm::vec2(1), {8, 6}), 0, 0);
    EXPECT_EQ(copy.pixels().at(0, 0)[3], 0) << "the padding around it";
    const std::uint8_t* p = copy.pixels().at(1, 1);
    // Each colour is multiplied by alpha 128 / 255: 128 becomes 64, 255 becomes 128 and 64 becomes
    // 32.
    EXPECT_EQ(glm::ivec4(p[0], p[1], p[2], p[3]), glm::ivec4(64, 128, 32, 128)) << "premultiplied";
    EXPECT_EQ(copy.pixels().at(6, 4)[3], 128);
    EXPECT_EQ(copy.pixels().at(7, 5)[3], 0);
}

// Once a page has been drawn, pages open on the graphics card and a repack copies pieces between them
// there, letting the old pages go.
TEST(UiAtlasTest, ARepackOnTheCardKeepsEachPiecesPixelsAndLetsTheOldPagesGo) {
    auto gl = eng::GlContext::CreateHeadless(8, 8, nullptr);
    ASSERT_TRUE(gl);
    UiAtlas atlas(256);
    // Copies a region into an in-memory texture and returns its image by value, so the result
    // stays valid after the temporary texture is gone.
    auto read = [](const UiTexture& page, Rect r) {
        UiTexture copy(static_cast<int>(r.width()), static_cast<int>(r.height()));
        copy.Copy(page, r, 0, 0);
        return copy.pixels();
    };
    UiAtlas::Slot red = atlas.Place(eng::Image::Blank(20, 12, 0xff0000ff));
    UiAtlas::Slot half = atlas.Place(eng::Image::Blank(6, 30, 0x00ff0080));
    // Uploading the first page is what makes the next one open on the card.
    ASSERT_NE(red.page->Prepare(), 0u);
    UiAtlas::Slot spill;
    while (atlas.pageCount() == 1) spill = atlas.Place(eng::Image::Blank(56, 56, 0x0000ffff));
    // Weak pointers, so that the test itself does not keep the old pages alive when it checks that
    // they are released.
    std::weak_ptr<UiTexture> first = red.page, second = spill.page;
    EXPECT_TRUE(spill.page->pixels().empty()) << "opened on the card";

    atlas.BeginFrame();
    // Each entry points at the caller's own page and rectangle, which the repack rewrites in
    // place. Red is listed twice, as when two holders share a piece, and must still end up at one
    // valid place. The other pieces that filled the first page are not listed and so are not
    // carried over.
    atlas.Repack({{&spill.page, &spill.pixels, 2, 0},
                  {&red.page, &red.pixels, 2, 1},
                  {&half.page, &half.pixels, 2, 1},
                  {&red.page, &red.pixels, 2, 1}});
    ASSERT_EQ(atlas.pageCount(), 1u);
    EXPECT_TRUE(first.expired() && second.expired()) << "the old pages are gone";
    ASSERT_TRUE(red.page == half.page && red.page == spill.page && red.page == atlas.white().page);
    EXPECT_TRUE(red.page->pixels().empty()) << "packed on the card alone";
    // Widened by the two pixels of padding, so (2, 2) to (21, 13) is the 20 x 12 piece and what
    // surrounds it must be transparent.
    const eng::Image r = read(*red.page, Rect::FromPositionSize(red.pixels.min - glm::vec2(2), {24, 16}));
    for (auto [x, y, rgba] : {std::tuple{0, 0, 0u},
                              {1, 1, 0u},
                              {2, 2, 0xff0000ffu},
                              {21, 13, 0xff0000ffu},
                              {22, 14, 0u},
                              {23, 15, 0u}}) {
        const std::uint8_t* p = r.at(x, y);
        // The first byte is widened to unsigned before the shift, since 255 << 24 does not fit a
        // signed int.
        EXPECT_EQ((std::uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3], rgba) << x << "," << y;
    }
    const eng::Image halfBack = read(*half.page, half.pixels);
    const std::uint8_t* h = halfBack.at(3, 29);
    // Green 255 at alpha 128 is stored as 128; multiplying by alpha again during the move would
    // leave 64.
    EXPECT_EQ(glm::ivec4(h[0], h[1], h[2], h[3]), glm::ivec4(0, 128, 0, 128)) << "still premultiplied once";
    EXPECT_EQ(read(*spill.page, spill.pixels).at(55, 55)[2], 255);
    EXPECT_EQ(read(*atlas.white().page, atlas.white().pixels).at(2, 2)[0], 255);
}

// A page opened on the card is not cleared: every way a piece arrives on it writes the piece and a
// transparent ring of its padding, and leaves what lies beyond the ring alone.
TEST(UiAtlasTest, PiecesOnAPageOnTheCardBringATransparentRing) {
    auto gl = eng::GlContext::CreateHeadless(8, 8, nullptr);
    ASSERT_TRUE(gl);
    const eng::Image piece = eng::Image::Blank(6, 4, 0xff0000ff);
    auto source = UiTexture::OnCard(32, 32);  // a page that holds the piece with its ring at (10, 10)
    // An opaque green surround, so that a copy reaching beyond the piece's ring would bring
    // visible green along.
    source->Blit(eng::Image::Blank(32, 32, 0x00ff00ff), 0, 0);
    source->Blit(piece, 10, 10, 2);
    // Exactly the piece's size, so the ring cannot be read from the source and has to be written
    // by the copy itself.
    UiTexture inMemory(6, 4);  // a piece moved onto a texture of its own, no room for a ring
    inMemory.Blit(piece, 0, 0);
    const Rect own = Rect::FromPositionSize({0, 0}, {6, 4});
    const std::vector<std::pair<const char*, std::function<void(UiTexture&)>>> ways = {
        {"placed", [&](UiTexture& page) { page.Blit(piece, 10, 10, 2); }},
        {"copied with its ring",
         [&](UiTexture& page) {
             page.Copy(*source, Rect::FromPositionSize({10, 10}, {6, 4}), 10, 10, 2);
         }},
        {"copied from a texture of its own", [&](UiTexture& page) { page.Copy(inMemory, own, 10, 10, 2); }},
    };
    for (const auto& [way, bring] : ways) {
        auto page = UiTexture::OnCard(32, 32);
        page->Blit(eng::Image::Blank(32, 32, 0x0000ffff), 0, 0);  // whatever the driver left there
        bring(*page);
        UiTexture back(32, 32);
        back.Copy(*page, Rect::FromPositionSize({0, 0}, {32, 32}), 0, 0);
        // Covers the piece, its two-pixel ring and one pixel further out on each side, where the
        // blue filler must survive.
        for (int y = 7; y < 17; ++y)
            for (int x = 7; x < 19; ++x) {
                const std::uint8_t* p = back.pixels().at(x, y);
                const bool inside = x >= 10 && x < 16 && y >= 10 && y < 14;
                const bool ring = !inside && x >= 8 && x < 18 && y >= 8 && y < 16;
                const std::uint32_t rgba = (std::uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
                EXPECT_EQ(rgba, inside ? 0xff0000ffu
                                : ring ? 0u
                                       : 0x0000ffffu)
                    << way << " " << x << "," << y;
            }
    }
}

// Follows one sweep through three states: idle, halfway and finished. Only the middle one may add
// quads to the image's mesh.
TEST_F(ImageTest, ShineSweepsOnceOverTheGraphicsOwnShape) {
    image->type = Image::Type::Simple;
    Shine& shine = node->Add<Shine>();
    // Counts what the effect appends by comparing the mesh size before and after, on a newly built
    // mesh each time.
    auto extraQuads = [&] {
        QuadMesh m = Build(square);
        const std::size_t own = m.size();
        shine.ModifyMesh(m, 0, square, ctx);
        return m.size() - own;
    };
    EXPECT_EQ(extraQuads(), 0u) << "nothing until played";
    shine.PlayOnce();
    // Time advances through whole simulated frames, so half the duration leaves the sweep in
    // progress.
    Run(shine.duration * 0.5f);
    ASSERT_TRUE(shine.playing());
    QuadMesh m = Build(square);
    shine.ModifyMesh(m, 0, square, ctx);
    ASSERT_GT(m.size(), 1u);
    // Starts at 1, as quad 0 is the image's own and the added ones follow it.
    for (std::size_t i = 1; i < m.size(); ++i) {
        EXPECT_EQ(m.quads()[i].texture, m.quads()[0].texture) << "same texture: it joins the same batch";
        EXPECT_EQ(m.quads()[i].v[0].stamp, 255u) << "lights only the sprite's own pixels";
        EXPECT_EQ(m.quads()[i].v[0].color >> 24, 0u) << "adds light, covers nothing";
    }
    // With the half already run this makes one and a half durations, well past the end despite the
    // frame-sized steps.
    Run(shine.duration);
    EXPECT_FALSE(shine.playing());
    EXPECT_EQ(extraQuads(), 0u);
}

}  // namespace eng::ui::testing
