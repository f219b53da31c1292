// Builds each battle widget on a screen canvas over the kit's sky, puts it in the state a player sees,
// checks what can be tapped, and draws it headless at 540 x 960 into widget-<name>.png beside the test
// program, for people to look at.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/gameplay/GamePlayManager.h"
#include "battle/widgets/ChoseItem.h"
#include "battle/widgets/FakeLiveManager.h"
#include "battle/widgets/MapBanner.h"
#include "battle/widgets/MultiRewardRuby.h"
#include "battle/widgets/UINextConceptHome.h"
#include "battle/widgets/UiAttackAnimPanel.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/GlContext.h"
#include "engine/render/Image.h"
#include "engine/ui/UiSystem.h"
#include "foundation/defs/GameDefinitions.h"
#include "foundation/flow/GameManager.h"
#include "scenes/battle/BattleWidgets.h"
#include "scenes/kit/Kit.h"
#include "support/Scenes.h"
#include "support/TempFolder.h"

namespace {

// The fixture puts a GameManager, an empty scene and a UI canvas into a fresh world. Each test
// writes the save fields it needs, builds one widget on that canvas through the scenes builders,
// drives it by calling its methods, and lets time pass with Run. Results are read back through
// CanTap, node activity and the widget's own fields. Shoot also steps the world, so the checks
// after it see a slightly later moment than those before it.
class BattleWidgets : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        gl = eng::GlContext::CreateHeadless(540, 960, &error);
        ASSERT_TRUE(gl) << error;
        world = std::make_unique<eng::World>(eng::World::Options{.dataDir = folder.path()});
        world->input().SetScreenSize(540, 960);
        game = &world->CreateNode("game").Add<GameManager>();
        LoadEmptyScene(*world, 12);
        canvas = &kit::ScreenCanvas(*world->scenes().active(), "UICanvas");
        kit::Background(*canvas);
    }
    // The world goes first, while the GL context it was drawn with still exists. `game` and
    // `canvas` point into the world and are dead from here on.
    void TearDown() override {
        world.reset();
        gl.reset();
    }
    // Rounds to the nearest whole frame: 1.6 s is 96 steps and 0.05 s is 3. Without the added
    // half, a product landing just under a whole number would lose a frame.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world->Step(1.0f / 60);
    }
    eng::ui::UiSystem& ui() { return world->Service<eng::ui::UiSystem>(); }
    // A name that is not found counts as not tappable, so a false result by itself does not show
    // that the button exists.
    bool CanTap(const char* name) {
        eng::Node* n = canvas->FindDeep(name);
        return n && ui().CanTap(*n);
    }
    /// Draws the canvas and writes widget-<name>.png.
    void Shoot(const std::string& name) {
        // Three frames let state set just before the call reach the picture.
        Run(0.05);
        glBindFramebuffer(GL_FRAMEBUFFER, gl->framebuffer());
        glViewport(0, 0, 540, 960);
        glClearColor(0.2f, 0.1f, 0.3f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ui().Draw(*gl);
        eng::Image shot = eng::ReadFramebuffer(*gl);
        // Alpha is every fourth byte, starting at 3. It is forced to opaque because blending can
        // leave lower values that would make the saved picture see-through.
        for (std::size_t i = 3; i < shot.pixels.size(); i += 4) shot.pixels[i] = 255;
        EXPECT_TRUE(shot.SavePng("widget-" + name + ".png"));
    }

    TempFolder folder;
    std::unique_ptr<eng::GlContext> gl;
    std::unique_ptr<eng::World> world;
    GameManager* game = nullptr;
    eng::Node* canvas = nullptr;
};

TEST_F(BattleWidgets, TheFinisherPickerRisesWithItsEntriesAndCloses) {
    // Entries 0 and 2 are marked 1, entry 1 keeps its default, and 2 is the current one. The
    // checks below follow from that: apply on 0, unlock on 1, the selected mark on 2.
    game->userData.attackAnimState[0] = 1;
    game->userData.attackAnimState[2] = 1;
    game->userData.currentAttackAnim = 2;
    UiAttackAnimPanel& picker = scenes::BuildFinisherPicker(*canvas, 4);
    Run(0.05);
    EXPECT_FALSE(CanTap("applyBtn")) << "below the screen";
    int closed = 0;
    picker.LoadItemState();
    picker.OnShow([&closed] { ++closed; });
    Run(1.6);
    EXPECT_TRUE(ui().CanTap(picker.uiItems[0]->applyBtn->node()));
    EXPECT_TRUE(ui().CanTap(picker.uiItems[1]->unlockBtn->node()));
    EXPECT_TRUE(picker.uiItems[2]->uiSelected->activeInHierarchy());
    Shoot("picker");
    // Nothing is pressed here: the picker must close by itself within these 4 s, and the count of
    // 1 also catches a callback that runs twice.
    Run(4);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ui().CanTap(picker.uiItems[0]->applyBtn->node()));
}

TEST_F(BattleWidgets, TheLiveOverlaySlidesInWithItsComments) {
    FakeLiveManager& live = scenes::BuildLiveOverlay(*canvas);
    ASSERT_TRUE(live.fakeCommentData && !live.fakeCommentData->comment.empty());
    EXPECT_FALSE(live.node().activeSelf());
    live.node().SetActive(true);
    live.ShowLiveUI();
    live.AddView(1284);
    // Five comments go in, the third with false, yet the check below expects four in
    // commentSpawned, so one has left the list by then.
    for (int i = 0; i < 5; ++i) {
        live.AddComment(i != 2);
        Run(0.4);
    }
    Run(0.6);
    EXPECT_EQ(live.commentSpawned.size(), 4u);
    Shoot("live");
}

TEST_F(BattleWidgets, TheLevelStripMarksWhereThePlayerStands) {
    auto defs = LoadGameDefinitions();
    game->topicData = defs.topicData;
    // Both strips share one GameManager, so the first has to be built and started while playTime
    // is 2, before 5 is written for the second.
    game->userData.playTime = 2;
    UINextConceptHome& small = scenes::BuildNextConceptStrip(*canvas);
    small.StartShow();
    game->userData.playTime = 5;
    UINextConceptHome& normal = scenes::BuildNextConceptStrip(*canvas);
    // Moved 560 units down so that the two strips do not cover each other in the picture.
    eng::ui::Rt(normal.node()).SetAnchoredPosition({0, -560});
    normal.StartShow();
    Run(0.1);
    EXPECT_FALSE(small.nextConceptItems[2]->node().activeSelf());
    EXPECT_TRUE(normal.nextConceptItems[0]->levelLive->activeSelf());
    EXPECT_TRUE(normal.nextConceptItems[1]->levelTarget->activeSelf());
    Shoot("strip");
}

TEST_F(BattleWidgets, TheMapBannerOffersItsWayOutOnlyLater) {
    MapBanner& banner = scenes::BuildMapBanner(*canvas);
    const auto content = scenes::MapBannerContent();
    ASSERT_FALSE(content->mapBanner.empty());
    const MapBP& first = content->mapBanner.front();
    Run(0.05);
    banner.SetInfor(first.spr, first.id, first.mapName);
    banner.BannerActive(1);
    // The way out is checked on both sides of its delay: at 1 s it must still be blocked, and with
    // the 2 s below the banner has been up for 3 s, past the 2.5.
    Run(1);
    EXPECT_TRUE(CanTap("getNowBtn"));
    EXPECT_FALSE(CanTap("noThankBtn")) << "not in the first 2.5 s";
    Run(2);
    EXPECT_TRUE(CanTap("noThankBtn"));
    EXPECT_TRUE(banner.bannerImg->sprite) << "the banner's picture came";
    Shoot("banner");
    banner.noThankBtn->Press();
    Run(0.5);
    EXPECT_FALSE(CanTap("getNowBtn"));
}

TEST_F(BattleWidgets, TheMultiplierSweepsAndStopsWhenClaimed) {
    eng::Node& panel = kit::Panel(*canvas, "uiWin", {0, 0}, {900, 700});
    kit::Title(panel, "title", "You won!", {0, 260}, {800, 170}, 130);
    MultiRewardRuby& multi = scenes::BuildMultiRewardRuby(panel);
    multi.defaultRubyReward = 210;
    Run(0.3);
    EXPECT_TRUE(CanTap("adsBtn"));
    Shoot("multiplier");
    multi.adsBtn->Get<eng::ui::Button>()->Press();
    // Read right after the press, with no step between, so the exact comparison below fails on any
    // movement in the next half second.
    const float stopped = multi.arrow->localPosition().x;
    Run(0.5);
    EXPECT_EQ(multi.arrow->localPosition().x, stopped);
    EXPECT_FALSE(multi.adsBtn->activeSelf());
}

TEST_F(BattleWidgets, TheItemSlotsShowTheirHighlightAndAdMarker) {
    std::vector<ChoseItem*> slots;
    for (int i = 0; i < 4; ++i) {
        eng::Node& slot = canvas->AddChild("slot" + std::to_string(i));
        // The centres come out at -375, -125, 125 and 375. With slots 220 wide, that leaves gaps
        // of 30 in a row centred on the canvas.
        kit::Place(slot, {-375.0f + 250.0f * static_cast<float>(i), -700}, {220, 220});
        kit::Card(slot);
        // Only the last slot is built with true, and it is the one whose adsIcon is checked below.
        slots.push_back(&scenes::BuildItemSlotHighlight(slot, i == 3));
    }
    slots[1]->YouAreSelected();
    slots[3]->ControlAdsItem(true);
    Shoot("slots");
    EXPECT_TRUE(slots[1]->itemSelected[0]->activeSelf());
    EXPECT_TRUE(slots[3]->adsIcon->activeSelf());
}

}  // namespace
