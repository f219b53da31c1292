// Builds a sample screen from the UI kit's art and the engine's widgets, draws it headless and writes
// ui-sample.png (and ui-sample-large.png at phone resolution) beside the test program, for people to look at.

#include <fmt/format.h>

#include "engine/render/DrawStats.h"
#include "engine/render/Gl.h"
#include "engine/render/GlContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shine.h"
#include "engine/ui/Text.h"
#include "engine/ui_fixture.h"
#include "scenes/kit/KitArt.h"

namespace eng::ui::testing {
namespace {

using kit::art::Background;
using kit::art::ChunkyButton;
using kit::art::Panel;
using kit::art::Pill;
using kit::art::PlayMark;
using kit::art::Ruby;
using kit::art::SoftShadow;
using kit::art::Svg;

// Nine-sliced by Build with 50-unit borders, so the rounded corners must fit inside them or
// stretching would distort the curve. The bottom is the tightest: 200 - 182 = 18 units of margin
// plus the radius of 30 makes 48.
std::string Card() {
    // The raw string needs a delimiter of its own, because the bracket and quote that close the
    // fill attribute would end a plain one.
    return Svg(160, 200, SoftShadow(12, 16, 136, 172, 30, 5, 8, "#5a2070", 0.05f) + R"svg(
<defs><linearGradient id="c" x1="0%" y1="0%" x2="0%" y2="100%">
 <stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#f1e4ff"/></linearGradient></defs>
<rect x="12" y="10" width="136" height="172" rx="30" fill="url(#c)" stroke="#d9a6ff" stroke-width="5"/>)svg");
}

// Keeps Card's rectangle and radius, so the same borders fit and a chosen tile stays in line with
// its neighbours.
std::string SelectedCard() {
    return Svg(160, 200, SoftShadow(12, 14, 136, 172, 30, 6, 10, "#ff3d9a", 0.08f) + R"svg(
<defs><linearGradient id="c" x1="0%" y1="0%" x2="0%" y2="100%">
 <stop offset="0" stop-color="#fff4fb"/><stop offset="1" stop-color="#ffd3ec"/></linearGradient></defs>
<rect x="12" y="10" width="136" height="172" rx="30" fill="url(#c)" stroke="#ff3d9a" stroke-width="8"/>)svg");
}

// Shapes paint in the order written, so the shadow circle, 4 units lower, has to come first.
std::string Tick() {
    return Svg(100, 100, R"svg(
<circle cx="50" cy="54" r="42" fill="#1b7a3a" fill-opacity="0.3"/>
<circle cx="50" cy="50" r="42" fill="#3fd46f" stroke="#ffffff" stroke-width="7"/>
<path d="M30 52 L45 66 L71 36" fill="none" stroke="#ffffff" stroke-width="11" stroke-linecap="round" stroke-linejoin="round"/>)svg");
}

// The dark colour serves twice, as the gradient's lower end and as the outline. The drawing passes
// through fmt::format, so a literal brace added to it must be doubled.
std::string Dress(const char* light, const char* dark) {
    return Svg(120, 150,
               fmt::format(R"svg(
<defs><linearGradient id="d" x1="0%" y1="0%" x2="0%" y2="100%">
 <stop offset="0" stop-color="{0}"/><stop offset="1" stop-color="{1}"/></linearGradient></defs>
<ellipse cx="60" cy="140" rx="44" ry="7" fill="#5a2070" fill-opacity="0.18"/>
<path d="M44 10 Q60 22 76 10 L82 40 Q70 52 72 60 L104 132 Q60 146 16 132 L48 60 Q50 52 38 40 Z"
      fill="url(#d)" stroke="{1}" stroke-width="4" stroke-linejoin="round"/>
<path d="M46 60 Q60 68 74 60" stroke="#ffffff" stroke-width="6" fill="none" stroke-linecap="round"/>
<path d="M36 104 Q60 114 84 104" stroke="#ffffff" stroke-opacity="0.55" stroke-width="4" fill="none"/>
<path d="M50 18 Q56 30 52 44" stroke="#ffffff" stroke-opacity="0.6" stroke-width="4" fill="none" stroke-linecap="round"/>)svg",
                           light, dark));
}

struct Kit {
    UiSystem& ui;
    std::shared_ptr<Font> bold, title;

    // Returns the transform so that a caller can go on to change anchors or pivot, as the ruby
    // counter and the topic line do.
    RectTransform& Place(Node& n, glm::vec2 at, glm::vec2 size) {
        RectTransform& rt = Rt(n);
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(at);
        return rt;
    }
    // Fills its parent and stays on one line, shrinking the text if needed. Callers that want
    // margins call Stretch again on the returned text's transform.
    Text& Label(Node& parent, const std::string& name, const std::string& text, float size, glm::vec4 colour,
                float outline, glm::vec4 outlineColour) {
        Node& n = parent.AddChild(name);
        Rt(n).Stretch();
        Text& t = n.Add<Text>();
        t.text = text;
        t.font = bold;
        t.fontSize = size;
        t.color = colour;
        t.outlineWidth = outline;
        t.outlineColor = outlineColour;
        t.bestFit = true;
        t.wrap = false;
        return t;
    }
    Button& ChunkyButtonNode(Node& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                             const std::shared_ptr<Sprite>& face) {
        Node& n = parent.AddChild(name);
        Place(n, at, size);
        Image& img = n.Add<Image>();
        img.sprite = face;
        img.type = Image::Type::Sliced;
        Button& b = n.Add<Button>();
        // The button holds a plain pointer to the image, which is sound because both components
        // belong to the same node.
        b.targetGraphic = &img;
        return b;
    }
};

}  // namespace

// Build makes the node tree, and Shoot then draws it into a headless context and saves the
// picture. Checks on taps and labels belong between the two, because Shoot leaves the root
// inactive.
class SampleScreen : public UiTest {
  protected:
    void Build() {
        SpriteCache& sprites = ui.sprites();
        Kit kit{ui, ui.LoadFont(kQuicksandBold), ui.LoadFont(kLobster)};
        // A fatal assertion can only be used in a function that returns nothing, hence Build's
        // void; on failure it leaves Build, not the calling test.
        ASSERT_TRUE(kit.bold && kit.title);
        const glm::vec4 plum = Rgba(0x5b2470ff), white = Rgba(0xffffffff);

        Node& bg = root->AddChild("background");
        Rt(bg).Stretch();
        bg.Add<Image>().sprite = sprites.Svg("bg", Background(), {1080, 1920});

        // The ruby counter, top right.
        Node& rubies = root->AddChild("rubyCounter");
        // With anchors and pivot both moved to the top right corner, the position becomes an
        // inset: 40 units in from the right and 60 down.
        RectTransform& rrt = kit.Place(rubies, {-40, -60}, {300, 110});
        rrt.SetAnchors({1, 1}, {1, 1});
        rrt.pivot = {1, 1};
        Image& pill = rubies.Add<Image>();
        pill.sprite = sprites.Svg("pill", Pill(), {120, 80}, {40, 40, 40, 40});
        pill.type = Image::Type::Sliced;
        Node& gem = rubies.AddChild("icon");
        // Inside the 300-wide pill the gem covers -143 to -57 and the amount starts at 40 - 85 =
        // -45, so the two don't touch.
        kit.Place(gem, {-100, 4}, {86, 78});
        gem.Add<Image>().sprite = sprites.Svg("ruby", Ruby(), {100, 90});
        Node& amount = rubies.AddChild("amount");
        kit.Place(amount, {40, 2}, {170, 80});
        Text& at = amount.Add<Text>();
        at.text = "1250";
        at.font = kit.bold;
        at.fontSize = 58;
        at.color = plum;

        // The title.
        Node& title = root->AddChild("title");
        kit.Place(title, {0, 700}, {940, 200});
        Text& tt = title.Add<Text>();
        tt.text = "Pick Your Look!";
        tt.font = kit.title;
        tt.fontSize = 140;
        tt.color = white;
        tt.outlineWidth = 9;
        tt.outlineColor = Rgba(0xd0147aff);
        tt.shadowOffset = {0, -12};
        tt.shadowColor = Rgba(0x5b247088);
        tt.bestFit = true;

        // The panel with the topic and a scroll list of outfit tiles.
        Node& panel = root->AddChild("panel");
        kit.Place(panel, {0, 85}, {960, 1040});
        Image& pimg = panel.Add<Image>();
        // Borders of 100 on a 240-unit picture leave a 40 by 40 centre to stretch, so the corners
        // keep their shape on the large panel.
        pimg.sprite = sprites.Svg("panel", Panel(), {240, 240}, {100, 100, 100, 100});
        pimg.type = Image::Type::Sliced;
        Node& topic = panel.AddChild("topic");
        RectTransform& trt = kit.Place(topic, {0, -70}, {820, 90});
        trt.SetAnchors({0.5f, 1}, {0.5f, 1});
        Text& topicText = topic.Add<Text>();
        // The colour tag is markup and doesn't show up in the visible label, which the first test
        // looks for without it.
        topicText.text = "Today's topic: <color=#ff3d9a>Royal Ball</color>";
        topicText.font = kit.bold;
        topicText.fontSize = 54;
        topicText.color = plum;
        topicText.bestFit = true;

        Node& list = panel.AddChild("list");
        kit.Place(list, {0, -40}, {860, 820});
        list.Add<Mask>();
        ScrollRect& scroll = list.Add<ScrollRect>();
        Node& content = list.AddChild("content");
        RectTransform& crt = Rt(content);
        // Anchored along the list's top edge with no extra width, the content is as wide as the
        // list. The pivot at the top makes it grow downwards when the fitter sets its height.
        crt.SetAnchors({0, 1}, {1, 1});
        crt.pivot = {0.5f, 1};
        crt.sizeDelta = {0, 0};
        auto& grid = content.Add<GridLayoutGroup>();
        // In the 860-wide list three columns take 3 * 260 + 2 * 25 = 830 and a fourth doesn't fit,
        // so the nine outfits make three rows. Those need 3 * 330 + 2 * 25 = 1040 plus padding,
        // more than the 820 the list shows, so there is something to scroll.
        grid.cellSize = {260, 330};
        grid.spacing = {25, 25};
        grid.padding = {5, 5, 10, 10};
        grid.childAlignment = Alignment::Top;
        content.Add<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
        scroll.content = &crt;
        struct Outfit {
            const char* name;
            const char* light;
            const char* dark;
            int price;
        };
        // A price of 0 marks an outfit that is free: its tile gets the play mark and the word FREE
        // instead of a ruby and a number.
        const Outfit outfits[] = {
            {"Ball Gown", "#ff9ad5", "#d0147a", 120}, {"Mermaid", "#7ff0e0", "#0f9c9a", 0},
            {"Gold Glam", "#ffe680", "#d08a00", 250}, {"Violet", "#d3a8ff", "#7a3cd8", 90},
            {"Cherry", "#ff8a8a", "#c41e3a", 60},     {"Mint Pop", "#b8ffb0", "#2f9e44", 40},
            {"Sky Silk", "#a8d8ff", "#2a6fd6", 150},  {"Rose", "#ffc2dc", "#e0488b", 75},
            {"Night", "#9a8cff", "#3b2a9e", 300}};
        auto card = sprites.Svg("card", Card(), {160, 200}, {50, 50, 50, 50});
        auto chosen = sprites.Svg("card chosen", SelectedCard(), {160, 200}, {50, 50, 50, 50});
        auto tick = sprites.Svg("tick", Tick(), {100, 100});
        // The first outfit stands for the player's choice, with the pink card and the tick badge;
        // the flag is cleared at the end of the first pass.
        bool first = true;
        auto ruby = sprites.Svg("ruby", Ruby(), {100, 90});
        auto play = sprites.Svg("play", PlayMark(), {100, 100});
        for (const Outfit& o : outfits) {
            Node& tile = content.AddChild(std::string("tile ") + o.name);
            // No size or place is set here, since the grid lays the tile out in its 260 by 330
            // cell.
            Rt(tile);
            Image& cimg = tile.Add<Image>();
            cimg.sprite = first ? chosen : card;
            cimg.type = Image::Type::Sliced;
            tile.Add<Button>().targetGraphic = &cimg;
            Node& icon = tile.AddChild("icon");
            kit.Place(icon, {0, 42}, {150, 190});
            Image& dress = icon.Add<Image>();
            dress.sprite = sprites.Svg(std::string("dress ") + o.name, Dress(o.light, o.dark), {120, 150});
            // The 120 by 150 art doesn't quite match the 150 by 190 box; keeping its proportions
            // draws it at 150 by 187.5.
            dress.preserveAspect = true;
            Node& name = tile.AddChild("name");
            kit.Place(name, {0, -84}, {236, 56});
            kit.Label(name, "label", o.name, 40, white, 5, Rgba(0x7a2a8eff));
            Node& price = tile.AddChild("price");
            kit.Place(price, {0, -130}, {200, 48});
            Node& pIcon = price.AddChild("icon");
            kit.Place(pIcon, {-58, 0}, {44, 44});
            pIcon.Add<Image>().sprite = o.price > 0 ? ruby : play;
            Node& pText = price.AddChild("amount");
            kit.Place(pText, {22, 0}, {110, 48});
            Text& pt = pText.Add<Text>();
            pt.text = o.price > 0 ? std::to_string(o.price) : "FREE";
            pt.font = kit.bold;
            pt.fontSize = 38;
            pt.color = plum;
            pt.bestFit = true;
            if (first) {
                Node& badge = tile.AddChild("selected");
                // The badge hangs over the tile's corner: its right edge is at 102 + 38 = 140
                // against the tile's 130, and its top at 170 against 165. The 25-unit gap between
                // tiles leaves room for that.
                kit.Place(badge, {102, 132}, {76, 76});
                badge.Add<Image>().sprite = tick;
            }
            first = false;
        }

        // The main action, the ad offer and the way out.
        auto pink = sprites.Svg("btn pink", ChunkyButton("#ff8fd0", "#ff3d9a", "#c2186b"), {200, 160},
                                {76, 70, 76, 70});
        auto gold = sprites.Svg("btn gold", ChunkyButton("#fff0a0", "#ffb81f", "#c77a00"), {200, 160},
                                {76, 70, 76, 70});
        // From here down the controls are stacked tightly: this button covers -685 to -495, the ad
        // button -852 to -692 and the text button -935 to -855, just above the -960 bottom edge of
        // a 1920-high layout. Making one taller means moving the others.
        Button& walk = kit.ChunkyButtonNode(*root, "startBtn", {0, -590}, {640, 190}, pink);
        kit.Label(walk.node(), "label", "WALK!", 84, white, 8, Rgba(0xb0105fff))
            .rectTransform()
            .Stretch({0, 22, 0, 0});
        // Kept for the test that starts the shine; the node owns the component.
        shine = &walk.node().Add<Shine>();
        Button& ad = kit.ChunkyButtonNode(*root, "adBtn", {0, -772}, {600, 160}, gold);
        Node& mark = ad.node().AddChild("play");
        kit.Place(mark, {-200, 8}, {86, 86});
        mark.Add<Image>().sprite = play;
        kit.Label(ad.node(), "label", "Rubies x3", 62, white, 7, Rgba(0xb86400ff))
            .rectTransform()
            .Stretch({120, 20, 40, 0});
        Node& no = root->AddChild("noThanksBtn");
        kit.Place(no, {0, -895}, {360, 80});
        Text& nt = no.Add<Text>();
        nt.text = "No thanks";
        nt.font = kit.bold;
        nt.fontSize = 46;
        nt.color = Rgba(0xffffffe6);
        // This button has no image, so its text has to catch the taps.
        nt.raycastTarget = true;
        no.Add<Button>();
        Node& underline = no.AddChild("underline");
        kit.Place(underline, {0, -30}, {220, 5});
        underline.Add<Image>().color = Rgba(0xffffffb0);
    }

    /// Draws the screen at a window size and writes it; the number of draw calls.
    int Shoot(int w, int h, const std::string& file) {
        std::string error;
        auto gl = GlContext::CreateHeadless(w, h, &error);
        if (!gl) {
            // The 0 returned next would pass the callers' upper limit on draw calls, so the
            // failure has to be recorded here.
            ADD_FAILURE() << error;
            return 0;
        }
        // Shoot doesn't resize the screen: a caller that wants another size must set it on the
        // input first, or the layout won't match the framebuffer.
        EXPECT_EQ(world.input().screenSize(), glm::ivec2(w, h));
        Run(0.1f);
        glBindFramebuffer(GL_FRAMEBUFFER, gl->framebuffer());
        glViewport(0, 0, w, h);
        glClearColor(0.2f, 0.1f, 0.3f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Cleared just before drawing, so the counts cover this one picture.
        FrameDrawStats().Reset();
        ui.Draw(*gl);
        const int calls = FrameDrawStats().drawCalls;
        // Printed to show what splits the batches. A quad is two triangles, or six indices, so 54
        // indices print as 9 quads.
        for (const auto& pass : ui.BuildPasses())
            for (const auto& b : pass.batches)
                std::printf("  batch %p %dx%d clip %.0f,%.0f-%.0f,%.0f quads %u\n",
                            static_cast<void*>(b.texture), b.texture->width(), b.texture->height(),
                            b.clip.min.x, b.clip.min.y, b.clip.max.x, b.clip.max.y, b.indexCount / 6);
        eng::Image shot = eng::Image::Blank(w, h);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, shot.pixels.data());
        // OpenGL returns the bottom row first, while a PNG starts at the top.
        shot.FlipVertically();
        // Blending can leave alpha below 255 in the framebuffer, which would make the saved
        // picture see-through. Alpha is the fourth byte of a pixel, hence indices 3, 7, 11 and so
        // on.
        for (std::size_t i = 3; i < shot.pixels.size(); i += 4) shot.pixels[i] = 255;
        EXPECT_TRUE(shot.SavePng(file));
        std::printf("%s: %dx%d, %d draw calls, %lld triangles\n", file.c_str(), w, h, calls,
                    static_cast<long long>(FrameDrawStats().triangles));
        // The textures go with this context.
        root->SetActive(false);
        // A step of no time lets the deactivation take effect while the context still exists; it
        // is destroyed when Shoot returns.
        world.Step(0);
        return calls;
    }

    Shine* shine = nullptr;
};

TEST_F(SampleScreen, DrawsInAFewCallsAndShowsEveryControl) {
    Build();
    Frame();
    EXPECT_TRUE(ui.CanTap(*root->FindDeep("startBtn")));
    EXPECT_TRUE(ui.CanTap(*root->FindDeep("adBtn")));
    EXPECT_TRUE(ui.CanTap(*root->FindDeep("noThanksBtn")));
    const auto labels = ui.VisibleLabels();
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Today's topic: Royal Ball"), labels.end());
    // Night is in the third row, which starts about 2 * (330 + 25) = 710 units down. Its name sits
    // some 250 lower still, well past the list's 820.
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "Night"), 0)
        << "the last row is below the list's mask";
    const int calls = Shoot(540, 960, "ui-sample.png");
    // Nine tiles with cards, dresses and prices fit in four calls only if many pictures and texts
    // share a batch, so this guards the batching.
    EXPECT_LE(calls, 4);
}

TEST_F(SampleScreen, StaysCrispAtPhoneResolutionMidShine) {
    // Set before Build and Shoot, since Shoot expects the input to have this size already.
    world.input().SetScreenSize(1080, 1920);
    Build();
    shine->PlayOnce();
    // Shoot runs another 0.1 seconds before it draws, so the picture shows the shine 0.35 seconds
    // after its start.
    Run(0.25f);
    EXPECT_LE(Shoot(1080, 1920, "ui-sample-large.png"), 4);
}

}  // namespace eng::ui::testing
