/*
 * Builds the photo page's node tree and hands its live parts to two controllers on one node.
 * InstaManager receives the avatars, counters, grid, tile template and backdrop button, while
 * InstaUI receives the parts of the large view. The helpers return the component a controller has
 * to change later, and the builders store its address. The controllers are therefore created
 * first, then the canvas is filled from back to front, with the large view last so that it covers
 * the rest.
 */
#include "scenes/feed/PhotoFeedScene.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "foundation/flow/GameManager.h"
#include "foundation/sound/SoundManager.h"
#include "progression/feed/InstaImage.h"
#include "progression/feed/InstaManager.h"
#include "progression/feed/InstaUI.h"
#include "scenes/character/ModelPortrait.h"
#include "scenes/kit/GameIcons.h"
#include "scenes/kit/Kit.h"
#include "scenes/kit/KitArt.h"
#include "scenes/kit/KitLayout.h"

namespace scenes {
namespace {

using glm::vec2;

// The canvas is 1080 x 1920: the profile card under the top bar, the grid of photos below it.
constexpr float kProfileTop = 190;
constexpr float kProfileHeight = 330;
// The photos' 4:5, three across the narrowest canvas and more as it widens.
constexpr vec2 kTile{336, 420};
// On the 1080 canvas, three tiles and two gaps take 3 * 336 + 2 * 12 = 1032 of the 1060 left
// between the grid's side insets of 10. A fourth column needs 1380.
constexpr float kSpacing = 12;

/// A ring of pink and gold round the avatar, as a story ring is.
std::string AvatarRing() {
    return kit::art::Svg(200, 200,
                         R"svg(<defs><linearGradient id="r" x1="0%" y1="0%" x2="100%" y2="100%">
 <stop offset="0" stop-color="#ffb400"/><stop offset="0.5" stop-color="#ff3d9a"/><stop offset="1" stop-color="#9a6bff"/></linearGradient></defs>
<circle cx="100" cy="100" r="92" fill="#ffffff" stroke="url(#r)" stroke-width="12"/>)svg");
}

/// The ring's soft pink inside.
std::string Disc() {
    return kit::art::Svg(100, 100, R"svg(<circle cx="50" cy="50" r="50" fill="#ffe3f3"/>)svg");
}

/// The model's avatar in a ring, `size` across.
eng::ui::Image& Avatar(eng::Node& parent, const std::string& name, vec2 at, float size) {
    // Nests ring, disc and face, and returns the innermost image, the one that gets the picture.
    // For a size of 240 the disc is 201.6 across and the face 168 x 192, set 4.8 low. The ring's
    // stroke ends at 86% of its width, so a thin white line stays visible round the 84% disc.
    eng::Node& ring = parent.AddChild(name + "Ring");
    kit::Place(ring, at, {size, size});
    auto& ringImg = ring.Add<eng::ui::Image>();
    ringImg.sprite = kit::SvgSprite(parent, "feed.ring", AvatarRing(), {200, 200});
    ringImg.raycastTarget = false;
    eng::Node& disc = ring.AddChild("disc");
    kit::Place(disc, {0, 0}, {size * 0.84f, size * 0.84f});
    auto& discImg = disc.Add<eng::ui::Image>();
    discImg.sprite = kit::SvgSprite(parent, "feed.disc", Disc(), {100, 100});
    discImg.raycastTarget = false;
    eng::Node& face = disc.AddChild(name);
    kit::Place(face, {0, -size * 0.02f}, {size * 0.7f, size * 0.8f});
    auto& img = face.Add<eng::ui::Image>();
    img.raycastTarget = false;
    img.color = glm::vec4(0);  // until the picture arrives
    return img;
}

/// A number over its caption, as a profile's counters are.
eng::ui::Text& Counter(eng::Node& parent, const std::string& name, const std::string& caption, vec2 at) {
    // The number starts at "0" and is the only part returned, since the caption stays as built.
    auto& number = kit::Label(parent, name, "0", at + vec2(0, 28), {260, 80}, 66, kit::kMagenta);
    kit::Label(parent, name + "Caption", caption, at + vec2(0, -34), {260, 56}, 40, kit::kPlum);
    return number;
}

// ---- The tile

/// A photo's rounded corners: the card's face outside a rounded square, a white line along it.
std::string PhotoFrame() {
    // Both outlines run the same way round, so the even-odd rule is what cuts the hole; with the
    // default fill the shape would cover the photo. The outer one starts 2 units outside the
    // picture, which leaves no gap along its edges.
    return kit::art::Svg(120, 120, R"svg(
<path d="M-2 -2 H122 V122 H-2 Z M24 2 H96 A22 22 0 0 1 118 24 V96 A22 22 0 0 1 96 118 H24 A22 22 0 0 1 2 96 V24 A22 22 0 0 1 24 2 Z"
      fill="#fff3fa" fill-rule="evenodd"/>
<rect x="3" y="3" width="114" height="114" rx="21" fill="none" stroke="#ffffff" stroke-width="5"/>)svg");
}

std::shared_ptr<const eng::Template> PhotoTile() {
    auto t = std::make_shared<eng::Template>();
    // The lambda captures nothing, so the template can build tiles long after this function has
    // returned. Children are added back to front: camera, photo, frame.
    t->name = "InstaImage";
    t->build = [](eng::Node& n) {
        kit::Place(n, {0, 0}, kTile);
        auto& card = kit::Card(n);
        auto& tile = n.Add<InstaImage>();
        // What an empty tile shows: a faint camera, waiting for the next win.
        eng::Node& mark = n.AddChild("placeholder");
        kit::Place(mark, {0, 0}, {120, 120});
        auto& camera = mark.Add<eng::ui::Image>();
        camera.sprite = kit::GameIcon(mark, "camera");
        camera.preserveAspect = true;
        camera.color = {1, 1, 1, 0.45f};
        camera.raycastTarget = false;
        eng::Node& photo = n.AddChild("img");
        eng::ui::Rt(photo).Stretch({9, 12, 9, 9});
        auto& img = photo.Add<eng::ui::Image>();
        img.raycastTarget = false;
        // Fully transparent at first, so the camera beneath shows through until a colour with
        // alpha is set.
        img.color = glm::vec4(0);
        tile.img = &img;
        // Rounds the photo's corners into the card's: the card's face over them, and a white edge.
        eng::Node& frame = n.AddChild("frame");
        // Must keep the same insets as the photo, or the rounded hole no longer lines up with it.
        eng::ui::Rt(frame).Stretch({9, 12, 9, 9});
        auto& edge = frame.Add<eng::ui::Image>();
        // The 40-unit borders hold the whole corner, which ends at 24 (2 + 22), so slicing
        // stretches only the straight edges.
        edge.sprite = kit::SvgSprite(frame, "feed.photoFrame", PhotoFrame(), {120, 120}, {40, 40, 40, 40});
        edge.type = eng::ui::Image::Type::Sliced;
        edge.raycastTarget = false;
        auto& button = n.Add<eng::ui::Button>();
        // The card is the button's graphic; the camera, photo and frame above it have raycasts off
        // so that they don't take its taps.
        button.targetGraphic = &card;
        button.OnClick(tile, &InstaImage::OnClick);
    };
    return t;
}

// ---- The screens

void BuildTopBar(eng::Node& canvas, InstaManager& feed) {
    feed.exitScene = &kit::TopBar(canvas, "exitScene", "My Photos", 600, 104);
}

void BuildProfile(eng::Node& canvas, InstaManager& feed, const std::string& userName) {
    eng::Node& card = canvas.AddChild("profile");
    auto& rt = eng::ui::Rt(card);
    // Pinned to the canvas's top edge and stretched across it, 16 in from each side. The card runs
    // from 190 to 520 below the top.
    rt.SetAnchors({0, 1}, {1, 1});
    rt.pivot = {0.5f, 1};
    rt.SetOffsetMin({16, -kProfileTop - kProfileHeight});
    rt.SetOffsetMax({-16, -kProfileTop});
    kit::Card(card).raycastTarget = false;
    feed.avatarImg = &Avatar(card, "avatarImg", {0, 0}, 240);
    // Avatar returns the face, so two steps up lead to the ring, which is what has to move; a
    // change to that nesting breaks this line. The ring ends up spanning 40 to 280 from the card's
    // left edge.
    kit::Anchor(*feed.avatarImg->node().parent()->parent(), {0, 0.5f}, {0.5f, 0.5f}, {160, 0}, {240, 240});
    auto& name = kit::Label(card, "userName", userName, {0, 0}, {600, 80}, 60, kit::kPlum);
    // Shifted 130 right of centre to clear the avatar: on a 1080 canvas the card is 1048 wide and
    // this box starts at 354. The counters below use the same shift.
    kit::Anchor(name.node(), {0.5f, 1}, {0.5f, 1}, {130, -30}, {600, 80});
    eng::Node& counts = card.AddChild("counts");
    kit::Anchor(counts, {0.5f, 0.5f}, {0.5f, 0.5f}, {130, -40}, {600, 160});
    feed.postTxt = &Counter(counts, "postTxt", "Posts", {-150, 0});
    feed.followersTxt = &Counter(counts, "followersTxt", "Followers", {150, 0});
}

/// The large view: a dimmed backdrop that closes it, and the post as a card.
void BuildLargeView(eng::Node& canvas, InstaManager& feed, InstaUI& ui, const std::string& userName) {
    eng::Node& black = canvas.AddChild("blackPanel");
    eng::ui::Rt(black).Stretch();
    auto& dim = black.Add<eng::ui::Image>();
    dim.color = eng::ui::Rgba(0x1a0624d8);
    auto& close = black.Add<eng::ui::Button>();
    close.targetGraphic = &dim;
    feed.hideImagePanel = &close;
    black.SetActive(false);
    ui.blackPanel = &black;

    // A sibling of the backdrop, added after it, so it draws on top and is not switched off with
    // it.
    eng::Node& post = canvas.AddChild("postPanel");
    kit::Place(post, {0, 0}, {980, 1420});
    kit::Card(post).raycastTarget = true;  // a tap on the card itself keeps the view open
    feed.avtImg = &Avatar(post, "avtImg", {-400, 630}, 120);
    kit::Label(post, "postName", userName, {-100, 630}, {440, 80}, 52, kit::kPlum).alignment =
        eng::ui::Alignment::Left;
    eng::Node& photo = post.AddChild("imgSelected");
    // The same 4:5 shape as a tile: 880 / 1100 and 336 / 420 are both 0.8. Change the two
    // together.
    kit::Place(photo, {0, -10}, {880, 1100});
    auto& img = photo.Add<eng::ui::Image>();
    img.raycastTarget = false;
    ui.imgSelected = &img;
    eng::Node& heart = post.AddChild("heart");
    kit::Place(heart, {-420, -590}, {76, 70});
    auto& heartImg = heart.Add<eng::ui::Image>();
    heartImg.sprite = kit::GameIcon(heart, "heart");
    heartImg.preserveAspect = true;
    heartImg.raycastTarget = false;
    auto& likes = kit::Label(post, "likeTxt", "0", {-240, -590}, {260, 70}, 52, kit::kMagenta);
    likes.alignment = eng::ui::Alignment::Left;
    ui.likeTxt = &likes;
    auto& caption = kit::Label(post, "captionTxt", "", {0, -665}, {900, 70}, 42, kit::kPlum);
    caption.alignment = eng::ui::Alignment::Left;
    ui.captionTxt = &caption;
    // Centred near the card's top right corner, which lies at (490, 710), so the 120-wide button
    // sticks out by 10 both ways.
    auto& x = kit::IconButton(post, "closePost", "", {440, 660}, 120);
    // A drawn cross with the kit's chevron stroke, not a typed letter.
    if (eng::Node* icon = x.node().Find("icon"))
        icon->Get<eng::ui::Image>()->sprite = kit::SvgSprite(
            *icon, "feed.close",
            kit::art::Svg(
                100, 100,
                R"svg(<path d="M28 28 L72 72 M72 28 L28 72" fill="none" stroke="#ffffff" stroke-width="16" stroke-linecap="round"/>)svg"),
            {100, 100});
    // The handler holds a Ref and tests it before use, so it does not rely on a bare pointer to
    // the view.
    eng::Ref<InstaUI> view(&ui);
    x.OnClick(eng::Ref<eng::Object>(&ui), [view] {
        if (view) view->ImagePanelActive(0);
    });
    // The post stays active but has no size, unlike the backdrop, which is inactive. Whatever
    // opens the view must raise this scale as well as switch the backdrop on.
    post.SetLocalScale(0.0f);
    ui.postPanel = &post;
}

}  // namespace

void BuildPhotoFeedScene(eng::Scene& scene, std::shared_ptr<const AllModelData> models) {
    eng::World& world = scene.world();
    ProvideModelAvatars(world);
    eng::Node& cam = scene.CreateNode("Main Camera");
    cam.tag = "MainCamera";
    cam.Add<eng::Camera>().backgroundColor = {0.2f, 0.08f, 0.3f, 1};

    eng::Node& root = scene.CreateNode("InstaManager");
    auto& ui = root.Add<InstaUI>();
    auto& feed = root.Add<InstaManager>();
    feed.modelData = models;
    feed.ui = &ui;
    feed.img = PhotoTile();

    eng::Node& canvas = kit::ScreenCanvas(scene, "InstaCanvas");
    kit::Background(canvas);
    BuildTopBar(canvas, feed);
    // The name is copied into the labels once, during the build. "You" stands in only when there
    // is no GameManager; an empty user name is shown as it is.
    GameManager* game = GameManager::Instance.Get();
    const std::string userName = game ? game->userData.userName : std::string("You");
    BuildProfile(canvas, feed, userName);
    // The top inset is 190 + 330 + 16 = 536, which leaves a gap of 16 under the profile card and
    // follows its constants.
    eng::Node& grid = kit::ScrollGrid(canvas, "photoGrid", {10, 10, 10, kProfileTop + kProfileHeight + 16},
                                      kTile, 0, kSpacing);
    grid.name = "imageContent";
    feed.imageContent = &grid;
    BuildLargeView(canvas, feed, ui, userName);
}

}  // namespace scenes
