/*
 * Assembles the dress room: a model that turns with a drag, a top bar with the ruby count, and a
 * lower panel of tabs, each with its own scrolling grid. The builders create nodes and hand
 * references to the DressRoomManager and DressRoomUI, which share one root node with the
 * CharacterManager. Tiles are not made here; the manager receives a template for them, along with
 * callbacks that read an item's card and prepare its picture in the background. The manager, its
 * ui and the camera must exist before the builders that take them run.
 */
#include "scenes/dressroom/DressRoomScene.h"

#include <fmt/format.h>

#include <array>

#include "art/wardrobe/Wardrobe.h"
#include "battle/character/CharacterManager.h"
#include "battle/character/Player.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "foundation/defs/AllItemSO.h"
#include "foundation/defs/AllModelData.h"
#include "foundation/defs/Item.h"
#include "foundation/props/SceneProps.h"
#include "foundation/sound/SoundManager.h"
#include "progression/dressroom/DR_Item.h"
#include "progression/dressroom/DressRoomManager.h"
#include "progression/dressroom/DressRoomUI.h"
#include "progression/dressroom/ItemTab.h"
#include "scenes/character/CharacterBuilder.h"
#include "scenes/character/WardrobeAssets.h"
#include "scenes/connectivity/ConnectionPopups.h"
#include "scenes/kit/GameIcons.h"
#include "scenes/kit/Kit.h"
#include "scenes/kit/KitArt.h"
#include "scenes/kit/KitLayout.h"

namespace scenes {
namespace {

using glm::vec2;

// The canvas is 1080 x 1920. The panel of tabs and tiles fills the bottom, the model stands in the
// band between it and the top bar.
constexpr float kPanelHeight = 930;
constexpr vec2 kTile{236, 236};
// The two rows and the gap of 12 between them make a strip 2 * 116 + 12 = 244 high.
constexpr float kTabRow = 116;

/// The tabs in the order they show, with their captions.
struct TabSpec {
    const char* key;  // the catalogue's grid key
    const char* caption;
};
// Five tabs go to a row, so with all ten in the catalogue Dresses to Hair fill the upper row and
// Hats to Bags the lower. The keys must match those of the catalogue's item paths, or the tab is
// left out.
constexpr std::array<TabSpec, 10> kTabs = {{{"FullDress", "Dresses"},
                                            {"Shirt", "Tops"},
                                            {"Skirt", "Bottoms"},
                                            {"Shoe", "Shoes"},
                                            {"Hair", "Hair"},
                                            {"Hat", "Hats"},
                                            {"Glass", "Glasses"},
                                            {"Neck", "Necklaces"},
                                            {"Wing", "Wings"},
                                            {"Bag", "Bags"}}};

// ---- Art

/// The card of an ad item: gold, with a warm glow.
std::string GoldCard() {
    return kit::art::Svg(
        120, 120,
        R"svg(<rect x="6" y="10" width="108" height="106" rx="30" fill="#3b0d45" fill-opacity="0.18"/>
<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">
 <stop offset="0" stop-color="#fff6c8"/><stop offset="1" stop-color="#ffd36b"/></linearGradient></defs>
<rect x="6" y="5" width="108" height="106" rx="30" fill="url(#g)" stroke="#f2a900" stroke-width="5"/>)svg");
}

/// The worn tile's frame: a thick pink outline.
std::string Outline() {
    return kit::art::Svg(
        120, 120,
        R"svg(<rect x="5" y="4" width="110" height="110" rx="32" fill="none" stroke="#ff2d93" stroke-width="9"/>
<rect x="10" y="9" width="100" height="100" rx="27" fill="none" stroke="#ffffff" stroke-width="3"/>)svg");
}

/// The worn tile's badge: a tick in a pink disc.
std::string Tick() {
    return kit::art::Svg(
        100, 100,
        R"svg(<circle cx="50" cy="50" r="44" fill="#ff2d93" stroke="#ffffff" stroke-width="8"/>
<path d="M29 52 L44 66 L72 36" fill="none" stroke="#ffffff" stroke-width="11" stroke-linecap="round" stroke-linejoin="round"/>)svg");
}

// Both faces are the same pill in different colours, so a tab changes its look by swapping sprites
// and keeps its shape.
std::string TabFace(bool selected) {
    return selected ? kit::art::Pill("#ff5fb1", "#c2186b") : kit::art::Pill("#ffffff", "#ffb3dc");
}

// ---- The tile

std::shared_ptr<const eng::Template> ItemTile() {
    // Nothing is built yet: the function stored here runs on the node of each new tile, and fills
    // in the DR_Item's references to the parts it makes.
    auto t = std::make_shared<eng::Template>();
    t->name = "DR_Item";
    t->build = [](eng::Node& n) {
        kit::Place(n, {0, 0}, kTile);
        auto& tile = n.Add<DR_Item>();
        auto& card = kit::Card(n);
        tile.itemBG = &card;
        // Only the sprite is kept on the tile here. The plain card stays on show until the tile's
        // own code puts the gold one in its place.
        tile.specialBG = kit::SvgSprite(n, "dress.card.gold", GoldCard(), {120, 120}, {40, 40, 40, 40});

        eng::Node& icon = n.AddChild("icon");
        kit::Place(icon, {0, 4}, {200, 200});
        auto& picture = icon.Add<eng::ui::Image>();
        picture.preserveAspect = true;
        // The parts laid over the card let touches through, so that a tap anywhere on the tile
        // reaches the card, which is the button's graphic.
        picture.raycastTarget = false;
        // Fully transparent at first, so that no blank white square shows before the tile has a
        // picture.
        picture.color = glm::vec4(0);
        tile.icon = &picture;

        eng::Node& outline = n.AddChild("selectOutLine");
        // Negative insets carry the frame 6 units past the card on each side, so a 236 tile gets
        // an outline 248 across.
        eng::ui::Rt(outline).Stretch({-6, -6, -6, -6});
        auto& frame = outline.Add<eng::ui::Image>();
        frame.sprite = kit::SvgSprite(n, "dress.outline", Outline(), {120, 120}, {44, 44, 44, 44});
        frame.type = eng::ui::Image::Type::Sliced;
        frame.raycastTarget = false;
        // A child of the outline, so that one switch shows or hides the frame and the tick
        // together.
        eng::Node& tick = outline.AddChild("tick");
        kit::Anchor(tick, {1, 1}, {0.5f, 0.5f}, {-26, -26}, {64, 64});
        auto& tickImg = tick.Add<eng::ui::Image>();
        tickImg.sprite = kit::SvgSprite(n, "dress.tick", Tick(), {64, 64});
        tickImg.raycastTarget = false;
        outline.SetActive(false);
        tile.selectOutLine = &outline;

        // An ad item's mark: a gold pill with a play mark across the card's foot.
        eng::Node& ads = n.AddChild("adsBtn");
        kit::Anchor(ads, {0.5f, 0}, {0.5f, 0}, {0, 10}, {150, 58});
        auto& pill = ads.Add<eng::ui::Image>();
        pill.sprite = kit::SvgSprite(n, "dress.adpill", kit::art::Pill("#ffb400", "#b86400"), {120, 80},
                                     {40, 40, 40, 40});
        pill.type = eng::ui::Image::Type::Sliced;
        pill.raycastTarget = false;
        eng::Node& play = ads.AddChild("play");
        kit::Place(play, {-38, 0}, {40, 40});
        auto& mark = play.Add<eng::ui::Image>();
        mark.sprite = kit::SvgSprite(n, "dress.playmark", kit::art::PlayMark(), {40, 40});
        mark.raycastTarget = false;
        kit::Label(ads, "label", "AD", {20, 0}, {70, 46}, 34, kit::kWhite, 4, kit::kGoldDark).raycastTarget =
            false;
        // The ad mark, the padlock and the outline all start hidden, so a fresh tile looks like a
        // plain, unlocked, unworn item until its state is applied.
        ads.SetActive(false);
        tile.adsBtn = &ads;

        // A locked free item: a padlock in the corner.
        eng::Node& lock = n.AddChild("lockPanel");
        kit::Anchor(lock, {1, 1}, {0.5f, 0.5f}, {-34, -34}, {56, 56});
        auto& padlock = lock.Add<eng::ui::Image>();
        padlock.sprite = kit::GameIcon(lock, "lock");
        padlock.preserveAspect = true;
        padlock.raycastTarget = false;
        lock.SetActive(false);
        tile.lockPanel = &lock;

        auto& button = n.Add<eng::ui::Button>();
        button.targetGraphic = &card;
        button.OnClick(tile, &DR_Item::OnClick);
        n.Add<ButtonSound>().clipName = ClipName::ButtonClick;
    };
    return t;
}

// ---- The stage

/// Keeps a node turned as another is: the drag turns an empty node and the model follows it.
class TurnWith : public eng::Component {
  public:
    // When this node is gone or was never set, the follower keeps the rotation it last had.
    eng::Ref<eng::Node> turner;

  protected:
    // Runs after the frame's ordinary updates, so that a turn made in them is copied in the same
    // frame and not one late.
    void LateUpdate() override {
        if (eng::Node* t = turner.Get()) node().SetRotation(t->rotation());
    }
};

eng::Camera& BuildCamera(eng::Scene& scene) {
    eng::Node& cam = scene.CreateNode("Main Camera");
    cam.tag = "MainCamera";
    // She stands at z = -1 facing the camera. The panel covers the lower half of the screen, so the
    // camera looks below her and she stands, whole, in the band above it.
    cam.SetPosition({0, 1.05f, -6.1f});
    // The aim is the origin of her stand, 1.05 down over a distance of 5.1, a tilt of about 12
    // degrees. That point falls at mid-screen, 960 of 1920, just above the panel's top edge at
    // 930. Changing the panel's height means choosing this aim again.
    cam.LookAt({0, 0.0f, -1});
    auto& camera = cam.Add<eng::Camera>();
    camera.fieldOfView = 40;
    camera.backgroundColor = {0.2f, 0.08f, 0.3f, 1};
    return camera;
}

// The camera must already exist, because the drag component takes it. The player is built under a
// stand node, and it is the stand that turns.
Player& BuildModel(eng::Scene& scene, CharacterManager& manager, eng::Camera& camera) {
    eng::Node& stand = scene.CreateNode("Model");
    stand.SetPosition({0, 0, -1});
    Player& player = BuildPlayer(stand, "Player");
    player.node().tag = "Player";
    // The half turn towards the camera goes on the inner render node. TurnWith overwrites the
    // stand's own rotation every frame, so a turn set there would be lost.
    player.characterRender->SetLocalEulerAngles({0, 180, 0});
    if (player.characterName) player.characterName->SetActive(false);
    // The link is made both ways: the manager holds the player, and the player is told its
    // manager.
    manager.player = &player;
    player.WhoIsManager(manager);

    eng::Node& turner = scene.CreateNode("RotationObject");
    auto& rotation = turner.Add<RotationObject>();
    rotation.mainCam = &camera;
    rotation.rotSpeed = 0.5f;
    stand.Add<TurnWith>().turner = &turner;
    return player;
}

// ---- The screens

void BuildTopBar(eng::Node& canvas, DressRoomManager& room, DressRoomUI& ui) {
    // The title narrow enough to stay clear of the back button and the wallet on the narrowest screens.
    room.exitScene = &kit::TopBar(canvas, "exitScene", "Dress Room", 400, 84);

    eng::Node& wallet = canvas.AddChild("rubyPanel");
    // Centred 122 in from the right edge and 210 wide, the card reaches from 227 to 17 units from
    // that edge. It is pinned to the corner, so it keeps that distance on wider screens.
    kit::Anchor(wallet, {1, 1}, {0.5f, 0.5f}, {-122, -95}, {210, 96});
    kit::Card(wallet).raycastTarget = false;
    eng::Node& ruby = wallet.AddChild("ruby");
    kit::Place(ruby, {-66, 2}, {64, 58});
    auto& gem = ruby.Add<eng::ui::Image>();
    gem.sprite = kit::GameIcon(ruby, "ruby");
    gem.preserveAspect = true;
    gem.raycastTarget = false;
    // The zero is only a starting text; the label is handed to the ui, which can then write the
    // count.
    ui.diamondTxt = &kit::Label(wallet, "diamondTxt", "0", {28, 0}, {130, 66}, 48, kit::kMagenta);
}

void BuildPlayMore(eng::Node& canvas, DressRoomUI& ui) {
    // It rises from the panel's edge over her feet.
    eng::Node& from = canvas.AddChild("playMorePos1");
    // Two empty nodes mark the ends of the hint's path, at 990 and 1170 above the screen's bottom,
    // a rise of 180. Both are measured from the bottom edge, as the panel is, so they keep their
    // place above it on taller screens.
    kit::Anchor(from, {0.5f, 0}, {0.5f, 0.5f}, {0, kPanelHeight + 60}, {10, 10});
    eng::Node& to = canvas.AddChild("playMorePos2");
    kit::Anchor(to, {0.5f, 0}, {0.5f, 0.5f}, {0, kPanelHeight + 240}, {10, 10});
    eng::Node& hint = canvas.AddChild("playMoreTxt");
    kit::Place(hint, {0, 0}, {820, 120});
    auto& pill = hint.Add<eng::ui::Image>();
    pill.sprite = kit::SvgSprite(canvas, "dress.hint", kit::art::Pill("#5b2470", "#ff5fb1"), {120, 80},
                                 {40, 40, 40, 40});
    pill.type = eng::ui::Image::Type::Sliced;
    pill.raycastTarget = false;
    kit::Label(hint, "text", "Win battles to find this item!", {0, 2}, {760, 80}, 48, kit::kWhite)
        .raycastTarget = false;
    // Hidden until the ui calls for it; its place here at the canvas centre is not one of the two
    // marked ends.
    hint.SetActive(false);
    ui.playMoreTxt = &hint;
    ui.playMorePos1 = &from;
    ui.playMorePos2 = &to;
}

// Lays out the tabs and gives each one its own grid, hidden at first. The grids are registered
// with the manager under the catalogue's keys, which is how it finds where an item's tiles belong.
void BuildPanel(eng::Node& canvas, DressRoomManager& room, const AllItemSO& catalogue) {
    eng::Node& panel = kit::Panel(canvas, "itemPanel", {0, 0}, {0, kPanelHeight});
    auto& rt = eng::ui::Rt(panel);
    // Anchored to both lower corners, the panel follows the screen's width with 8 units free on
    // each side: 1064 wide on a canvas of 1080. The offsets are set after the anchors and pivot
    // because they are measured from them.
    rt.SetAnchors({0, 0}, {1, 0});
    rt.pivot = {0.5f, 0};
    rt.SetOffsetMin({8, 0});
    rt.SetOffsetMax({-8, kPanelHeight});

    eng::Node& tabs = panel.AddChild("tabs");
    kit::Anchor(tabs, {0.5f, 1}, {0.5f, 1}, {0, -22}, {1040, 2 * kTabRow + 12});
    // Both sprites are made once, before the loop, and shared by all the tabs.
    const auto unselected = kit::SvgSprite(canvas, "dress.tab", TabFace(false), {120, 80}, {40, 40, 40, 40});
    const auto selected = kit::SvgSprite(canvas, "dress.tab.on", TabFace(true), {120, 80}, {40, 40, 40, 40});
    ItemTab* first = nullptr;
    int shown = 0;
    for (const TabSpec& spec : kTabs) {
        // A category the catalogue lacks gets no tab. The counter below moves on only for tabs
        // that are built, so the rest close up and leave no hole.
        if (!catalogue.itemsPath.Contains(spec.key)) continue;
        // The seventh tab built has shown = 6, which gives row 1, column 1, and so x = 104 + 208 =
        // 312 and y = -128.
        const int row = shown / 5, column = shown % 5;
        ++shown;
        eng::Node& tab = tabs.AddChild(fmt::format("tab{}", spec.key));
        // Tabs 200 wide at steps of 208 leave gaps of 8; five of them run from 4 to 1036 within
        // the strip's 1040.
        kit::Anchor(tab, {0, 1}, {0.5f, 1}, {104 + column * 208.0f, -row * (kTabRow + 12.0f)},
                    {200, kTabRow});
        auto& face = tab.Add<eng::ui::Image>();
        face.sprite = unselected;
        face.type = eng::ui::Image::Type::Sliced;
        auto& item = tab.Add<ItemTab>();
        item.tabImg = &face;
        item.unselectSpr = unselected;
        item.selectSpr = selected;
        // Two tiny empty nodes, 6 units apart in height, give the tab a low and a high place for
        // its icon. The caption text serves as that icon, and starts at the low one.
        eng::Node& low = tab.AddChild("iconPos1");
        kit::Place(low, {0, -2}, {4, 4});
        eng::Node& high = tab.AddChild("iconPos2");
        kit::Place(high, {0, 4}, {4, 4});
        auto& caption = kit::Label(tab, "icon", spec.caption, {0, -2}, {184, 64}, 40, kit::kPlum, 0);
        caption.raycastTarget = false;
        item.icon = &caption.node();
        item.iconPos1 = &low;
        item.iconPos2 = &high;

        // The strip's margin of 22, two rows of 116, the gap of 12 between them and 16 of air
        // below come to 282, so the grid begins just under the tabs even when only one row is
        // filled.
        const float top = 22 + 2 * kTabRow + 12 + 16;
        eng::Node& grid =
            kit::ScrollGrid(panel, fmt::format("grid{}", spec.key), {14, 14, 14, top}, kTile, 0, 16);
        // The tab is given the grid's parent, not the grid, so that switching tabs shows or hides
        // the whole scrolling area.
        item.itemPanel = grid.parent();
        grid.parent()->SetActive(false);
        // The same tab is entered twice: its grid under the text key, and an empty list of tiles
        // under the category that CategoryOf gives for that key. Both are needed for each tab
        // shown.
        room.itemContent.Add(spec.key, &grid);
        room.dr_Item.Add(CategoryOf(spec.key), {});

        auto& button = tab.Add<eng::ui::Button>();
        button.targetGraphic = &face;
        // The click handler holds checked references instead of raw pointers, so a click that
        // comes after the manager or the tab is gone does nothing.
        eng::Ref<DressRoomManager> owner(&room);
        eng::Ref<ItemTab> self(&item);
        button.OnClick(eng::Ref<eng::Object>(&item), [owner, self] {
            if (owner && self) owner->SwitchTab(*self);
        });
        tab.Add<ButtonSound>().clipName = ClipName::ButtonClick;
        if (!first) first = &item;
    }
    // The first tab built becomes the current one. It is null when the catalogue has none of the
    // listed keys.
    room.currentTab = first;
}

/// A tile's card read from the item's recipe: what its template would hold, without the garment, and its
/// icon as a texture, which the frame never waits for.
std::optional<DressRoomManager::ItemCard> ReadItem(art::Wardrobe& wardrobe, const std::string& key) {
    // Gives nothing when the wardrobe has no description for the key, so the caller must allow for
    // an item without a card.
    const auto item = wardrobe.Describe(key);
    if (!item) return std::nullopt;
    // The icon's path comes from the item's name, not its key: an item named Rose gets
    // "IconTexture/Clothing/Rose.png".
    return DressRoomManager::ItemCard{item->name, CategoryOf(item->category),
                                      "IconTexture/Clothing/" + item->name + ".png"};
}

}  // namespace

void BuildDressRoomScene(eng::Scene& scene, std::shared_ptr<const AllItemSO> items,
                         std::shared_ptr<const AllModelData> models) {
    eng::World& world = scene.world();
    world.Service<eng::Renderer>().ambientColor = {0.16f, 0.1f, 0.17f};
    eng::Camera& camera = BuildCamera(scene);

    // The three components sit on one node and are joined by the references set below; the
    // builders further down need them in place.
    eng::Node& root = scene.CreateNode("DressRoomManager");
    auto& characters = root.Add<CharacterManager>();
    auto& ui = root.Add<DressRoomUI>();
    auto& room = root.Add<DressRoomManager>();
    room.allModelData = models;
    room.allItem = items;
    room.characterManager = &characters;
    room.ui = &ui;
    room.itemPrefab = ItemTile();
    room.mapPos = &scene.CreateNode("mapPos");
    room.player = &BuildModel(scene, characters, camera);
    // Both callbacks below keep this plain pointer, so the wardrobe service has to live for as
    // long as the room may call them.
    art::Wardrobe* wardrobe = &world.Service<art::Wardrobe>();
    room.readItem = [wardrobe](const std::string& key) { return ReadItem(*wardrobe, key); };
    room.prepareIcon = [&world, wardrobe](const std::string& itemPath, eng::Ref<eng::Object> owner,
                                          std::function<void()> ready) {
        // The item is built on a worker and only finished here, so that drawing its picture is all the
        // frame it comes in pays.
        const std::string draftKey = "ItemDraft/" + itemPath;
        // The prefix keeps the half-built item under a name of its own in the store, apart from
        // anything filed under the bare path.
        eng::AssetStore* store = &world.Service<eng::AssetStore>();
        store->LoadAsync<art::ItemDraft>(
            draftKey, owner, [wardrobe, store, draftKey, ready](std::shared_ptr<art::ItemDraft> d) {
                // The order matters: the wardrobe takes over the draft first, then the store lets
                // go of its entry, and only then is the caller told, so that the item is already
                // in the wardrobe when ready runs.
                wardrobe->Adopt(std::move(d));
                store->Release(draftKey);
                ready();
            });
    };

    eng::Node& canvas = kit::ScreenCanvas(scene, "DressRoomCanvas");
    BuildTopBar(canvas, room, ui);
    BuildPlayMore(canvas, ui);
    // Without a catalogue there is no panel, no tab and no current tab, but the model, the top bar
    // and the hint are still built.
    if (items) BuildPanel(canvas, room, *items);
    BuildCheckingInternetManager(scene);
}

}  // namespace scenes
