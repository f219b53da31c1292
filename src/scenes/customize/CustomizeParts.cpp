/*
 * Makes the pieces a customize tile is put together from, and the templates that put them
 * together. A template's build function runs on a fresh root node: it adds the tile's component,
 * lays the card, picture, veil, pay buttons and selection marks on it, and stores pointers to them
 * in the component's fields. Nothing here decides what a tile shows; the component does that later
 * by switching these nodes on and off. The order of the steps matters, because the veil and the
 * tick read the root's size and later children stand after earlier ones.
 */
#include "scenes/customize/CustomizeParts.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "foundation/sound/SoundManager.h"
#include "progression/customize/AnimUiItem.h"
#include "progression/customize/EffectUiManager.h"
#include "progression/customize/ModelUiItem.h"
#include "progression/customize/NotEnoughRubyEffect.h"
#include "progression/customize/PetUiItem.h"
#include "scenes/battle/WidgetArt.h"
#include "scenes/kit/GameIcons.h"
#include "scenes/kit/Kit.h"
#include "scenes/kit/KitArt.h"

namespace scenes::customize_parts {
namespace {

using glm::vec2;

// `border` is the slice border: with 40 a side on a 120 x 80 pill the round ends keep their shape
// while the 40 in the middle stretches.
std::shared_ptr<eng::ui::Sprite> Svg(eng::Node& n, const std::string& key, const std::string& svg, vec2 size,
                                     glm::vec4 border = {}) {
    return n.world().Service<eng::ui::UiSystem>().sprites().Svg(key, svg, size, border);
}

// Positive insets shrink the image inside its parent and negative ones let it stick out, as the
// selection frame does.
eng::ui::Image& Stretched(eng::Node& parent, const std::string& name, glm::vec4 insets = {}) {
    eng::Node& n = parent.AddChild(name);
    eng::ui::Rt(n).Stretch(insets);
    return n.Add<eng::ui::Image>();
}

/// The card every tile stands on; the button on it is the tile's select control.
eng::ui::Button& TileCard(eng::Node& root, vec2 size) {
    // The size has to be set first: LockVeil and SelectedTick read it back from the root's
    // sizeDelta to find the corners.
    kit::Place(root, {0, 0}, size);
    auto& card = kit::Card(root);
    auto& button = root.Add<eng::ui::Button>();
    button.targetGraphic = &card;
    root.Add<ButtonSound>().clipName = ClipName::ButtonClick;
    return button;
}

eng::ui::Image& TilePicture(eng::Node& root, vec2 at, vec2 size) {
    // The picture starts with an empty name; the tile's component gets the image and can fill it
    // in.
    auto& picture = kit::Picture(root, "itemImg", "", at, size);
    picture.color = glm::vec4(1);
    return picture;
}

eng::ui::Text& Caption(eng::Node& root, const std::string& name) {
    // Centred at the same height as the pay buttons: -150 + 55 + 6 = -89 on a 300-high tile. A
    // visible pay button therefore lies across the caption.
    auto& label = kit::Label(root, name, "", {0, -kTile.y / 2 + kPayHeight / 2 + 6}, {kTile.x - 24, 64}, 36);
    label.raycastTarget = false;
    return label;
}

/// The pay controls of a priced tile along its foot: the gold ad button and the ruby button.
struct PayButtons {
    // Two buttons in one and the same place; the tile shows the one that fits how the item is paid
    // for.
    eng::ui::Button* ad;
    eng::ui::Button* ruby;
    eng::ui::Text* price;
    // The dim cover on the ruby button, not the veil over the tile.
    eng::Node* lock;
};

PayButtons Pay(eng::Node& root) {
    // 110 high about y -89 covers -144 to -34, which leaves 6 units above the tile's lower edge at
    // -150.
    const vec2 at{0, -kTile.y / 2 + kPayHeight / 2 + 6};
    const vec2 size{kTile.x - 16, kPayHeight};
    PayButtons pay{};
    pay.ad = &kit::AdButton(root, "btnUnlock", "FREE", at, size);
    // RubyButton sets pay.price and pay.lock through its reference parameters, so both are valid
    // only after this call.
    pay.ruby = &RubyButton(root, "btnUnlockRuby", at, size, pay.price, pay.lock);
    return pay;
}

}  // namespace

eng::ui::Button& RubyButton(eng::Node& parent, const std::string& name, vec2 at, vec2 size,
                            eng::ui::Text*& price, eng::Node*& lock) {
    auto& b = kit::PinkButton(parent, name, "", at, size);
    // The inner sizes follow the button's. On a 208 x 110 button the gem is 55 wide and centred at
    // x -46.5, and the price gets 208 - 55 - 70 = 83 units of width; a 296-wide one leaves 171.
    const float gem = size.y * 0.5f;
    kit::Picture(b.node(), "ruby", "ruby", {-size.x / 2 + 30 + gem / 2, 8}, {gem, gem * 0.9f});
    price = &kit::Label(b.node(), "payValueTmp", "0", {gem / 2 + 6, 10}, {size.x - gem - 70, size.y - 46},
                        size.y * 0.42f, kit::kWhite, 6, kit::kPinkDark);
    price->raycastTarget = false;
    auto& cover = Stretched(b.node(), "lockBtn", {6, 10, 6, 6});
    cover.sprite = Svg(cover.node(), "customize.cover", kit::art::Pill("#5b2470", "#5b2470"), {120, 80},
                       {40, 40, 40, 40});
    cover.type = eng::ui::Image::Type::Sliced;
    cover.color = {1, 1, 1, 0.45f};
    cover.raycastTarget = false;
    cover.node().SetActive(false);
    lock = &cover.node();
    return b;
}

eng::Node& SelectionFrame(eng::Node& tile) {
    // Sticks out 10 units on each side, so a 224 x 300 tile gets a 244 x 320 frame and the glow
    // falls outside the card.
    auto& frame = Stretched(tile, "uiSelected", {-10, -10, -10, -10});
    frame.sprite =
        Svg(frame.node(), "customize.frame", widget_art::GlowFrame(), {160, 160}, {56, 56, 56, 56});
    frame.type = eng::ui::Image::Type::Sliced;
    frame.raycastTarget = false;
    frame.node().SetActive(false);
    return frame.node();
}

eng::Node& SelectedTick(eng::Node& tile) {
    // The tile must have been placed by now, or the tick lands round its centre. For 224 x 300 it
    // is centred at (78, 116), and being 76 wide it overhangs the corner by 4 units.
    const vec2 size = eng::ui::Rt(tile).sizeDelta;
    eng::Node& tick = tile.AddChild("uiSelectedIcon");
    kit::Place(tick, {size.x / 2 - 34, size.y / 2 - 34}, {76, 76});
    auto& img = tick.Add<eng::ui::Image>();
    img.sprite = Svg(tick, "customize.tick", widget_art::Check(), {80, 80});
    img.raycastTarget = false;
    tick.SetActive(false);
    return tick;
}

eng::Node& LockVeil(eng::Node& tile, bool previews) {
    // Unlike the frame and the tick, the veil is left active, so a tile counts as locked until its
    // component hides it. It also keeps its raycast target, which is how it holds taps off the
    // card beneath.
    auto& veil = Stretched(tile, "uiLock", {6, 6, 6, 6});
    veil.sprite = Svg(veil.node(), "customize.veil", kit::art::Card(), {120, 120}, {40, 40, 40, 40});
    veil.type = eng::ui::Image::Type::Sliced;
    veil.color = {0.42f, 0.18f, 0.5f, 0.22f};
    // Like the tick, this needs the tile's size to be set: the lock stands at (-70, 106) on a 224
    // x 300 tile.
    const vec2 size = eng::ui::Rt(tile).sizeDelta;
    kit::Picture(veil.node(), "lockIcon", "lock", {-size.x / 2 + 42, size.y / 2 - 44}, {62, 62});
    if (previews) {
        auto& b = veil.node().Add<eng::ui::Button>();
        b.targetGraphic = &veil;
        // No squash on a tap: the veil is as big as the tile, and shrinking it would bare the
        // card's edges.
        b.squash = false;
    }
    return veil.node();
}

std::shared_ptr<const eng::Template> ModelTileTemplate() {
    auto t = std::make_shared<eng::Template>();
    t->name = "ModelUiItem";
    t->build = [](eng::Node& root) {
        root.name = "ModelUiItem";
        auto& tile = root.Add<ModelUiItem>();
        auto& select = TileCard(root, kTile);
        // Finds the card's image, so it has to come after TileCard and before anything else puts
        // an image on the root.
        tile.modelBgImg = root.Get<eng::ui::Image>();
        tile.modelImg = &TilePicture(root, {0, 18}, {214, 250});
        auto& name = kit::Label(root, "modelNameTmp", "", {0, -kTile.y / 2 + 40}, {kTile.x - 30, 56}, 38,
                                kit::kWhite, 5, kit::kPlum);
        name.raycastTarget = false;
        tile.modelNameTmp = &name;
        // Made with previews on, since the next line takes the veil's button without a test for
        // null.
        eng::Node& veil = LockVeil(root, true);
        kit::Wire(*veil.Get<eng::ui::Button>(), tile, &ModelUiItem::OnClickViewDemo);
        tile.imgLock = &veil;
        // Stands over the name label's place (the name is at y -110, the button covers -144 to
        // -34), so it starts hidden. Coming after the veil keeps it a later sibling, in reach of
        // taps on a locked tile.
        auto& ad = kit::AdButton(root, "btnUnlockAds", "FREE", {0, -kTile.y / 2 + kPayHeight / 2 + 6},
                                 {kTile.x - 16, kPayHeight});
        kit::Wire(ad, tile, &ModelUiItem::OnClickUnLockModelByAds);
        ad.node().SetActive(false);
        tile.btnUnlockAds = &ad.node();
        tile.uiSelected = &SelectionFrame(root);
        tile.uiSelectedIcon = &SelectedTick(root);
        select.OnClick(tile, &ModelUiItem::OnClickChangeModel);
    };
    return t;
}

/// An effect, win-dance or walk tile: its card selects, its lock previews, its ad and ruby buttons buy;
/// `caption` names the label along its foot.
template <class T>
std::shared_ptr<const eng::Template> SaleTileTemplate(const char* name, const char* caption,
                                                      eng::Ref<eng::ui::Text> T::*label, void (T::*select)(),
                                                      void (T::*preview)(), void (T::*ad)(),
                                                      void (T::*ruby)()) {
    // The build function keeps `name` and `caption` as bare pointers and may run long after this
    // returns, so callers must pass string literals or other text that lives as long as the
    // template.
    auto t = std::make_shared<eng::Template>();
    t->name = name;
    t->build = [name, caption, label, select, preview, ad, ruby](eng::Node& root) {
        root.name = name;
        auto& tile = root.Add<T>();
        auto& card = TileCard(root, kTile);
        // The picture sits higher than on a model tile (y 50, not 18) to make room for the pay
        // buttons: its lower edge is at -40, just inside their top at -34.
        tile.itemImg = &TilePicture(root, {0, 50}, {180, 180});
        (tile.*label) = &Caption(root, caption);
        eng::Node& veil = LockVeil(root, true);
        kit::Wire(*veil.Get<eng::ui::Button>(), tile, preview);
        tile.uiLock = &veil;
        // After the veil, so that the pay buttons are later siblings and a tap on them buys
        // instead of previewing. Neither is hidden here; the component holds both nodes for that.
        const PayButtons pay = Pay(root);
        kit::Wire(*pay.ad, tile, ad);
        kit::Wire(*pay.ruby, tile, ruby);
        tile.btnUnlock = &pay.ad->node();
        tile.btnUnlockRuby = &pay.ruby->node();
        tile.payValueTmp = pay.price;
        tile.lockBtn = pay.lock;
        tile.uiSelected = &SelectionFrame(root);
        tile.uiSelectedIcon = &SelectedTick(root);
        card.OnClick(tile, select);
    };
    return t;
}

std::shared_ptr<const eng::Template> EffectTileTemplate() {
    // The member pointers are what tells this tile from AnimTileTemplate's: same layout, another
    // caption field and other handlers.
    return SaleTileTemplate<EffectUiManager>("EffectUiManager", "addressTmp", &EffectUiManager::addressTmp,
                                             &EffectUiManager::OnClick, &EffectUiManager::OnClickViewDemo,
                                             &EffectUiManager::OnClickUnlockItem,
                                             &EffectUiManager::OnClickUnlockItemRuby);
}

std::shared_ptr<const eng::Template> AnimTileTemplate() {
    return SaleTileTemplate<AnimUiItem>("AnimUiItem", "itemTmp", &AnimUiItem::itemTmp,
                                        &AnimUiItem::OnClickChangeAnim, &AnimUiItem::OnClickViewDemo,
                                        &AnimUiItem::OnClickUnlockAnim, &AnimUiItem::OnClickUnlockAnimRuby);
}

std::shared_ptr<const eng::Template> PetTileTemplate() {
    auto t = std::make_shared<eng::Template>();
    t->name = "PetUiItem";
    t->build = [](eng::Node& root) {
        root.name = "PetUiItem";
        auto& tile = root.Add<PetUiItem>();
        tile.changeBtn = &TileCard(root, kTile);
        tile.itemImg = &TilePicture(root, {0, 50}, {180, 180});
        eng::ui::Text& name = Caption(root, "petNameTmp");
        eng::Node& veil = LockVeil(root, true);
        tile.uiLock = &veil;
        // The preview button and the card's button are handed over unwired; unlike on the sale
        // tiles, this function attaches no handler to them.
        tile.demoBtn = veil.Get<eng::ui::Button>();
        veil.Add<ButtonSound>().clipName = ClipName::ButtonClick;
        // One unlock control, whose face says how the pet is paid for.
        eng::Node& unlock = root.AddChild("unlockBtn");
        kit::Place(unlock, {0, -kTile.y / 2 + kPayHeight / 2 + 6}, {kTile.x - 16, kPayHeight});
        const PayButtons pay = Pay(unlock);
        for (eng::ui::Button* face : {pay.ad, pay.ruby}) {
            // Pay places its buttons for a tile's root, at y -89. Their parent here already stands
            // at -89, so without this they would end up at -178, below the tile.
            kit::Place(face->node(), {0, 0}, {kTile.x - 16, kPayHeight});
            face->node().Add<ButtonSound>().clipName = ClipName::ButtonClick;
        }
        tile.unlockBtn = pay.ad;  // both faces answer the same tap
        // The unlockBtn field holds one button, the ad face, so the ruby face gets its handler
        // here.
        pay.ruby->OnClick(tile, &PetUiItem::OnClickUnlock);
        tile.btnUnlockAds = &pay.ad->node();
        tile.btnUnlockRuby = &pay.ruby->node();
        tile.payValueTmp = pay.price;
        tile.lockBtn = pay.lock;
        tile.uiSelected = &SelectionFrame(root);
        tile.uiSelectedIcon = &SelectedTick(root);
        tile.petNameTmp = &name;
    };
    return t;
}

std::shared_ptr<const eng::Template> NotEnoughRubyTemplate() {
    auto t = std::make_shared<eng::Template>();
    t->name = "NotEnoughRubyEffect";
    t->build = [](eng::Node& root) {
        root.name = "NotEnoughRubyEffect";
        // Larger than the text needs a tile to be: the notice is 900 x 140 about its holder's
        // centre.
        kit::Place(root, {0, 0}, {900, 140});
        auto& notice = root.Add<NotEnoughRubyEffect>();
        auto& text = kit::Label(root, "tmp", "Not enough rubies!", {0, 0}, {900, 140}, 86, kit::kWhite, 9,
                                kit::kMagenta);
        // It floats over the screen, so it must not catch taps meant for what lies under it.
        text.raycastTarget = false;
        notice.tmp = &text;
    };
    return t;
}

}  // namespace scenes::customize_parts
