/*
 * Builds the daily calendar, the online gifts and the goals, each with a manager on a scene node
 * of its own and a second popup that shows what a claim gave. The builders fill the managers'
 * fields with nodes and templates and wire the buttons back to the managers or to UIManager. Rows,
 * tiles and cards are templates, whose build functions run once per instance. BuildRewardPopups
 * runs the three builders with one shared card template, hands the managers to GamePlayManager,
 * then moves the new popups beneath the settings popup. The home buttons have to be set in
 * UIManager beforehand, or their badges are left out.
 */
#include "scenes/progression/RewardPopups.h"

#include <fmt/format.h>

#include "battle/gameplay/GamePlayManager.h"
#include "battle/ui/UIManager.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiSystem.h"
#include "foundation/defs/GameDefinitions.h"
#include "foundation/defs/OnlineRewardData.h"
#include "foundation/sound/SoundManager.h"
#include "progression/achievements/AchievementManager.h"
#include "progression/daily/DailyRewardDay.h"
#include "progression/daily/DailyRewardManager.h"
#include "progression/online/OnlineRewardManager.h"
#include "scenes/kit/GameIcons.h"
#include "scenes/kit/Kit.h"
#include "scenes/kit/KitArt.h"
#include "scenes/progression/RewardCard.h"

namespace scenes {
namespace {

using glm::vec2;
namespace tween = eng::tween;

// ---- Small pieces

std::shared_ptr<eng::ui::Sprite> Drawn(eng::Node& n, const std::string& key, const std::string& svg,
                                       vec2 size) {
    return n.world().Service<eng::ui::UiSystem>().sprites().Svg(key, svg, size);
}

eng::ui::Image& DrawnImage(eng::Node& parent, const std::string& name, const std::string& key,
                           const std::string& svg, vec2 at, vec2 size) {
    // These pictures are decoration laid over buttons and cards, so they are not raycast targets
    // and leave taps to what lies behind them.
    eng::Node& n = parent.AddChild(name);
    kit::Place(n, at, size);
    auto& img = n.Add<eng::ui::Image>();
    img.sprite = Drawn(n, key, svg, size);
    img.preserveAspect = true;
    img.raycastTarget = false;
    return img;
}

/// A green round tick: received, claimed.
std::string TickSvg() {
    return kit::art::Svg(100, 100, R"svg(
<defs><linearGradient id="t" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#6fe89a"/><stop offset="1" stop-color="#1fae5b"/></linearGradient></defs>
<circle cx="50" cy="52" r="42" fill="#0f7a3c" opacity="0.35"/>
<circle cx="50" cy="48" r="42" fill="url(#t)" stroke="#ffffff" stroke-width="6"/>
<path d="M30 50 L45 64 L71 36" fill="none" stroke="#ffffff" stroke-width="11" stroke-linecap="round" stroke-linejoin="round"/>)svg");
}

/// The red dot with an exclamation mark that tells a gift is ready.
std::string BadgeSvg() {
    return kit::art::Svg(100, 100, R"svg(
<circle cx="50" cy="53" r="44" fill="#8a0030" opacity="0.35"/>
<circle cx="50" cy="49" r="44" fill="#ff2f5f" stroke="#ffffff" stroke-width="8"/>
<rect x="43" y="22" width="14" height="36" rx="7" fill="#ffffff"/><circle cx="50" cy="72" r="8" fill="#ffffff"/>)svg");
}

/// A soft pink halo behind the stage that is counting down.
std::string HaloSvg() {
    return kit::art::Svg(100, 100, R"svg(
<defs><radialGradient id="h" cx="50%" cy="50%" r="50%"><stop offset="0.55" stop-color="#ff5fb1" stop-opacity="0.9"/><stop offset="1" stop-color="#ff5fb1" stop-opacity="0"/></radialGradient></defs>
<circle cx="50" cy="50" r="50" fill="url(#h)"/>)svg");
}

/// The badge on a home button's upper right, hidden until a manager shows it.
eng::Node& Badge(eng::Node& button) {
    eng::ui::Image& img = DrawnImage(button, "badge", "rewards.badge", BadgeSvg(), {54, 54}, {60, 60});
    // The pulse is set up once and yoyos endlessly between normal size and 1.15. Showing or hiding
    // the badge is then just a matter of switching its node.
    tween::Scale(img.node(), 1.15f, 0.5f).SetLoops(-1, eng::LoopType::Yoyo).SetEase(eng::Ease::InOutSine);
    img.node().SetActive(false);
    return img.node();
}

/// A row of reward cards, centred, for `RewardItemTemplate` cards.
eng::Node& CardRow(eng::Node& parent, const std::string& name, vec2 at, vec2 size) {
    eng::Node& row = parent.AddChild(name);
    kit::Place(row, at, size);
    auto& layout = row.Add<eng::ui::HorizontalLayoutGroup>();
    layout.spacing = 26;
    layout.childAlignment = eng::ui::Alignment::Center;
    // The row positions the cards but leaves their size alone, so they keep the 260 x 320 of their
    // template. Two cards with the gap take 260 + 26 + 260 = 546 units.
    layout.childControlWidth = layout.childControlHeight = false;
    return row;
}

/// The popup that shows what a claim gave: a line, the cards, and the button that closes it.
struct Received {
    // The node to show or hide: the parent of the panel that kit::Popup returns, not the panel
    // itself. The pointers here only refer to nodes in the canvas's tree.
    eng::Node* popup;
    eng::Node* cards;
    eng::ui::Text* line;
    eng::ui::Button* close;
};

Received BuildReceived(eng::Node& canvas, const std::string& name, const std::string& line) {
    eng::Node& panel = kit::Popup(canvas, name, "Yay!", {820, 820});
    for (vec2 at : {vec2{-330, 300}, vec2{330, 290}, vec2{-300, -150}, vec2{310, -170}})
        kit::Sparkle(panel, "sparkle", at, 56);
    auto& text = kit::Label(panel, "line", line, {0, 215}, {700, 80}, 56, kit::kMagenta);
    eng::Node& cards = CardRow(panel, "cards", {0, -10}, {760, 330});
    auto& close = kit::PinkButton(panel, "collectBtn", "Collect", {0, -300}, {440, 160});
    // The close button is returned unwired, because the handler belongs to whichever manager owns
    // the popup.
    return {panel.parent(), &cards, &text, &close};
}

/// The received popup of a manager that lays its cards under `itemRewardParent` and closes the popup
/// with OnClickCloseReward: the daily calendar's and the goals'.
template <class M>
void BuildReceivedFor(M& manager, eng::Node& canvas, const std::string& name, const std::string& line) {
    // M needs itemRewardParent, uiPopupReward and OnClickCloseReward under exactly these names.
    // The online manager names its fields differently, so BuildOnline does the same wiring by
    // hand.
    Received got = BuildReceived(canvas, name, line);
    manager.itemRewardParent = got.cards;
    manager.uiPopupReward = got.popup;
    kit::Wire(*got.close, manager, &M::OnClickCloseReward);
}

// ---- Daily calendar

std::shared_ptr<eng::Template> DayLineTemplate() {
    auto t = std::make_shared<eng::Template>();
    t->name = "DailyDayItem";
    t->build = [](eng::Node& root) {
        kit::Place(root, {0, 0}, {176, 66});
        auto& line = root.Add<DailyDayItem>();
        // Larger than its line: an item's picture has clear room around the item.
        eng::Node& icon = root.AddChild("itemIcon");
        kit::Place(icon, {-50, 0}, {88, 88});
        auto& picture = icon.Add<eng::ui::Image>();
        picture.preserveAspect = true;
        picture.raycastTarget = false;
        // The item picture and the ruby occupy the same left end of the line. Both start hidden,
        // as does the amount, and the name stays active with empty text.
        icon.SetActive(false);
        line.itemIcon = &picture;
        eng::ui::Image& ruby = kit::Picture(root, "rubyIcon", "ruby", {-54, 0}, {56, 50});
        ruby.node().SetActive(false);
        line.rubyIcon = &ruby;
        auto& amount = kit::Label(root, "rubyTmp", "", {30, 11}, {110, 40}, 36, kit::kMagenta);
        amount.node().SetActive(false);
        line.rubyTmp = &amount;
        // From the bottom: under an amount it is one line, alone (a topic's name) it may take two.
        auto& name = kit::Label(root, "nameTmp", "", {30, -6}, {112, 58}, 24, kit::kPlum);
        // The name's box spans y -35 to 23 and the amount's -9 to 31, so the boxes overlap. Bottom
        // alignment keeps a single line at the foot of its box, under the amount.
        name.alignment = eng::ui::Alignment::Bottom;
        line.nameTmp = &name;
    };
    return t;
}

std::shared_ptr<eng::Template> DayTileTemplate() {
    auto t = std::make_shared<eng::Template>();
    t->name = "DailyRewardDay";
    // The line template is made once and captured by value, so every tile shares it and it lives
    // at least as long as the tile's build function.
    std::shared_ptr<const eng::Template> line = DayLineTemplate();
    t->build = [line](eng::Node& root) {
        root.name = "DailyRewardDay";
        kit::Place(root, {0, 0}, {188, 340});
        auto& day = root.Add<DailyRewardDay>();
        day.dayItemPrefab = line;
        // The outline of the tile whose rewards show, behind the card.
        eng::Node& mark = root.AddChild("selectedMark");
        // At 204 x 356 the mark is 16 units larger than the 188 x 340 tile each way, which leaves
        // a rim of 8 units on every side. It is added before the card so that the card covers its
        // middle.
        kit::Place(mark, {0, 0}, {204, 356});
        auto& glow = mark.Add<eng::ui::Image>();
        glow.sprite = mark.world().Service<eng::ui::UiSystem>().sprites().Svg(
            "rewards.pill.gold", kit::art::Pill("#ffe27a", "#ffb81f"), {120, 80}, {40, 40, 40, 40});
        glow.type = eng::ui::Image::Type::Sliced;
        glow.raycastTarget = false;
        mark.SetActive(false);
        day.selectedMark = &mark;
        eng::Node& face = root.AddChild("card");
        eng::ui::Rt(face).Stretch();
        auto& card = kit::Card(face);
        // The whole face selects the day. The claim and ad buttons are added to the face later, so
        // they lie over this one and have handlers of their own.
        auto& select = face.Add<eng::ui::Button>();
        select.targetGraphic = &card;
        kit::Wire(select, day, &DailyRewardDay::OnClickSelect);

        kit::Label(face, "dayCaption", "DAY", {0, 138}, {160, 36}, 30, kit::kPlum);
        day.dayName =
            &kit::Label(face, "dayName", "", {0, 100}, {160, 50}, 50, kit::kMagenta, 4, kit::kWhite);
        eng::Node& holder = face.AddChild("dayItemHolder");
        // Room for two reward lines: 66 + 6 + 66 = 138 of the 140 units. A taller line or a wider
        // gap needs a taller holder.
        kit::Place(holder, {0, 8}, {180, 140});
        auto& lines = holder.Add<eng::ui::VerticalLayoutGroup>();
        lines.spacing = 6;
        lines.childAlignment = eng::ui::Alignment::Center;
        lines.childControlWidth = lines.childControlHeight = false;
        day.dayItemHolder = &holder;

        auto& claim = kit::PinkButton(face, "claimBtn", "Claim", {0, -112}, {172, 112});
        kit::Wire(claim, day, &DailyRewardDay::OnClickClaim);
        day.claimBtn = &claim.node();
        // Too narrow for a word beside the play mark: the mark alone says "watch to claim".
        auto& ad = kit::AdButton(face, "rewardAds", "", {0, -112}, {172, 112});
        // With no caption the play mark is moved to the middle of the button, 8 units up. The
        // lookup goes by name and is tested, so a button without a "play" child is left as it is.
        if (eng::Node* play = ad.node().Find("play")) eng::ui::Rt(*play).SetAnchoredPosition({0, 8});
        kit::Wire(ad, day, &DailyRewardDay::OnClickRewardAds);
        day.rewardAds = &ad.node();
        day.receivedImg =
            &DrawnImage(face, "receivedImg", "rewards.tick", TickSvg(), {0, -112}, {96, 96}).node();
        day.claimIn = &kit::Label(face, "claimIn", "Opens in", {0, -92}, {170, 34}, 26, kit::kPlum).node();
        day.timeTmp = &kit::Label(face, "timeTmp", "", {0, -132}, {176, 46}, 36, kit::kMagenta);
        day.lockImg = &kit::Picture(face, "lockImg", "lock", {0, -112}, {84, 84}).node();
        // Claim button, ad button, tick, countdown with its caption, and lock all share the foot
        // of the tile and would cover one another. All start hidden, so a tile shows none of them
        // until its DailyRewardDay picks. Anything new placed at the foot belongs in this list
        // too.
        for (eng::Node* n : {&claim.node(), &ad.node(), day.receivedImg.Get(), day.claimIn.Get(),
                             &day.timeTmp->node(), day.lockImg.Get()})
            n->SetActive(false);
    };
    return t;
}

DailyRewardManager& BuildDaily(eng::Scene& scene, eng::Node& canvas, UIManager& ui,
                               const GameDefinitions& defs,
                               const std::shared_ptr<const eng::Template>& card) {
    // The manager sits on its own scene node rather than inside the popup, so hiding the popup
    // does not switch the manager's node off with it.
    auto& manager = scene.CreateNode("DailyRewardManager").Add<DailyRewardManager>();
    manager.dailyRewardData = defs.dailyRewardData;
    manager.rewardItem = card;
    manager.dayPrefab = DayTileTemplate();

    eng::Node& panel = kit::Popup(canvas, "uiDailyReward", "Daily reward", {860, 1560});
    kit::Label(panel, "hint", "A gift for every day you play!", {0, 590}, {760, 60}, 40, kit::kPlum);
    eng::Node& days = panel.AddChild("dayParent");
    // Four columns take 4 x 188 + 3 x 10 = 782 of 800 units and two rows take 2 x 340 + 14 = 694
    // of 700. Eight tiles fit at most; a third row would run into the well below.
    kit::Place(days, {0, 200}, {800, 700});
    auto& grid = days.Add<eng::ui::GridLayoutGroup>();
    grid.cellSize = {188, 340};
    grid.spacing = {10, 14};
    grid.constraint = eng::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 4;
    grid.childAlignment = eng::ui::Alignment::Top;
    manager.dayParent = &days;

    eng::Node& well = panel.AddChild("selectedDay");
    kit::Place(well, {0, -370}, {760, 360});
    kit::Card(well).raycastTarget = false;
    // The rewards of the selected day are laid out here, apart from the short lines inside the
    // tiles.
    manager.dayItemParent = &CardRow(well, "dayItemParent", {0, 0}, {740, 330});
    // This popup is closed through UIManager, which holds its root, while claims go through the
    // day tiles. The false is bound now and passed on each tap.
    kit::Wire(kit::TextButton(panel, "closeBtn", "Close", {0, -680}, kit::kPlum), ui,
              &UIManager::OnClickDailyReward, false);
    ui.uiDailyReward = panel.parent();

    BuildReceivedFor(manager, canvas, "uiDailyRewardReceived", "Your daily gift");
    // Without a daily button there is no badge, and rewardReady stays unset.
    if (eng::Node* button = ui.btnDaily.Get()) manager.rewardReady = &Badge(*button);
    return manager;
}

// ---- Online gifts

/// "5 min", "1 h", "1 h 30 min", "45 s": a stage's wait, short.
std::string WaitText(const std::array<float, 3>& wait) {
    // The three values are hours, minutes and seconds. They are summed and rounded before being
    // split, so fractions carry over: {1.5, 0, 0} gives 5400 seconds and reads "1 h 30 min", and
    // {0, 0, 90} reads "1 min 30 s".
    const long total = std::lround(wait[0] * 3600 + wait[1] * 60 + wait[2]);
    const long h = total / 3600, m = total % 3600 / 60, s = total % 60;
    std::string text;
    if (h) text += fmt::format("{} h", h);
    if (m) text += fmt::format("{}{} min", text.empty() ? "" : " ", m);
    // Parts that are zero are left out, except that a wait of nothing at all still gives "0 s"
    // rather than an empty label.
    if (s || text.empty()) text += fmt::format("{}{} s", text.empty() ? "" : " ", s);
    return text;
}

OnlineRewardManager& BuildOnline(eng::Scene& scene, eng::Node& canvas, UIManager& ui,
                                 const GameDefinitions& defs,
                                 const std::shared_ptr<const eng::Template>& card) {
    auto& manager = scene.CreateNode("OnlineRewardManager").Add<OnlineRewardManager>();
    manager.onlineRewardData = defs.onlineRewardData;
    manager.itemPrefab = card;

    eng::Node& panel = kit::Popup(canvas, "uiOnlineReward", "Online gifts", {860, 1280});
    manager.title1 = &kit::Label(panel, "title1", "", {0, 475}, {700, 70}, 58, kit::kMagenta, 4, kit::kWhite);

    // The five stages: the ones claimed ticked, the one counting down in a halo.
    eng::Node& strip = panel.AddChild("stages");
    kit::Place(strip, {0, 295}, {800, 200});
    // One arm of the choice is a temporary, so the result is one as well, and binding it to a
    // const reference keeps it alive to the end of the function. Missing data gives an empty list
    // and a strip without marks.
    const auto& stages =
        defs.onlineRewardData ? defs.onlineRewardData->onceOnlineReward : std::vector<OnceOnlineReward>{};
    // Marks stand 160 apart, or closer when they would spread over more than 720 units. Five
    // stages give min(160, 180) = 160; seven give 120. A single stage takes the zero, which avoids
    // dividing by zero.
    const float step =
        stages.size() > 1 ? std::min(160.0f, 720.0f / static_cast<float>(stages.size() - 1)) : 0;
    // Centres the strip: five stages start at -320 and end at 320. The test for an empty list
    // matters because size() is unsigned and size() - 1 would wrap to a huge number.
    const float first = -step * static_cast<float>(stages.size() > 0 ? stages.size() - 1 : 0) / 2;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        eng::Node& mark = strip.AddChild(fmt::format("stage{}", i));
        kit::Place(mark, {first + step * static_cast<float>(i), 0}, {150, 200});
        // The halo is added before the gift so that it lies behind it, and the tick after the gift
        // so that it lies on top.
        eng::Node& halo = DrawnImage(mark, "current", "rewards.halo", HaloSvg(), {0, 25}, {160, 160}).node();
        tween::Scale(halo, 1.12f, 0.7f).SetLoops(-1, eng::LoopType::Yoyo).SetEase(eng::Ease::InOutSine);
        halo.SetActive(false);
        kit::Picture(mark, "gift", "gift", {0, 25}, {104, 104});
        DrawnImage(mark, "done", "rewards.tick", TickSvg(), {38, -10}, {60, 60}).node().SetActive(false);
        kit::Label(mark, "wait", WaitText(stages[i].rewardTime), {0, -72}, {150, 44}, 32, kit::kPlum);
        // Marks are added in the order of the stages, so the index is the same in both lists. The
        // halo and the tick get no field of their own: they are reached through the mark, as its
        // children "current" and "done", so those names matter.
        manager.stageMarks.emplace_back(&mark);
    }

    eng::Node& well = panel.AddChild("stageRewards");
    kit::Place(well, {0, -30}, {760, 380});
    kit::Card(well).raycastTarget = false;
    manager.itemParent = &CardRow(well, "itemParent", {0, 0}, {740, 340});

    // The caption and the countdown together fill y -435 to -270, the same band as the claim
    // button and the "Claimed!" group. The last two start hidden, and the three are meant to take
    // turns.
    manager.tmpClaimIn =
        &kit::Label(panel, "tmpClaimIn", "Next gift in", {0, -300}, {600, 60}, 44, kit::kPlum).node();
    manager.countDownTimeTmpPopup = &kit::Label(panel, "countDownTimeTmpPopup", "", {0, -385}, {600, 100}, 86,
                                                kit::kMagenta, 5, kit::kWhite);
    auto& claim = kit::AdButton(panel, "btnClaim", "Claim", {0, -350}, {560, 170});
    kit::Wire(claim, manager, &OnlineRewardManager::OnClickClaim);
    claim.node().SetActive(false);
    manager.btnClaim = &claim.node();
    eng::Node& claimed = panel.AddChild("imgClaimed");
    kit::Place(claimed, {0, -350}, {560, 170});
    DrawnImage(claimed, "tick", "rewards.tick", TickSvg(), {-150, 0}, {110, 110});
    kit::Label(claimed, "label", "Claimed!", {60, 0}, {320, 90}, 64, kit::kMagenta);
    claimed.SetActive(false);
    manager.imgClaimed = &claimed;

    // Over the stages once every one is claimed.
    eng::Node& all = kit::Panel(panel, "uiClaimAll", {0, -40}, {780, 900});
    kit::Picture(all, "gift", "gift", {0, 190}, {300, 300});
    for (vec2 at : {vec2{-210, 300}, vec2{220, 260}, vec2{-180, 60}}) kit::Sparkle(all, "sparkle", at, 64);
    kit::Label(all, "done", "Every gift is yours!", {0, -60}, {700, 90}, 64, kit::kMagenta);
    kit::Label(all, "more", "Thanks for playing. Now show them your style on the runway!", {0, -200},
               {640, 160}, 42, kit::kPlum);
    all.SetActive(false);
    manager.uiClaimAll = &all;

    auto& close = kit::TextButton(panel, "closeBtn", "Close", {0, -555}, kit::kPlum);
    // Unlike the other two popups, this one closes through its own manager, which therefore needs
    // the popup's root as well as UIManager.
    kit::Wire(close, manager, &OnlineRewardManager::OnClickClose);
    manager.uiOnlineReward = panel.parent();
    ui.uiOnlineReward = panel.parent();

    // The line starts empty because it becomes title2, whose text is left to the manager.
    Received got = BuildReceived(canvas, "uiOnlineRewardReceived", "");
    manager.title2 = got.line;
    manager.rewardPopup = got.popup;
    manager.rewardItemContain = got.cards;
    kit::Wire(*got.close, manager, &OnlineRewardManager::OnClickCloseReward);

    if (eng::Node* button = ui.btnOnline.Get()) {
        manager.rewardReady = &Badge(*button);
        // The countdown takes the caption's place until every gift is claimed.
        if (eng::Node* caption = button->Find("caption")) caption->SetActive(false);
        // The time hangs under the home button, 100 units below its centre. Without an online
        // button this field and rewardReady both stay unset.
        manager.countDownTimeTmpHome = &kit::Label(*button, "countDownTimeTmpHome", "", {0, -100}, {220, 56},
                                                   36, kit::kWhite, 5, kit::kPlum);
    }
    return manager;
}

// ---- Achievements

std::shared_ptr<eng::Template> SlotTemplate() {
    auto t = std::make_shared<eng::Template>();
    t->name = "SubAchievementItem";
    t->build = [](eng::Node& root) {
        kit::Place(root, {0, 0}, {100, 100});
        auto& slot = root.Add<SubAchievementItem>();
        eng::Node& well = root.AddChild("well");
        eng::ui::Rt(well).Stretch();
        auto& bg = well.Add<eng::ui::Image>();
        bg.sprite = Drawn(well, "kit.well", kit::art::Well(), {120, 120});
        bg.type = eng::ui::Image::Type::Sliced;
        bg.raycastTarget = false;
        eng::Node& icon = root.AddChild("itemIcon");
        kit::Place(icon, {0, 0}, {86, 86});
        auto& picture = icon.Add<eng::ui::Image>();
        picture.preserveAspect = true;
        picture.raycastTarget = false;
        // The node stays active and is only transparent, so setting a sprite is not enough: the
        // alpha has to be raised too.
        picture.color.a = 0;  // until its picture is in
        slot.itemIcon = &picture;
        eng::Node& lock = root.AddChild("uiLock");
        eng::ui::Rt(lock).Stretch();
        auto& shade = lock.Add<eng::ui::Image>();
        // The shade reuses the well's sprite, sliced the same way, so its rounded outline matches
        // the slot exactly.
        shade.sprite = bg.sprite;
        shade.type = eng::ui::Image::Type::Sliced;
        shade.color = eng::ui::Rgba(0x5b2470b0);
        shade.raycastTarget = false;
        kit::Picture(lock, "lock", "lock", {0, 0}, {52, 52});
        // The lock is not switched off here, so a new slot looks locked until its
        // SubAchievementItem says otherwise.
        slot.uiLock = &lock;
    };
    return t;
}

/// A gift in its three looks: waiting (dimmed), ready to claim (a button), claimed (a tick).
struct GiftLooks {
    eng::Node* waiting;
    // Kept as the button, not its node, so that the row can wire its own claim handler to it.
    eng::ui::Button* ready;
    eng::Node* claimed;
};

GiftLooks BuildGift(eng::Node& row, const std::string& name, vec2 at) {
    // The three looks are placed at the same point and just this one starts visible; whoever
    // changes the look must hide the previous one. Node names come from the prefix, so
    // "playTimeGift" gives "playTimeGiftNomal", "playTimeGiftReady" and "playTimeGiftClaimed".
    eng::ui::Image& waiting = kit::Picture(row, name + "Nomal", "gift", at, {96, 96});
    waiting.color = {0.75f, 0.7f, 0.8f, 0.55f};
    auto& ready = kit::PinkButton(row, name + "Ready", "Claim", at, {164, 112});
    tween::Scale(ready.node(), 1.06f, 0.5f).SetLoops(-1, eng::LoopType::Yoyo).SetEase(eng::Ease::InOutSine);
    ready.node().SetActive(false);
    eng::Node& claimed = DrawnImage(row, name + "Claimed", "rewards.tick", TickSvg(), at, {86, 86}).node();
    claimed.SetActive(false);
    return {&waiting.node(), &ready, &claimed};
}

std::shared_ptr<eng::Template> AchievementRowTemplate() {
    auto t = std::make_shared<eng::Template>();
    t->name = "AchievenmentItem";
    // Made once for all rows and captured by value, so it stays alive as long as rows can be
    // built.
    std::shared_ptr<const eng::Template> slotTemplate = SlotTemplate();
    t->build = [slotTemplate](eng::Node& root) {
        root.name = "AchievenmentItem";
        kit::Place(root, {0, 0}, {780, 320});
        kit::Card(root).raycastTarget = false;
        auto& row = root.Add<AchievenmentItem>();

        eng::Node& avatar = root.AddChild("avatar");
        kit::Place(avatar, {-300, 52}, {150, 150});
        auto& ring = avatar.Add<eng::ui::Image>();
        ring.sprite = avatar.world().Service<eng::ui::UiSystem>().sprites().Svg(
            "rewards.pill.pink", kit::art::Pill("#ffe6f4", "#ff5fb1"), {120, 80}, {40, 40, 40, 40});
        ring.type = eng::ui::Image::Type::Sliced;
        ring.raycastTarget = false;
        eng::Node& face = avatar.AddChild("characterImg");
        kit::Place(face, {0, 0}, {136, 136});
        auto& picture = face.Add<eng::ui::Image>();
        picture.preserveAspect = true;
        picture.raycastTarget = false;
        // Transparent until a portrait is set, as with the slots' pictures, so the ring shows
        // empty rather than with a blank square.
        picture.color.a = 0;
        row.characterImg = &picture;

        row.topicName = &kit::Label(root, "topicName", "", {20, 118}, {440, 56}, 44, kit::kMagenta);
        kit::Label(root, "playCaption", "Play it 3 times", {-40, 72}, {320, 36}, 28, kit::kPlum);
        row.progressFill = &kit::LoadingBar(root, "progressFill", {-40, 30}, {320, 46});
        row.progressTmp =
            &kit::Label(root, "progressTmp", "0/3", {-40, 31}, {200, 40}, 32, kit::kWhite, 4, kit::kPlum);
        const GiftLooks play = BuildGift(root, "playTimeGift", {270, 52});
        // The handler is bound to the AchievenmentItem of this very row, so the buttons of one row
        // never claim for another.
        kit::Wire(*play.ready, row, &AchievenmentItem::OnClickClaimPlaytimeReward);
        row.playTimeGiftNomal = play.waiting;
        row.playTimeGiftReady = &play.ready->node();
        row.playTimeGiftClaimed = play.claimed;

        kit::Label(root, "collectCaption", "Collect all five", {-110, -38}, {420, 34}, 28, kit::kPlum);
        // The number of slots comes from the size of collectItem, but the caption above says five
        // in words and the layout suits five, so the three go together.
        for (std::size_t k = 0; k < row.collectItem.size(); ++k) {
            eng::Node& slot = root.world().Instantiate(*slotTemplate, &root);
            slot.name = fmt::format("collectItem{}", k);
            // The template places a slot at the origin, so it is moved after instantiation. Slots
            // are 100 wide and 104 apart: the centres run from -310 to 106, and the last one ends
            // at 156, clear of the gift button that starts at 188.
            eng::ui::Rt(slot).SetAnchoredPosition({-310 + 104 * static_cast<float>(k), -98});
            row.collectItem[k] = slot.Get<SubAchievementItem>();
        }
        const GiftLooks collect = BuildGift(root, "collectItemGift", {270, -98});
        kit::Wire(*collect.ready, row, &AchievenmentItem::OnClickClaimItemReward);
        row.collectItemGiftNomal = collect.waiting;
        row.collectItemGiftReady = &collect.ready->node();
        row.collectItemGiftClaimed = collect.claimed;

        // A locked topic: the row shows through a veil that takes its taps.
        eng::Node& lock = root.AddChild("locking");
        eng::ui::Rt(lock).Stretch();
        auto& veil = lock.Add<eng::ui::Image>();
        veil.sprite = Drawn(lock, "kit.card", kit::art::Card(), {120, 120});
        veil.type = eng::ui::Image::Type::Sliced;
        // raycastTarget is not turned off here as it is for the slot's shade: this veil has to
        // catch the taps meant for the buttons under it.
        veil.color = eng::ui::Rgba(0x3a1450d0);
        kit::Picture(lock, "lock", "lock", {0, 50}, {110, 110});
        row.lockTmp = &kit::Label(lock, "lockTmp", "", {0, -70}, {700, 70}, 44, kit::kWhite, 5, kit::kPlum);
        lock.SetActive(false);
        row.locking = &lock;
    };
    return t;
}

AchievementManager& BuildAchievements(eng::Scene& scene, eng::Node& canvas, UIManager& ui,
                                      const GameDefinitions& defs,
                                      const std::shared_ptr<const eng::Template>& card) {
    auto& manager = scene.CreateNode("AchievementManager").Add<AchievementManager>();
    manager.achievementData = defs.achievementData;
    manager.achievementPrefap = AchievementRowTemplate();
    manager.itemRewardPrefap = card;

    eng::Node& panel = kit::Popup(canvas, "uiAchievement", "Goals", {860, 1640});
    // The cell size repeats the 780 x 320 of the row template; change the two together, or rows
    // will overlap or drift apart.
    manager.achievementParent =
        &kit::ScrollGrid(panel, "achievementList", {20, 170, 20, 160}, {780, 320}, 1, 18);
    kit::Wire(kit::TextButton(panel, "closeBtn", "Close", {0, -735}, kit::kPlum), ui,
              &UIManager::OnClickAchievement, false);
    ui.uiAchievement = panel.parent();

    BuildReceivedFor(manager, canvas, "uiAchievementReceived", "Goal reached!");
    // The badge on the goals button, left out when UIManager has no such button.
    if (eng::Node* button = ui.btnAchi.Get()) manager.noti = &Badge(*button);
    return manager;
}

}  // namespace

void BuildRewardPopups(eng::Scene& scene, eng::Node& canvas, UIManager& ui, GamePlayManager& game,
                       const GameDefinitions& defs) {
    std::shared_ptr<const eng::Template> card = RewardItemTemplate();
    // Taken before anything is built: every canvas child from this index on was added by the three
    // builders, which is how the popups are found again below.
    const std::size_t first = canvas.childCount();
    game.dailyRewardManager = &BuildDaily(scene, canvas, ui, defs, card);
    game.onlineRewardManager = &BuildOnline(scene, canvas, ui, defs, card);
    game.achievementManager = &BuildAchievements(scene, canvas, ui, defs, card);
    // Beneath the settings popup and whatever the screens put over every popup.
    eng::Node* settings = canvas.Find("uiSetting");
    // Without a settings popup the new popups simply stay at the end of the canvas. The managers
    // have already been handed over, so nothing else is lost.
    if (!settings) return;
    int at = settings->siblingIndex();
    // The pointers are collected first, because each move shifts the indices of the children and a
    // loop that moved while counting would skip some or take others twice.
    std::vector<eng::Node*> popups;
    for (std::size_t i = first; i < canvas.childCount(); ++i) popups.push_back(&canvas.child(i));
    // Each popup takes the place of the settings popup and pushes it one further. With settings at
    // 5 and six popups at 10 to 15, the popups end at 5 to 10 and settings at 11. Their own order
    // is kept, so each received popup still lies over the popup it belongs to.
    for (eng::Node* popup : popups) popup->SetSiblingIndex(at++);
}

}  // namespace scenes
