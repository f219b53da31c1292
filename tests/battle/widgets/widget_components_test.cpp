/*
 * Runs small battle widgets in a bare world: the item slot, the runway spotlight, the reaction
 * icons, the live overlay and the finisher picker. A test builds the nodes a widget needs, assigns
 * them to its public fields, calls it and steps the world at 60 frames a second to look at the
 * animation midway and at its end. The fixtures for the overlay and the picker extend the common
 * one, and the picker also shares its save data with a GameManager.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/widgets/CharactorCatwalkLight.h"
#include "battle/widgets/ChoseItem.h"
#include "battle/widgets/FakeLiveManager.h"
#include "battle/widgets/ShowIconReaction.h"
#include "battle/widgets/UiAttackAnimPanel.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/flow/GameManager.h"
#include "foundation/save/UserData.h"
#include "support/Scenes.h"
#include "support/TempFolder.h"

namespace {

class WidgetTest : public ::testing::Test {
  protected:
    WidgetTest() { LoadEmptyScene(world, 12); }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.Step(1.0f / 60);
    }
    // Declared before the world because the world is given its path, and destroyed after it
    // because members go in reverse order.
    TempFolder folder;
    eng::World world{eng::World::Options{.dataDir = folder.path()}};
};

// ---- Item slot

TEST_F(WidgetTest, ASlotShowsItsHighlightAndDropsTheAdMarkerWhenPicked) {
    eng::Node& slot = world.CreateNode("slot");
    auto& chose = slot.Add<ChoseItem>();
    eng::Node& frame = slot.AddChild("frame");
    eng::Node& ad = slot.AddChild("adsIcon");
    chose.itemSelected = {&frame};
    chose.adsIcon = &ad;  // no claim area: only what is there changes
    frame.SetActive(false);
    chose.YouAreSelected();
    EXPECT_TRUE(frame.activeSelf());
    EXPECT_FALSE(ad.activeSelf());
    // The marker can come back on a slot that is still selected; the highlight and the marker are
    // switched independently here.
    chose.ControlAdsItem(true);
    EXPECT_TRUE(ad.activeSelf());
    chose.YouAreUnSelected();
    EXPECT_FALSE(frame.activeSelf());
}

// ---- Runway spotlight

TEST_F(WidgetTest, TheSpotlightTurnsOnAndOffAndABlinkLeavesItOn) {
    eng::Node& root = world.CreateNode("catwalkLight");
    auto& light = root.Add<CharactorCatwalkLight>();
    eng::Node& spot = root.AddChild("spot");
    eng::Node& pool = root.AddChild("pool");
    light.catwalkLight = &spot;
    light.catwalkLight2 = &pool;
    light.showRotation = {0, 0, 0};
    light.hideRotation = {0, 0, 60};
    spot.SetActive(false);
    pool.SetActive(false);

    light.ShowLight();
    EXPECT_TRUE(spot.activeSelf() && pool.activeSelf());
    // The light jumps to its hidden angle of 60 degrees before it turns to 0, whatever angle it
    // had before the call.
    EXPECT_NEAR(spot.localEulerAngles().z, 60, 0.01) << "it swings in from where it hides";
    Run(1.6);
    EXPECT_NEAR(spot.localEulerAngles().z, 0, 0.01);

    light.BlingLight();
    EXPECT_FALSE(spot.activeSelf());
    // A blink switches the spot off at once and has to bring it back within 0.3 seconds by itself.
    Run(0.3);
    EXPECT_TRUE(spot.activeSelf());

    light.HideLight();
    // Hiding takes between 1.0 and 1.6 seconds, and both nodes must remain active while the light
    // turns, or the movement would not be seen.
    Run(1.0);
    EXPECT_TRUE(spot.activeSelf()) << "still turning away";
    Run(0.6);
    EXPECT_FALSE(spot.activeSelf());
    EXPECT_FALSE(pool.activeSelf());
}

// ---- Stand-alone reaction icons

TEST_F(WidgetTest, ReactionIconsComeOneAfterAnotherAndFill) {
    eng::Node& root = world.CreateNode("icons");
    auto& row = root.Add<ShowIconReaction>();
    row.iconReactionRoot = &root;
    for (WhatIsItem category : {WhatIsItem::Shirt, WhatIsItem::Hair}) {
        eng::Node& icon = root.AddChild("icon");
        icon.SetLocalScale(0);
        auto& fill = icon.AddChild("fill").Add<eng::ui::Image>();
        fill.fillAmount = 0;
        row.iconReaction.push_back({category, &icon});
    }
    // The queue follows the order of the calls, not that of the icon list: Hair comes first
    // although Shirt was registered first. Bag has no icon and is skipped, so two entries remain.
    row.AddSesstionIcon(WhatIsItem::Hair);
    row.AddSesstionIcon(WhatIsItem::Bag);  // no icon of that category
    row.AddSesstionIcon(WhatIsItem::Shirt);
    ASSERT_EQ(row.sesstionIcon.size(), 2u);
    eng::Node& first = *row.sesstionIcon[0];
    eng::Node& second = *row.sesstionIcon[1];
    EXPECT_EQ(&first, row.iconReaction[1].iconTrans.Get());
    row.CallShowIcon();
    Run(0.15);
    EXPECT_GT(first.localScale().x, 0);
    EXPECT_EQ(second.localScale().x, 0) << "its turn comes at 0.2 s";
    Run(1.3);
    EXPECT_FLOAT_EQ(second.localScale().x, 1);
    EXPECT_FLOAT_EQ(row.sesstionIconFill[1]->fillAmount, 1);
}

// ---- Live overlay

class LiveTest : public WidgetTest {
  protected:
    LiveTest() {
        eng::Node& root = world.CreateNode("fakeLive");
        live = &root.Add<FakeLiveManager>();
        live->viewerTmp = &root.AddChild("viewerTmp").Add<eng::ui::Text>();
        live->commentContainer = &root.AddChild("commentContainer");
        auto data = std::make_shared<FakeCommentData>();
        // Each list has a single entry, so a random draw from it has one possible result and the
        // text "good" or "bad" tells which list was used.
        data->fakeName = {"Mia"};
        data->comment = {"good"};
        data->badComment = {"bad"};
        live->fakeCommentData = data;
        auto row = std::make_shared<eng::Template>();
        // Runs for each new row and gives it the parts a comment writes to, so rows differ only in
        // what the overlay puts in them.
        row->build = [](eng::Node& n) {
            auto& c = n.Add<FakeComment>();
            c.bg = &n.AddChild("bg").Add<eng::ui::Image>();
            c.commentText = &n.AddChild("text").Add<eng::ui::Text>();
            c.fakeName = &n.AddChild("name").Add<eng::ui::Text>();
        };
        live->fakeCommentPrefab = row;
    }
    FakeLiveManager* live = nullptr;
};

TEST_F(LiveTest, TheCountNeverGoesBelowNoViewersAndEndsOnTheLastTarget) {
    live->AddView(30);
    // 30 - 99 would be -69; the target is held at 0, so the next AddView counts up from 0 and not
    // from a debt.
    live->AddView(-99);
    EXPECT_EQ(live->targetView, 0);
    Run(0.5);
    EXPECT_EQ(live->viewerTmp->text, "0");
    live->AddView(120);
    Run(0.1);
    // The 80 is added to the target of 120, not to the number on display at that moment, which is
    // how the count ends on exactly 200.
    live->AddView(80);  // the count is still running towards 120
    Run(1);
    EXPECT_EQ(live->currentView, 200);
    EXPECT_EQ(live->viewerTmp->text, "200");
}

TEST_F(LiveTest, FourRowsAtMostAndTheOldestFadesIntoThePool) {
    for (int i = 0; i < 4; ++i) {
        live->AddComment(true);
        Run(0.3);
    }
    ASSERT_EQ(live->poolComment.size(), 4u);
    FakeComment* oldest = live->commentSpawned.front().Get();
    // Each newer comment pushes the older rows up by 105. The first one has been pushed three
    // times, which makes 315.
    EXPECT_NEAR(oldest->node().localPosition().y, 3 * 105, 0.01);
    EXPECT_EQ(oldest->commentText->text, "good");

    // A fifth comment exceeds the limit of four. The oldest leaves commentSpawned at once but
    // stays active while it fades, so it cannot be reused yet and a fifth row has to be made.
    live->AddComment(false);
    EXPECT_EQ(live->commentSpawned.size(), 4u);
    EXPECT_EQ(live->poolComment.size(), 5u) << "every row was still on screen";
    EXPECT_EQ(live->commentSpawned.back()->commentText->text, "bad");
    EXPECT_TRUE(oldest->node().activeSelf()) << "it fades first";
    Run(0.2);
    EXPECT_FALSE(oldest->node().activeSelf());

    // The faded row is inactive by now and is taken from the pool. It must be put back at the
    // bottom and made opaque again, as it still has the height and transparency it left with.
    live->AddComment(true);
    EXPECT_EQ(live->poolComment.size(), 5u) << "the faded row is used again";
    EXPECT_EQ(live->commentSpawned.back().Get(), oldest);
    EXPECT_EQ(oldest->node().localPosition(), glm::vec3(0));
    Run(0.6);
    EXPECT_FLOAT_EQ(oldest->commentText->color.a, 1) << "faded back in";
}

TEST_F(LiveTest, TwoCommentsInOneFrameStackTheRowsTwice) {
    live->AddComment(true);
    Run(0.3);
    FakeComment* first = live->commentSpawned.front().Get();
    live->AddComment(true);
    live->AddComment(true);  // the timer and a pick in the same frame
    Run(0.3);
    // Two pushes arrive before the first has moved anything. They have to add up to 2 * 105 = 210;
    // a push measured from the current position would lose one of them.
    EXPECT_NEAR(first->node().localPosition().y, 210, 0.01);
    EXPECT_NEAR(live->commentSpawned[1]->node().localPosition().y, 105, 0.01);
}

TEST_F(LiveTest, EightCommentsInTenAreFriendly) {
    int good = 0;
    for (int i = 0; i < 500; ++i) {
        live->CommentDuration();
        good += live->commentSpawned.back()->commentText->text == "good";
        // Without this wait the pushed-out rows would still be fading when the next comment came,
        // and the pool would keep growing past the bound checked below.
        Run(0.2);  // the pushed-out row fades back into the pool
    }
    // Out of 500 comments 80 percent is 400. The standard deviation is about 9, so a margin of 40
    // leaves room for chance but would reveal a clearly different share.
    EXPECT_NEAR(good, 400, 40);
    EXPECT_LE(live->poolComment.size(), 6u) << "rows are reused";
}

// ---- Finisher picker

class PickerTest : public WidgetTest {
  protected:
    // The save member is a reference into the GameManager's user data, so what a test writes there
    // is what the panel reads. The game member is declared first because the reference is
    // initialised from it.
    PickerTest()
        : game(world.scenes().persistent().CreateNode("game").Add<GameManager>()), save(game.userData) {
        save.attackAnimState = {1, 0, 0};
        save.currentAttackAnim = 0;
        eng::Node& root = world.CreateNode("uiAttackAnim");
        panel = &root.Add<UiAttackAnimPanel>();
        panel->timeFill = &root.AddChild("timeFill").Add<eng::ui::Image>();
        for (int i = 0; i < 3; ++i) {
            eng::Node& n = root.AddChild("entry" + std::to_string(i));
            auto& item = n.Add<UiAttackAnimItem>();
            item.animId = i;
            item.uiAttackAnimPanel = panel;
            item.applyBtn = &n.AddChild("apply").Add<eng::ui::Button>();
            item.unlockBtn = &n.AddChild("unlock").Add<eng::ui::Button>();
            item.uiSelected = &n.AddChild("selected");
            item.uiBonusStar = &n.AddChild("bonus");
            item.uiSelected->SetActive(false);
            item.uiBonusStar->SetActive(false);
            panel->uiItems.emplace_back(&item);
        }
        // Without this step the entries would not yet be listening and a Press would do nothing.
        world.Step(1.0f / 60);  // the entries start and hear their buttons
    }
    UiAttackAnimItem& Entry(int i) { return *panel->uiItems[static_cast<std::size_t>(i)]; }
    // Returns the first entry flagged as the bonus, or -1 if none is; it does not show that there
    // is just one.
    int Bonus() {
        for (int i = 0; i < 3; ++i)
            if (Entry(i).youAreBonus) return i;
        return -1;
    }
    void Open() {
        panel->LoadItemState();
        panel->OnShow([this] { ++closed; });
    }
    GameManager& game;
    UserData& save;
    UiAttackAnimPanel* panel = nullptr;
    int closed = 0;
};

TEST_F(PickerTest, FillsTheEntriesAndDrawsOneBonus) {
    Open();
    EXPECT_TRUE(Entry(0).applyBtn->node().activeSelf());
    EXPECT_FALSE(Entry(0).unlockBtn->node().activeSelf());
    EXPECT_TRUE(Entry(1).unlockBtn->node().activeSelf()) << "not owned";
    EXPECT_FALSE(Entry(1).applyBtn->node().activeSelf());
    EXPECT_TRUE(Entry(0).uiSelected->activeSelf());
    EXPECT_FALSE(Entry(2).uiSelected->activeSelf());
    const int bonus = Bonus();
    ASSERT_GE(bonus, 0);
    EXPECT_TRUE(Entry(bonus).uiBonusStar->activeSelf());
    int bonuses = 0;
    // Adds up the flags over the entries, since Bonus() stops at the first and would not notice a
    // second.
    for (int i = 0; i < 3; ++i) bonuses += Entry(i).youAreBonus;
    EXPECT_EQ(bonuses, 1);
}

// The first argument says whether an ad was watched, the second whether the entry is the bonus
// one. Either is enough for 3 stars, and both together still give 3, not 6.
TEST(FinisherBonusStars, AnAdAlwaysPaysAndAnOwnedOneOnlyOnTheBonusEntry) {
    EXPECT_EQ(FinisherBonusStars(true, false), 3);
    EXPECT_EQ(FinisherBonusStars(true, true), 3);
    EXPECT_EQ(FinisherBonusStars(false, true), 3);
    EXPECT_EQ(FinisherBonusStars(false, false), 0);
}

TEST_F(PickerTest, AChoiceClosesOnceAndLaterTapsAndTheBarChangeNothing) {
    Open();
    // Read before any frame has run, so this is the height from which the panel starts to slide
    // in.
    const float shownY = panel->node().localPosition().y;
    Run(0.6);
    const int bonus = Bonus();
    // The bonus is drawn at random and may fall on entry 1 or 2, which the save lists as locked.
    save.attackAnimState[static_cast<std::size_t>(bonus)] = 1;  // so that it can be used
    Entry(bonus).applyBtn->Press();
    EXPECT_EQ(save.currentAttackAnim, bonus);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(panel->closing());

    // A second tap while it slides away grants nothing.
    Entry(bonus).applyBtn->Press();
    save.attackAnimState = {1, 1, 1};
    // This entry is owned by now, so ownership cannot be what stops the tap; the closing panel
    // must refuse it.
    Entry((bonus + 1) % 3).applyBtn->Press();
    EXPECT_EQ(save.currentAttackAnim, bonus);

    Run(5);  // the bar runs out after the choice
    EXPECT_EQ(closed, 1);
    // The panel rises 500 and then moves down 1000, so it ends 500 below where it started. A
    // second close triggered by the bar would take it lower still.
    EXPECT_NEAR(panel->node().localPosition().y, shownY + 500 - 1000, 0.5) << "up 500, then down twice";
}

TEST_F(PickerTest, TheBarAloneClosesItOnce) {
    Open();
    // The bar runs for five seconds: at 4.9 the panel is still open, and at 5.1 it has closed once
    // with the fill at 0.
    Run(4.9);
    EXPECT_EQ(closed, 0);
    Run(0.2);
    EXPECT_EQ(closed, 1);
    EXPECT_FLOAT_EQ(panel->timeFill->fillAmount, 0);
    // The entries are made owned after the close, so the tap below is turned down because it is
    // late and not because the finisher is locked.
    save.attackAnimState = {1, 1, 1};
    Entry(1).applyBtn->Press();  // too late
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(save.currentAttackAnim, 0);
}

}  // namespace
