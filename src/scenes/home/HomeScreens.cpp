#include "scenes/home/HomeScreens.h"

#include <fmt/format.h>

#include "battle/character/Player.h"
#include "battle/gameplay/GamePlayManager.h"
#include "battle/ui/GamePlayGetRewardItem.h"
#include "battle/ui/GetModelUI.h"
#include "battle/ui/SmallScreens.h"
#include "battle/ui/UIManager.h"
#include "battle/widgets/ChoseItem.h"
#include "battle/widgets/FakeLiveManager.h"
#include "battle/widgets/MapBanner.h"
#include "battle/widgets/MultiRewardRuby.h"
#include "battle/widgets/UINextConceptHome.h"
#include "battle/widgets/UiAttackAnimPanel.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiSystem.h"
#include "foundation/sound/OnOffButton.h"
#include "foundation/sound/SoundManager.h"
#include "scenes/battle/BattleWidgets.h"
#include "scenes/character/CharacterBuilder.h"
#include "scenes/connectivity/ConnectionPopups.h"
#include "scenes/home/ReactionPictures.h"
#include "scenes/home/TopicPictures.h"
#include "scenes/kit/GameIcons.h"
#include "scenes/kit/Kit.h"
#include "scenes/kit/KitWidgets.h"
#include "scenes/kit/ModelView.h"
#include "scenes/progression/RatingPanel.h"
#include "services/adpolicy/OnClickInterAds.h"
#include "services/connectivity/RetryInternet.h"

namespace scenes {
namespace {

using glm::vec2;
using glm::vec3;
namespace tween = eng::tween;

// Where the popups' 3D subjects stand: far from the runway and the home stage, each seen only by its
// own camera.
constexpr int kOfferModelLayer = 10;
constexpr int kRewardPetLayer = 9;  // the pet loader puts the reward pet on it
const vec3 kOfferStage{300, -100, 300};
const vec3 kPetStage{-300, -100, 300};
constexpr int kPopupOrder = 80;

eng::Node& Stretched(eng::Node& parent, const std::string& name) {
    eng::Node& n = parent.AddChild(name);
    eng::ui::Rt(n).Stretch();
    return n;
}

/// A round icon button with a caption under it, as the home screen's side columns have them.
eng::ui::Button& SideButton(eng::Node& parent, const std::string& name, const std::string& icon,
                            const std::string& caption, vec2 at) {
    auto& b = kit::IconButton(parent, name, "", at, 150);
    // Held at its distance from the nearer side edge: a screen wider than 9:16 moves the columns out to
    // its edges instead of crowding them round the model.
    const bool left = at.x < 0;
    kit::Pin(b.node(), {left ? 0.0f : 1.0f, 0.5f}, {left ? at.x + 540 : at.x - 540, at.y});
    kit::Picture(b.node(), "picture", icon, {0, 8}, {96, 96});
    kit::Label(b.node(), "caption", caption, {0, -100}, {220, 56}, 36, kit::kWhite, 5, kit::kPlum);
    return b;
}

/// A dim backdrop that swallows the taps behind a popup.
eng::Node& Backdrop(eng::Node& parent, const std::string& name) {
    eng::Node& n = Stretched(parent, name);
    n.Add<eng::ui::Image>().color = eng::ui::Rgba(0x2a0a3aa0);
    return n;
}

/// Keeps a graphic as opaque as another, times `share`: a link's underline fades with its label.
class MatchOpacity final : public eng::Component {
  public:
    eng::Ref<eng::ui::Graphic> source;
    eng::Ref<eng::ui::Graphic> target;
    float share = 1;

  protected:
    void LateUpdate() override {
        if (source && target) target->color.a = source->color.a * share;
    }
};

/// A text link whose first child is its label (the progress popup fades that label in).
eng::ui::Button& LinkButton(eng::Node& parent, const std::string& name, const std::string& text, vec2 at) {
    eng::Node& n = parent.AddChild(name);
    kit::Place(n, at, {420, 110});
    auto& hit = n.Add<eng::ui::Image>();
    hit.color = {1, 1, 1, 0};
    auto& label = kit::Label(n, "label", text, {0, 0}, {420, 80}, 46, kit::kPlum);
    label.shadowOffset = {0, -3};
    label.shadowColor = eng::ui::Rgba(0xffffff99);
    eng::Node& line = n.AddChild("underline");
    kit::Place(line, {0, -34}, {std::min(360.0f, 26.0f * static_cast<float>(text.size())), 5});
    auto& underline = line.Add<eng::ui::Image>();
    underline.color = {glm::vec3(kit::kPlum), 0.7f};
    auto& match = line.Add<MatchOpacity>();
    match.source = &label;
    match.target = &underline;
    match.share = 0.7f;
    auto& b = n.Add<eng::ui::Button>();
    b.targetGraphic = &hit;
    return b;
}

// ---- Home screen

struct UpgradeFaces {
    eng::Node* ruby;
    eng::Node* ads;
    eng::ui::Text* price;
    eng::ui::Text* level;
};

UpgradeFaces BuildUpgrade(eng::Node& parent, UIManager& ui, const std::string& name, const std::string& title,
                          const std::string& icon, vec2 at, void (UIManager::*onClick)(bool)) {
    eng::Node& card = kit::Panel(parent, name, at, {470, 250});
    kit::Picture(card, "icon", icon, {-165, 60}, {84, 84});
    kit::Label(card, "title", title, {40, 78}, {300, 64}, 46, kit::kMagenta);
    auto& level = kit::Label(card, "level", "LEVEL: 0", {40, 28}, {300, 50}, 36, kit::kPlum);
    auto& ruby = kit::PinkButton(card, name + "Ruby", "", {0, -58}, {400, 130});
    kit::Picture(ruby.node(), "ruby", "ruby", {-70, 8}, {64, 58});
    auto& price =
        kit::Label(ruby.node(), "price", "0", {40, 10}, {200, 70}, 54, kit::kWhite, 7, kit::kPinkDark);
    auto& ads = kit::AdButton(card, name + "Ads", "FREE", {0, -58}, {400, 130});
    kit::Wire(ruby, ui, onClick, false);
    kit::Wire(ads, ui, onClick, true);
    ads.node().SetActive(false);
    return {&ruby.node(), &ads.node(), &price, &level};
}

void BuildHome(eng::Node& canvas, UIManager& ui, GamePlayManager& game, UINextConceptHome*& strip) {
    eng::Node& home = Stretched(canvas, "uiHome");
    ui.uiHome = &home;

    // Child 0: what the very first game keeps: the start button with its hints. The band below the
    // upgrades is the native ad panel's.
    eng::Node& play = home.AddChild("playArea");
    kit::Place(play, {0, -230}, {10, 10});
    auto& start = kit::PinkButton(play, "startBtn", "PLAY", {0, 45}, {580, 200});
    kit::Wire(start, ui, &UIManager::OnClickStartGame);
    tween::Scale(start.node(), 1.05f, 0.6f).SetLoops(-1, eng::LoopType::Yoyo).SetEase(eng::Ease::InOutSine);
    auto& tap = kit::Label(play, "tapToPlayTmp", "Tap to play!", {0, -250}, {560, 80}, 58, kit::kWhite, 6,
                           kit::kMagenta);
    tap.node().SetActive(false);  // the first game's
    ui.tapToPlayTmp = &tap.node();
    eng::ui::Image& finger = kit::Picture(play, "fingerAnim", "finger", {210, -35}, {120, 150});
    finger.node().SetLocalEulerAngles({0, 0, 25});
    tween::LocalMove(finger.node(), {180, -5, 0}, 0.5f).SetLoops(-1, eng::LoopType::Yoyo);
    finger.node().SetActive(false);
    ui.fingerAnim = &finger.node();

    // Child 1: the logo and the battle number, hung from the top edge: on a screen taller than 9:16 they
    // keep their place there instead of sliding down onto her name.
    eng::Node& top = home.AddChild("topInfo");
    kit::Place(top, {0, 0}, {1080, 1920});
    kit::Pin(top, {0.5f, 1}, {0, -960});
    kit::Logo(top, {0, 782}, 460);
    auto& count =
        kit::Label(top, "battleCount", "BATTLE 1", {0, 622}, {420, 70}, 54, kit::kWhite, 6, kit::kPlum);
    ui.battleCount = &count;

    // The rest is hidden in the very first game.
    eng::Node& upgrades = Stretched(home, "upgrades");
    const UpgradeFaces r = BuildUpgrade(upgrades, ui, "upgradeRuby", "Rubies", "ruby", {-268, -415},
                                        &UIManager::OnClickUpgradeRuby);
    ui.upgradeRubyRuby = r.ruby;
    ui.upgradeRubyAds = r.ads;
    ui.upgradeRubyTmp = r.price;
    ui.bonusRubyLevel = r.level;
    const UpgradeFaces l = BuildUpgrade(upgrades, ui, "upgradeLike", "Likes", "heart", {268, -415},
                                        &UIManager::OnClickUpgradeLike);
    ui.upgradeLikeRuby = l.ruby;
    ui.upgradeLikeAds = l.ads;
    ui.upgradeLikeTmp = l.price;
    ui.bonusLikeLevel = l.level;

    eng::Node& left = Stretched(home, "leftColumn");
    auto& daily = SideButton(left, "btnDaily", "calendar", "Daily", {-430, 395});
    kit::Wire(daily, ui, &UIManager::OnClickDailyReward, true);
    auto& online = SideButton(left, "btnOnline", "gift", "Gifts", {-430, 205});
    kit::Wire(online, ui, &UIManager::OnClickOnlineReward, true);
    auto& achi = SideButton(left, "btnAchi", "trophy", "Goals", {-430, 15});
    kit::Wire(achi, ui, &UIManager::OnClickAchievement, true);
    for (eng::ui::Button* b : {&daily, &online, &achi}) b->node().SetActive(false);
    ui.btnDaily = &daily.node();
    ui.btnOnline = &online.node();
    ui.btnAchi = &achi.node();

    eng::Node& right = Stretched(home, "rightColumn");
    kit::Wire(SideButton(right, "customizeBtn", "palette", "Style", {430, 395}), ui,
              &UIManager::OnClickGoCustomize);
    kit::Wire(SideButton(right, "queenBtn", "crown", "Queen", {430, 205}), ui,
              &UIManager::OnClickGoQueenEvent);
    // The battle controller sends these two to the dress room and the photo feed.
    auto& dress = SideButton(right, "dressRoomBtn", "hanger", "Closet", {430, 15});
    auto& feed = SideButton(right, "instaBtn", "camera", "Photos", {-430, -175});
    dress.node().Add<ButtonSound>().clipName = ClipName::ButtonClick;
    feed.node().Add<ButtonSound>().clipName = ClipName::ButtonClick;
    game.dressRoomBtn = &dress;
    game.instaBtn = &feed;

    auto& gear = kit::IconButton(home, "settingBtn", "gear", {0, 0}, 130);
    kit::Pin(gear.node(), {0, 1}, {95, -100});
    kit::Wire(gear, ui, &UIManager::OnClickSetting, true);

    strip = &BuildNextConceptStrip(home);
    // Between the battle number and the model's hair, clear of her face.
    eng::ui::Rt(strip->node()).SetAnchoredPosition({0, 500});

    // The hint towards the customize scene, over its button and pointing down at it: beside it, the bubble
    // would lie over the model's hair.
    eng::Node& hint = home.AddChild("suggestCustomizeUI");
    kit::Place(hint, {0, 0}, {290, 130});
    kit::Pin(hint, {1, 0.5f}, {355 - 540, 560});
    auto& bubble = kit::PinkButton(hint, "bubble", "New looks!", {0, 0}, {290, 130});
    kit::Wire(bubble, ui, &UIManager::OnClickSuggestCustomizeUI);
    eng::ui::Image& point = kit::Picture(hint, "finger", "finger", {75, -96}, {80, 100});
    point.node().SetLocalEulerAngles({0, 0, 180});
    tween::LocalMoveY(point.node(), -116, 0.5f).SetLoops(-1, eng::LoopType::Yoyo);
    hint.SetActive(false);
    ui.suggestCustomizeUI = &hint;
}

void BuildRubyPanel(eng::Node& canvas, UIManager& ui, eng::Node*& wallet) {
    eng::Node& panel = canvas.AddChild("rubtTrans");
    kit::Place(panel, {0, 0}, {270, 100});
    kit::Pin(panel, {0.5f, 1}, {390, -110});
    kit::Card(panel).raycastTarget = false;
    eng::ui::Image& ruby = kit::Picture(panel, "walletPos", "ruby", {-92, 2}, {78, 70});
    wallet = &ruby.node();
    auto& label = kit::Label(panel, "rubyTmp", "0", {34, 0}, {170, 70}, 52, kit::kMagenta);
    ui.rubyTmp.push_back(&label);
    ui.rubtTrans = &panel;
}

// ---- Battle heads-up display

void BuildTopicBanner(eng::Node& hud, UIManager& ui) {
    eng::Node& soul = hud.AddChild("uiTopicSoul");
    // It comes to rest just under the native ad panel's battle place at the top of the screen.
    kit::Place(soul, {0, 0}, {10, 10});
    kit::Pin(soul, {0.5f, 1}, {0, 250});
    ui.uiTopicSoul = &soul;
    eng::Node& banner = hud.AddChild("uiTopic");
    kit::Place(banner, {0, 0}, {800, 280});
    kit::Pin(banner, {0.5f, 1}, {0, 250});  // the same anchor as its reference: it travels by their heights
    banner.SetLocalScale(glm::vec3(0.85f));
    auto& ribbon = banner.Add<eng::ui::Image>();
    for (const char* r : {"ribbon0", "ribbon1", "ribbon2"})
        ui.topicRandomImage.push_back(kit::GameIcon(banner, r));
    ribbon.sprite = ui.topicRandomImage[0];
    ribbon.raycastTarget = false;
    eng::Node& badge = banner.AddChild("iconBadge");
    kit::Place(badge, {-300, 30}, {170, 170});
    kit::Card(badge).raycastTarget = false;
    eng::ui::Image& icon = kit::Picture(badge, "topicIcon", "star", {0, 0}, {140, 140});
    ui.topicIcon = &icon;
    auto& name = kit::Title(banner, "tmpTopic", "", {60, 30}, {520, 130}, 84);
    name.outlineColor = kit::kPlum;
    ui.tmpTopic = &name;
    auto& count = kit::Label(banner, "tmpTopicBattleCount", "BATTLE 1", {60, -75}, {420, 56}, 38, kit::kWhite,
                             5, kit::kPlum);
    ui.tmpTopicBattleCount = &count;
    // Its flourish once it has arrived: a little bounce and a sparkle.
    eng::Ref<eng::Node> ref(&banner);
    ui.uiTopicAnim = [ref] {
        if (!ref) return;
        tween::PunchScale(*ref, {0.08f, 0.08f, 0}, 0.6f, 6, 0.5f);
    };
    banner.SetActive(false);
    ui.uiTopic = &banner;
}

void BuildLikeCounter(eng::Node& hud, UIManager& ui) {
    eng::Node& like = hud.AddChild("sessionLike");
    // Slides in from beyond the left edge to between the two heads, above their faces, and out of sight
    // again when hidden.
    kit::Place(like, {-690, 405}, {290, 104});
    kit::Card(like).raycastTarget = false;
    like.Add<eng::ui::CanvasGroup>().blocksRaycasts = false;
    kit::Picture(like, "heart", "heart", {-96, 4}, {76, 76});
    auto& text = kit::Label(like, "tmpSessionLike", "0 LIKE", {34, 0}, {190, 66}, 44, kit::kMagenta);
    ui.tmpSessionLike = &text;
    // The bursts: hearts that float up from a timed like, stars that pop from a pick.
    eng::Ref<eng::Node> ref(&like);
    auto burst = [ref](const char* icon, int count) {
        if (!ref) return;
        eng::World& w = ref->world();
        for (int i = 0; i < count; ++i) {
            eng::Node& p = ref->AddChild("burst");
            kit::Place(p, {-96, 0}, {44, 44});
            auto& img = p.Add<eng::ui::Image>();
            img.sprite = kit::GameIcon(p, icon);
            img.raycastTarget = false;
            const float x = w.cosmeticRandom().Range(-120.0f, 160.0f);
            const float y = w.cosmeticRandom().Range(60.0f, 150.0f);
            eng::Ref<eng::Node> pr(&p);
            tween::LocalMove(p, {x, y, 0}, 0.7f).SetDelay(0.05f * static_cast<float>(i));
            tween::Scale(p, 0.2f, 0.7f).SetDelay(0.05f * static_cast<float>(i)).OnComplete([pr] {
                if (pr) pr->world().Destroy(*pr);
            });
        }
    };
    ui.sessionLikeCircleEffect = [burst] { burst("heart", 3); };
    ui.sessionLikeChoseEffect = [burst] { burst("star", 6); };
    ui.sessionLike = &like;
    like.SetActive(false);  // out of sight until a battle shows it
}

// What the item panel hands the battle controller.
struct ItemPanelParts {
    std::vector<eng::Node*> uiItems, uiItemsHolder;
    std::vector<eng::ui::Button*> itemButtons;
    std::vector<glm::vec3> itemPos;
    eng::Node* uiItemPanel = nullptr;
    eng::Node* uiLockItemPanel = nullptr;
};

void BuildItemPanel(eng::Node& hud, UIManager& ui, ItemPanelParts& out) {
    // Kept just below the screen's bottom edge, whatever the screen's shape; risen at a stop, it clears
    // the banner ad (150 high) at the bottom.
    eng::Node& panel = kit::Panel(hud, "uiItemPanel", {0, 0}, {1060, 340});
    kit::Pin(panel, {0.5f, 0}, {0, -170});
    out.uiItemPanel = &panel;
    // The timer bar, the reaction face and the equip-now button along the top.
    eng::ui::Image& bar = kit::LoadingBar(panel, "choseTime", {-20, 112}, {520, 50});
    bar.fillAmount = 1;
    ui.choseTimeFill = &bar;
    eng::Node& face = panel.AddChild("selectReactionImg");
    kit::Place(face, {-410, 112}, {100, 100});
    auto& faceImg = face.Add<eng::ui::Image>();
    for (int i = 0; i < 5; ++i) ui.reactionIcon.push_back(kit::GameIcon(face, fmt::format("face{}", i)));
    faceImg.sprite = ui.reactionIcon[4];
    faceImg.raycastTarget = false;
    ui.selectReactionImg = &faceImg;
    auto& equip = kit::PinkButton(panel, "equipNowBtn", "DONE", {385, 112}, {220, 96});
    kit::Wire(equip, ui, &UIManager::OnClickEquipNow);

    for (int i = 0; i < 4; ++i) {
        const vec3 at{-390.0f + 260.0f * static_cast<float>(i), -45, 0};
        eng::Node& slot = panel.AddChild(fmt::format("slot{}", i));
        kit::Place(slot, {at.x, at.y}, {236, 236});
        slot.SetLocalScale(0.9f);
        kit::Card(slot);
        auto& button = slot.Add<eng::ui::Button>();
        button.targetGraphic = slot.Get<eng::ui::Image>();
        kit::Wire(button, ui, &UIManager::SelectReaction, i);
        eng::Node& holder = slot.AddChild("icon");
        kit::Place(holder, {0, 0}, {200, 200});
        auto& icon = holder.Add<eng::ui::Image>();
        icon.preserveAspect = true;
        icon.raycastTarget = false;
        holder.SetAsFirstSibling();  // the holder is the slot's first child
        ChoseItem& chose = BuildItemSlotHighlight(slot, i == 3);
        out.uiItems.push_back(&slot);
        out.uiItemsHolder.push_back(&holder);
        out.itemButtons.push_back(&button);
        out.itemPos.push_back(at);
        if (i != 3) continue;
        // The best slot's watch-an-ad marker and claim control: the highlight's own when it brings
        // them, else drawn here (the gold "GET" pill is the marker). The claim control covers the whole slot
        // while the item is not owned, so that a tap on the slot asks for the ad rather than taking the item.
        eng::Node& area = Stretched(slot, "adsClaimArea");
        area.Add<eng::ui::Image>().color = {1, 1, 1, 0};
        if (eng::Node* theirs = chose.adsClaimArea.Get()) {
            theirs->name = "adsClaimMark";
            theirs->SetParent(&area);  // over the same rectangle: it stands where it stood
        } else {
            auto& pill = kit::AdButton(area, "adsClaimMark", "GET", {0, -88}, {200, 84});
            pill.node().Get<eng::ui::Image>()->raycastTarget = false;
            pill.interactable = false;
            pill.disabledTint = glm::vec4(1);
            if (!chose.adsIcon) chose.adsIcon = &pill.node();
        }
        chose.adsClaimArea = &area;
        eng::ui::Button* claim = &area.Add<eng::ui::Button>();
        claim->targetGraphic = area.Get<eng::ui::Image>();
        claim->node().Add<ButtonSound>().clipName = ClipName::ButtonClick;
        out.itemButtons.push_back(claim);
    }

    eng::Node& cover = Stretched(panel, "uiLockItemPanel");
    cover.Add<eng::ui::Image>().color = eng::ui::Rgba(0xffffff66);
    out.uiLockItemPanel = &cover;
}

void BuildReactionAndCards(eng::Node& hud, UIManager& ui) {
    // At the models' waists: clear of their faces.
    eng::Node& holder = hud.AddChild("reactionHolder");
    kit::Place(holder, {0, 120}, {10, 10});
    eng::Node& reaction = holder.AddChild("reactionTmp");
    kit::Place(reaction, {0, 0}, {620, 250});
    auto& img = reaction.Add<eng::ui::Image>();
    img.preserveAspect = true;
    img.raycastTarget = false;
    reaction.SetLocalScale(0.0f);
    ui.reactionTmp = &img;

    eng::Node& cards = hud.AddChild("pointHolder");
    kit::Place(cards, {0, 0}, {760, 260});
    kit::Pin(cards, {0.5f, 0}, {0, -340});  // below the bottom edge until they rise
    ui.pointHolder = &cards;
    for (int i = 0; i < 3; ++i) {
        eng::Node& card = cards.AddChild(fmt::format("point{}", i + 1));
        kit::Place(card, {-250.0f + 250.0f * static_cast<float>(i), 0}, {200, 250});
        card.SetLocalEulerAngles({0, 180, 0});
        auto& back = card.Add<eng::ui::Image>();
        back.sprite = kit::GameIcon(card, "cardBack");
        back.raycastTarget = false;
        eng::Node& front = Stretched(card, "front");
        auto& face = front.Add<eng::ui::Image>();
        face.sprite = kit::GameIcon(front, "cardFront");
        face.raycastTarget = false;
        kit::Label(front, "judge", fmt::format("JUDGE {}", i + 1), {0, 78}, {170, 44}, 30, kit::kMagenta);
        auto& score = kit::Label(front, "score", "0", {0, -20}, {170, 130}, 110, kit::kPlum);
        // The front shows only while the card faces the screen.
        kit::ShowWhileFacing(front);
        eng::Ref<eng::ui::Text> s(&score);
        if (i == 0) {
            ui.point1 = &card;
            ui.tmpPoint1 = s;
        } else if (i == 1) {
            ui.point2 = &card;
            ui.tmpPoint2 = s;
        } else {
            ui.point3 = &card;
            ui.tmpPoint3 = s;
        }
    }
}

CrownScreen BuildCrown(eng::Node& hud, eng::Node*& crownUI) {
    eng::Node& root = Stretched(hud, "crownUI");
    crownUI = &root;
    CrownScreen c;
    // Like the item panel: just below the bottom edge, and clear of the banner ad once risen.
    eng::Node& time = kit::Panel(root, "uiTime", {0, 0}, {1040, 380});
    kit::Pin(time, {0.5f, 0}, {0, -190});
    c.uiTime = &time;
    eng::Node& frame = time.AddChild("avatarFrame");
    kit::Place(frame, {-360, 30}, {220, 220});
    kit::Card(frame).raycastTarget = false;
    eng::Node& avatar = frame.AddChild("celebAvatar");
    kit::Place(avatar, {0, 0}, {190, 190});
    auto& a = avatar.Add<eng::ui::Image>();
    a.sprite = kit::GameIcon(avatar, "crown");
    a.preserveAspect = true;
    a.raycastTarget = false;
    c.celebAvatar = &a;
    c.celebName = &kit::Title(time, "celebName", "", {110, 110}, {600, 110}, 90);
    auto& des = kit::Label(time, "celebDes", "", {110, 15}, {600, 110}, 40, kit::kPlum);
    des.alignment = eng::ui::Alignment::Left;
    c.celebDes = &des;
    c.timeFill = &kit::LoadingBar(time, "timeFill", {-90, -130}, {700, 52});
    c.timeFill->fillAmount = 1;
    c.skipBtn = &kit::PinkButton(time, "skipBtn", "SKIP", {400, -130}, {200, 110});
    c.skipBtn->node().Add<ButtonSound>().clipName = ClipName::ButtonClick;
    for (const char* icon : {"crown", "star", "heart"}) c.randomAvatar.push_back(kit::GameIcon(time, icon));
    root.SetActive(false);
    return c;
}

// ---- Pre-battle reward popups

std::shared_ptr<const eng::Template> RewardCardTemplate() {
    auto t = std::make_shared<eng::Template>();
    t->name = "GamePlayRewardItem";
    t->build = [](eng::Node& root) {
        kit::Place(root, {0, 0}, {270, 400});
        auto& bg = root.Add<eng::ui::Image>();
        bg.sprite = kit::GameIcon(root, "cardFront");
        bg.raycastTarget = false;
        auto& item = root.Add<GamePlayGetRewardItem>();
        item.itemName = &kit::Label(root, "itemName", "", {0, 140}, {220, 60}, 44, kit::kMagenta);
        // Shown until the reward's own picture has loaded: walks have none of their own yet.
        eng::ui::Image& icon = kit::Picture(root, "itemIcon", "walk", {0, 20}, {190, 190});
        item.itemIcon = &icon;
        auto& claim = kit::AdButton(root, "claimBtn", "Claim", {0, -140}, {250, 116});
        claim.node().Add<ButtonSound>().clipName = ClipName::ButtonClick;
        item.claimBtn = &claim;
    };
    return t;
}

void BuildItemRewardPopup(eng::Node& canvas, UIManager& ui) {
    eng::Node& root = Stretched(canvas, "gamePlayRewardUI");
    Backdrop(root, "dim");
    eng::Node& panel = kit::Panel(root, "panel", {0, 40}, {1000, 900});
    kit::Title(panel, "title", "Free gift!", {0, 370}, {800, 160}, 120);
    kit::Label(panel, "hint", "Watch a video to keep one for good", {0, 250}, {820, 70}, 44, kit::kPlum);
    eng::Node& cards = panel.AddChild("gamePlayRewardParent");
    kit::Place(cards, {0, -40}, {920, 420});
    auto& row = cards.Add<eng::ui::HorizontalLayoutGroup>();
    row.childControlWidth = false;
    row.childControlHeight = false;
    row.spacing = 30;
    row.childAlignment = eng::ui::Alignment::Center;
    ui.gamePlayRewardParent = &cards;
    kit::Wire(LinkButton(panel, "nothankRewardBtn", "No thanks", {0, -360}), ui,
              &UIManager::OnClickNothankInGameReward);
    ui.gamePlayRewardItemPrefab = RewardCardTemplate();
    root.SetActive(false);
    ui.gamePlayRewardUI = &root;
}

void BuildPetRewardPopup(eng::Scene& scene, eng::Node& canvas, UIManager& ui) {
    eng::Node& dim = Backdrop(canvas, "petpanel");
    dim.SetActive(false);
    ui.petpanel = &dim;
    eng::Node& popup = kit::Panel(canvas, "gamePlayPetUI", {0, 40}, {920, 1120});
    kit::Title(popup, "title", "A new friend!", {0, 470}, {800, 160}, 120);
    eng::Node& stage = scene.CreateNode("PetRewardStage");
    stage.SetLocalPosition(kPetStage);
    // The pet loader places the reward pet at a fixed offset, ten times its size, as for a canvas; this
    // holder scales that back so that she stands at the stage's centre a little taller than life.
    eng::Node& pets = stage.AddChild("petParent");
    constexpr float kPetHolderScale = 0.19f;
    pets.SetLocalScale(kPetHolderScale);
    pets.SetLocalPosition(-kPetHolderScale * vec3(63.9f, -2.65f, -4.4f));
    ui.petParent = &pets;
    eng::Node& well = popup.AddChild("petWell");
    kit::Place(well, {0, 80}, {640, 560});
    kit::Card(well).raycastTarget = false;
    kit::BuildModelView(well, "petView", {0, 0}, {620, 540}, stage, kRewardPetLayer, {0, 0.7f, 2.6f},
                        {0, 0.36f, 0}, 28);  // close enough that she fills her well
    eng::Node& badge = popup.AddChild("petBadge");
    kit::Place(badge, {-300, 340}, {150, 150});
    kit::Card(badge).raycastTarget = false;
    eng::ui::Image& icon = kit::Picture(badge, "petIcon", "paw", {0, 0}, {120, 120});
    ui.petIcon = &icon;
    kit::Wire(kit::AdButton(popup, "pickPetBtn", "Adopt", {0, -300}, {520, 170}), ui,
              &UIManager::OnClickPickPet);
    kit::Wire(LinkButton(popup, "ignorePetBtn", "No thanks", {0, -450}), ui, &UIManager::OnClickIgnorePet);
    popup.SetActive(false);
    ui.gamePlayPetUI = &popup;
}

void BuildAttackTutorial(eng::Node& canvas, UIManager& ui) {
    eng::Node& tut = Stretched(canvas, "attackTutUI");
    // Hung from the bottom edge, over the finisher picker, which rests with its top 500 units up; the finger
    // points at its first card beside the judges' cards, the words stand over them.
    auto& bubble = kit::Label(tut, "hint", "Pick your finishing move!", {0, 0}, {900, 110}, 70, kit::kWhite,
                              8, kit::kMagenta);
    kit::Pin(bubble.node(), {0.5f, 0}, {0, 860});
    bubble.raycastTarget = false;
    eng::Node& point = tut.AddChild("pointer");
    kit::Place(point, {0, 0}, {140, 175});
    kit::Pin(point, {0.5f, 0}, {-400, 600});
    eng::ui::Image& finger = kit::Picture(point, "finger", "finger", {0, 0}, {140, 175});
    finger.node().SetLocalEulerAngles({0, 0, 180});
    tween::LocalMoveY(finger.node(), -40, 0.45f).SetLoops(-1, eng::LoopType::Yoyo);
    tut.Add<UITutAttack>().uiManager = &ui;
    tut.SetActive(false);
    ui.attackTutUI = &tut;
}

void BuildPhotoFlash(eng::Node& canvas, UIManager& ui) {
    eng::Node& insta = Stretched(canvas, "uiInsta");
    eng::Node& result = Stretched(insta, "instaResult");
    ui.instaResult = &result;
    eng::Node& photo = result.AddChild("captureObj");
    kit::Place(photo, {0, 60}, {600, 840});
    auto& frame = photo.Add<eng::ui::Image>();
    frame.sprite = kit::GameIcon(photo, "polaroid");
    frame.raycastTarget = false;
    eng::Node& shot = photo.AddChild("captureImage");
    // The photo's 3:4 well: 160 x 213 of the frame's 200 x 280.
    kit::Place(shot, {0, 63}, {480, 640});
    auto& img = shot.Add<eng::ui::Image>();
    img.preserveAspect = true;
    img.raycastTarget = false;
    ui.captureImage = &img;
    kit::Title(photo, "caption", "Slay!", {0, -335}, {500, 110}, 86).outlineColor = kit::kPlum;
    ui.captureObj = &photo;
    eng::Node& icon = insta.AddChild("iconPos");
    // Where the photo flies to: the top left corner, clear of the ruby counter at the top right.
    kit::Place(icon, {0, 0}, {120, 120});
    kit::Pin(icon, {0, 1}, {100, -110});
    auto& feed = icon.Add<eng::ui::Image>();
    feed.sprite = kit::GameIcon(icon, "camera");
    feed.raycastTarget = false;
    ui.iconPos = &icon;
    eng::Node& white = Stretched(insta, "whitePanel");
    auto& flash = white.Add<eng::ui::Image>();
    flash.color = {1, 1, 1, 0};
    flash.raycastTarget = false;
    ui.whitePanel = &flash;
    insta.SetActive(false);
    ui.uiInsta = &insta;
}

// ---- End screens

void BuildWinScreen(eng::Node& canvas, UIManager& ui) {
    eng::Node& win = Stretched(canvas, "uiWin");
    Backdrop(win, "dim");
    eng::Node& panel = kit::Panel(win, "panel", {0, 0}, {940, 1100});
    kit::Title(panel, "title", "You win!", {0, 470}, {800, 170}, 130);
    eng::Node& amount = panel.AddChild("reward");
    kit::Place(amount, {0, 320}, {600, 140});
    kit::Picture(amount, "ruby", "ruby", {-150, 0}, {120, 108});
    auto& rubies = kit::Label(amount, "winRubyRewardTmp", "+0", {70, 0}, {320, 120}, 100, kit::kMagenta);
    ui.winRubyRewardTmp = &rubies;
    MultiRewardRuby& needle = BuildMultiRewardRuby(panel);
    // The widget keeps its own size; shown larger, the dial and its needle fill the panel's width.
    eng::ui::Rt(needle.node()).SetAnchoredPosition({0, -50});
    needle.node().SetLocalScale(1.25f);
    eng::ui::Button* ad = needle.adsBtn ? needle.adsBtn->Get<eng::ui::Button>() : nullptr;
    if (!ad) {
        ad = &kit::AdButton(panel, "adsBtn", "Multiply!", {0, -250}, {560, 170});
        needle.adsBtn = &ad->node();
    }
    eng::Ref<MultiRewardRuby> n(&needle);
    eng::Ref<UIManager> u(&ui);
    kit::OnTap(*ad, ui, [n, u] {
        if (UIManager* s = u.Get()) s->OnClickGoToStep4Ads();
        if (MultiRewardRuby* m = n.Get()) m->OnClickClaimAds();
    });
    auto& decline = LinkButton(panel, "noThanksBtn", "No thanks", {0, -420});
    kit::Wire(decline, ui, &UIManager::OnClickGoToStep4);
    decline.node().SetLocalScale(0.0f);
    ui.noThanksBtn = &decline.node();
    ui.uiMultiRewardRuby = &needle;
    win.SetLocalScale(0.0f);
    ui.uiWin = &win;
}

void BuildLoseScreen(eng::Node& canvas, UIManager& ui) {
    eng::Node& lose = Stretched(canvas, "uiLose");
    Backdrop(lose, "dim");
    eng::Node& panel = kit::Panel(lose, "panel", {0, 0}, {900, 900});
    kit::Title(panel, "title", "So close!", {0, 370}, {780, 170}, 130);
    kit::Label(panel, "loseStarTmp", "The judges loved her look...", {0, 200}, {760, 80}, 48, kit::kPlum);
    kit::Label(panel, "loseRubyRewardTmp", "Try again for the crown!", {0, 110}, {760, 80}, 48,
               kit::kMagenta);
    kit::Wire(kit::AdButton(panel, "replayBtn", "Try again", {0, -110}, {560, 170}), ui,
              &UIManager::OnClickReplay);
    kit::Wire(LinkButton(panel, "noReplayBtn", "No thanks", {0, -300}), ui, &UIManager::OnClickNothankReplay);
    lose.SetLocalScale(0.0f);
    ui.uiLose = &lose;
}

void BuildModelOffer(eng::Scene& scene, eng::Node& canvas, UIManager& ui) {
    eng::Node& dim = Backdrop(canvas, "modelBlackPanel");
    dim.SetActive(false);
    ui.modelBlackPanel = &dim;
    eng::Node& popup = kit::Panel(canvas, "getModelUI", {0, 20}, {920, 1300});
    kit::Title(popup, "title", "New model!", {0, 560}, {800, 160}, 120);
    eng::Node& stage = scene.CreateNode("ModelOfferStage");
    stage.SetLocalPosition(kOfferStage);
    Player& model = BuildPlayer(stage, "showPlayerModel");
    eng::Node& well = popup.AddChild("modelWell");
    kit::Place(well, {0, 70}, {660, 820});
    kit::Card(well).raycastTarget = false;
    kit::BuildModelView(well, "modelView", {0, 0}, {640, 800}, stage, kOfferModelLayer, {0, 1.15f, 2.3f},
                        {0, 1.0f, 0}, 30);  // from the knees up: her face reads at this size
    kit::SetLayerDeep(stage, kOfferModelLayer);
    auto& offer = popup.Add<GetModelUI>();
    offer.showPlayerModel = &model;
    auto& get = kit::AdButton(popup, "getNowBtn", "Get her!", {0, -430}, {540, 170});
    get.node().Add<ButtonSound>().clipName = ClipName::ButtonClick;
    offer.getNowBtn = &get;
    auto& lose = LinkButton(popup, "loseItBtn", "Lose it", {0, -570});
    lose.node().Add<ButtonSound>().clipName = ClipName::ButtonClick;
    offer.loseItBtn = &lose;
    offer.blackPanel = &dim;
    popup.SetActive(false);
    ui.getModelUIPrefab = &offer;
}

void BuildTopicProgress(eng::Node& canvas, UIManager& ui) {
    eng::Node& root = Stretched(canvas, "uiNextTopic");
    Backdrop(root, "dim");
    eng::Node& panel = kit::Panel(root, "panel", {0, 0}, {920, 1240});
    kit::Title(panel, "title", "Next topic", {0, 530}, {800, 160}, 120);
    eng::Node& frame = panel.AddChild("topicProgressBgImg");
    kit::Place(frame, {0, 150}, {500, 500});
    kit::Card(frame).raycastTarget = false;
    eng::Node& hidden = frame.AddChild("topicProgressHide");
    kit::Place(hidden, {0, 0}, {460, 460});
    auto& hide = hidden.Add<eng::ui::Image>();
    hide.sprite = kit::GameIcon(hidden, "lock");
    hide.color = {1, 1, 1, 0.35f};
    hide.preserveAspect = true;
    ui.topicProgressHide = &hide;
    eng::Node& filled = frame.AddChild("topicProgressFill");
    kit::Place(filled, {0, 0}, {460, 460});
    auto& fill = filled.Add<eng::ui::Image>();
    fill.sprite = kit::GameIcon(filled, "star");
    fill.type = eng::ui::Image::Type::Filled;
    fill.fillMethod = eng::ui::Image::FillMethod::Vertical;
    fill.fillOrigin = eng::ui::Image::FillOrigin::Bottom;
    fill.fillAmount = 0;
    ui.topicProgressFill = &fill;
    eng::Node& reveal = panel.AddChild("nextTopicImg");
    kit::Place(reveal, {0, 150}, {480, 480});
    auto& next = reveal.Add<eng::ui::Image>();
    next.sprite = kit::GameIcon(reveal, "crown");
    next.preserveAspect = true;
    reveal.SetLocalScale(0.0f);
    ui.nextTopicImg = &next;
    auto& label = kit::Label(panel, "topicProgressTmp", "0%", {0, -170}, {760, 110}, 90, kit::kMagenta);
    ui.topicProgressTmp = &label;
    auto& unlock = kit::AdButton(panel, "topicAdsUnlockButton", "Unlock now", {0, -340}, {580, 170});
    kit::Wire(unlock, ui, &UIManager::OnClickUnlockTopicByAds);
    unlock.node().SetActive(false);
    ui.topicAdsUnlockButton = &unlock.node();
    // Both ways on lead through the queen event: a home load would clear the stars won.
    auto& decline = LinkButton(panel, "topicNothanksBtn", "No thanks", {0, -500});
    kit::Wire(decline, ui, &UIManager::OnClickGoQueenEvent);
    decline.node().SetActive(false);
    ui.topicNothanksBtn = &decline.node();
    auto& open = kit::PinkButton(panel, "topicUnlockButton", "Continue", {0, -380}, {560, 180});
    kit::Wire(open, ui, &UIManager::OnClickGoQueenEvent);
    // Leaving the end screen is a natural break: an interstitial may come on the way.
    for (eng::ui::Button* way : {&decline, &open}) {
        auto& inter = way->node().Add<OnClickInterAds>();
        inter.useRemoteconfig = true;
        inter.whatIsScene = WhatIsScene::Home;
        inter.paramName = "EndScreen Next Game";
    }
    open.node().SetActive(false);
    ui.topicUnlockButton = &open.node();
    root.SetLocalScale(0.0f);
    ui.uiNextTopic = &root;
}

// ---- Settings and connectivity

void BuildSettings(eng::Node& canvas, UIManager& ui) {
    eng::Node& panel = kit::Popup(canvas, "uiSetting", "Settings", {860, 1000});
    kit::Label(panel, "musicLabel", "Music", {-170, 260}, {340, 100}, 70);
    kit::Label(panel, "soundLabel", "Sound", {-170, 110}, {340, 100}, 70);
    OnOffButton& music = kit::Switch(panel, "btnMusic", {200, 260});
    OnOffButton& sound = kit::Switch(panel, "btnSound", {200, 110});
    // A switch turned on stores "on": the controller stores the negation of what it is given.
    eng::Ref<UIManager> ref(&ui);
    music.onClickOn.Subscribe(&ui, [ref] {
        if (ref) ref->OnClickVibra(false);
    });
    music.onClickOff.Subscribe(&ui, [ref] {
        if (ref) ref->OnClickVibra(true);
    });
    sound.onClickOn.Subscribe(&ui, [ref] {
        if (ref) ref->OnClickSound(false);
    });
    sound.onClickOff.Subscribe(&ui, [ref] {
        if (ref) ref->OnClickSound(true);
    });
    for (OnOffButton* sw : {&music, &sound})
        sw->clickBtn->node().Add<ButtonSound>().clipName = ClipName::ButtonClick;
    ui.btnMusic = &music;
    ui.btnSound = &sound;
    auto& privacy = kit::PinkButton(panel, "modifyConsenflowBtn", "Privacy options", {0, -60}, {600, 150});
    privacy.node().Add<ButtonSound>().clipName = ClipName::ButtonClick;
    ui.modifyConsenflowBtn = &privacy;
    BuildRatingPanel(canvas, panel, ui, {0, -225});
    kit::Wire(kit::TextButton(panel, "closeBtn", "Close", {0, -385}, kit::kPlum), ui,
              &UIManager::OnClickSetting, false);
    ui.uiSetting = panel.parent();
}

void BuildNoInternet(eng::Node& canvas, UIManager& ui) {
    eng::Node& panel = kit::Popup(canvas, "uiNoInternetLoginTime", "You're offline", {880, 1000});
    kit::Icon(panel, "icon", "wifiLost", {0, 200}, 260);
    kit::Label(panel, "message", "Lumevia needs the internet. Turn on Wi-Fi to keep playing!", {0, -40},
               {740, 200}, 52);
    auto& retry = kit::PinkButton(panel, "retryInternetBtn", "Wi-Fi settings", {0, -290}, {640, 180});
    retry.node().Add<ButtonSound>().clipName = ClipName::ButtonClick;
    ui.retryInternetBtn = &retry;
    ui.uiNoInternetLoginTime = panel.parent();
}

eng::Template IconTemplate(const std::string& name, const std::string& icon, vec2 size) {
    return {name, [icon, size](eng::Node& root) {
                kit::Place(root, {0, 0}, size);
                auto& img = root.Add<eng::ui::Image>();
                img.sprite = kit::GameIcon(root, icon);
                img.raycastTarget = false;
            }};
}

}  // namespace

HomeScreens BuildHomeScreens(eng::Scene& scene, GamePlayManager& gamePlayManager) {
    ProvideReactionPictures(scene.world());
    // The connection popups stand over every screen and the native ad panel, under the loading overlay.
    eng::Node& popupCanvas = kit::ScreenCanvas(scene, "UIPopupCanvas", kPopupOrder);
    eng::Node& canvas = kit::ScreenCanvas(scene, "UICanvas");
    auto& ui = canvas.Add<UIManager>();
    ui.gamePlayManager = &gamePlayManager;

    UINextConceptHome* strip = nullptr;
    BuildHome(canvas, ui, gamePlayManager, strip);
    // After the level strip's own topic pictures: a topic's pictures (hidden, progress, revealed) come
    // from one hand, so that the progress popup reveals the very picture it filled.
    ProvideTopicPictures(scene.world());
    eng::Node& hud = Stretched(canvas, "uiBattle");
    BuildTopicBanner(hud, ui);
    BuildLikeCounter(hud, ui);
    eng::Node* wallet = nullptr;
    eng::Node* crownUI = nullptr;

    ItemPanelParts parts;
    BuildItemPanel(hud, ui, parts);
    BuildReactionAndCards(hud, ui);
    CrownScreen crown = BuildCrown(hud, crownUI);
    eng::Node& stars = Stretched(canvas, "StarContent");
    eng::Node& starEnd = stars.AddChild("starEndPos");
    kit::Place(starEnd, {0, 0}, {10, 10});
    FakeLiveManager& live = BuildLiveOverlay(canvas);

    BuildItemRewardPopup(canvas, ui);
    BuildPetRewardPopup(scene, canvas, ui);
    UiAttackAnimPanel& picker = BuildFinisherPicker(canvas, gamePlayManager, 4);
    BuildAttackTutorial(canvas, ui);
    BuildWinScreen(canvas, ui);
    BuildLoseScreen(canvas, ui);
    BuildModelOffer(scene, canvas, ui);
    BuildTopicProgress(canvas, ui);
    // Over the end screens, so that the counter is seen taking in the rubies.
    BuildRubyPanel(canvas, ui, wallet);
    // The camera's flash whitens the whole screen, the counter too.
    BuildPhotoFlash(canvas, ui);
    MapBanner& banner = BuildMapBanner(canvas);

    BuildSettings(canvas, ui);
    ConnectionPopups popups = BuildConnectionPopups(popupCanvas);
    ui.lostInternet = &popups.lostInternet;
    ui.noVideo = &popups.noVideo;
    BuildNoInternet(popupCanvas, ui);

    // The flying icons: rubies into the wallet, stars onto the scores. Their layer is the last drawn.
    stars.SetAsLastSibling();
    // Rubies start at the win screen's amount and fly over everything.
    eng::Node& rubyLayer = canvas.AddChild("spawnPos");
    kit::Place(rubyLayer, {-150, 320}, {10, 10});

    HomeScreens out{ui,
                    canvas,
                    parts.uiItems,
                    parts.uiItemsHolder,
                    parts.itemButtons,
                    parts.itemPos,
                    *parts.uiItemPanel,
                    *parts.uiLockItemPanel,
                    picker,
                    live,
                    *strip,
                    banner,
                    rubyLayer,
                    *wallet,
                    stars,
                    starEnd,
                    std::make_shared<eng::Template>(IconTemplate("Ruby", "ruby", {90, 81})),
                    std::make_shared<eng::Template>(IconTemplate("Star", "star", {90, 90})),
                    *crownUI,
                    crown};
    return out;
}

}  // namespace scenes
