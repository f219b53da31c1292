/*
 * Builds UI widgets out of engine nodes: a builder adds a child under the given parent, sizes it,
 * adds the components and returns a reference to the part the caller goes on to use. The art
 * arrives as SVG text from kit::art and becomes a sprite under a string key; sprites and fonts
 * both come from the world's UiSystem service. Larger widgets are put together from smaller ones,
 * so a change to Label or ChunkyButton also reaches the buttons, titles and fields built on them.
 * Nothing is kept here between calls, and tap handlers are left to the caller.
 */
#include "scenes/kit/Kit.h"

#include <fmt/format.h>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "foundation/sound/OnOffButton.h"
#include "foundation/sound/SoundManager.h"
#include "scenes/kit/GameIcons.h"
#include "scenes/kit/KitArt.h"

namespace kit {
namespace {

constexpr const char* kBoldFile = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
constexpr const char* kTitleFile = "/usr/share/fonts/opentype/lobster/lobster.otf";

eng::ui::UiSystem& Ui(eng::Node& n) { return n.world().Service<eng::ui::UiSystem>(); }

// A key stands for one drawing with one size and border: "kit.card" is asked for in two places
// with the same arguments. Art that varies needs a key that varies with it, as the loading bar's
// fill does. `border` gives the margins of a sliced sprite that must not stretch; zero means there
// are none.
std::shared_ptr<eng::ui::Sprite> Sprite(eng::Node& n, const std::string& key, const std::string& svg,
                                        glm::vec2 size, glm::vec4 border = glm::vec4(0)) {
    return Ui(n).sprites().Svg(key, svg, size, border);
}

// The shared body of the pill and round buttons. It sets the image to Sliced, so `face` needs a
// border unless the caller changes the type afterwards, as IconButton does. The image is also the
// button's target graphic. No sound or handler is added here.
eng::ui::Button& ChunkyButton(eng::Node& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                              const std::shared_ptr<eng::ui::Sprite>& face) {
    eng::Node& n = parent.AddChild(name);
    Place(n, at, size);
    auto& img = n.Add<eng::ui::Image>();
    img.sprite = face;
    img.type = eng::ui::Image::Type::Sliced;
    auto& b = n.Add<eng::ui::Button>();
    b.targetGraphic = &img;
    return b;
}

/// The white rounded well of a text field or a dropdown.
eng::ui::Image& FieldWell(eng::Node& parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
    eng::Node& n = parent.AddChild(name);
    Place(n, at, size);
    auto& well = n.Add<eng::ui::Image>();
    // The art is 120 x 80 and the border 38, so only the middle 44 x 4 units stretch and the
    // rounded corners keep their shape at any larger size.
    well.sprite = Sprite(n, "kit.field", art::Field(), {120, 80}, {38, 38, 38, 38});
    well.type = eng::ui::Image::Type::Sliced;
    return well;
}

}  // namespace

std::shared_ptr<eng::ui::Font> BoldFont(eng::World& world) {
    return world.Service<eng::ui::UiSystem>().LoadFont(kBoldFile);
}
std::shared_ptr<eng::ui::Font> TitleFont(eng::World& world) {
    return world.Service<eng::ui::UiSystem>().LoadFont(kTitleFile);
}

// Also makes sure that text has a font to fall back on, so a scene should make its canvas before
// any text that names none.
eng::Node& ScreenCanvas(eng::Scene& scene, const std::string& name, int sortingOrder) {
    eng::Node& n = scene.CreateNode(name);
    auto& canvas = n.Add<eng::ui::Canvas>();
    canvas.sortingOrder = sortingOrder;
    canvas.scaleMode = eng::ui::ScaleMode::Expand;
    auto& ui = n.world().Service<eng::ui::UiSystem>();
    // Only the first canvas sets the default font; later ones find it in place and leave it, along
    // with any other default chosen earlier.
    if (!ui.defaultFont()) ui.SetDefaultFont(BoldFont(n.world()));
    return n;
}

// Leaves the anchors alone, so `at` counts from wherever they already are. To hang a node on an
// edge or corner, call Place for the size and then Pin, which replaces the position.
eng::ui::RectTransform& Place(eng::Node& node, glm::vec2 at, glm::vec2 size) {
    auto& rt = eng::ui::Rt(node);
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(at);
    return rt;
}

// Both anchors take the same point, so the rectangle keeps its own size instead of stretching with
// the parent. The position is set last because it is measured from the anchors.
void Pin(eng::Node& node, glm::vec2 anchor, glm::vec2 at) {
    auto& rt = eng::ui::Rt(node);
    rt.SetAnchors(anchor, anchor);
    rt.SetAnchoredPosition(at);
}

// OnTap and Wire in the header pass through here, so a button wired with either needs no call of
// its own.
eng::ui::Button& Sounding(eng::ui::Button& button) {
    button.node().Add<ButtonSound>().clipName = ClipName::ButtonClick;
    return button;
}

eng::ui::Image& Picture(eng::Node& parent, const std::string& name, const std::string& icon, glm::vec2 at,
                        glm::vec2 size) {
    eng::Node& n = parent.AddChild(name);
    Place(n, at, size);
    auto& img = n.Add<eng::ui::Image>();
    // An empty name skips the lookup and leaves the sprite for the caller to fill in.
    if (!icon.empty()) img.sprite = GameIcon(n, icon);
    // Icons come in several shapes, so they are fitted rather than stretched: a 400 x 140 ribbon
    // in a 200 x 200 box shows as 200 x 70.
    img.preserveAspect = true;
    img.raycastTarget = false;
    return img;
}

eng::ui::Image& Background(eng::Node& parent) {
    eng::Node& n = parent.AddChild("background");
    eng::ui::Rt(n).Stretch();
    auto& img = n.Add<eng::ui::Image>();
    img.sprite = Sprite(n, "kit.background", art::Background(), {1080, 1920});
    img.raycastTarget = false;
    return img;
}

// The one place where the kit's text is set up; Title, the buttons' captions and the field texts
// start from it and then override what differs. Whether the text takes taps stays at the
// component's default, so callers that need it off say so themselves.
eng::ui::Text& Label(eng::Node& parent, const std::string& name, const std::string& text, glm::vec2 at,
                     glm::vec2 size, float fontSize, glm::vec4 colour, float outline,
                     glm::vec4 outlineColour) {
    eng::Node& n = parent.AddChild(name);
    Place(n, at, size);
    auto& t = n.Add<eng::ui::Text>();
    t.text = text;
    t.font = BoldFont(n.world());
    t.fontSize = fontSize;
    t.color = colour;
    t.outlineWidth = outline;
    t.outlineColor = outlineColour;
    t.bestFit = true;
    // Best fit stops at 40% of the asked size: text asked for at 50 shrinks no further than 20.
    t.minFontSize = fontSize * 0.4f;
    return t;
}

// Outline and drop are fractions of the font size, so titles keep one look at any size: at 120 the
// outline is 7.8 and the drop 10.2 units. Label has already set the bold font, which is replaced
// here.
eng::ui::Text& Title(eng::Node& parent, const std::string& name, const std::string& text, glm::vec2 at,
                     glm::vec2 size, float fontSize) {
    auto& t = Label(parent, name, text, at, size, fontSize, kWhite, fontSize * 0.065f, kMagenta);
    t.font = TitleFont(parent.world());
    // With wrapping off, a long title shrinks on its one line instead of breaking into two.
    t.wrap = false;
    t.shadowOffset = {0, -fontSize * 0.085f};
    t.shadowColor = eng::ui::Rgba(0x5b247088);
    return t;
}

// `size` takes in the soft shadow painted around the art, so the visible outline lies a little
// inside it. Content placed right at the edge of the rectangle would sit over the shadow.
eng::Node& Panel(eng::Node& parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
    eng::Node& n = parent.AddChild(name);
    Place(n, at, size);
    auto& img = n.Add<eng::ui::Image>();
    img.sprite = Sprite(n, "kit.panel", art::Panel(), {240, 240}, {100, 100, 100, 100});
    img.type = eng::ui::Image::Type::Sliced;
    return n;
}

eng::ui::Button& PinkButton(eng::Node& parent, const std::string& name, const std::string& text, glm::vec2 at,
                            glm::vec2 size) {
    auto face = Sprite(parent, "kit.button.pink", art::ChunkyButton("#ff8fd0", "#ff3d9a", "#c2186b"),
                       {200, 160}, {76, 70, 76, 70});
    auto& b = ChunkyButton(parent, name, at, size, face);
    // The label sits 11 units above the middle because the art's face does too: the darker lip
    // takes up the bottom of the button. The font follows the height, so the default 180 gives
    // 79.2.
    Label(b.node(), "label", text, {0, 11}, {size.x - 80, size.y - 50}, size.y * 0.44f, kWhite, 7, kPinkDark);
    return b;
}

eng::ui::Button& AdButton(eng::Node& parent, const std::string& name, const std::string& text, glm::vec2 at,
                          glm::vec2 size) {
    auto face = Sprite(parent, "kit.button.gold", art::ChunkyButton("#fff0a0", "#ffb81f", "#c77a00"),
                       {200, 160}, {76, 70, 76, 70});
    auto& b = ChunkyButton(parent, name, at, size, face);
    eng::Node& mark = b.node().AddChild("play");
    // At the default 600 x 160 the mark is 86.4 wide and runs from -266 to -179.6. The label is
    // 437.6 wide about x = 47.2, from -171.6 to 266. That leaves 34 units at both ends and 8
    // between the two, which is where the 76 in the label's width comes from.
    const float m = size.y * 0.54f;
    Place(mark, {-size.x / 2 + 34 + m / 2, 8}, {m, m});
    auto& icon = mark.Add<eng::ui::Image>();
    icon.sprite = Sprite(mark, "kit.play", art::PlayMark(), {100, 100});
    icon.raycastTarget = false;
    // The label takes the room right of the mark, clear of the rounded ends.
    Label(b.node(), "label", text, {(m + 8) / 2, 10}, {size.x - m - 76, size.y - 50}, size.y * 0.4f, kWhite,
          7, kGoldDark);
    return b;
}

// Has no face: the text itself is the button's target graphic and takes the taps over the whole
// 420 x 110 rectangle. Only the RGB of `ink` is used, since text and underline set their own
// alpha.
eng::ui::Button& TextButton(eng::Node& parent, const std::string& name, const std::string& text, glm::vec2 at,
                            glm::vec4 ink) {
    eng::Node& n = parent.AddChild(name);
    Place(n, at, {420, 110});
    auto& t = n.Add<eng::ui::Text>();
    t.text = text;
    t.font = BoldFont(n.world());
    t.fontSize = 46;
    t.color = {glm::vec3(ink), 0.9f};
    // Needed for the button to work at all, as there is no image behind the text to catch a tap.
    t.raycastTarget = true;
    t.bestFit = true;
    t.shadowOffset = {0, -3};
    t.shadowColor = eng::ui::Rgba(0x5b247066);
    auto& b = n.Add<eng::ui::Button>();
    b.targetGraphic = &t;
    eng::Node& line = n.AddChild("underline");
    // The underline is estimated, not measured: 28 units per byte of text, up to 360. "No thanks"
    // has 9 bytes and gets 252; from 13 bytes on the limit applies.
    Place(line, {0, -32}, {std::min(360.0f, 28.0f * static_cast<float>(text.size())), 5});
    auto& u = line.Add<eng::ui::Image>();
    u.color = {glm::vec3(ink), 0.7f};
    u.raycastTarget = false;
    return b;
}

// The returned fill is a child stretched over the track, so to move or hide the whole bar use its
// parent node.
eng::ui::Image& LoadingBar(eng::Node& parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
    eng::Node& n = parent.AddChild(name);
    Place(n, at, size);
    auto& track = n.Add<eng::ui::Image>();
    track.sprite = Sprite(n, "kit.bar.track", art::BarTrack(), {120, 60}, {30, 30, 30, 30});
    track.type = eng::ui::Image::Type::Sliced;
    track.raycastTarget = false;
    eng::Node& f = n.AddChild("fill");
    eng::ui::Rt(f).Stretch();
    auto& fill = f.Add<eng::ui::Image>();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    // A Filled image is cut off at fillAmount and not sliced, so its art is drawn at the bar's
    // exact size. The size is therefore part of the key: a 700 x 60 bar asks for
    // "kit.bar.fill.700x60", and another size gets a drawing of its own.
    fill.sprite = Sprite(f, fmt::format("kit.bar.fill.{}x{}", w, h), art::BarFill(w, h), size);
    fill.type = eng::ui::Image::Type::Filled;
    fill.fillMethod = eng::ui::Image::FillMethod::Horizontal;
    fill.fillOrigin = eng::ui::Image::FillOrigin::Left;
    fill.fillAmount = 0;
    fill.raycastTarget = false;
    return fill;
}

// Everything is a fraction of `width`, so the logo scales as one piece. At 800 the box is 800 x
// 368 and the tiara 240 x 128, the same 15:8 shape as its 300 x 160 art.
eng::Node& Logo(eng::Node& parent, glm::vec2 at, float width) {
    eng::Node& n = parent.AddChild("logo");
    const float h = width * 0.46f;
    Place(n, at, {width, h});
    eng::Node& tiara = n.AddChild("tiara");
    Place(tiara, {width * 0.02f, h * 0.43f}, {width * 0.3f, width * 0.16f});
    auto& ti = tiara.Add<eng::ui::Image>();
    ti.sprite = Sprite(tiara, "kit.tiara", art::Tiara(), {300, 160});
    ti.raycastTarget = false;
    auto& word = Title(n, "name", "Lumevia", {0, -h * 0.08f}, {width, h * 0.8f}, h * 0.62f);
    // Replaces the outline Title worked out, about 0.04 of `h`, with a slightly heavier one.
    word.outlineWidth = h * 0.05f;
    // Each entry is x as a fraction of the width, y as a fraction of the height, and size as a
    // fraction of the width. At 800 the first sparkle is 80 units wide at (-376, 110.4).
    for (auto [x, y, s] : {std::tuple{-0.47f, 0.3f, 0.1f}, {0.53f, -0.3f, 0.07f}, {0.38f, 0.42f, 0.06f}})
        Sparkle(n, "sparkle", {width * x, h * y}, width * s);
    return n;
}

eng::ui::Button& IconButton(eng::Node& parent, const std::string& name, const std::string& icon, glm::vec2 at,
                            float size) {
    auto face =
        Sprite(parent, "kit.button.round", art::RoundButton("#ff8fd0", "#ff3d9a", "#c2186b"), {120, 120});
    auto& b = ChunkyButton(parent, name, at, {size, size}, face);
    // The round art has no slice border, so the Sliced type set by ChunkyButton is undone. The
    // image is sure to be there, as ChunkyButton has just added it.
    b.node().Get<eng::ui::Image>()->type = eng::ui::Image::Type::Simple;
    // The icon is the button's only child, and Dropdown reaches it as child(0) to turn it.
    // Anything added before it here would break that.
    Icon(b.node(), "icon", icon, {0, size * 0.05f}, size * 0.5f);
    return b;
}

// Knows only the names tested below; any other leaves the image without a sprite. The icons of
// GameIcons.h, such as "ruby", go through Picture instead.
eng::ui::Image& Icon(eng::Node& parent, const std::string& name, const std::string& icon, glm::vec2 at,
                     float size) {
    eng::Node& n = parent.AddChild(name);
    Place(n, at, {size, size});
    auto& img = n.Add<eng::ui::Image>();
    img.raycastTarget = false;
    if (icon == "gear") img.sprite = Sprite(n, "kit.icon.gear", art::Gear(), {100, 100});
    if (icon == "wifiLost") img.sprite = Sprite(n, "kit.icon.wifiLost", art::WiFiLost(), {200, 200});
    if (icon == "noVideo") img.sprite = Sprite(n, "kit.icon.noVideo", art::NoVideo(), {200, 200});
    if (icon == "left" || icon == "right")
        img.sprite = Sprite(n, "kit.icon." + icon, art::Chevron(icon == "left"), {100, 100});
    return img;
}

OnOffButton& Switch(eng::Node& parent, const std::string& name, glm::vec2 at) {
    // Drawn at twice its units, so the switch is a comfortable 240 x 120 to tap.
    eng::Node& n = parent.AddChild(name);
    Place(n, at, {120, 60});
    n.SetLocalScale(glm::vec3(2, 2, 1));
    auto& track = n.Add<eng::ui::Image>();
    track.sprite = Sprite(n, "kit.switch.track", art::SwitchTrack(), {120, 60}, {30, 30, 30, 30});
    track.type = eng::ui::Image::Type::Sliced;
    auto& button = n.Add<eng::ui::Button>();
    button.targetGraphic = &track;
    eng::Node& bar = n.AddChild("offUI");
    auto& rt = eng::ui::Rt(bar);
    rt.SetAnchors({0, 0.5f}, {0, 0.5f});
    // With anchor and pivot on the left, a change of width moves only the right end. The bar
    // starts 10 units in; at its full 100 it ends at 110, which leaves the same 10 units on the
    // right of the 120 track.
    rt.pivot = {0, 0.5f};
    rt.sizeDelta = {OnOffButton::kOnWidth, 60};
    rt.SetAnchoredPosition({10, 0});
    auto& fill = bar.Add<eng::ui::Image>();
    fill.sprite = Sprite(bar, "kit.switch.fill", art::SwitchFill(), {120, 60}, {30, 30, 30, 30});
    fill.type = eng::ui::Image::Type::Sliced;
    fill.raycastTarget = false;
    eng::Node& knob = bar.AddChild("knob");
    auto& krt = eng::ui::Rt(knob);
    // The knob hangs on the bar's right end, so it slides when the bar's width changes and needs
    // no movement of its own: its right edge is at 110 when on and at 50 when the bar is 40 wide.
    krt.SetAnchors({1, 0.5f}, {1, 0.5f});
    krt.pivot = {1, 0.5f};
    krt.sizeDelta = {52, 52};
    krt.SetAnchoredPosition({0, 0});
    auto& k = knob.Add<eng::ui::Image>();
    k.sprite = Sprite(knob, "kit.switch.knob", art::Knob(), {60, 60});
    k.raycastTarget = false;
    auto& sw = n.Add<OnOffButton>();
    // The switch works through these two pointers, so the bar and the button must stay alive as
    // long as it does. Both sit in the same small tree of nodes.
    sw.offUI = &rt;
    sw.clickBtn = &button;
    return sw;
}

// Returns the panel, to which content is added, but it is the root above it that is hidden. To
// show or close the popup, switch the panel's parent; activating the panel alone shows nothing.
eng::Node& Popup(eng::Node& canvas, const std::string& name, const std::string& title, glm::vec2 size) {
    eng::Node& root = canvas.AddChild(name);
    eng::ui::Rt(root).Stretch();
    auto& dim = root.Add<eng::ui::Image>();
    dim.color = eng::ui::Rgba(0x2a0a3aa0);  // takes the taps meant for what lies behind
    eng::Node& panel = Panel(root, "panel", {0, 0}, size);
    // Centred 20 units below the panel's top edge and 170 tall, so the title straddles the edge
    // and rises 65 units above it.
    Title(panel, "title", title, {0, size.y / 2 - 20}, {size.x - 80, 170}, 120);
    root.SetActive(false);
    return panel;
}

eng::ui::Image& Sparkle(eng::Node& parent, const std::string& name, glm::vec2 at, float size) {
    eng::Node& sp = parent.AddChild(name);
    Place(sp, at, {size, size});
    auto& img = sp.Add<eng::ui::Image>();
    img.sprite = Sprite(sp, "kit.sparkle", art::Sparkle("#ffffff"), {100, 100});
    img.raycastTarget = false;
    return img;
}

eng::ui::InputField& TextField(eng::Node& parent, const std::string& name, const std::string& placeholder,
                               glm::vec2 at, glm::vec2 size) {
    eng::ui::Image& well = FieldWell(parent, name, at, size);
    eng::Node& n = well.node();
    auto& field = n.Add<eng::ui::InputField>();
    field.targetGraphic = &well;
    // The well keeps its size when touched, unlike a button that squashes.
    field.squash = false;
    const glm::vec2 inner{size.x - 56, size.y - 30};
    // Grows with the field up to 52: a height of 100 gives 42, and the limit is reached at about
    // 124.
    const float fontSize = std::min(52.0f, size.y * 0.42f);
    auto& hint =
        Label(n, "Placeholder", placeholder, {0, 0}, inner, fontSize * 0.9f, eng::ui::Rgba(0xb48ac8ff));
    hint.wrap = false;
    hint.raycastTarget = false;
    auto& text = Label(n, "Text", "", {0, 0}, inner, fontSize);
    text.wrap = false;
    // What is typed keeps its size however long it gets, while the placeholder may still shrink to
    // fit. Neither takes taps, so these land on the well, the field's target graphic.
    text.bestFit = false;
    text.alignment = eng::ui::Alignment::Left;
    text.raycastTarget = false;
    field.textComponent = &text;
    field.placeholder = &hint.node();
    field.caretColor = kMagenta;
    return field;
}

eng::ui::Dropdown& Dropdown(eng::Node& parent, const std::string& name,
                            const std::vector<std::string>& options, glm::vec2 at, glm::vec2 size) {
    eng::ui::Image& body = FieldWell(parent, name, at, size);
    eng::Node& n = body.node();
    auto& d = n.Add<eng::ui::Dropdown>();
    d.targetGraphic = &body;
    // Leaves 12 units above, below and to the right of the arrow. In a 600 x 120 field it is 96
    // wide, from 192 to 288; the caption then runs from -271 to 163, with 29 units free on both
    // sides.
    const float knob = size.y - 24;
    auto& arrow = IconButton(n, "arrow", "right", {size.x / 2 - knob / 2 - 12, 0}, knob);
    arrow.node().child(0).SetLocalEulerAngles({0, 0, -90});  // the chevron points down
    arrow.interactable = false;  // a tap on it opens the list like one on the body
    // A button that is not interactable gets the disabled tint; white leaves the arrow in its full
    // colours.
    arrow.disabledTint = glm::vec4(1);
    arrow.node().Get<eng::ui::Image>()->raycastTarget = false;
    auto& caption = Label(n, "Label", "", {-knob / 2 - 6, 0}, {size.x - knob - 70, size.y - 30},
                          std::min(54.0f, size.y * 0.44f));
    caption.wrap = false;
    caption.raycastTarget = false;
    d.captionText = &caption;
    d.style.panel = Sprite(n, "kit.card", art::Card(), {120, 120}, {40, 40, 40, 40});
    d.style.font = BoldFont(n.world());
    d.style.fontSize = 48;
    d.style.textColor = kPlum;
    d.style.selectedColor = eng::ui::Rgba(0xff5fb140);
    d.style.itemHeight = 112;
    d.style.maxVisibleItems = 6;
    d.style.padding = 16;
    d.AddOptions(options);
    // Comes last, as the caption it fills and the options it reads have to be set first.
    d.RefreshShownValue();
    return d;
}

// Unlike the other image builders, adds no child: the image goes straight on `node`, whose size
// and place are the caller's business.
eng::ui::Image& Card(eng::Node& node) {
    auto& img = node.Add<eng::ui::Image>();
    img.sprite = Sprite(node, "kit.card", art::Card(), {120, 120}, {40, 40, 40, 40});
    img.type = eng::ui::Image::Type::Sliced;
    return img;
}

eng::Node& ScrollGrid(eng::Node& parent, const std::string& name, glm::vec4 insets, glm::vec2 cell,
                      int columns, float spacing) {
    eng::Node& view = parent.AddChild(name);
    eng::ui::Rt(view).Stretch(insets);
    auto& well = view.Add<eng::ui::Image>();  // also what a drag between the tiles lands on
    well.sprite = Sprite(view, "kit.well", art::Well(), {120, 120}, {44, 44, 44, 44});
    well.type = eng::ui::Image::Type::Sliced;
    view.Add<eng::ui::Mask>();
    auto& scroll = view.Add<eng::ui::ScrollRect>();
    eng::Node& content = view.AddChild("content");
    auto& crt = eng::ui::Rt(content);
    // Spans the full width of the view and hangs from its top edge. With the pivot on top as well,
    // added rows make the content grow downwards while the first row stays put.
    crt.SetAnchors({0, 1}, {1, 1});
    crt.pivot = {0.5f, 1};
    crt.sizeDelta = {0, 0};
    auto& grid = content.Add<eng::ui::GridLayoutGroup>();
    grid.cellSize = cell;
    grid.spacing = {spacing, spacing};
    if (columns > 0) {
        grid.constraint = eng::ui::GridLayoutGroup::Constraint::FixedColumnCount;
        grid.constraintCount = columns;
    } else {
        grid.constraint = eng::ui::GridLayoutGroup::Constraint::Flexible;
    }
    grid.childAlignment = eng::ui::Alignment::Top;
    const float pad = spacing;
    // The rim equals the gap between cells. Three columns of 300 with a spacing of 20 need 900 + 2
    // x 20 + 2 x 20 = 980 units.
    grid.padding = {pad, pad, pad, pad};
    // Takes the height from the grid, so callers only add children and the scroll range follows.
    // Seven children in three columns make three rows.
    content.Add<eng::ui::ContentSizeFitter>().verticalFit = eng::ui::ContentSizeFitter::Fit::PreferredSize;
    scroll.content = &crt;
    scroll.horizontal = false;
    return content;
}

}  // namespace kit
