/*
 * Plays whole visits to the queen road against a small hand-built scene and checks the ranks,
 * stars, name tags, stands and panels that result. The fixture wires manager, UI and player
 * together. A test then edits the record and the loading range, and calls Visit, which hands the
 * record over, builds the road and releases the walk. Checks made right after Visit see what was
 * granted and saved up front, while those after a further Run see where the walk ended. The last
 * test leaves Visit out and drives the loading overlay alone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../../battle/character_fixture.h"
#include "engine/core/Scene.h"
#include "engine/storage/SavePackage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/flow/QueenEventFakeLoading.h"
#include "progression/queen/QueenEventManager.h"
#include "progression/queen/QueenEventRoad.h"
#include "progression/queen/QueenEventUIManager.h"

namespace {

// A stand as the road's templates build one: where she stands, where the next begins, its labels and,
// on a rival's tile, the picture.
std::shared_ptr<const eng::Template> Stand(const std::string& name, bool rival) {
    // The end position sets the step between stands, so the third stand ahead of the start lies at
    // y 3 * 0.2 = 0.6 and z 3 * -1.6 = -4.8. Only a rival's tile gets a rank label and a picture;
    // on the other stands those two fields are left as they are. The picture starts switched off,
    // so finding it active later shows that the road turned it on.
    return std::make_shared<const eng::Template>(eng::Template{
        name, [rival](eng::Node& root) {
            auto& road = root.Add<QueenEventRoad>();
            road.endPos = &root.AddChild("endPos");
            road.endPos->SetLocalPosition({0, 0.2f, -1.6f});
            road.playerStantPos = &root.AddChild("playerStantPos");
            road.characterName = &root.AddChild("name").Add<eng::ui::Text>();
            road.characterStar = &root.AddChild("star").Add<eng::ui::Text>();
            road.characterStarAdded = &root.AddChild("badge").AddChild("added").Add<eng::ui::Text>();
            if (rival) {
                road.characterRank = &root.AddChild("rank").Add<eng::ui::Text>();
                road.botImg = &root.AddChild("botImg").Add<eng::ui::Image>();
                road.botImg->node().SetActive(false);
            }
        }});
}

// Holds one complete road scene per test, on top of the character fixture's world, game and save
// folder. The constructor only wires things up: nothing is loaded until Visit, so a test can still
// change the record and loadingRange before that.
class QueenRoadTest : public chartest::CharacterTest {
  protected:
    QueenRoadTest() {
        eng::World::BuildScope scope(world);
        auto ranks = std::make_shared<QueenEventData>();
        // Six entries, one per hundred from 0 to 500, so a tag's index is its rank divided by 100:
        // index 3 belongs to rank 300 and to tag3.png.
        for (int k = 0; k <= 5; ++k)
            ranks->rank.push_back({k * 100, 0, "NameTag/tag" + std::to_string(k) + ".png"});
        auto modelList = std::make_shared<AllModelData>();
        modelList->modelData = {models["Mia"]};

        eng::Node& root = world.CreateNode("QueenEventManager");
        root.tag = "QueenEventManager";
        road = &root.Add<QueenEventManager>();
        road->queenEventData = ranks;
        road->allModelData = modelList;
        // Fills index 0 so that the tiers 1 to 5 can be used as indices directly. There is no tile
        // for tier 0; rank 0 gets a tier-1 piece.
        road->roadPrefab.push_back(nullptr);
        for (int tier = 1; tier <= 5; ++tier) road->roadPrefab.push_back(Stand("tile", true));
        road->startPointPrefab = Stand("start", false);
        road->middlePointPrefab = Stand("hundred", false);
        road->lastPointPrefab = Stand("last", false);
        for (int i = 0; i < 17; ++i) road->randomModelName.push_back("Rival " + std::to_string(i));
        road->randomModelImg.resize(17);
        // How many ranks ahead of her the road is built. Tests that need a nearer or farther end
        // change it before Visit.
        road->loadingRange = 20;
        eng::Node& bar = world.CreateNode("bar");
        road->fillProgress = &bar.Add<eng::ui::Image>();
        // Six medals to match the six ranks above, so medal 3 is the one for rank 300.
        for (int k = 0; k <= 5; ++k)
            road->triggerMedals.emplace_back(
                &bar.AddChild("medal" + std::to_string(k)).Add<eng::ui::Image>());

        auto& characters = world.CreateNode("CharacterManager").Add<CharacterManager>();
        player = &Figure<Player>("Player");
        player->node().tag = "Player";
        characters.player = player;
        road->characterManager = &characters;

        eng::Node& screen = world.CreateNode("screen");
        ui = &screen.Add<QueenEventUIManager>();
        ui->queenEventManager = road;
        road->uiManager = ui;
        // The panels start hidden, so one found active in a test was switched on by the code under
        // test. The progress panel is the exception and is turned on again below.
        for (auto* field : {&ui->uiNormalBtn, &ui->uiNoThanksBtn, &ui->uiNormalNewBattleBtn,
                            &ui->uiCongratsBtn, &ui->uiNormalProgress, &ui->uiCongratsHeader}) {
            *field = &screen.AddChild("panel");
            (*field)->SetActive(false);
        }
        ui->adStarTmp = &screen.AddChild("adStar").Add<eng::ui::Text>();
        ui->uiNormalProgress->SetActive(true);
        ui->textBox = &screen.AddChild("textBox");
        ui->text = &ui->textBox->AddChild("text").Add<eng::ui::Text>();
        auto lines = std::make_shared<QueenEventTextBox>();
        // With one line in each list, there is only one text to show for each occasion.
        lines->winText = {"win"};
        lines->visitText = {"visit"};
        lines->congratText = {"crowned"};
        ui->textData = lines;

        save().playTime = 5;
    }

    UserData& save() { return game->userData; }
    /// The record as stored.
    UserData Stored() {
        // Opens a new package on the save folder instead of looking at the game's record in
        // memory, so a value found here has really been written out.
        eng::SavePackage package(folder.path());
        return LoadUserData(package, {});
    }

    /// The visit: the hand-over, then the overlay closing after its two seconds.
    void Visit() {
        road->GetData(game->userData, *game);
        road->StartShowData();
        road->StartLoadMap();
        Run(2);
        // The fixture has no overlay, so the flag it would raise is set by hand once the map has
        // had its two seconds. The two frames after it let the road react, but are far too short
        // for a walk to finish.
        road->fakeLoadingDone = true;
        Frames(2);
    }
    int Copies(const std::string& name) {
        int n = 0;
        // Counts the scene's root nodes by name, which reveals two pieces made for the same rank
        // where StandAt hands back just one. The comparison adds 1 for a match and 0 otherwise.
        for (const auto& node : world.scenes().active()->roots()) n += node->name == name;
        return n;
    }
    QueenEventRoad* At(int rank) { return road->StandAt(rank); }
    // She is made a child of the stand's standing position, so her parent tells which stand she is
    // on.
    eng::Node* StandingOn() { return player->node().parent(); }

    QueenEventManager* road = nullptr;
    QueenEventUIManager* ui = nullptr;
    Player* player = nullptr;
};

TEST_F(QueenRoadTest, AFirstVisitAtTheStartGrantsTheFirstNameTagAndBuildsTheRoadAhead) {
    game->justPlayGame = true;
    Visit();
    EXPECT_TRUE(save().getFirstNameTag);
    EXPECT_TRUE(save().triggerQueenEvent);
    EXPECT_EQ(save().nameTagIndex, 0);
    EXPECT_EQ(Stored().nameTagPath, "NameTag/tag0.png") << "saved at once";
    ASSERT_NE(At(0), nullptr);
    EXPECT_EQ(At(0)->node().Get<QueenEventRoad>(), At(0));
    EXPECT_EQ(Copies("500"), 2) << "a tier-1 piece is made for rank 0 too";
    // Keys run backwards as 500 minus the rank: the start at rank 0 has 500, and rank 20, the last
    // one built, has 480.
    EXPECT_EQ(road->roadList.front().first, 500) << "the start point keeps the key";
    EXPECT_EQ(road->roadList.back().first, 480) << "twenty ranks ahead are built";
    EXPECT_EQ(StandingOn(), At(0)->playerStantPos.Get());
    // The stands chain from the start, one step up and one tile on each.
    EXPECT_NEAR(At(3)->node().position().z, -4.8f, 1e-3f);
    EXPECT_NEAR(At(3)->node().position().y, 0.6f, 1e-3f);
    // Rivals more than ten ranks ahead show no star count; the next five count up from hers.
    EXPECT_EQ(At(3)->characterStar->text, "3");
    // Ten ranks ahead is the last rival with a count and eleven the first without. Here only the
    // presence of a text is checked, not its number.
    EXPECT_EQ(At(10)->characterStar->text.empty(), false);
    EXPECT_EQ(At(11)->characterStar->text, "");
    EXPECT_TRUE(At(4)->botImg->node().activeSelf());
    // No stars: the panel comes with the star ad, reading +0, and she says a line.
    EXPECT_TRUE(ui->uiNormalBtn->activeSelf());
    EXPECT_EQ(ui->adStarTmp->text, "+0");
    EXPECT_TRUE(ui->textBox->activeSelf());
    // Visit has already shown the panel once, so this call is the second showing.
    ui->ShowQueenProgress(0.5f);
    EXPECT_TRUE(ui->uiNormalNewBattleBtn->activeSelf()) << "a second showing offers a new battle";
}

TEST_F(QueenRoadTest, StarsCarryHerToAHundredWhoseTagIsKeptEvenIfSheLeavesOnTheWay) {
    save().triggerQueenEvent = true;
    save().nameTagIndex = 2;
    save().currentRank = 250;
    save().currentStar = 400;
    save().newStar = 200;
    save().bonusLikeCost = 0;
    // Reaches rank 310, so the stand at 300 exists for her to arrive on. The fixture's 20 would
    // end the road at 270.
    road->loadingRange = 60;
    Visit();
    EXPECT_EQ(save().currentRank, 300) << "250 + 200 / 2 stops at the hundred";
    // The stars are counted in full, 400 + 200, although the rank stopped at 300 instead of 350.
    EXPECT_EQ(save().currentStar, 600);
    // Read before the walk gets its six seconds. Taken any later, the tag could have been saved on
    // arrival and the check would prove nothing about leaving early.
    const UserData stored = Stored();
    EXPECT_EQ(stored.currentRank, 300);
    EXPECT_EQ(stored.nameTagIndex, 3) << "the tag is saved with the rank, before the walk";
    EXPECT_EQ(stored.nameTagPath, "NameTag/tag3.png");
    Run(6);
    ASSERT_NE(At(300), nullptr);
    EXPECT_EQ(StandingOn(), At(300)->playerStantPos.Get());
    EXPECT_EQ(save().nameTagIndex, 3) << "arriving grants it no second time";
    EXPECT_FLOAT_EQ(road->triggerMedals[3]->fillAmount, 1.0f);
    // The bar measures the whole road: 300 of 500 ranks is 0.6.
    EXPECT_FLOAT_EQ(road->fillProgress->fillAmount, 0.6f);
    EXPECT_TRUE(ui->uiCongratsBtn->activeSelf());
    EXPECT_FALSE(ui->uiNormalBtn->activeSelf());
}

TEST_F(QueenRoadTest, StarsCountEvenWhenTheNewRankLiesBeyondTheBuiltRoad) {
    save().triggerQueenEvent = true;
    save().nameTagIndex = 0;
    save().currentRank = 10;
    save().currentStar = 5;
    save().newStar = 30;
    // Ends the road at rank 15, far short of the new rank: 31 / 0.6 is cut to 51, which makes 61.
    // No hundred lies between, so nothing stops the gain early.
    road->loadingRange = 5;
    Visit();
    const int total = 30 + 1;  // the like upgrade's first level adds nothing
    EXPECT_EQ(save().currentRank, 10 + static_cast<int>(total / 0.6f));
    EXPECT_EQ(save().currentStar, 5 + total);
    Run(6);
    ASSERT_NE(At(15), nullptr);
    EXPECT_EQ(StandingOn(), At(15)->playerStantPos.Get()) << "the walk ends on the last stand built";
}

TEST_F(QueenRoadTest, AtTheLastRankNewStarsMoveNothing) {
    save().triggerQueenEvent = true;
    save().nameTagIndex = 5;
    save().currentRank = 500;
    save().currentStar = 3000;
    save().newStar = 40;
    Visit();
    Run(6);
    EXPECT_EQ(save().currentRank, 500);
    // At rank 500 the 40 new stars are not added to the total either.
    EXPECT_EQ(save().currentStar, 3000);
    EXPECT_EQ(save().nameTagIndex, 5);
    EXPECT_TRUE(ui->uiNormalNewBattleBtn->activeSelf()) << "the panel shows as on a plain visit";
}

TEST_F(QueenRoadTest, TheStarAdRepeatsTheLastGain) {
    save().triggerQueenEvent = true;
    save().currentRank = 120;
    save().newStar = 10;
    Visit();
    EXPECT_EQ(save().currentRank, 130);
    // Lets the first walk end before the ad adds its stars. In tier 1 each star is a rank, so the
    // same gain of 10 leads from 130 to 140.
    Run(6);
    road->AddMoreStar();
    Frames(2);
    EXPECT_EQ(save().currentRank, 140);
    EXPECT_EQ(Stored().currentRank, 140);
}

TEST_F(QueenRoadTest, TheOverlayStaysTwoSecondsAndTellsTheRoadWhenItGoes) {
    QueenEventFakeLoading* overlay = nullptr;
    eng::Node* canvas = nullptr;
    eng::Node* holder = nullptr;
    {
        // The scope ends with this block, before the holder is switched on. The holder is inactive
        // while the overlay is added and wired, and the two seconds are measured from its
        // activation below.
        eng::World::BuildScope scope(world);
        canvas = &world.CreateNode("overlayCanvas");
        holder = &world.CreateNode("overlay");
        holder->SetActive(false);
        overlay = &holder->Add<QueenEventFakeLoading>();
        overlay->fakeLoadingCanvas = canvas;
        overlay->fakeFill = &canvas->Add<eng::ui::Image>();
        overlay->fakeFill->fillAmount = 0.1f;
        overlay->queenEventManager = road;
    }
    int raised = 0;
    // The event belongs to the class, not to this overlay, so the subscription is made through the
    // type, with the road as its owner. A counter is used instead of a flag so that a second raise
    // would be noticed.
    QueenEventFakeLoading::onFakeLoadingDone.Subscribe(eng::Ref<eng::Object>(road), [&raised] { ++raised; });
    // No map is loaded in this test, so the road is declared ready by hand, before the overlay
    // even starts.
    road->spawnMapDone = true;
    holder->SetActive(true);
    // 1.9 seconds and then 2.1 in all bracket the two-second mark, so closing too early and
    // closing too late both fail.
    Run(1.9);
    EXPECT_TRUE(canvas->activeSelf()) << "a road ready early still waits out the two seconds";
    EXPECT_FALSE(road->fakeLoadingDone);
    Run(0.2);
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_TRUE(road->fakeLoadingDone);
    EXPECT_EQ(raised, 1);
    EXPECT_LT(overlay->fakeFill->fillAmount, 1.0f) << "its bar is still filling";
}

}  // namespace
