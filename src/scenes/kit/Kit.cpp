#include "scenes/kit/Kit.h"

#include <fmt/format.h>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "foundation/sound/OnOffButton.h"
#include "scenes/kit/KitArt.h"

namespace kit {
namespace {

constexpr const char* kBoldFile = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
constexpr const char* kTitleFile = "/usr/share/fonts/opentype/lobster/lobster.otf";

eng::ui::UiSystem& Ui(eng::Node& n) { return n.world().Service<eng::ui::UiSystem>(); }

std::shared_ptr<eng::ui::Sprite> Sprite(eng::Node& n, const std::string& key, const std::string& svg,
                                        glm::vec2 size, glm::vec4 border = glm::vec4(0)) {
    return Ui(n).sprites().Svg(key, svg, size, border);
}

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

}  // namespace

std::shared_ptr<eng::ui::Font> BoldFont(eng::World& world) {
    return world.Service<eng::ui::UiSystem>().LoadFont(kBoldFile);
}
std::shared_ptr<eng::ui::Font> TitleFont(eng::World& world) {
    return world.Service<eng::ui::UiSystem>().LoadFont(kTitleFile);
}

eng::Node& ScreenCanvas(eng::Scene& scene, const std::string& name, int sortingOrder) {
    eng::Node& n = scene.CreateNode(name);
    auto& canvas = n.Add<eng::ui::Canvas>();
    canvas.sortingOrder = sortingOrder;
    canvas.scaleMode = eng::ui::ScaleMode::Expand;
    auto& ui = n.world().Service<eng::ui::UiSystem>();
    if (!ui.defaultFont()) ui.SetDefaultFont(BoldFont(n.world()));
    return n;
}

eng::ui::RectTransform& Place(eng::Node& node, glm::vec2 at, glm::vec2 size) {
    auto& rt = eng::ui::Rt(node);
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(at);
    return rt;
}

eng::ui::Image& Background(eng::Node& parent) {
    eng::Node& n = parent.AddChild("background");
    eng::ui::Rt(n).Stretch();
    auto& img = n.Add<eng::ui::Image>();
    img.sprite = Sprite(n, "kit.background", art::Background(), {1080, 1920});
    img.raycastTarget = false;
    return img;
}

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
    t.minFontSize = fontSize * 0.4f;
    return t;
}

eng::ui::Text& Title(eng::Node& parent, const std::string& name, const std::string& text, glm::vec2 at,
                     glm::vec2 size, float fontSize) {
    auto& t = Label(parent, name, text, at, size, fontSize, kWhite, fontSize * 0.065f, kMagenta);
    t.font = TitleFont(parent.world());
    t.wrap = false;
    t.shadowOffset = {0, -fontSize * 0.085f};
    t.shadowColor = eng::ui::Rgba(0x5b247088);
    return t;
}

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
    Label(b.node(), "label", text, {0, 11}, {size.x - 80, size.y - 50}, size.y * 0.44f, kWhite, 7, kPinkDark);
    return b;
}

eng::ui::Button& AdButton(eng::Node& parent, const std::string& name, const std::string& text, glm::vec2 at,
                          glm::vec2 size) {
    auto face = Sprite(parent, "kit.button.gold", art::ChunkyButton("#fff0a0", "#ffb81f", "#c77a00"),
                       {200, 160}, {76, 70, 76, 70});
    auto& b = ChunkyButton(parent, name, at, size, face);
    eng::Node& mark = b.node().AddChild("play");
    const float m = size.y * 0.54f;
    Place(mark, {-size.x / 2 + 40 + m / 2, 8}, {m, m});
    auto& icon = mark.Add<eng::ui::Image>();
    icon.sprite = Sprite(mark, "kit.play", art::PlayMark(), {100, 100});
    icon.raycastTarget = false;
    Label(b.node(), "label", text, {m / 2 + 10, 10}, {size.x - m - 110, size.y - 50}, size.y * 0.4f, kWhite,
          7, kGoldDark);
    return b;
}

eng::ui::Button& TextButton(eng::Node& parent, const std::string& name, const std::string& text, glm::vec2 at,
                            glm::vec4 ink) {
    eng::Node& n = parent.AddChild(name);
    Place(n, at, {420, 110});
    auto& t = n.Add<eng::ui::Text>();
    t.text = text;
    t.font = BoldFont(n.world());
    t.fontSize = 46;
    t.color = {glm::vec3(ink), 0.9f};
    t.raycastTarget = true;
    t.bestFit = true;
    t.shadowOffset = {0, -3};
    t.shadowColor = eng::ui::Rgba(0x5b247066);
    auto& b = n.Add<eng::ui::Button>();
    b.targetGraphic = &t;
    eng::Node& line = n.AddChild("underline");
    Place(line, {0, -32}, {std::min(360.0f, 28.0f * static_cast<float>(text.size())), 5});
    auto& u = line.Add<eng::ui::Image>();
    u.color = {glm::vec3(ink), 0.7f};
    u.raycastTarget = false;
    return b;
}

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
    fill.sprite = Sprite(f, fmt::format("kit.bar.fill.{}x{}", w, h), art::BarFill(w, h), size);
    fill.type = eng::ui::Image::Type::Filled;
    fill.fillMethod = eng::ui::Image::FillMethod::Horizontal;
    fill.fillOrigin = eng::ui::Image::FillOrigin::Left;
    fill.fillAmount = 0;
    fill.raycastTarget = false;
    return fill;
}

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
    word.outlineWidth = h * 0.05f;
    for (auto [x, y, s] : {std::tuple{-0.47f, 0.3f, 0.1f}, {0.53f, -0.3f, 0.07f}, {0.38f, 0.42f, 0.06f}})
        Sparkle(n, "sparkle", {width * x, h * y}, width * s);
    return n;
}

eng::ui::Button& IconButton(eng::Node& parent, const std::string& name, const std::string& icon, glm::vec2 at,
                            float size) {
    auto face =
        Sprite(parent, "kit.button.round", art::RoundButton("#ff8fd0", "#ff3d9a", "#c2186b"), {120, 120});
    auto& b = ChunkyButton(parent, name, at, {size, size}, face);
    b.node().Get<eng::ui::Image>()->type = eng::ui::Image::Type::Simple;
    Icon(b.node(), "icon", icon, {0, size * 0.05f}, size * 0.5f);
    return b;
}

eng::ui::Image& Icon(eng::Node& parent, const std::string& name, const std::string& icon, glm::vec2 at,
                     float size) {
    eng::Node& n = parent.AddChild(name);
    Place(n, at, {size, size});
    auto& img = n.Add<eng::ui::Image>();
    img.raycastTarget = false;
    if (icon == "gear") img.sprite = Sprite(n, "kit.icon.gear", art::Gear(), {100, 100});
    if (icon == "wifiLost") img.sprite = Sprite(n, "kit.icon.wifiLost", art::WiFiLost(), {200, 200});
    if (icon == "noVideo") img.sprite = Sprite(n, "kit.icon.noVideo", art::NoVideo(), {200, 200});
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
    rt.pivot = {0, 0.5f};
    rt.sizeDelta = {OnOffButton::kOnWidth, 60};
    rt.SetAnchoredPosition({10, 0});
    auto& fill = bar.Add<eng::ui::Image>();
    fill.sprite = Sprite(bar, "kit.switch.fill", art::SwitchFill(), {120, 60}, {30, 30, 30, 30});
    fill.type = eng::ui::Image::Type::Sliced;
    fill.raycastTarget = false;
    eng::Node& knob = bar.AddChild("knob");
    auto& krt = eng::ui::Rt(knob);
    krt.SetAnchors({1, 0.5f}, {1, 0.5f});
    krt.pivot = {1, 0.5f};
    krt.sizeDelta = {52, 52};
    krt.SetAnchoredPosition({0, 0});
    auto& k = knob.Add<eng::ui::Image>();
    k.sprite = Sprite(knob, "kit.switch.knob", art::Knob(), {60, 60});
    k.raycastTarget = false;
    auto& sw = n.Add<OnOffButton>();
    sw.offUI = &rt;
    sw.clickBtn = &button;
    return sw;
}

eng::Node& Popup(eng::Node& canvas, const std::string& name, const std::string& title, glm::vec2 size) {
    eng::Node& root = canvas.AddChild(name);
    eng::ui::Rt(root).Stretch();
    auto& dim = root.Add<eng::ui::Image>();
    dim.color = eng::ui::Rgba(0x2a0a3aa0);  // takes the taps meant for what lies behind
    eng::Node& panel = Panel(root, "panel", {0, 0}, size);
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

}  // namespace kit
