/*
 * Builds the node trees of the battle and home widgets in code: slot highlights, the finisher
 * picker, the live overlay, the level strip, the map banner, the ruby dial and the photo camera.
 * Each builder hangs its nodes under the parent it is given, adds the component that drives them
 * and stores pointers to the parts in that component. Parts that are to appear later start
 * inactive, scaled to zero or out of place, and the builders start no motion themselves. Pictures
 * come from the world's sprite service as keyed SVG drawings. The overlay, strip and banner also
 * register the widget art first, from banner content that is loaded once and shared.
 */
#include "scenes/battle/BattleWidgets.h"

#include <fmt/format.h>

#include <array>

#include "battle/gameplay/GamePlayManager.h"
#include "battle/photo/ScreenshotHandler.h"
#include "battle/widgets/ChoseItem.h"
#include "battle/widgets/FakeLiveManager.h"
#include "battle/widgets/MapBanner.h"
#include "battle/widgets/MultiRewardRuby.h"
#include "battle/widgets/UINextConceptHome.h"
#include "battle/widgets/UiAttackAnimPanel.h"
#include "battle/widgets/WidgetContent.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "scenes/battle/WidgetArt.h"
#include "scenes/kit/Kit.h"
#include "scenes/kit/KitArt.h"

namespace scenes {
namespace {

namespace art = widget_art;
using eng::ui::Rt;

/// An image of drawn art, `size` units at `at`.
eng::ui::Image& Picture(eng::Node& parent, const std::string& name, const std::string& key,
                        const std::string& svg, glm::vec2 svgSize, glm::vec2 at, glm::vec2 size,
                        glm::vec4 border = glm::vec4(0)) {
    eng::Node& n = parent.AddChild(name);
    kit::Place(n, at, size);
    auto& img = n.Add<eng::ui::Image>();
    img.sprite = n.world().Service<eng::ui::UiSystem>().sprites().Svg(key, svg, svgSize, border);
    // A border means nine-slicing: the corners keep their shape while the middle stretches. With
    // no border the whole drawing scales to `size`.
    if (border != glm::vec4(0)) img.type = eng::ui::Image::Type::Sliced;
    // Pictures are decoration laid over cards, slots and buttons, so a tap has to pass through to
    // what lies beneath.
    img.raycastTarget = false;
    return img;
}

eng::Node& Group(eng::Node& parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
    eng::Node& n = parent.AddChild(name);
    kit::Place(n, at, size);
    return n;
}

// Loaded on the first call and then shared by each overlay built later. If loading throws, the
// static stays uninitialised and the next call tries again.
std::shared_ptr<const FakeCommentData> FakeComments() {
    static const std::shared_ptr<const FakeCommentData> data = LoadFakeCommentData();
    return data;
}

/// A gold watch-an-ad button small enough for a card: the play mark and a short word.
eng::ui::Button& SmallAdButton(eng::Node& parent, const std::string& name, const std::string& text,
                               glm::vec2 at, glm::vec2 size) {
    eng::Node& n = parent.AddChild(name);
    kit::Place(n, at, size);
    auto& sprites = n.world().Service<eng::ui::UiSystem>().sprites();
    auto& face = n.Add<eng::ui::Image>();
    face.sprite = sprites.Svg("kit.button.gold", kit::art::ChunkyButton("#fff0a0", "#ffb81f", "#c77a00"),
                              {200, 160}, {76, 70, 76, 70});
    face.type = eng::ui::Image::Type::Sliced;
    auto& button = n.Add<eng::ui::Button>();
    button.targetGraphic = &face;
    // The layout follows from the size. For 190 by 70 the mark is 35 wide and centred at -95 + 22
    // + 17.5 = -55.5; the label is centred at 25.5 and 190 - 35 - 44 = 111 wide, so it starts at
    // -30, clear of the mark's right edge at -38.
    const float mark = size.y * 0.5f;
    Picture(n, "play", "kit.play", kit::art::PlayMark(), {100, 100}, {-size.x / 2 + 22 + mark / 2, 8},
            {mark, mark});
    kit::Label(n, "label", text, {mark / 2 + 8, 10}, {size.x - mark - 44, size.y - 40}, size.y * 0.42f,
               kit::kWhite, 6, kit::kGoldDark);
    return button;
}

constexpr std::array<const char*, 4> kFinisherNames{"Blown Kiss", "Hip Bump", "Spin Kick", "Sparkle Slap"};

}  // namespace

// Loaded on the first call and kept for the rest of the run. The builders below dereference the
// result unchecked, so it has to be non-null.
std::shared_ptr<const BannerPopupSO> MapBannerContent() {
    static const std::shared_ptr<const BannerPopupSO> data = LoadBannerPopupSO();
    return data;
}

// ---- The item slots' highlight

ChoseItem& BuildItemSlotHighlight(eng::Node& slot, bool adSlot) {
    auto& chose = slot.Add<ChoseItem>();
    eng::Node& frame = slot.AddChild("itemSelected");
    // Negative insets let the glow overhang the slot by 14 units on each side, whatever the slot's
    // size.
    Rt(frame).Stretch({-14, -14, -14, -14});
    auto& glow = frame.Add<eng::ui::Image>();
    glow.sprite = slot.world().Service<eng::ui::UiSystem>().sprites().Svg(
        "widget.glowFrame", art::GlowFrame(), {160, 160}, {56, 56, 56, 56});
    glow.type = eng::ui::Image::Type::Sliced;
    glow.raycastTarget = false;
    eng::ui::Image& check =
        Picture(slot, "itemSelectedCheck", "widget.check", art::Check(), {80, 80}, {0, 0}, {70, 70});
    // Pinned to the slot's top right corner, so it stays there for slots of different sizes. The
    // position is set after the anchors because it is measured from them.
    Rt(check.node()).SetAnchors({1, 1}, {1, 1});
    Rt(check.node()).SetAnchoredPosition({-12, -12});
    frame.SetActive(false);
    check.node().SetActive(false);
    // Frame and check form one list, so the component can switch them together. Both start off: a
    // new slot is unselected.
    chose.itemSelected = {&frame, &check.node()};
    // A plain slot ends here, with `adsIcon` and `adsClaimArea` left at their defaults.
    if (!adSlot) return chose;

    eng::ui::Image& ribbon = Picture(slot, "adsClaimArea", "widget.adRibbon", art::AdRibbon(), {200, 60},
                                     {0, 0}, {150, 50}, {28, 28, 28, 28});
    Rt(ribbon.node()).SetAnchors({0.5f, 0}, {0.5f, 0});
    Rt(ribbon.node()).SetAnchoredPosition({0, 8});
    kit::Label(ribbon.node(), "label", "Watch", {0, 1}, {120, 40}, 30, kit::kWhite, 4, kit::kGoldDark);
    eng::ui::Image& play =
        Picture(slot, "adsIcon", "kit.play", kit::art::PlayMark(), {100, 100}, {0, 0}, {62, 62});
    Rt(play.node()).SetAnchors({0, 1}, {0, 1});
    Rt(play.node()).SetAnchoredPosition({16, -16});
    chose.adsIcon = &play.node();
    chose.adsClaimArea = &ribbon.node();
    return chose;
}

// ---- The finisher picker

UiAttackAnimPanel& BuildFinisherPicker(eng::Node& canvas, GamePlayManager& gamePlayManager,
                                       int finisherCount) {
    // The picker is complete without a battle; this overload only adds the link to the manager. A
    // caller of the shorter one gets a panel whose `gamePlayManager` is still at its default.
    UiAttackAnimPanel& panel = BuildFinisherPicker(canvas, finisherCount);
    panel.gamePlayManager = &gamePlayManager;
    return panel;
}

UiAttackAnimPanel& BuildFinisherPicker(eng::Node& canvas, int finisherCount) {
    // Zero or a negative count still gives one card, so the panel is never empty and the width
    // below never counts a negative gap.
    const int count = std::max(finisherCount, 1);
    // It rises 500 units from just below the screen and must then rest clear of the banner ad (150 high)
    // along the bottom: hence no taller than 340, like the item panel, with its title inside, so that
    // nothing of it shows while it waits below the edge.
    constexpr float kCard = 236, kCardHeight = 224, kGap = 14, kHeight = 340;
    // Four cards need 4 * 236 + 3 * 14 + 60 = 1046 units. One or two would need less than 640 (two
    // come to 546), and there the minimum holds so that the title and time bar keep their room.
    const float width = std::max(640.0f, count * kCard + (count - 1) * kGap + 60);
    eng::Node& root = kit::Panel(canvas, "uiAttackAnim", {0, 0}, {width, kHeight});
    auto& rt = Rt(root);
    rt.SetAnchors({0.5f, 0}, {0.5f, 0});
    // The centre starts at -170, which puts the top at 0. Lifted by 500 it rests at 330 with its
    // foot at 160, 10 units above the banner ad. A change to kHeight moves both ends, so check
    // both.
    rt.SetAnchoredPosition({0, -kHeight / 2});  // its top just below the screen; OnShow lifts it 500
    auto& panel = root.Add<UiAttackAnimPanel>();
    kit::Title(root, "title", "Pick your finisher!", {0, 128}, {width - 120, 76}, 62);
    eng::ui::Image& fill = kit::LoadingBar(root, "timeBar", {0, 78}, {width - 140, 22});
    fill.fillAmount = 1;
    panel.timeFill = &fill;

    for (int i = 0; i < count; ++i) {
        // Centres the row on the panel: four cards fall at -375, -125, 125 and 375, a single one
        // at 0. The division is done in float, since in integers an even count would lose its half
        // step.
        const float x = (static_cast<float>(i) - (count - 1) / 2.0f) * (kCard + kGap);
        eng::Node& card = Group(root, fmt::format("finisher{}", i), {x, -52}, {kCard, kCardHeight});
        kit::Card(card);
        auto& item = card.Add<UiAttackAnimItem>();
        // The id is the card's place in the row, and the cards are appended to `uiItems` in the
        // same order, so index and id agree.
        item.animId = i;
        item.uiAttackAnimPanel = &panel;

        // The glow reaches 12 units past the card on the left and right, which stays within the
        // 14-unit gap to its neighbour. It is created before the icon and texts, so they draw over
        // it.
        eng::ui::Image& selected =
            Picture(card, "uiSelected", "widget.glowFrame", art::GlowFrame(), {160, 160}, {0, 0},
                    {kCard + 24, kCardHeight + 44}, {56, 56, 56, 56});
        selected.node().SetActive(false);
        item.uiSelected = &selected.node();
        Picture(card, "icon", fmt::format("widget.finisher.{}", i), art::Finisher(i), {200, 200}, {0, 50},
                {96, 96});
        // Names repeat after the fourth card: index 4 shows "Blown Kiss" again, while its icon
        // still gets the unwrapped index.
        const char* name = kFinisherNames[static_cast<std::size_t>(i) % kFinisherNames.size()];
        kit::Label(card, "name", name, {0, -20}, {kCard - 20, 38}, 32, kit::kPlum);
        eng::ui::Button& use = kit::PinkButton(card, "applyBtn", "Use", {0, -72}, {190, 70});
        // Shares its place with the "Use" button. It starts off, so that only one of the two shows
        // and takes taps.
        eng::ui::Button& unlock = SmallAdButton(card, "unlockBtn", "Get", {0, -72}, {190, 70});
        item.applyBtn = &use;
        item.unlockBtn = &unlock;
        unlock.node().SetActive(false);

        // Centred at (96, 106), close to the card's top right corner, and hidden until the bonus
        // applies to this card.
        eng::ui::Image& star = Picture(card, "uiBonusStar", "widget.bonusStar", art::BonusStar(), {120, 120},
                                       {kCard / 2 - 22, kCardHeight / 2 - 6}, {96, 96});
        kit::Label(star.node(), "bonus", "+3", {0, -4}, {80, 50}, 32, kit::kWhite, 5, kit::kGoldDark);
        star.node().SetActive(false);
        item.uiBonusStar = &star.node();
        panel.uiItems.emplace_back(&item);
    }
    return panel;
}

// ---- The live overlay

namespace {

// The row is described here but built later, each time the template is run. The lambda captures
// nothing, so it depends on nothing that ends with this function or with the overlay.
std::shared_ptr<eng::Template> CommentRowTemplate() {
    auto row = std::make_shared<eng::Template>();
    row->name = "fakeComment";
    row->build = [](eng::Node& n) {
        n.name = "fakeComment";
        auto& rt = kit::Place(n, {0, 0}, {470, 96});
        // With pivot and anchors at the bottom left, a row's position is that of its lower left
        // corner within the container, so rows can be stacked by y alone.
        rt.pivot = {0, 0};
        rt.SetAnchors({0, 0}, {0, 0});
        auto& comment = n.Add<FakeComment>();
        eng::ui::Image& bg = Picture(n, "bg", "widget.rowPill", art::RowPill(), {160, 96}, {0, 0}, {470, 96},
                                     {48, 48, 48, 48});
        Rt(bg.node()).Stretch();
        comment.bg = &bg;
        // The blank avatar and the empty texts are starting values; the component gets pointers to
        // all of them so that one kind of row can show any comment.
        comment.avatar =
            &Picture(n, "avatar", "widget.avatar.blank", art::Avatar(0), {120, 120}, {-187, 0}, {80, 80});
        auto& who = kit::Label(n, "fakeName", "", {48, 22}, {340, 36}, 28, eng::ui::Rgba(0xffb3e0ff), 3,
                               eng::ui::Rgba(0x3a0f4eff));
        who.alignment = eng::ui::Alignment::Left;
        // Names and comments are data: with rich text off, a "<" in them shows as a character and
        // is not read as a tag.
        who.richText = false;
        comment.fakeName = &who;
        auto& says = kit::Label(n, "commentText", "", {48, -18}, {340, 44}, 32, kit::kWhite, 3,
                                eng::ui::Rgba(0x3a0f4eff));
        says.alignment = eng::ui::Alignment::Left;
        says.richText = false;
        comment.commentText = &says;
    };
    return row;
}

}  // namespace

FakeLiveManager& BuildLiveOverlay(eng::Node& canvas) {
    eng::World& world = canvas.world();
    // The overlay, the strip and the banner each do this, so any of them can be built without the
    // others.
    widget_art::Provide(world, *MapBannerContent());
    eng::Node& root = canvas.AddChild("fakeLive");
    Rt(root).Stretch();
    auto& live = root.Add<FakeLiveManager>();
    live.fakeCommentData = FakeComments();
    live.fakeCommentPrefab = CommentRowTemplate();

    // Everything that slides: 500 units left of where it shows.
    eng::Node& view = root.AddChild("viewContain");
    auto& vrt = kit::Place(view, {0, 0}, {480, 980});
    vrt.SetAnchors({0, 0.5f}, {0, 0.5f});
    // The pivot on the left edge makes the x below the left edge's own place.
    vrt.pivot = {0, 0.5f};
    // This is -476; a slide of 500 to the right ends at 24, the margin from the screen's left
    // side. The slide distance and the 500 here belong together.
    vrt.SetAnchoredPosition({24 - 500, 90});
    live.viewContain = &view;

    // At y 450 and 80 high it reaches 490, exactly the top of the 980-high view.
    eng::Node& top = Group(view, "liveHeader", {0, 450}, {480, 80});
    Rt(top).pivot = {0.5f, 0.5f};
    eng::ui::Image& badge =
        Picture(top, "liveBadge", "widget.liveBadge", art::LiveBadge(), {150, 64}, {-165, 0}, {150, 64});
    kit::Label(badge.node(), "live", "LIVE", {14, 0}, {100, 50}, 38, kit::kWhite);
    eng::ui::Image& pill = Picture(top, "viewerPill", "widget.rowPill", art::RowPill(), {160, 96}, {0, 0},
                                   {170, 64}, {32, 32, 32, 32});
    Picture(pill.node(), "eye", "widget.eye", art::Eye(), {64, 64}, {-52, 0}, {46, 46});
    auto& count = kit::Label(pill.node(), "viewerTmp", "0", {22, 0}, {110, 48}, 36, kit::kWhite);
    count.alignment = eng::ui::Alignment::Left;
    live.viewerTmp = &count;

    // One comment row high and fixed to the view's lower left corner, which is the corner the rows
    // measure their positions from.
    eng::Node& comments = Group(view, "commentContainer", {0, 0}, {480, 96});
    auto& crt = Rt(comments);
    crt.SetAnchors({0, 0}, {0, 0});
    crt.pivot = {0, 0};
    crt.SetAnchoredPosition({0, 0});
    live.commentContainer = &comments;
    live.addViewDuration = 1.2f;
    live.commentDuration = 1.6f;
    // The overlay is handed back switched off, so the caller has to activate it before anything
    // shows.
    root.SetActive(false);
    return live;
}

// ---- The home level strip

UINextConceptHome& BuildNextConceptStrip(eng::Node& parent) {
    widget_art::Provide(parent.world(), *MapBannerContent());
    eng::Node& root = parent.AddChild("uiNextConcept");
    auto& rt = kit::Place(root, {0, 0}, {550, 143});
    rt.SetAnchors({0.5f, 1}, {0.5f, 1});
    rt.SetAnchoredPosition({0, -330});
    auto& strip = root.Add<UINextConceptHome>();
    eng::ui::Image& track = Picture(root, "track", "widget.rowPill", art::RowPill(), {160, 96}, {0, 0},
                                    {550, 110}, {48, 48, 48, 48});
    // Stretching replaces the size given above: the track now follows the strip, 16 units in from
    // top and bottom, so 143 - 32 = 111 high.
    Rt(track.node()).Stretch({0, 16, 0, 16});
    strip.nextConceptUI = &rt;

    auto& sprites = root.world().Service<eng::ui::UiSystem>().sprites();
    for (int i = 0; i < 4; ++i) {
        eng::Node& marker = root.AddChild(fmt::format("level{}", i));
        auto& mrt = kit::Place(marker, {0, 0}, {96, 96});
        // The three level markers count from the left edge, with centres at 72, 200 and 328. The
        // fourth is pinned to the right edge, so it stays at the end if the strip's width changes.
        if (i < 3) {
            mrt.SetAnchors({0, 0.5f}, {0, 0.5f});
            mrt.SetAnchoredPosition({72.0f + 128.0f * static_cast<float>(i), 0});
        } else {
            mrt.SetAnchors({1, 0.5f}, {1, 0.5f});
            mrt.SetAnchoredPosition({-78, 0});
        }
        auto& item = marker.Add<NextConceptLevelItem>();
        if (i < 3) {
            auto& base = marker.Add<eng::ui::Image>();
            base.sprite = sprites.Svg("widget.marker.open", art::Marker("#ffffff", "#ffb3e0"), {100, 100});
            base.raycastTarget = false;
            eng::ui::Image& pass = Picture(marker, "levelPass", "widget.marker.pass",
                                           art::Marker("#ff3d9a", "#ffffff"), {100, 100}, {0, 0}, {96, 96});
            // Hidden until the level is passed. The check mark below is its child, so it appears
            // and disappears with it.
            pass.node().SetActive(false);
            item.levelPass = &pass.node();
            auto& label = kit::Label(marker, "levelTmp", "", {0, 2}, {80, 60}, 46, kit::kPlum);
            item.levelTmp = &label;
            eng::ui::Image& check =
                Picture(pass.node(), "check", "widget.check", art::Check(), {80, 80}, {30, -30}, {40, 40});
            (void)check;
        } else {
            // The next special topic's picture, framed.
            auto& picture = marker.Add<eng::ui::Image>();
            picture.sprite = sprites.Svg("widget.concept.blank", art::MapBanner(0), {800, 500});
            picture.preserveAspect = false;
            picture.raycastTarget = false;
            // Placed a second time for the larger size, which is why anchors and position are set
            // again; these values replace the ones from the top of the loop. With 124 units
            // centred at 480 of 550 it starts at 418, clear of the third marker's end at 376.
            kit::Place(marker, {0, 0}, {124, 124});
            Rt(marker).SetAnchors({1, 0.5f}, {1, 0.5f});
            Rt(marker).SetAnchoredPosition({-70, 0});
            // The fourth marker has a picture in place of a number, so its `levelPass` and
            // `levelTmp` stay unset. That is why the label is tested before it is raised below.
            strip.conceptImage = &picture;
            Picture(marker, "frame", "widget.conceptFrame", art::ConceptFrame(), {140, 140}, {0, 0},
                    {132, 132});
        }
        eng::ui::Image& target = Picture(marker, "levelTarget", "widget.targetRing", art::TargetRing(),
                                         {120, 120}, {0, 0}, {120, 120});
        target.node().SetActive(false);
        item.levelTarget = &target.node();
        eng::ui::Image& livePill =
            Picture(marker, "levelLive", "widget.livePill", art::LivePill(), {100, 44}, {0, 62}, {88, 38});
        kit::Label(livePill.node(), "live", "LIVE", {0, 0}, {76, 32}, 24, kit::kWhite);
        livePill.node().SetActive(false);
        item.levelLive = &livePill.node();
        // The labels draw over the pass mark.
        if (item.levelTmp) item.levelTmp->node().SetAsLastSibling();
        // Kept in order from left to right, with the picture marker last.
        strip.nextConceptItems.emplace_back(&item);
    }
    return strip;
}

// ---- The map banner

MapBanner& BuildMapBanner(eng::Node& canvas) {
    widget_art::Provide(canvas.world(), *MapBannerContent());
    eng::Node& root = canvas.AddChild("mapBanner");
    Rt(root).Stretch();
    auto& banner = root.Add<MapBanner>();
    // Created before the main panel, so it draws behind it. It starts inactive, apart from the
    // panel, which is hidden by its scale.
    eng::Node& dim = root.AddChild("blackPanel");
    Rt(dim).Stretch();
    dim.Add<eng::ui::Image>().color = eng::ui::Rgba(0x2a0a3ab0);
    dim.SetActive(false);
    banner.blackPanel = &dim;

    // Raised and kept short enough that its foot clears the native ad panel below the home screen's
    // upgrades, which stays on over it.
    eng::Node& main = kit::Panel(root, "main", {0, 140}, {920, 1080});
    // The panel spans y -400 to 680 on the screen, and the title's centre at 480 lies 60 below its
    // upper edge.
    kit::Title(main, "title", "New stage!", {0, 480}, {800, 170}, 130);
    eng::Node& pictureNode = main.AddChild("bannerImg");
    kit::Place(pictureNode, {0, 200}, {720, 450});
    auto& picture = pictureNode.Add<eng::ui::Image>();
    picture.raycastTarget = false;
    banner.bannerImg = &picture;
    banner.mapNameTmp = &kit::Label(main, "mapNameTmp", "", {0, -100}, {780, 100}, 80, kit::kMagenta);
    kit::Label(main, "subtitle", "A brand-new runway is waiting for you", {0, -175}, {780, 64}, 40,
               kit::kPlum);
    eng::ui::Button& get = kit::PinkButton(main, "getNowBtn", "Get it now!", {0, -310}, {400, 130});
    banner.getNowBtn = &get;
    // The scale enlarges the label along with the face: 400 by 130 becomes 560 by 182, so the
    // button covers -401 to -219 within the panel.
    get.node().SetLocalScale(1.4f);
    eng::ui::Button& no = kit::TextButton(main, "noThankBtn", "No thanks", {0, -460}, kit::kPlum);
    // Has its own zero scale besides the panel's, so that it can come in later: growing the panel
    // alone leaves this button invisible.
    no.node().SetLocalScale(0);
    banner.noThankBtn = &no;
    // Zero scale hides the panel while its node stays active. It has to be scaled up before
    // anything but the dimming can be seen.
    main.SetLocalScale(0);
    banner.main = &main;
    return banner;
}

// ---- The ruby multiplier

MultiRewardRuby& BuildMultiRewardRuby(eng::Node& parent) {
    eng::Node& root = parent.AddChild("uiMultiRewardRuby");
    kit::Place(root, {0, 0}, {640, 400});
    auto& multi = root.Add<MultiRewardRuby>();
    auto& sprites = root.world().Service<eng::ui::UiSystem>().sprites();

    // The dial: five zones across 560 units, the needle's local x being where it points.
    struct Zone {
        float from, to;
        const char *top, *bottom, *label;
    };
    // The zones have to stay in order and touch, each `to` being the next `from`, or the dial
    // shows a gap or an overlap. Their widths 110, 125, 90, 125 and 110 add up to the dial's 560.
    // The table is only drawn and is not passed to the component, so editing a label or a bound
    // here changes the picture, not the reward.
    static constexpr std::array<Zone, 5> kZones{{{-280, -170, "#9fd8ff", "#4f9cf0", "x1.5"},
                                                 {-170, -45, "#d7a8ff", "#9a4dff", "x2"},
                                                 {-45, 45, "#fff39a", "#ffb300", "x3"},
                                                 {45, 170, "#d7a8ff", "#9a4dff", "x2"},
                                                 {170, 280, "#9fd8ff", "#4f9cf0", "x1.5"}}};
    eng::Node& dial = Group(root, "dial", {0, 90}, {560, 90});
    for (std::size_t i = 0; i < kZones.size(); ++i) {
        const Zone& z = kZones[i];
        eng::Node& zone = dial.AddChild(fmt::format("zone{}", i));
        // Centre and width come from the bounds: the second zone, -170 to -45, is centred at
        // -107.5 and 125 wide.
        kit::Place(zone, {(z.from + z.to) / 2, 0}, {z.to - z.from, 90});
        auto& img = zone.Add<eng::ui::Image>();
        const bool left = i == 0, right = i + 1 == kZones.size();
        // The key has to differ wherever the drawing does. The two x1.5 ends become
        // "widget.dial.x1.5.l" and "widget.dial.x1.5.r", as they are rounded on opposite sides,
        // while both x2 zones share "widget.dial.x2". Giving one x2 zone other colours would
        // therefore need another key.
        img.sprite =
            sprites.Svg(fmt::format("widget.dial.{}{}{}", z.label, left ? ".l" : "", right ? ".r" : ""),
                        art::DialZone(z.top, z.bottom, left, right), {100, 90},
                        left || right ? glm::vec4(48, 0, 48, 0) : glm::vec4(0));
        // Only the end pieces have borders, which keep their rounded corners from being stretched;
        // the inner zones scale as a whole.
        if (left || right) img.type = eng::ui::Image::Type::Sliced;
        img.raycastTarget = false;
        kit::Label(zone, "label", z.label, {0, -2}, {z.to - z.from - 8, 60}, 44, kit::kWhite, 5, kit::kPlum);
    }
    Picture(dial, "frame", "widget.dialFrame", art::DialFrame(), {200, 120}, {0, 0}, {580, 110},
            {50, 50, 50, 50});

    eng::Node& needle = dial.AddChild("arrow");
    // Needle and target are both children of the dial at the same height, so their positions
    // compare directly. The run from -260 to 260 stops 20 units short of each end of the dial,
    // inside the outer zones.
    kit::Place(needle, {-260, 92}, {56, 120});
    auto& needleImg = needle.Add<eng::ui::Image>();
    needleImg.sprite = sprites.Svg("widget.needle", art::Needle(), {70, 150});
    needleImg.raycastTarget = false;
    // Has no image: it only marks the far end of the needle's path.
    eng::Node& far = dial.AddChild("arrowTargetPos");
    kit::Place(far, {260, 92}, {10, 10});
    multi.arrow = &needle;
    multi.arrowTargetPos = &far;

    eng::Node& reward = Group(root, "reward", {0, -10}, {400, 90});
    Picture(reward, "ruby", "kit.ruby", kit::art::Ruby(), {100, 90}, {-110, 0}, {84, 76});
    auto& amount =
        kit::Label(reward, "rewardTmp", "+0", {40, 0}, {240, 86}, 72, kit::kWhite, 7, kit::kMagenta);
    multi.rewardTmp = &amount;

    eng::ui::Button& ad = kit::AdButton(root, "adsBtn", "Claim", {0, -130}, {520, 160});
    ad.OnClick(multi, &MultiRewardRuby::OnClickClaimAds);
    // The component gets the button's node, not the button, so it can switch the face, label and
    // click area as one.
    multi.adsBtn = &ad.node();
    return multi;
}

// ---- The photo camera

ScreenshotHandler& BuildPhotoCamera(eng::Node& parent) {
    eng::Node& n = parent.AddChild("screenshot");
    auto& handler = n.Add<ScreenshotHandler>();
    handler.width = 1080;  // a portrait photo, the feed's 4:5
    handler.height = 1350;
    // No position is set, so the picture is framed from wherever `parent` stands. The turn of 190
    // degrees below is a half turn plus 10 to the side, and the 9 is the downward tilt.
    eng::Node& camNode = n.AddChild("photoCamera");
    // The end-of-game holder stands 1.9 in front of her, a little to her right, at chest height: the
    // camera looks back at her and a touch down, framing her from the crown to the shoes in 4:5.
    camNode.SetLocalEulerAngles({9.0f, 190.0f, 0});
    auto& cam = camNode.Add<eng::Camera>();
    cam.fieldOfView = 50;
    cam.nearClip = 0.05f;
    cam.farClip = 120;
    // Off, so that it does not draw along with the scene's own cameras; the handler reaches it
    // through `cam` when a photo is wanted.
    cam.SetEnabled(false);
    handler.cam = &cam;
    return handler;
}

}  // namespace scenes
