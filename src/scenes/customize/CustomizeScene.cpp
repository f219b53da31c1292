/*
 * Assembles the customize scene: a stage with the model, camera and turntable, and over it a
 * canvas with the top bar, the tabbed panel, notices and popups. The builders create nodes and
 * store references in two shared objects, CustomizeManager for the data, containers and templates
 * and CustomizeUiManager for tabs and labels, which also point to each other. Taps go from the
 * buttons to those objects or to a tile's component. The map tiles are built here, while for the
 * other tabs the manager is given an empty grid and a template. Tabs, pages and containers are
 * matched by index, so their order has to agree across the builders.
 */
#include "scenes/customize/CustomizeScene.h"

#include <fmt/format.h>

#include <array>

#include "battle/character/CharacterManager.h"
#include "battle/character/Player.h"
#include "battle/widgets/WidgetTweens.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "foundation/defs/GameDefinitions.h"
#include "foundation/flow/CustomizeFakeLoading.h"
#include "foundation/props/SceneProps.h"
#include "foundation/sound/SoundManager.h"
#include "progression/customize/CustomizeManager.h"
#include "progression/customize/CustomizeMapUiItem.h"
#include "progression/customize/CustomizeUiManager.h"
#include "progression/customize/ModelUiItem.h"
#include "progression/customize/StageTurn.h"
#include "progression/customize/TabItem.h"
#include "scenes/character/CharacterBuilder.h"
#include "scenes/connectivity/ConnectionPopups.h"
#include "scenes/customize/CustomizeParts.h"
#include "scenes/customize/CustomizePictures.h"
#include "scenes/customize/TilePhotographer.h"
#include "scenes/kit/GameIcons.h"
#include "scenes/kit/Kit.h"
#include "scenes/kit/KitArt.h"
#include "services/connectivity/RetryInternet.h"

namespace scenes {
namespace {

using glm::vec2;
using glm::vec3;
using namespace customize_parts;

// ---- The stage. She stands on the runway a little way in, facing the camera, which looks down at
// her from far enough that she fills the screen above the panel.
constexpr vec3 kModelAt{0, 0, 2};
// Her name and its tag, in her space (she faces the camera, so her -x is the screen's right).
constexpr vec3 kNameAt{0.17f, 1.6f, 0};
// Half a unit to the screen's right of the name (0.17 to -0.33) and at the same height, so the two
// read as one line.
constexpr vec3 kNameTagAt{-0.33f, 1.6f, 0};
constexpr vec3 kCameraAt{0.05f, 1.3f, -3.8f};
// Below her feet, at her depth. From 1.3 high the view drops 1.85 over a distance of 5.8, about 18
// degrees, which lifts her up the picture and clear of the panel.
constexpr vec3 kLookAt{0, -0.55f, 2};
constexpr float kFieldOfView = 50;

// ---- The screen: a top bar, the stage, and the panel along the bottom edge. The panel's foot is the
// band of the banner ad and, above it, the native ad panel; the tiles stay clear of both.
constexpr float kPanelHeight = 1190;
constexpr float kAdBand = 480;  // from the panel's foot, which sits 30 below the screen's
constexpr float kTabRow = 132;
constexpr float kHeaderRow = 112;
constexpr float kGridSpacing = 12;

/// The main tabs in order; entry 4 is the map tab.
struct TabSpec {
    const char* name;
    const char* caption;
    const char* icon;
};
// The index is shared: it becomes TabItem::tabIndex, the place in ui.tabItem and ui.tabUI, and the
// case in BuildPanel's switch. Moving an entry means moving its case too.
constexpr std::array<TabSpec, 6> kTabs = {{{"tabModels", "Models", "crown"},
                                           {"tabEffects", "Effects", "effect"},
                                           {"tabDances", "Dances", "star"},
                                           {"tabWalks", "Walks", "walk"},
                                           {"tabMaps", "Maps", "map"},
                                           {"tabPets", "Pets", "paw"}}};

/// The maps' tiles: what an editor would set on each.
struct MapSpec {
    // Also picks the tile's picture through MapPictureKey, so it must lie between 1 and
    // art::maps::kMapCount, the range ProvideMapPictures registers.
    int id;
    const char* name;
    PayType pay;
    // In rubies; 0 for the maps that are free or paid for with ads.
    int price;
};
// The tiles are made in this order, and manager.mapItem keeps it: index 0 holds map 1, index 4 map
// 5.
constexpr std::array<MapSpec, 5> kMaps = {{{1, "Candy Night", PayType::FREE, 0},
                                           {2, "Ocean Pearl", PayType::ADS, 0},
                                           {3, "Sunset Terrace", PayType::RUBY, 1500},
                                           {4, "Snow Crystal", PayType::ADS, 0},
                                           {5, "Galaxy Dome", PayType::RUBY, 2500}}};

std::shared_ptr<eng::ui::Sprite> Svg(eng::Node& n, const std::string& key, const std::string& svg, vec2 size,
                                     glm::vec4 border = {}) {
    return n.world().Service<eng::ui::UiSystem>().sprites().Svg(key, svg, size, border);
}

/// The map tab's icon: a little runway under a neon arch.
std::string MapIconSvg() {
    return kit::art::Svg(100, 100, R"svg(
<path d="M18 70 Q50 6 82 70" fill="none" stroke="#ff4fc4" stroke-width="9" stroke-linecap="round"/>
<path d="M30 70 Q50 28 70 70" fill="none" stroke="#4fe4ff" stroke-width="6" stroke-linecap="round"/>
<path d="M40 92 L46 62 L54 62 L60 92 Z" fill="#ffd36e" stroke="#b06a00" stroke-width="3"/>
<circle cx="50" cy="22" r="6" fill="#fff3a0"/>)svg");
}

eng::ui::Image& TabIcon(eng::Node& parent, const std::string& icon, vec2 at, float size) {
    // The map icon is drawn by this file, so for "map" the kit gets an empty name and the sprite
    // is set afterwards.
    auto& img = kit::Picture(parent, "icon", icon == "map" ? "" : icon, at, {size, size});
    if (icon == "map") img.sprite = Svg(parent, "customize.icon.map", MapIconSvg(), {100, 100});
    return img;
}

/// A node filling its parent less `insets` (left, bottom, right, top).
eng::Node& Fill(eng::Node& parent, const std::string& name, glm::vec4 insets = {}) {
    eng::Node& n = parent.AddChild(name);
    eng::ui::Rt(n).Stretch(insets);
    return n;
}

/// A scrolling grid of tiles under `page`, below its header row; as many columns as the width holds.
eng::Node& Grid(eng::Node& page, const std::string& name, vec2 cell, float top = kHeaderRow) {
    // `top` keeps the strip above the grid free for a header or sub-tabs. The grid scrolls below
    // it, so the tiles never slide under those buttons.
    return kit::ScrollGrid(page, name, {0, 0, 0, top}, cell, 0, kGridSpacing);
}

// ---- The stage

eng::Camera& BuildCamera(eng::Scene& scene) {
    eng::Node& cam = scene.CreateNode("Main Camera");
    cam.tag = "MainCamera";
    cam.SetPosition(kCameraAt);
    cam.LookAt(kLookAt);
    auto& camera = cam.Add<eng::Camera>();
    camera.fieldOfView = kFieldOfView;
    camera.backgroundColor = {0.2f, 0.08f, 0.3f, 1};
    return camera;
}

/// Pink and gold stars that burst round her when she changes.
eng::ParticleSystem& ChangeSparkle(eng::Node& parent) {
    // A child of the given node, so the burst stays with her wherever she stands.
    auto& p = parent.AddChild("changModelEffect").Add<eng::ParticleSystem>();
    p.node().SetLocalPosition({0, 0.8f, 0});
    p.sprite = eng::ParticleSystem::Sprite::Star;
    p.startColor = {1, 0.5f, 0.85f, 1};
    p.startColor2 = {1, 0.92f, 0.6f, 1};
    p.sizeOverLife = {{0, 0.3f}, {0.2f, 1}, {1, 0}};
    // Silent until something plays it. With no looping, a rate of 0 and one burst at time 0, a
    // play gives 46 stars at once, and the last are gone after at most 0.9 seconds.
    p.playOnAwake = false;
    p.looping = false;
    p.duration = 0.6f;
    p.rateOverTime = 0;
    p.bursts = {{0, 46}};
    p.shape = eng::ParticleSystem::Shape::Sphere;
    p.radius = 0.45f;
    p.startLifetime = {0.5f, 0.9f};
    p.startSpeed = {0.4f, 1.1f};
    p.startSize = {0.05f, 0.11f};
    return p;
}

// The stand holds the place and the half turn, and the player hangs under it with her own
// transform untouched. Positions set on her children are therefore in her space, mirrored left to
// right for the camera.
Player& BuildModel(eng::Scene& scene, CharacterManager& characters, eng::Camera& camera) {
    eng::Node& stand = scene.CreateNode("Model");
    stand.SetPosition(kModelAt);
    stand.SetLocalEulerAngles({0, 180, 0});  // she faces the camera
    Player& player = BuildPlayer(stand, "Player");
    player.node().tag = "Player";
    // What a drag across her picks: her whole height.
    auto& body = player.node().Add<eng::BoxCollider>();
    body.isTrigger = true;
    body.center = {0, 0.8f, 0};
    // A height of 1.7 about 0.8 reaches from -0.05 to 1.65, from just under her feet to just over
    // the name's height of 1.6.
    body.size = {0.7f, 1.7f, 0.6f};
    // Hidden, yet still moved below, so that the name is in the right place if it is shown later.
    if (player.characterName) player.characterName->SetActive(false);
    // Framed this close, a name tag over her name would stand under the title: the two go side by side
    // just over her hair.
    if (eng::Node* name = player.characterName.Get()) name->SetLocalPosition(kNameAt);
    if (eng::Node* tag = player.characterNameTag.Get()) tag->SetLocalPosition(kNameTagAt);
    // Set before WhoIsManager, so the manager already knows its player when she is given the
    // manager.
    characters.player = &player;
    player.WhoIsManager(characters);
    // The drag turns the turntable, and she turns with it.
    eng::Node& turntable = scene.CreateNode("RotationObject");
    auto& rotation = turntable.Add<RotationObject>();
    rotation.mainCam = &camera;
    rotation.rotSpeed = 0.6f;
    // StageTurn goes on the stand, so she turns as its child and nothing here has to write to the
    // player's own rotation.
    stand.Add<StageTurn>().turntable = &turntable;
    return player;
}

// ---- The screen

void BuildTopBar(eng::Node& canvas, CustomizeUiManager& ui) {
    auto& home = kit::IconButton(canvas, "homeBtn", "left", {0, 0}, 130);
    // Pin takes an anchor as a fraction of the parent and an offset from it: {0, 1} with {95,
    // -100} is 95 in from the left edge and 100 down from the top, whatever the screen's size.
    kit::Pin(home.node(), {0, 1}, {95, -100});
    kit::Wire(home, ui, &CustomizeUiManager::OnClickBackToHome);
    // The title and the wallet narrow enough to stay clear of each other on the narrowest screens.
    auto& title = kit::Title(canvas, "title", "Style Studio", {0, 0}, {400, 120}, 84);
    kit::Pin(title.node(), {0.5f, 1}, {0, -100});
    eng::Node& wallet = canvas.AddChild("rubyPanel");
    kit::Place(wallet, {0, 0}, {220, 96});
    kit::Pin(wallet, {1, 1}, {-140, -100});
    kit::Card(wallet).raycastTarget = false;
    kit::Picture(wallet, "ruby", "ruby", {-70, 2}, {68, 62});
    ui.rubyTmp = &kit::Label(wallet, "rubyTmp", "0", {30, 0}, {140, 66}, 48, kit::kMagenta);
}

/// The main tabs along the panel's top: each a pill that lights up pink while its page shows.
void BuildTabs(eng::Node& panel, CustomizeUiManager& ui) {
    eng::Node& row = Fill(panel, "tabs");
    auto& rt = eng::ui::Rt(row);
    // Replaces the stretch that Fill set with a strip along the panel's top edge: from 142 to 10
    // below it, which is kTabRow high.
    rt.SetAnchors({0, 1}, {1, 1});
    rt.pivot = {0.5f, 1};
    rt.SetOffsetMin({14, -kTabRow - 10});
    rt.SetOffsetMax({-14, -10});
    const float n = static_cast<float>(kTabs.size());
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        eng::Node& tabNode = row.AddChild(kTabs[i].name);
        auto& trt = eng::ui::Rt(tabNode);
        // Each tab takes an equal share of the row by anchors: tab 2 of 6 runs from 2/6 to 3/6 of
        // the width. The offsets of 4 leave a gap of 8 between neighbours.
        trt.SetAnchors({static_cast<float>(i) / n, 0}, {static_cast<float>(i + 1) / n, 1});
        trt.SetOffsetMin({4, 0});
        trt.SetOffsetMax({-4, 0});
        // Invisible, but it is what a tap hits: the two faces switch on and off and take no taps
        // themselves.
        auto& hit = tabNode.Add<eng::ui::Image>();
        hit.color = glm::vec4(0);
        auto& button = tabNode.Add<eng::ui::Button>();
        button.targetGraphic = &hit;
        tabNode.Add<ButtonSound>().clipName = ClipName::ButtonClick;
        auto& tab = tabNode.Add<TabItem>();
        tab.uiManager = &ui;
        tab.btnOn = &button;
        tab.tabIndex = static_cast<int>(i);
        // Both faces are built at once and lie on top of each other; changing tabs then means
        // switching one off and the other on.
        for (bool on : {false, true}) {
            eng::Node& face = Fill(tabNode, on ? "tabOn" : "tabOff");
            auto& pill = face.Add<eng::ui::Image>();
            pill.sprite = on ? Svg(face, "customize.tab.on", kit::art::Pill("#ff6fc0", "#c2186b"), {120, 80},
                                   {40, 40, 40, 40})
                             : Svg(face, "customize.tab.off", kit::art::Pill("#ffffff", "#f0b8e0"), {120, 80},
                                   {40, 40, 40, 40});
            pill.type = eng::ui::Image::Type::Sliced;
            pill.raycastTarget = false;
            TabIcon(face, kTabs[i].icon, {0, 16}, on ? 66 : 58);
            auto& caption = kit::Label(face, "caption", kTabs[i].caption, {0, -40}, {150, 44}, 31,
                                       on ? kit::kWhite : kit::kPlum, on ? 4.0f : 0.0f, kit::kPinkDark);
            caption.raycastTarget = false;
            // Every tab starts unlit, the first one too, although BuildPanel leaves the first page
            // showing.
            if (on) face.SetActive(false);
            (on ? tab.tabOn : tab.tabOff) = &face;
        }
        // Added in the order of kTabs, so the entry at i belongs to page i in ui.tabUI.
        ui.tabItem.emplace_back(&tab);
    }
}

/// A row of sub-tab buttons at the top of `page`; returns the highlights, and calls `pick` with the
/// index.
std::array<eng::Ref<eng::Node>, 3> SubTabs(eng::Node& page, CustomizeUiManager& ui,
                                           const std::array<const char*, 3>& captions, const char* prefix,
                                           void (CustomizeUiManager::*pick)(int)) {
    std::array<eng::Ref<eng::Node>, 3> highlights;
    for (int i = 0; i < 3; ++i) {
        eng::Node& b = page.AddChild(fmt::format("{}{}", prefix, i));
        auto& rt = eng::ui::Rt(b);
        // Thirds of the page's width. Below, the offsets make a button 102 high (-102 to 0) with
        // 12 units between neighbours, leaving 10 free above the grid at 112.
        rt.SetAnchors({static_cast<float>(i) / 3, 1}, {static_cast<float>(i + 1) / 3, 1});
        rt.pivot = {0.5f, 1};
        rt.SetOffsetMin({6, -kHeaderRow + 10});
        rt.SetOffsetMax({-6, 0});
        auto& well = b.Add<eng::ui::Image>();
        well.sprite =
            Svg(b, "customize.sub.off", kit::art::Pill("#fff4fb", "#f3c6e6"), {120, 80}, {40, 40, 40, 40});
        well.type = eng::ui::Image::Type::Sliced;
        auto& button = b.Add<eng::ui::Button>();
        button.targetGraphic = &well;
        // The index is bound to the click, so one handler serves the three buttons.
        kit::Wire(button, ui, pick, i);
        auto& lit = Fill(b, "btnOn").Add<eng::ui::Image>();
        lit.sprite =
            Svg(b, "customize.sub.on", kit::art::Pill("#ff8fd0", "#d01479"), {120, 80}, {40, 40, 40, 40});
        lit.type = eng::ui::Image::Type::Sliced;
        lit.raycastTarget = false;
        // All three highlights start hidden, so whoever gets the array has to light the chosen
        // one.
        lit.node().SetActive(false);
        highlights[static_cast<std::size_t>(i)] = &lit.node();
        auto& label = kit::Label(b, "caption", captions[static_cast<std::size_t>(i)], {0, 2}, {300, 60}, 40,
                                 kit::kPlum, 3, kit::kWhite);
        label.raycastTarget = false;
    }
    return highlights;
}

/// A page's header: a caption on the left and, for dances and walks, the replay button on the right.
void Header(eng::Node& page, const std::string& text, CustomizeUiManager* ui, int replayType) {
    auto& caption = kit::Label(page, "header", text, {0, 0}, {560, 70}, 44, kit::kMagenta);
    caption.alignment = eng::ui::Alignment::Left;
    // The label is placed by its centre: 560 wide about x 300 puts the left-aligned text 20 units
    // in from the page's edge.
    kit::Pin(caption.node(), {0, 1}, {300, -kHeaderRow / 2 + 4});
    // No ui means no replay button; the maps and pets pages use this, and their replayType of 0 is
    // not read.
    if (!ui) return;
    auto& replay = kit::PinkButton(page, replayType == 1 ? "replayWalkBtn" : "replayDanceBtn", "Replay",
                                   {0, 0}, {300, 112});
    kit::Pin(replay.node(), {1, 1}, {-160, -kHeaderRow / 2 + 4});
    // The same number that chose the button's name goes to the handler: 1 for walks, 0 for dances.
    kit::Wire(replay, *ui, &CustomizeUiManager::OnClickTabPlayAnim, replayType);
}

/// Scrolls the ruby models' grid to the tile the surprise roulette lights, so that the player sees
/// every step of it, not only the tiles of the first row.
class FollowRoulette final : public eng::Component {
  public:
    eng::Ref<CustomizeManager> manager;
    // The grid node that holds the tiles. The component itself sits on the view round it, which
    // stays put while the content moves.
    eng::Ref<eng::ui::RectTransform> content;

  protected:
    void LateUpdate() override {
        CustomizeManager* m = manager.Get();
        ModelUiItem* lit = m ? m->tempRubyModel.Get() : nullptr;
        // Acts only when the lit tile changes, so between steps the player can still scroll by
        // hand. With nothing lit both sides are null and the frame costs nothing more.
        if (lit == shown_.Get()) return;
        // Stored even when it is null: once the light has gone out, a later run that begins on the
        // same tile scrolls to it again.
        shown_ = lit;
        eng::ui::RectTransform* moved = content.Get();
        if (!lit || !moved) return;
        // Both rectangles are in canvas space, so their edges can be compared although the tile is
        // nested in the moving content.
        const eng::ui::Rect view = eng::ui::Rt(node()).CanvasRect();
        const eng::ui::Rect tile = eng::ui::Rt(lit->node()).CanvasRect();
        float by = 0;  // canvas units the content goes up
        if (tile.max.y > view.max.y) by = view.max.y - tile.max.y;
        // Moves by the least that brings the tile into view. With a view from 450 to 780, a tile
        // from 400 to 700 gives 50 up, and one from 500 to 800 gives 20 down. If a tile were
        // taller than the view, its lower edge would win.
        if (tile.min.y < view.min.y) by = view.min.y - tile.min.y;
        // A tile that is wholly in view is left where it is, and so is any scrolling under way.
        if (by == 0) return;
        // Ends the glide left from a swipe, which would otherwise carry the tile out of view
        // again.
        if (auto* scroll = node().Get<eng::ui::ScrollRect>()) scroll->StopMovement();
        moved->SetAnchoredPosition(moved->anchoredPosition() + glm::vec2(0, by));
    }

  private:
    eng::Ref<ModelUiItem> shown_;
};

void BuildModelPage(eng::Node& page, CustomizeUiManager& ui, CustomizeManager& manager) {
    // Captions, pages and containers share one index: 0 basic, 1 rubies, 2 special, whose tiles go
    // to adsModelContainer.
    ui.btnOn = SubTabs(page, ui, {"Basic", "Rubies", "Special"}, "modelTab",
                       &CustomizeUiManager::OnClickChangeModelTab);
    eng::Node* containers[3] = {};
    for (int i = 0; i < 3; ++i) {
        eng::Node& sub = Fill(page, fmt::format("modelPage{}", i));
        // The ruby models are won by the random buy, whose control heads their page.
        containers[i] = &Grid(sub, "grid", kTile, i == 1 ? kHeaderRow + kHeaderRow : kHeaderRow);
        // The three pages fill the same area and none is hidden here; ui gets them so that it can
        // show one at a time.
        ui.modelTabs[static_cast<std::size_t>(i)] = &sub;
        if (i != 1) continue;
        auto& buy = kit::PinkButton(sub, "randomBuyBtn", "", {0, 0}, {620, 112});
        // Centred 164 below the page's top, in the second header row: 112 + 56 - 4. That row is
        // why this page's grid starts at 224 and not 112.
        kit::Pin(buy.node(), {0.5f, 1}, {0, -kHeaderRow - kHeaderRow / 2 + 4});
        kit::Label(buy.node(), "caption", "Surprise me!", {-95, 10}, {330, 64}, 46, kit::kWhite, 6,
                   kit::kPinkDark)
            .raycastTarget = false;
        kit::Picture(buy.node(), "ruby", "ruby", {120, 10}, {56, 50});
        auto& price = kit::Label(buy.node(), "randomBuyTmp", "500", {210, 10}, {130, 64}, 46, kit::kWhite, 6,
                                 kit::kPinkDark);
        price.raycastTarget = false;
        ui.randomBuyTmp = &price;
        kit::Wire(buy, ui, &CustomizeUiManager::OnClickBuyRandomModel);
        auto& lock = Fill(buy.node(), "buyModelLock", {6, 10, 6, 6}).Add<eng::ui::Image>();
        // Key, colours, size and border are those of the cover in RubyButton. One key should stand
        // for one picture, so change the two together.
        lock.sprite = Svg(lock.node(), "customize.cover", kit::art::Pill("#5b2470", "#5b2470"), {120, 80},
                          {40, 40, 40, 40});
        lock.type = eng::ui::Image::Type::Sliced;
        lock.color = {1, 1, 1, 0.45f};
        lock.raycastTarget = false;
        lock.node().SetActive(false);
        ui.buyModelLock = &lock.node();
        buy.node().SetActive(false);  // shown while a ruby model is left to win
        ui.randomBuyBtn = &buy.node();
    }
    manager.basicModelContainer = containers[0];
    manager.rubyModelContainer = containers[1];
    // The grid's parent is its scroll view. FollowRoulette has to sit there, because it takes its
    // own node's rectangle as the visible window and looks for the ScrollRect beside it.
    if (eng::Node* view = containers[1]->parent()) {
        auto& follow = view->Add<FollowRoulette>();
        follow.manager = &manager;
        follow.content = &eng::ui::Rt(*containers[1]);
    }
    manager.adsModelContainer = containers[2];
}

void BuildEffectPage(eng::Node& page, CustomizeUiManager& ui, CustomizeManager& manager) {
    ui.effectBtnOn = SubTabs(page, ui, {"Aura", "Twinkle", "Steps"}, "effectTab",
                             &CustomizeUiManager::OnClickChangeEffectTab);
    eng::Node* containers[3] = {};
    for (int i = 0; i < 3; ++i) {
        eng::Node& sub = Fill(page, fmt::format("effectPage{}", i));
        containers[i] = &Grid(sub, "grid", kTile);
        ui.effectTabs[static_cast<std::size_t>(i)] = &sub;
    }
    // The indices follow the captions above: 0 Aura is the body, 1 Twinkle the blink, 2 Steps the
    // foot effects. Reordering one list without the other would put tiles under the wrong tab.
    manager.bodyEffectItemContainer = containers[0];
    manager.blinkEffectItemContainer = containers[1];
    manager.footEffectItemContainer = containers[2];
}

// Builds the tile straight into the grid, with no template, since the maps are a fixed list. The
// spec's values and the controls go into the component's fields, and no click handler is attached
// here.
CustomizeMapUiItem& BuildMapTile(eng::Node& grid, const MapSpec& spec, CustomizeManager& manager) {
    eng::Node& root = grid.AddChild(fmt::format("mapTile{}", spec.id));
    kit::Place(root, {0, 0}, kMapTile);
    auto& card = kit::Card(root);
    auto& select = root.Add<eng::ui::Button>();
    select.targetGraphic = &card;
    root.Add<ButtonSound>().clipName = ClipName::ButtonClick;
    auto& tile = root.Add<CustomizeMapUiItem>();
    tile.mapName = spec.name;
    tile.customizeManager = &manager;
    tile.itemId = spec.id;
    tile.payType = spec.pay;
    tile.payValue = spec.price;
    tile.selectBtn = &select;
    auto& picture = kit::Picture(root, "itemImg", "", {0, 81}, {300, 188});
    // The banner is 800 x 500, a ratio of 1.6, and this box is 300 x 188, about 1.596, so filling
    // it exactly distorts nothing the eye can see.
    picture.preserveAspect = false;
    tile.itemImg = &picture;
    kit::Label(root, "mapName", spec.name, {0, -40}, {300, 50}, 38, kit::kPlum).raycastTarget = false;
    tile.uiLock = &LockVeil(root, true);  // no preview: it only keeps a locked map from being chosen
    // The tile is stacked tightly: the pay button covers y -177 to -67, the name -65 to -15 and
    // the picture -13 to 175, inside a card that ends at 185. A taller part needs a taller
    // kMapTile.
    const vec2 payAt{0, -kMapTile.y / 2 + kPayHeight / 2 + 8};
    auto& ad = kit::AdButton(root, "btnUnlock", "FREE", payAt, {kMapTile.x - 24, kPayHeight});
    tile.btnUnlock = &ad.node();
    tile.unlockBtn = &ad;
    // Relies on the kit's ad button having a text node called "label" under it. The component gets
    // that text so that it can write the ad progress there.
    tile.progressAdsTxt = ad.node().FindDeep("label")->Get<eng::ui::Text>();
    ad.node().SetActive(false);
    eng::ui::Text* price = nullptr;
    eng::Node* lock = nullptr;
    auto& ruby = RubyButton(root, "unlockByRubyBtn", payAt, {kMapTile.x - 24, kPayHeight}, price, lock);
    // Both pay buttons share one place and start hidden, so until the component shows one the tile
    // has no price on it.
    ruby.node().SetActive(false);
    tile.unlockByRubyBtn = &ruby;
    tile.payValueTmp = price;
    tile.lockBtn = lock;
    for (eng::ui::Button* b : {&ad, &ruby}) b->node().Add<ButtonSound>().clipName = ClipName::ButtonClick;
    // Where the map banner sent the player: a frame that beats round the tile.
    eng::Node& glow = SelectionFrame(root);
    // SelectionFrame calls its node "uiSelected". This one is renamed because the tile gets a real
    // selection frame just below, and a search by name must not find the wrong one.
    glow.name = "lockEffect";
    // Grows to 1.04 in half a second and shrinks back in the next, without end. The frame is still
    // hidden at this point, so nothing shows until lockEffect is switched on.
    eng::tween::Scale(glow, 1.04f, 0.5f).SetLoops(-1, eng::LoopType::Yoyo).SetEase(eng::Ease::InOutSine);
    tile.lockEffect = &glow;
    tile.uiSelected = &SelectionFrame(root);
    tile.uiSelectedIcon = &SelectedTick(root);
    return tile;
}

void BuildMapPage(eng::Node& page, CustomizeManager& manager) {
    Header(page, "Pick your stage", nullptr, 0);
    // Three tiles and two gaps take 3 * 320 + 2 * 12 = 984 units, and the page is 1044 wide on a
    // 1080 canvas.
    eng::Node& grid = Grid(page, "grid", kMapTile);
    for (const MapSpec& spec : kMaps) {
        CustomizeMapUiItem& tile = BuildMapTile(grid, spec, manager);
        if (eng::ui::Image* picture = tile.itemImg.Get())
            widgets::ShowPicture(*picture, MapPictureKey(spec.id));
        manager.mapItem.emplace_back(&tile);
    }
}

eng::Node& BuildPanel(eng::Node& canvas, CustomizeUiManager& ui, CustomizeManager& manager) {
    eng::Node& panel = kit::Panel(canvas, "customizePanel", {0, 0}, {0, kPanelHeight});
    auto& rt = eng::ui::Rt(panel);
    // Anchored along the bottom edge and 16 wider than the screen, with its foot 30 below it. The
    // side and lower borders fall off the screen, and 1160 of the 1190 units show.
    rt.SetAnchors({0, 0}, {1, 0});
    rt.pivot = {0.5f, 0};
    rt.SetOffsetMin({-8, -30});
    rt.SetOffsetMax({8, kPanelHeight - 30});
    BuildTabs(panel, ui);
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        // The page is what remains between the ad band and the tabs: 1190 - 480 - 154 = 556 high.
        // A header row leaves 444 for a grid, and the ruby models' two rows leave 332, little more
        // than one row of tiles.
        eng::Node& page = Fill(panel, fmt::format("tabUI{}", i), {26, kAdBand, 26, kTabRow + 22});
        // Appended in tab order, so a tab's index finds its page here.
        ui.tabUI.emplace_back(&page);
        switch (i) {
            case 0:
                BuildModelPage(page, ui, manager);
                break;
            case 1:
                BuildEffectPage(page, ui, manager);
                break;
            case 2:
                Header(page, "Win dances", &ui, 0);
                // Left empty: the scene supplies the grid and a tile template, and the manager has
                // the data to fill it.
                manager.winItemContainer = &Grid(page, "grid", kTile);
                break;
            case 3:
                Header(page, "Catwalks", &ui, 1);
                manager.walkItemContainer = &Grid(page, "grid", kTile);
                break;
            case 4:
                BuildMapPage(page, manager);
                break;
            case 5:
                Header(page, "Pets walk with you", nullptr, 0);
                manager.petItemContainer = &Grid(page, "grid", kTile);
                break;
        }
        // Hidden only after its contents are built, so the builders above work on an active page.
        page.SetActive(i == 0);
    }
    return panel;
}

void ModelBackgrounds(eng::Node& canvas, CustomizeManager& manager) {
    constexpr glm::vec4 kSlice{40, 40, 40, 40};
    // In the same order as the model sub-tabs: free, ruby, ads. The array is read by position, so
    // keep the two in step.
    manager.modelImg = {
        Svg(canvas, "customize.model.free", kit::art::Pill("#f4ebff", "#c9a6ff"), {120, 80}, kSlice),
        Svg(canvas, "customize.model.ruby", kit::art::Pill("#ffe4f3", "#ff7cc8"), {120, 80}, kSlice),
        Svg(canvas, "customize.model.ads", kit::art::Pill("#fff4c8", "#ffb81f"), {120, 80}, kSlice)};
}

CustomizeFakeLoading& BuildLoadingOverlay(eng::Scene& scene, CustomizeManager& manager, eng::Node& listener) {
    eng::Node& canvas = kit::ScreenCanvas(scene, "CustomizeLoadingCanvas", 50);
    kit::Background(canvas).raycastTarget = true;  // nothing behind it takes taps while it shows
    kit::Logo(canvas, {0, 260}, 760);
    auto& bar = kit::LoadingBar(canvas, "fakeFill", {0, -560}, {720, 84});
    bar.fillAmount = 0;
    kit::Label(canvas, "loadingText", "Opening the Style Studio...", {0, -440}, {860, 80}, 54, kit::kWhite,
               5);
    // On a node of its own, not on the canvas it controls, so that hiding the canvas does not
    // switch the component off with it.
    auto& overlay = scene.CreateNode("CustomizeFakeLoading").Add<CustomizeFakeLoading>();
    overlay.fakeLoadingCanvas = &canvas;
    overlay.fakeFill = &bar;
    overlay.mainAudioListener = &listener;
    overlay.customizeManager = &manager;
    return overlay;
}

}  // namespace

// Works from the inside out: controllers first, since the builders write into them, then the
// stage, whose camera the screen needs, then the screen, and last the parts that are given the
// filled manager.
void BuildCustomizeScene(eng::Scene& scene, const GameDefinitions& defs) {
    eng::World& world = scene.world();
    world.Service<eng::Renderer>().ambientColor = {0.12f, 0.07f, 0.14f};
    // Has to come before BuildPanel, where the map tiles ask for these pictures by key.
    ProvideMapPictures(world);

    // ---- The controllers
    eng::Node& root = scene.CreateNode("CustomizeManager");
    root.tag = "CustomizeManager";
    CustomizeManager& manager = root.Add<CustomizeManager>();
    manager.customizeData = defs.customizeData;
    manager.allModelData = defs.allModelData;
    CharacterManager& characters = scene.CreateNode("CharacterManager").Add<CharacterManager>();
    manager.characterManager = &characters;

    // ---- The stage: the map she stands on, the model, the camera
    manager.mapHolder = &scene.CreateNode("mapHolder");
    eng::Camera& camera = BuildCamera(scene);
    Player& player = BuildModel(scene, characters, camera);
    // Hung under the player and not the stand, so the burst is centred on her body.
    manager.changModelEffect = &ChangeSparkle(player.node());
    eng::Node& listener = scene.CreateNode("AudioListener");
    // Starts switched off and is handed to the loading overlay at the end, which takes it as its
    // mainAudioListener.
    listener.SetActive(false);

    // ---- The screen
    eng::Node& canvas = kit::ScreenCanvas(scene, "CustomizeCanvas");
    auto& ui = canvas.Add<CustomizeUiManager>();
    // The two managers are linked before the panel is built, because BuildPanel stores references
    // in both and wires buttons to `ui`.
    ui.customizeManager = &manager;
    ui.mainCam = &camera.node();
    manager.uiManager = &ui;
    BuildTopBar(canvas, ui);
    BuildPanel(canvas, ui, manager);
    ModelBackgrounds(canvas, manager);
    // Only the recipes are stored; no tile exists until the manager builds one from them into a
    // container.
    manager.modelPrefab = ModelTileTemplate();
    manager.effectItemPrefab = EffectTileTemplate();
    manager.animUiItemPrefab = AnimTileTemplate();
    manager.petUiItemPrefab = PetTileTemplate();
    manager.notEnoughRubyEffect = NotEnoughRubyTemplate();
    eng::Node& notices = canvas.AddChild("notiHolder");
    kit::Place(notices, {0, 0}, {10, 10});
    // 1250 above the screen's lower edge, while the panel's top is at 1160, so a notice starts 90
    // units above the panel, over the stage.
    kit::Pin(notices, {0.5f, 0}, {0, kPanelHeight + 60});
    manager.notiHolder = &notices;
    // Added to the canvas after the panel and the notices, so the popups are its last children and
    // stand over the rest of the screen.
    ConnectionPopups popups = BuildConnectionPopups(canvas);
    ui.lostInternet = &popups.lostInternet;
    ui.noVideo = &popups.noVideo;

    // By now the manager has its data, containers and templates, which is why this and the overlay
    // come last.
    BuildTilePhotographer(scene, manager);
    BuildLoadingOverlay(scene, manager, listener);
}

}  // namespace scenes
