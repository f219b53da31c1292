/*
 * Builds the node trees for full-screen ads, banner and medium-rectangle views and the mediation
 * debugger, and hands back Refs to the parts a caller changes or listens to. AdCanvas supplies the
 * canvas, the Build functions hang a tree under it, and the art namespace's SVG text becomes
 * pictures through Sprite. The buttons get no action here. A full-screen ad is built complete and
 * then driven by ShowCountdown, while an ad view starts empty and hidden, to be worked on by
 * FillAdView and PlaceAdView.
 */
#include "platform/local/HouseAdViews.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace platform::local {
namespace {

using eng::ui::Rt;

// The same colour as the cross in CloseMark, #5b2470, written as fractions of 255.
constexpr glm::vec4 kPlum{0x5b / 255.0f, 0x24 / 255.0f, 0x70 / 255.0f, 1};
constexpr glm::vec4 kWhite{1, 1, 1, 1};
// Exists to be passed to Card, which reads nothing but `top`, and so gives a card that is white
// throughout. Its art pointer is null, so it must not go to a function that calls art().
const art::HouseCreative kWhiteCard{"white", "", "", "", "#ffffff", "#ffffff", "#ffffff", "", false, nullptr};

/// "#rrggbb", opaque.
glm::vec4 Colour(const std::string& hex) {
    // The shift makes room for an opaque alpha byte: "#d0146f" becomes 0xd0146fff. What follows
    // the first character has to start with hexadecimal digits, or std::stoul throws.
    return eng::ui::Rgba(std::stoul(hex.substr(1), nullptr, 16) << 8 | 0xff);
}

constexpr glm::vec2 kBackdropSize{1080, 1920}, kArtSize{400, 400};

eng::ui::UiSystem& Ui(eng::Node& n) { return n.world().Service<eng::ui::UiSystem>(); }

std::shared_ptr<eng::ui::Sprite> Sprite(eng::Node& n, const std::string& key, const std::string& svg,
                                        glm::vec2 size, glm::vec4 border = glm::vec4(0)) {
    // The key stands for one picture, so the same key should come with the same SVG, size and
    // border wherever it is used. PrepareFullScreenAd spells out this prefix itself.
    return Ui(n).sprites().Svg("localads." + key, svg, size, border);
}

// `at` is the anchored position, with y growing upwards. Callers that want the node tied to a
// screen edge change its anchors afterwards.
eng::Node& Child(eng::Node& parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
    eng::Node& n = parent.AddChild(name);
    auto& rt = Rt(n);
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(at);
    return n;
}

eng::ui::Image& Picture(eng::Node& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                        std::shared_ptr<eng::ui::Sprite> sprite) {
    auto& img = Child(parent, name, at, size).Add<eng::ui::Image>();
    img.sprite = std::move(sprite);
    // Pictures are decoration: a tap on one goes to what lies behind it, such as the button it is
    // drawn on.
    img.raycastTarget = false;
    return img;
}

eng::ui::Text& Words(eng::Node& parent, const std::string& name, const std::string& text, glm::vec2 at,
                     glm::vec2 size, float fontSize, glm::vec4 colour = kPlum, bool title = false) {
    auto& t = Child(parent, name, at, size).Add<eng::ui::Text>();
    t.text = text;
    t.font = Ui(parent).LoadFont(title ? art::kTitleFontFile : art::kBoldFontFile);
    t.fontSize = fontSize;
    t.color = colour;
    // `fontSize` is the size aimed at; long text may shrink to 40 percent of it, so a 140 headline
    // can go down to 56.
    t.bestFit = true;
    t.minFontSize = fontSize * 0.4f;
    return t;
}

/// A title in white with a coloured outline and a soft drop, as the game writes its own.
eng::ui::Text& Headline(eng::Node& parent, const std::string& text, glm::vec2 at, glm::vec2 size,
                        float fontSize, const std::string& outline) {
    auto& t = Words(parent, "title", text, at, size, fontSize, kWhite, true);
    // A title stays on one line and relies on the fitting set up in Words. Outline and drop scale
    // with the requested size: 140 gives an outline of 9.8 and a drop of 11.2.
    t.wrap = false;
    t.outlineWidth = fontSize * 0.07f;
    t.outlineColor = Colour(outline);
    t.shadowOffset = {0, -fontSize * 0.08f};
    t.shadowColor = eng::ui::Rgba(0x3b0d4577);
    return t;
}

eng::ui::Button& GoldButton(eng::Node& parent, const std::string& name, const std::string& text, glm::vec2 at,
                            glm::vec2 size) {
    eng::Node& n = Child(parent, name, at, size);
    auto& face = n.Add<eng::ui::Image>();
    face.sprite = Sprite(n, "goldpill", art::GoldPill(), {200, 140}, {66, 66, 66, 66});
    face.type = eng::ui::Image::Type::Sliced;
    auto& b = n.Add<eng::ui::Button>();
    b.targetGraphic = &face;
    // The label is raised because the pill's face sits above the middle of its picture, over the
    // rim and shadow. Its measures follow the button's height: for 660 x 190 the box is 590 x
    // 117.8, the font 79.8 and the lift 11.4.
    auto& label =
        Words(n, "label", text, {0, size.y * 0.06f}, {size.x - 70, size.y * 0.62f}, size.y * 0.42f, kWhite);
    label.outlineWidth = size.y * 0.04f;
    label.outlineColor = eng::ui::Rgba(0xb86400ff);
    return b;
}

void Stars(eng::Node& parent, glm::vec2 at, float size, const std::string& rating) {
    eng::Node& row = Child(parent, "rating", at, {size * 7, size});
    auto star = Sprite(row, "star", art::RatingStar(), {60, 60});
    // The stars are centred on slot 3, not 2, to leave room for the score on the right. At size 64
    // they stand at x -201.6 to 67.2 in steps of 67.2, and the score at 172.8. There are five
    // whatever the rating says.
    for (int i = 0; i < 5; ++i) Picture(row, "star", {(i - 3) * size * 1.05f, 0}, {size, size}, star);
    Words(row, "score", rating, {size * 2.7f, 0}, {size * 1.8f, size}, size * 0.8f, kWhite).outlineWidth = 3;
}

}  // namespace

eng::Node& AdCanvas(eng::World& world, const std::string& name, int sortingOrder) {
    eng::Scene& keep = world.scenes().persistent();
    // A root counts as the canvas only if it has both the name and a Canvas component. One that is
    // found is returned as it is, so `sortingOrder` takes effect only when the canvas is first
    // made.
    for (auto& root : keep.roots())
        if (root->name == name && root->Get<eng::ui::Canvas>()) return *root;
    eng::Node& n = keep.CreateNode(name);
    auto& canvas = n.Add<eng::ui::Canvas>();
    canvas.sortingOrder = sortingOrder;
    canvas.scaleMode = eng::ui::ScaleMode::Expand;
    return n;
}

// Everything is placed under one stretched root, so removing `root` removes the ad. The creative's
// art pointer must not be null. `reward` stays an empty Ref unless `rewarded` is set, and the
// countdown texts need a ShowCountdown call to show real values.
FullScreenAd BuildFullScreenAd(eng::Node& canvas, const std::string& name, const art::HouseCreative& c,
                               bool rewarded) {
    FullScreenAd ad;
    eng::Node& root = canvas.AddChild(name);
    Rt(root).Stretch();
    ad.root = &root;
    auto& sky = root.Add<eng::ui::Image>();  // takes every tap meant for the game behind
    sky.sprite = Sprite(root, "backdrop." + c.key, art::Backdrop(c), kBackdropSize);

    // The corner marks, kept to the screen's top edge.
    eng::Node& badge = Child(root, "adBadge", {120, -100}, {136, 70});
    // Anchored to the top-left corner, the offset (120,-100) means 120 to the right and 100 down,
    // whatever the screen's shape. The close button does the same from the top-right corner.
    Rt(badge).SetAnchors({0, 1}, {0, 1});
    auto& pill = badge.Add<eng::ui::Image>();
    pill.sprite = Sprite(badge, "whitepill", art::WhitePill(), {120, 64}, {32, 32, 32, 32});
    pill.type = eng::ui::Image::Type::Sliced;
    pill.raycastTarget = false;
    Words(badge, "label", "Ad", {0, 0}, {100, 56}, 40);

    eng::Node& close = Child(root, "closeBtn", {-110, -110}, {140, 140});
    Rt(close).SetAnchors({1, 1}, {1, 1});
    auto& mark = close.Add<eng::ui::Image>();
    mark.sprite = Sprite(close, "close", art::CloseMark(), {100, 100});
    ad.close = &close.Add<eng::ui::Button>();
    ad.close->targetGraphic = &mark;
    // The ring is larger than the mark it surrounds: at 176 units its inner edge has a radius of
    // about 69, while the mark's white disc at 140 units has 56. Being a filled image, it can be
    // drawn in part through fillAmount.
    auto& ring = Picture(close, "ring", {0, 0}, {176, 176}, Sprite(close, "ring", art::Ring(), {120, 120}));
    ring.type = eng::ui::Image::Type::Filled;
    ring.fillMethod = eng::ui::Image::FillMethod::Radial360;
    ring.fillOrigin = eng::ui::Image::FillOrigin::Top;
    ad.ring = &ring;
    auto& count = Words(close, "count", "3", {0, -120}, {120, 64}, 46, kWhite);
    count.outlineWidth = 4;
    ad.count = &count;

    if (rewarded) {
        eng::Node& line = Child(root, "rewardLine", {0, -110}, {560, 96});
        Rt(line).SetAnchors({0.5f, 1}, {0.5f, 1});
        auto& ground = line.Add<eng::ui::Image>();
        // The badge's sprite is used again, as both grounds are the same white pill.
        ground.sprite = pill.sprite;
        ground.type = eng::ui::Image::Type::Sliced;
        ground.raycastTarget = false;
        ad.reward = &Words(line, "label", "", {0, 0}, {500, 70}, 44);
    }

    // The card spans y -90 to 690 around the root's centre. The texts and the install button are
    // stacked below it at fixed offsets, the title's box starting at -155, so a change of height
    // here affects them all.
    eng::Node& card = Child(root, "card", {0, 300}, {780, 780});
    auto& cardImg = card.Add<eng::ui::Image>();
    cardImg.sprite = Sprite(card, "card." + c.key, art::Card(c), {240, 240}, {90, 90, 90, 90});
    cardImg.type = eng::ui::Image::Type::Sliced;
    cardImg.raycastTarget = false;
    Picture(card, "art", {0, 10}, {600, 600}, Sprite(card, "art." + c.key, c.art(), kArtSize));

    Headline(root, c.game, {0, -250}, {1000, 190}, 140, c.outline);
    auto& tagline = Words(root, "tagline", c.tagline, {0, -410}, {880, 150}, 56, kWhite);
    tagline.outlineWidth = 5;
    tagline.outlineColor = Colour(c.outline);
    Stars(root, {0, -540}, 64, c.rating);
    ad.install = &GoldButton(root, "installBtn", c.callToAction, {0, -720}, {660, 190});
    Words(root, "maker", "Tovan Games", {0, -880}, {500, 60}, 40, kWhite).shadowOffset = {0, -3};
    return ad;
}

void PrepareFullScreenAd(eng::World& world, const art::HouseCreative& c) {
    auto& sprites = world.Service<eng::ui::UiSystem>().sprites();
    // Names and sizes have to match those BuildFullScreenAd passes to Sprite, or the pictures
    // prepared here are not the ones it asks for. The card and the small marks are not prepared.
    sprites.Prepare("localads.backdrop." + c.key, art::Backdrop(c), kBackdropSize);
    sprites.Prepare("localads.art." + c.key, c.art(), kArtSize);
}

// Seconds are rounded up, so the number reaches its end just as the time does: 2.2 left of 5 fills
// the ring to 0.44 and shows 3. At zero or below the ring is empty, the count is blank and the
// reward line changes. A total of zero gives an empty ring instead of a division by zero. Parts
// whose Ref is empty are skipped, as the reward line is in an ad without one.
void ShowCountdown(FullScreenAd& ad, double left, double total) {
    const double shown = std::max(0.0, left);
    if (eng::ui::Image* ring = ad.ring.Get())
        ring->fillAmount = total > 0 ? static_cast<float>(shown / total) : 0;
    if (eng::ui::Text* count = ad.count.Get())
        count->text = shown > 0 ? fmt::format("{}", std::ceil(shown)) : "";
    if (eng::ui::Text* reward = ad.reward.Get())
        reward->text = shown > 0 ? fmt::format("Reward in {} s", std::ceil(shown)) : "Reward earned!";
}

// The view starts inactive, and `creative` and `button` stay empty until FillAdView. A banner's
// root is 1080 wide against 960 for its creative, which leaves 60 on either side; the strip
// ignores taps, so it does not block the game there.
AdView BuildAdView(eng::Node& canvas, const std::string& name, bool mrec) {
    AdView view;
    eng::Node& root = canvas.AddChild(name);
    auto& rt = Rt(root);
    rt.sizeDelta = mrec ? glm::vec2(900, 750) : glm::vec2(1080, 150);
    view.root = &root;
    auto& strip = root.Add<eng::ui::Image>();
    strip.color = glm::vec4(0);  // no background until one is asked for
    strip.raycastTarget = false;
    view.strip = &strip;
    root.SetActive(false);
    return view;
}

void FillAdView(AdView& view, const art::HouseCreative& c, bool mrec) {
    eng::Node* root = view.root.Get();
    if (!root) return;
    // The old creative goes at once, before its Ref is overwritten, so the two are never on screen
    // together. Its button goes with it, so a caller has to attach its action to the new
    // `view.button` after each fill.
    if (eng::Node* old = view.creative.Get()) root->world().DestroyImmediate(*old);
    const glm::vec2 size = mrec ? glm::vec2(900, 750) : glm::vec2(960, 150);
    eng::Node& n = Child(*root, "creative", {0, 0}, size);
    view.creative = &n;
    auto& ground = n.Add<eng::ui::Image>();
    ground.sprite = mrec ? Sprite(n, "mreccard", art::Card(kWhiteCard), {240, 240}, {90, 90, 90, 90})
                         : Sprite(n, "strip." + c.key, art::Strip(c), {320, 100}, {44, 44, 44, 44});
    ground.type = eng::ui::Image::Type::Sliced;
    // The button sits on the creative's own node, so the whole ad is its tap area and not just the
    // gold pill.
    view.button = &n.Add<eng::ui::Button>();
    view.button->targetGraphic = &ground;
    view.button->squash = false;
    auto artSprite = Sprite(n, "art." + c.key, c.art(), {400, 400});
    if (mrec) {
        eng::Node& top = Child(n, "sky", {0, 150}, {820, 380});
        auto& sky = top.Add<eng::ui::Image>();
        sky.sprite = Sprite(top, "strip." + c.key, art::Strip(c), {320, 100}, {44, 44, 44, 44});
        sky.type = eng::ui::Image::Type::Sliced;
        sky.raycastTarget = false;
        Picture(top, "art", {0, 0}, {360, 360}, artSprite);
        Words(n, "game", c.game, {0, -90}, {800, 90}, 70, kPlum, true);
        Words(n, "tagline", c.tagline, {0, -180}, {780, 100}, 38);
        // The gold pill is here for its look: with its face not taking taps, they are left to the
        // creative's ground behind it.
        GoldButton(n, "installBtn", c.callToAction, {0, -290}, {420, 120})
            .node()
            .Get<eng::ui::Image>()
            ->raycastTarget = false;
    } else {
        // Across the 960 units, the art takes x -420 to -292, the title's box -260 to 200 and the
        // button 250 to 450, so widening one means moving its neighbours.
        Picture(n, "art", {-356, 0}, {128, 128}, artSprite);
        auto& game = Words(n, "game", c.game, {-30, 26}, {460, 76}, 62, kWhite, true);
        game.outlineWidth = 5;
        game.outlineColor = Colour(c.outline);
        Stars(n, {-50, -36}, 40, c.rating);
        // The banner's button has a short fixed word, as it is just 200 wide, and leaves taps to
        // the ground like the one above.
        GoldButton(n, "installBtn", "PLAY", {350, 2}, {200, 104})
            .node()
            .Get<eng::ui::Image>()
            ->raycastTarget = false;
    }
    // The little mark every ad carries.
    eng::Node& badge = Child(n, "adBadge", mrec ? glm::vec2(-380, 320) : glm::vec2(-452, 46), {56, 34});
    auto& pill = badge.Add<eng::ui::Image>();
    pill.sprite = Sprite(badge, "whitepill", art::WhitePill(), {120, 64}, {32, 32, 32, 32});
    pill.type = eng::ui::Image::Type::Sliced;
    // Half-size borders of 16 fit the badge's height of 34; at the full 32, top and bottom would
    // need 64.
    pill.borderScale = 0.5f;
    pill.raycastTarget = false;
    Words(badge, "label", "Ad", {0, 0}, {48, 28}, 22);
}

void PlaceAdView(AdView& view, bool mrec, int preset, bool custom, glm::vec2 topLeft) {
    eng::Node* root = view.root.Get();
    if (!root) return;
    auto& rt = Rt(*root);
    const glm::vec2 size = rt.sizeDelta;
    if (custom) {
        // With anchor and pivot both at the top-left, the position is that of the view's corner.
        // `topLeft` counts y downwards and the layout upwards, hence the sign: (40,200) becomes
        // (40,-200).
        rt.SetAnchors({0, 1}, {0, 1});
        rt.pivot = {0, 1};
        rt.SetAnchoredPosition({topLeft.x, -topLeft.y});
        return;
    }
    // Rows of three: top, centre, bottom; then left, centre, right within a row.
    static constexpr int kRow[] = {0, 0, 0, 1, 1, 1, 2, 2, 2};
    // The middle row runs centre, left, right, so preset 3 is the middle of the screen and 4 its
    // left edge.
    static constexpr int kColumn[] = {0, 1, 2, 1, 0, 2, 0, 1, 2};
    // Values out of range fall back to the nearest end: below 0 is top-left, above 8 is
    // bottom-right.
    const int i = std::clamp(preset, 0, 8);
    // Columns go from 0 to 1 rightwards and rows from 1 to 0 downwards: preset 7 is row 2, column
    // 1, giving (0.5,0), the bottom centre. Using the point as pivot too sets the view flush with
    // that edge without an offset.
    const glm::vec2 anchor(kColumn[i] * 0.5f, 1.0f - kRow[i] * 0.5f);
    rt.SetAnchors(anchor, anchor);
    rt.pivot = anchor;
    // A banner's strip spans the screen; a medium rectangle keeps its own width.
    rt.sizeDelta = mrec ? size : glm::vec2(1080, 150);
    rt.SetAnchoredPosition({0, 0});
}

// Each call adds a new screen under the canvas. `states` gets one entry per row in the order of
// `rows`, so a caller can fill them by index; they and the footer start blank.
DebuggerScreen BuildDebugger(eng::Node& canvas,
                             const std::vector<std::pair<std::string, std::string>>& rows) {
    DebuggerScreen screen;
    eng::Node& root = canvas.AddChild("mediationDebugger");
    Rt(root).Stretch();
    screen.root = &root;
    root.Add<eng::ui::Image>().color = eng::ui::Rgba(0x1c0726e0);
    // The panel grows by 190 a row, the same step `y` takes in the loop. Four rows give 1180, with
    // the title at y 480, rows at 330, 140, -50 and -240, the footer at -390 and the close button
    // at -480. Change both numbers together, or the last rows run into the button.
    const float height = 420.0f + 190.0f * static_cast<float>(rows.size());
    eng::Node& panel = Child(root, "panel", {0, 0}, {980, height});
    auto& ground = panel.Add<eng::ui::Image>();
    ground.sprite = Sprite(panel, "debugpanel", art::DebugPanel(), {200, 200}, {60, 60, 60, 60});
    ground.type = eng::ui::Image::Type::Sliced;
    float y = height / 2 - 110;
    Words(panel, "title", "Mediation debugger", {0, y}, {860, 110}, 84, kPlum, true);
    y -= 150;
    for (const auto& [label, unit] : rows) {
        Words(panel, "format", label, {-190, y + 30}, {480, 64}, 50).alignment = eng::ui::Alignment::Left;
        auto& id = Words(panel, "unit", "unit " + unit, {-190, y - 30}, {480, 48}, 32);
        id.alignment = eng::ui::Alignment::Left;
        id.color = eng::ui::Rgba(0x8a5a9cff);
        auto& state = Words(panel, "state", "", {250, y}, {380, 110}, 42);
        state.alignment = eng::ui::Alignment::Right;
        screen.states.emplace_back(&state);
        y -= 190;
    }
    screen.footer = &Words(panel, "footer", "", {0, y + 40}, {860, 70}, 34);
    screen.close = &GoldButton(panel, "closeBtn", "Close", {0, -height / 2 + 110}, {440, 150});
    return screen;
}

}  // namespace platform::local
