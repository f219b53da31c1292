// The finisher picker's unlock through the game's ad policy over the scripted ad layer.

#include <gtest/gtest.h>

#include "battle/widgets/UiAttackAnimPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/flow/GameManager.h"
#include "foundation/settings/GameSettings.h"
#include "services/adpolicy/MyAdController.h"
#include "services/ads_fixture.h"

namespace ads_test {
namespace {

// Joins the finisher picker, the game's ad policy and a scripted ad adapter in one world. A tap on
// an unlock button travels through the policy to the adapter, where the test decides whether an ad
// is ready and when its reward arrives.
class PickerAdTest : public AdLayerTest {
  protected:
    PickerAdTest() {
        eng::World::BuildScope scope(world);
        game = &world.CreateNode("GameManager").Add<GameManager>();
        game->gameSettings = Tovan::GameSettings::Instance();
        eng::Node& policyNode = world.CreateNode("MyAdController");
        policy = &policyNode.Add<MyAdController>();
        policy->popupAdLoading = &policyNode.AddChild("popupAdLoading");
        eng::Node& root = world.CreateNode("uiAttackAnim");
        panel = &root.Add<UiAttackAnimPanel>();
        for (int i = 0; i < 2; ++i) {
            eng::Node& n = root.AddChild("entry" + std::to_string(i));
            auto& item = n.Add<UiAttackAnimItem>();
            item.animId = i;
            item.uiAttackAnimPanel = panel;
            item.applyBtn = &n.AddChild("applyBtn").Add<eng::ui::Button>();
            item.unlockBtn = &n.AddChild("unlockBtn").Add<eng::ui::Button>();
            panel->uiItems.emplace_back(&item);
        }
    }
    // The save is filled in before LoadItemState, which sets up the entries from it: finisher 0 is
    // owned and in use, finisher 1 is locked. The closed counter then records each time the panel
    // reports that it is done.
    void Open() {
        Frame();
        Start();
        game->userData.attackAnimState = {1, 0};
        game->userData.currentAttackAnim = 0;
        panel->LoadItemState();
        panel->OnShow([this] { ++closed; });
    }
    UiAttackAnimItem& Locked() { return *panel->uiItems[1]; }

    GameManager* game = nullptr;
    MyAdController* policy = nullptr;
    UiAttackAnimPanel* panel = nullptr;
    int closed = 0;
};

TEST_F(PickerAdTest, AWatchedAdUnlocksTheFinisherUsesItAndCloses) {
    Open();
    adapter->rewardedReady = true;
    Locked().unlockBtn->Press();
    Run(0.1);
    // The ad is on show, but showing it is not enough: the save must stay unchanged until the
    // reward callback fires.
    ASSERT_EQ(adapter->TimesOf("show REWARDED Finish Watch Ads Claim Finish").size(), 1u);
    EXPECT_EQ(game->userData.attackAnimState[1], 0) << "nothing before the reward";
    // The test plays the ad network here and reports the reward by hand. That one event must
    // unlock the finisher, select it and close the panel.
    adapter->RewardedAdCallbacks._onAdReceivedRewardEvent("REWARDED", AdReward{"Finish", 1});
    Run(0.1);
    EXPECT_EQ(game->userData.attackAnimState[1], 1);
    EXPECT_EQ(game->userData.currentAttackAnim, 1);
    EXPECT_EQ(closed, 1);
    Locked().unlockBtn->Press();  // closing: no second ad
    Run(0.1);
    // The shorter text matches any rewarded ad shown, so a count of one covers both taps.
    EXPECT_EQ(adapter->TimesOf("show REWARDED").size(), 1u);
}

TEST_F(PickerAdTest, NoAdChangesNothing) {
    Open();
    // With no ad ready the tap must leave the save, the selection and the open panel as they were,
    // so that the player can try again or choose another entry.
    adapter->rewardedReady = false;
    Locked().unlockBtn->Press();
    Run(0.1);
    EXPECT_TRUE(adapter->TimesOf("show REWARDED").empty());
    EXPECT_EQ(game->userData.attackAnimState[1], 0);
    EXPECT_EQ(game->userData.currentAttackAnim, 0);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(Locked().unlockBtn->node().activeSelf()) << "the buttons stay";
}

}  // namespace
}  // namespace ads_test
