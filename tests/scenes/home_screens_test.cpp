// The screens of the home and catwalk scene as the scene builder gets them: every part the battle
// controller and its screens controller refer to is there, named after its field, and starts as the
// battle expects it; the popups that show 3D subjects and pictures show them.

#include <gtest/gtest.h>

#include <memory>

#include "battle/character/Player.h"
#include "battle/gameplay/GamePlayManager.h"
#include "battle/ui/GetModelUI.h"
#include "battle/ui/UIManager.h"
#include "battle/widgets/ChoseItem.h"
#include "battle/widgets/MultiRewardRuby.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/defs/GameDefinitions.h"
#include "foundation/sound/OnOffButton.h"
#include "scenes/Scenes.h"
#include "scenes/home/HomeScreens.h"
#include "services/connectivity/RetryInternet.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

// Builds the home screens in a small scene of their own, with a battle controller but without the
// boot sequence. The load callback fills in the controller and the screens, and the tests then
// drive the screens through their UI manager and let time pass with Seconds.
class HomeScreensTest : public ::testing::Test {
  protected:
    TempFolder data;
    LogCapture log;
    std::unique_ptr<eng::World> world;
    std::unique_ptr<scenes::HomeScreens> screens;
    // Owned by its node in the scene and so by the world; the pointer is good only until TearDown
    // resets the world.
    GamePlayManager* game = nullptr;
    // Shares ownership of the same definitions the scenes are registered with, so a test can
    // compare a popup with the very table entry it was given.
    std::shared_ptr<const GameDefinitions> defs;

    void SetUp() override {
        world = std::make_unique<eng::World>(eng::World::Options{.seed = 3, .dataDir = data.path()});
        auto content = scenes::LoadGameContent();
        defs = content.definitions;
        scenes::RegisterScenes(*world, {}, content);
        // The callback runs when scene 40 is loaded, not here. It captures the fixture and fills
        // its members, which is why nothing may use the screens before the load below.
        world->scenes().Register(
            40, {"Screens", {}, [this](eng::Scene& s) {
                     // The controller has to exist first, because the screens are built around a
                     // reference to it.
                     game = &s.CreateNode("GamePlayManager").Add<GamePlayManager>();
                     screens = std::make_unique<scenes::HomeScreens>(scenes::BuildHomeScreens(s, *game));
                 }});
        world->scenes().Load(40);
        Seconds(0.1f);
        // If the callback had not run, the accessor used by the tests would dereference null, so
        // the set-up stops here.
        ASSERT_TRUE(screens);
    }
    void TearDown() override {
        // The screens refer to nodes and components that live in the world, so they go first and
        // the world after them.
        screens.reset();
        world.reset();
    }
    void Seconds(float s) {
        // Adding a half rounds to the nearest step, so a product just short of a whole number does
        // not lose one: 0.9 seconds give 54 steps.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) world->Step(1.0f / 60);
    }
    UIManager& ui() { return screens->ui; }
};

TEST_F(HomeScreensTest, EveryPartIsThereNamedAfterItsFieldAndStartsAsTheBattleExpects) {
    UIManager& u = ui();
    EXPECT_EQ(u.gamePlayManager.Get(), game);
    // Pairs each part with the name of its field. The loop below asserts the pointer before it
    // reads the name, so a part that is absent is reported by name and does not crash the test.
    const std::pair<eng::Node*, const char*> named[] = {
        {u.uiHome.Get(), "uiHome"},
        {u.tapToPlayTmp.Get(), "tapToPlayTmp"},
        {u.fingerAnim.Get(), "fingerAnim"},
        {u.rubtTrans.Get(), "rubtTrans"},
        {u.suggestCustomizeUI.Get(), "suggestCustomizeUI"},
        {u.btnDaily.Get(), "btnDaily"},
        {u.upgradeRubyRuby.Get(), "upgradeRubyRuby"},
        {u.upgradeLikeAds.Get(), "upgradeLikeAds"},
        {u.uiSetting.Get(), "uiSetting"},
        {u.noVideo.Get(), "noVideo"},
        {u.uiNoInternetLoginTime.Get(), "uiNoInternetLoginTime"},
        {u.uiTopic.Get(), "uiTopic"},
        {u.sessionLike.Get(), "sessionLike"},
        {u.pointHolder.Get(), "pointHolder"},
        {u.attackTutUI.Get(), "attackTutUI"},
        {u.gamePlayRewardUI.Get(), "gamePlayRewardUI"},
        {u.gamePlayPetUI.Get(), "gamePlayPetUI"},
        {u.uiWin.Get(), "uiWin"},
        {u.noThanksBtn.Get(), "noThanksBtn"},
        {u.uiLose.Get(), "uiLose"},
        {u.modelBlackPanel.Get(), "modelBlackPanel"},
        {u.uiNextTopic.Get(), "uiNextTopic"},
        {u.uiInsta.Get(), "uiInsta"},
        {u.iconPos.Get(), "iconPos"},
    };
    for (const auto& [node, name] : named) {
        ASSERT_TRUE(node) << name;
        EXPECT_EQ(node->name, name);
    }
    EXPECT_TRUE(u.btnSound && u.btnMusic && u.lostInternet && u.getModelUIPrefab && u.uiMultiRewardRuby);
    EXPECT_TRUE(u.choseTimeFill && u.selectReactionImg && u.reactionTmp && u.captureImage && u.whitePanel);
    EXPECT_EQ(u.reactionIcon.size(), 5u) << "four faces and the neutral one";
    EXPECT_FALSE(u.topicRandomImage.empty());
    EXPECT_TRUE(u.gamePlayRewardItemPrefab);
    // Hidden, or at scale 0, until the battle shows them.
    for (eng::Node* hidden :
         {u.gamePlayRewardUI.Get(), u.gamePlayPetUI.Get(), u.attackTutUI.Get(), u.uiInsta.Get(),
          u.uiSetting.Get(), u.noVideo.Get(), u.uiNoInternetLoginTime.Get(), u.btnDaily.Get(),
          u.fingerAnim.Get(), u.suggestCustomizeUI.Get(), &screens->crownUI})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name;
    // These popups stay out of the hidden list above: they are out of sight because their scale is
    // 0, which is what the battle animates when it shows them.
    for (eng::Node* small : {u.uiWin.Get(), u.uiLose.Get(), u.uiNextTopic.Get(), u.noThanksBtn.Get()})
        EXPECT_FLOAT_EQ(small->localScale().x, 0) << small->name;
    EXPECT_TRUE(game->dressRoomBtn && game->instaBtn);
    EXPECT_EQ(game->dressRoomBtn->node().name, "dressRoomBtn");
    EXPECT_TRUE(screens->rubyPrefab && screens->starPrefab);
    const scenes::CrownScreen& crown = screens->crown;
    EXPECT_TRUE(crown.uiTime && crown.timeFill && crown.skipBtn && crown.celebAvatar && crown.celebName &&
                crown.celebDes && !crown.randomAvatar.empty());
}

TEST_F(HomeScreensTest, TheItemPanelHasFourSlotsWithTheirHoldersFirstAndAClaimOverTheBestOne) {
    ASSERT_EQ(screens->uiItems.size(), 4u);
    ASSERT_EQ(screens->uiItemsHolder.size(), 4u);
    ASSERT_EQ(screens->itemPos.size(), 4u);
    // Buttons 0 to 3 belong to the slots with the same index, and button 4 is the ad claim that
    // lies over the last slot.
    ASSERT_EQ(screens->itemButtons.size(), 5u) << "the four slots and the ad-claim control";
    for (int i = 0; i < 4; ++i) {
        eng::Node& slot = *screens->uiItems[static_cast<std::size_t>(i)];
        // The holder must be child 0 of its slot, and the list of holders must run in the same
        // order as the list of slots.
        EXPECT_EQ(&slot.child(0), screens->uiItemsHolder[static_cast<std::size_t>(i)]) << "holder first";
        EXPECT_TRUE(slot.Get<ChoseItem>());
        EXPECT_EQ(&screens->itemButtons[static_cast<std::size_t>(i)]->node(), &slot);
        // The stored positions have to match where the slots really stand, index by index; only x
        // is compared.
        EXPECT_FLOAT_EQ(screens->itemPos[static_cast<std::size_t>(i)].x, slot.localPosition().x);
    }
    ChoseItem& best = *screens->uiItems[3]->Get<ChoseItem>();
    ASSERT_TRUE(best.adsClaimArea);
    EXPECT_EQ(&screens->itemButtons[4]->node(), best.adsClaimArea.Get()) << "it goes with the marker";
    EXPECT_TRUE(best.adsClaimArea->IsChildOf(*screens->uiItems[3]));
    // The claim control is nested inside the slot, so their local positions cannot be compared
    // directly. Canvas rectangles put both in the same space, and the left and upper edges may
    // differ by half a unit.
    const auto cover = eng::ui::Rt(screens->itemButtons[4]->node()).CanvasRect();
    const auto slot = eng::ui::Rt(*screens->uiItems[3]).CanvasRect();
    EXPECT_NEAR(cover.min.x, slot.min.x, 0.5f) << "a tap anywhere on the slot claims by ad";
    EXPECT_NEAR(cover.max.y, slot.max.y, 0.5f);
    EXPECT_TRUE(screens->uiLockItemPanel.IsChildOf(screens->uiItemPanel)) << "the cover moves with the panel";
}

TEST_F(HomeScreensTest, TheModelOfferDressesHerAndPopsInAfterASecond) {
    // The second entry of the table, taken by reference from the shared definitions, so the
    // identifier the offer reports can be checked against it.
    const ModelData& model = defs->allModelData->modelData[1];
    ui().ShowPopupGetModel(model);
    GetModelUI& offer = *ui().getModelUIPrefab;
    EXPECT_TRUE(ui().modelBlackPanel->activeSelf());
    EXPECT_TRUE(offer.node().activeSelf());
    EXPECT_EQ(offer.modelID, model.modelID);
    EXPECT_EQ(offer.gamePlayManager.Get(), game);
    // 54 steps leave the offer just short of its one-second delay. The 0.4 seconds after that
    // bring the total to 1.3, by which time the pop must have ended at full scale.
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(offer.node().localScale().x, 0) << "it waits a second";
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(offer.node().localScale().x, 1);
    EXPECT_EQ(offer.showPlayerModel->danceAnimName, "Win Dance 0");
    // Turning the offer down must close both the offer and the dark panel behind it, within 0.3
    // seconds.
    offer.OnClickLoseIt();
    Seconds(0.3f);
    EXPECT_FALSE(offer.node().activeSelf());
    EXPECT_FALSE(ui().modelBlackPanel->activeSelf());
}

TEST_F(HomeScreensTest, ATextReactionShowsItsPictureAndAFailedLoadLeavesItAlone) {
    eng::ui::Image& shown = *ui().reactionTmp;
    ui().LoadReachtionTmp(Tovan::Utilities::AssetReference("Reaction/gorgeous.png"));
    // Long enough for the picture to load and grow past half size, and short enough that it has
    // not yet flown off.
    Seconds(0.2f);
    ASSERT_TRUE(shown.sprite);
    EXPECT_GT(shown.node().localScale().x, 0.5f);
    Seconds(3);
    EXPECT_FLOAT_EQ(shown.node().localScale().x, 0) << "it has flown off";
    // Keeps the sprite that was shown last. The next key cannot be loaded, so the failure must
    // reach the log while this sprite stays in place.
    const auto before = shown.sprite;
    ui().LoadReachtionTmp(Tovan::Utilities::AssetReference("Reaction/none.prefab"));
    Seconds(0.2f);
    EXPECT_TRUE(log.Has("AssetReference failed to load."));
    EXPECT_EQ(shown.sprite, before);
}

TEST_F(HomeScreensTest, TheProgressPopupCountsUpAndOffersTheUnlockAtFiftyAndOpensTheTopicAtAHundred) {
    UIManager& u = ui();
    u.ShowUINextTopicProgress(50, "Topic/royal_hidden.png", "Topic/royal_progress.png",
                              "Topic/royal_image.png", "Royal Ball");
    // The fill and the text start from zero right after the call; the count only moves as the
    // world steps.
    EXPECT_FLOAT_EQ(u.topicProgressFill->fillAmount, 0);
    EXPECT_EQ(u.topicProgressTmp->text, "0%");
    Seconds(2.5f);
    EXPECT_FLOAT_EQ(u.uiNextTopic->localScale().x, 1);
    EXPECT_FLOAT_EQ(u.topicProgressFill->fillAmount, 0.5f);
    EXPECT_EQ(u.topicProgressTmp->text, "50%");
    // At 50 the player may unlock by ad or decline, so both of those buttons show and the plain
    // unlock stays hidden.
    EXPECT_TRUE(u.topicAdsUnlockButton->activeSelf());
    EXPECT_TRUE(u.topicNothanksBtn->activeSelf());
    EXPECT_FALSE(u.topicUnlockButton->activeSelf());

    u.ShowUINextTopicProgress(100, "Topic/royal_hidden.png", "Topic/royal_progress.png",
                              "Topic/royal_image.png", "Royal Ball");
    // The second count goes on from where the first one ended: before any step the text still
    // reads 50%, not 0%.
    EXPECT_EQ(u.topicProgressTmp->text, "50%");
    Seconds(3);
    EXPECT_FLOAT_EQ(u.topicProgressFill->fillAmount, 1);
    // A full bar shows the topic's name in place of 100%, and the two offer buttons give way to
    // the plain unlock.
    EXPECT_EQ(u.topicProgressTmp->text, "Royal Ball");
    EXPECT_FALSE(u.topicAdsUnlockButton->activeSelf());
    EXPECT_FALSE(u.topicNothanksBtn->activeSelf());
    EXPECT_TRUE(u.topicUnlockButton->activeSelf());
    EXPECT_FLOAT_EQ(u.nextTopicImg->node().localScale().x, 1);
    EXPECT_TRUE(u.nextTopicImg->sprite);
}

}  // namespace
