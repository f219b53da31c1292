// The customize scene as the game builds it, handed the record by the game manager: its tiles, what
// each choice, preview and purchase does to the model and to the save on disk, the random model, the
// maps bought by several ads, and the map banner's way in.

#include <gtest/gtest.h>

#include <fstream>

#include "battle/character/CharacterManager.h"
#include "battle/character/Player.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/storage/SavePackage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/defs/GameDefinitions.h"
#include "foundation/flow/CustomizeFakeLoading.h"
#include "foundation/flow/GameManager.h"
#include "progression/customize/AnimUiItem.h"
#include "progression/customize/CustomizeManager.h"
#include "progression/customize/CustomizeMapUiItem.h"
#include "progression/customize/CustomizeUiManager.h"
#include "progression/customize/EffectUiManager.h"
#include "progression/customize/ModelUiItem.h"
#include "progression/customize/NotEnoughRubyEffect.h"
#include "progression/customize/PetUiItem.h"
#include "progression/customize/TabItem.h"
#include "scenes/Scenes.h"
#include "support/TempFolder.h"

namespace {

using Tovan::AdsManager::AdAction;

// Collects the T components of the grid's direct children in child order, so front() and [1] below
// mean the first and second tile of a grid. Children without a T are skipped, and a null grid
// gives an empty list.
template <class T>
std::vector<T*> Tiles(const eng::Ref<eng::Node>& grid) {
    std::vector<T*> tiles;
    if (grid)
        for (std::size_t i = 0; i < grid->childCount(); ++i)
            if (T* t = grid->child(i).Get<T>()) tiles.push_back(t);
    return tiles;
}

// A null reference counts as not shown, so the checks that something is hidden also hold when
// there is no such node.
bool Shown(const eng::Ref<eng::Node>& n) { return n && n->activeSelf(); }

// Tests write their starting state through save() before Open(), because the tiles read the record
// while the scene is being built. Each test gets a new fixture, with its own data folder and
// world, so no purchase carries over to the next.
class CustomizeScene : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        gl = eng::GlContext::CreateHeadless(32, 32, &error);
        ASSERT_TRUE(gl) << error;
        world = std::make_unique<eng::World>(eng::World::Options{.seed = 7, .dataDir = data.path()});
        world->input().SetScreenSize(540, 960);
        scenes::RegisterScenes(*world, {}, scenes::LoadGameContent());
        // The game manager outlives the scenes, as the boot scene's does.
        world->scenes().Register(kStandIn, {"standIn", {}, [](eng::Scene&) {}});
        world->scenes().Load(kStandIn);
        Frames(1);
        game = &world->CreateNode("GameManager").Add<GameManager>();
        Frames(1);
    }
    // Drops the world while the fixture is still whole. The ad callback set in Open captures this
    // and writes to placements, which as a later member would otherwise be destroyed before the
    // world.
    void TearDown() override { world.reset(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(1.0f / 60);
    }
    // The added 0.5 rounds to the nearest frame, so a product that lands just under a whole number
    // does not lose one: 0.3 s is 18 frames and 1.7 s is 102.
    void Run(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    /// Opens the customize scene straight away, with ads that always pay and are counted.
    void Open() {
        world->scenes().Load(GameManager::kCustomizeScene);
        // Waits at most 120 frames, two seconds of game time. The manager is looked up only until
        // it is found; after that the loop waits for loadMapDone, since the tiles and the map list
        // are not complete before then.
        for (int i = 0; i < 120 && !(manager && manager->loadMapDone); ++i) {
            Frames(1);
            if (!manager) manager = world->FindComponent<CustomizeManager>();
        }
        ASSERT_TRUE(manager && manager->loadMapDone);
        // Pays inside the call: the placement is recorded, then success runs before the click
        // handler gets control back. Tests can therefore check an ad unlock on the very next line,
        // without stepping frames.
        manager->rewardedAds = [this](const std::string& placement, AdAction success) {
            placements.push_back(placement);
            success();
            return true;
        };
        ui = manager->uiManager.Get();
        Frames(2);  // the map tiles read their state once the data has arrived
    }

    // Gives the live record by reference, so a write here is seen by the game at once but does not
    // reach the disk by itself. Compare with Stored() to tell a change in memory from a saved one.
    UserData& save() { return game->userData; }
    /// The record as it stands on disk.
    UserData Stored() {
        // Opens a new package on the folder at every call, so the result comes from the file and
        // not from the game manager's copy. The returned record is a snapshot and does not follow
        // later saves.
        eng::SavePackage package(data.path());
        return LoadUserData(package, {});
    }

    template <class T>
    T* Tile(const eng::Ref<eng::Node>& grid, int id) {
        // Item ids are matched, not positions in the grid. An unknown id gives null, and most
        // callers use the result directly, so the ids in the tests have to exist in the shipped
        // definitions.
        for (T* t : Tiles<T>(grid))
            if (t->itemId == id) return t;
        return nullptr;
    }
    // Ids are separate for each effect type: body 0 and foot 0 are different things, so the type
    // has to pick the grid first. Whatever is neither Body nor Blink is looked up among the foot
    // effects.
    EffectUiManager* Effect(EffectType type, int id) {
        const eng::Ref<eng::Node>& grid = type == EffectType::Body    ? manager->bodyEffectItemContainer
                                          : type == EffectType::Blink ? manager->blinkEffectItemContainer
                                                                      : manager->footEffectItemContainer;
        return Tile<EffectUiManager>(grid, id);
    }
    // Searches the manager's own map list instead of a grid, skipping empty references. It needs
    // manager to be set, so it works only after the scene has been found.
    CustomizeMapUiItem* Map(int id) {
        for (auto& t : manager->mapItem)
            if (t && t->itemId == id) return t.Get();
        return nullptr;
    }
    std::size_t Notices() { return manager->notiHolder->childCount(); }

    static constexpr int kStandIn = 40;
    // Members are destroyed in reverse order, so the folder is declared first to outlast the GL
    // context and the world that use it.
    TempFolder data;
    std::unique_ptr<eng::GlContext> gl;
    std::unique_ptr<eng::World> world;
    GameManager* game = nullptr;
    // Null means not found yet, which is what the waiting loops test. It points into the customize
    // scene, so it has to be cleared and looked up again when that scene is left and reopened.
    CustomizeManager* manager = nullptr;
    CustomizeUiManager* ui = nullptr;
    std::vector<std::string> placements;
};

TEST_F(CustomizeScene, TheHandOverBuildsATileForEachThingAndShowsWhatIsOwnedAndWorn) {
    save().currentRuby = 12345;
    save().currentEffectBlink = 2;
    // Owning and wearing are separate fields: activeEffectBlink marks the effect as owned,
    // currentEffectBlink names the one worn. Both are set so that the tile comes up unlocked and
    // selected.
    save().activeEffectBlink[2] = 1;
    Open();
    const GameDefinitions defs = LoadGameDefinitions();
    // Counts models by payment type in freshly loaded definitions, so the expected number of ruby
    // and ad tiles follows the catalogue when models are added.
    auto paidBy = [&](PayType pay) {
        return static_cast<std::size_t>(
            std::count_if(defs.allModelData->modelData.begin(), defs.allModelData->modelData.end(),
                          [pay](const ModelData& m) { return m.payType == pay; }));
    };
    EXPECT_EQ(Tiles<ModelUiItem>(manager->basicModelContainer).size(), 3u);
    EXPECT_EQ(Tiles<ModelUiItem>(manager->rubyModelContainer).size(), paidBy(PayType::RUBY));
    EXPECT_EQ(Tiles<ModelUiItem>(manager->adsModelContainer).size(), paidBy(PayType::ADS));
    for (auto* grid : {&manager->bodyEffectItemContainer, &manager->blinkEffectItemContainer,
                       &manager->footEffectItemContainer})
        EXPECT_EQ(Tiles<EffectUiManager>(*grid).size(), 6u);
    EXPECT_EQ(Tiles<AnimUiItem>(manager->winItemContainer).size(), defs.customizeData->winItems.size());
    EXPECT_EQ(Tiles<AnimUiItem>(manager->walkItemContainer).size(), 3u);
    EXPECT_EQ(Tiles<PetUiItem>(manager->petItemContainer).size(), defs.customizeData->petItems.size());
    EXPECT_EQ(manager->mapItem.size(), defs.customizeData->mapItems.size() - 1)
        << "a tile a map; id 0 is none";

    EXPECT_EQ(ui->rubyTmp->text, "12K");
    EXPECT_EQ(manager->tempSelectedItem->modelData.modelID, 0);
    EXPECT_TRUE(Shown(manager->tempSelectedItem->uiSelectedIcon));
    // Compares addresses: the remembered selection has to be the very tile in the grid, since
    // later selections change that tile's icon.
    EXPECT_EQ(manager->tempItemEffectBlink.Get(), Effect(EffectType::Blink, 2));
    EXPECT_FALSE(Shown(Effect(EffectType::Blink, 2)->uiLock));
    // A locked ad model offers its ad; a locked ruby model only the random buy, shown with its price.
    ModelUiItem* nova = Tiles<ModelUiItem>(manager->adsModelContainer).front();
    EXPECT_TRUE(Shown(nova->btnUnlockAds));
    EXPECT_TRUE(Shown(nova->imgLock));
    EXPECT_FALSE(Shown(Tiles<ModelUiItem>(manager->rubyModelContainer).front()->btnUnlockAds));
    EXPECT_TRUE(Shown(ui->randomBuyBtn));
    EXPECT_EQ(ui->randomBuyTmp->text, "500");
    EXPECT_FALSE(Shown(ui->buyModelLock));
    // Only the first map is owned, and it is the stage. The map tiles read their state when their tab
    // first shows.
    ui->tabItem[4]->OnClickOnTab();
    Frames(2);
    EXPECT_FALSE(Shown(Map(1)->uiLock));
    EXPECT_TRUE(Shown(Map(1)->uiSelectedIcon));
    EXPECT_TRUE(Shown(Map(2)->btnUnlock));
    EXPECT_EQ(Map(2)->progressAdsTxt->text, "0/3");
    EXPECT_TRUE(Shown(eng::Ref<eng::Node>(&Map(3)->unlockByRubyBtn->node())));
    Frames(3);
    ASSERT_TRUE(manager->currentMap);
    EXPECT_EQ(manager->currentMap->parent(), manager->mapHolder.Get());

    // The overlay goes once its bar has filled and the tiles are built.
    auto* overlay = world->FindComponent<CustomizeFakeLoading>();
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->fakeLoadingCanvas->activeSelf());
    Run(overlay->fillTime + 0.2);
    EXPECT_FALSE(overlay->fakeLoadingCanvas->activeSelf());
}

TEST_F(CustomizeScene, ThePriceExactlyBuysAndEveryOtherPricedTileRechecksItsLock) {
    save().currentRuby = 300;  // the first aura and the first steps cost 300 each
    Open();
    EffectUiManager* aura = Effect(EffectType::Body, 0);
    EffectUiManager* steps = Effect(EffectType::Foot, 0);
    EffectUiManager* dearer = Effect(EffectType::Body, 2);
    // lockBtn and uiLock mean different things. lockBtn covers a price the balance cannot meet, so
    // at 300 rubies it is hidden on both 300-ruby tiles and shown on the dearer one; uiLock stays
    // until the item is owned.
    EXPECT_FALSE(Shown(aura->lockBtn));
    EXPECT_FALSE(Shown(steps->lockBtn));
    EXPECT_TRUE(Shown(dearer->lockBtn));
    aura->OnClickUnlockItemRuby();
    EXPECT_EQ(save().currentRuby, 0);
    EXPECT_EQ(ui->rubyTmp->text, "0");
    EXPECT_TRUE(Shown(steps->lockBtn)) << "the spend re-evaluated the other tiles";
    EXPECT_FALSE(Shown(aura->uiLock));
    EXPECT_TRUE(Shown(aura->uiSelectedIcon));
    const UserData stored = Stored();
    EXPECT_EQ(stored.activeEffectBody[0], 1);
    EXPECT_EQ(stored.currentEffectBody, 0);
    EXPECT_EQ(stored.currentRuby, 0);
    // Short by a ruby: a notice, at most one each quarter second, and nothing else.
    steps->OnClickUnlockItemRuby();
    steps->OnClickUnlockItemRuby();
    // Two taps in the same frame give one notice. The 0.3 s that follow are longer than the
    // quarter second limit, so the third tap adds the second notice while the first is still
    // there.
    EXPECT_EQ(Notices(), 1u);
    Run(0.3);
    steps->OnClickUnlockItemRuby();
    EXPECT_EQ(Notices(), 2u);
    EXPECT_EQ(save().activeEffectFoot[0], 0);
    Run(3.5);
    EXPECT_EQ(Notices(), 0u) << "each notice fades and goes";
    // A pet the balance does not cover is refused without a notice.
    PetUiItem* bunny = Tile<PetUiItem>(manager->petItemContainer, 1);
    bunny->OnClickUnlock();
    EXPECT_EQ(Notices(), 0u);
    EXPECT_TRUE(save().petList.empty());
}

TEST_F(CustomizeScene, ADanceAWalkAPetAndAMapBoughtForRubiesAreOwnedAndChosen) {
    // The sum of the four prices, 3100, so the balance has to end at exactly 0. A purchase that is
    // refused, charged twice or charged at another price shows up in that one number.
    save().currentRuby = 400 + 600 + 600 + 1500;
    Open();
    ui->tabItem[4]->OnClickOnTab();
    Frames(2);
    Tile<AnimUiItem>(manager->winItemContainer, 1)->OnClickUnlockAnimRuby();
    Tile<AnimUiItem>(manager->walkItemContainer, 2)->OnClickUnlockAnimRuby();
    Tile<PetUiItem>(manager->petItemContainer, 1)->OnClickUnlock();
    Map(3)->OnClickUnlockMapByRuby();
    EXPECT_EQ(save().currentRuby, 0);
    Frames(3);
    const UserData stored = Stored();
    EXPECT_EQ(stored.currentRuby, 0);
    EXPECT_EQ(stored.danceAnimState[1], 1);
    EXPECT_EQ(stored.currentDanceAnim, 1);
    EXPECT_EQ(stored.walkAnimState[2], 1);
    EXPECT_EQ(stored.currentWalkAnim, 2);
    EXPECT_EQ(stored.petList, std::vector<int>{1});
    EXPECT_EQ(stored.currentPet, 1);
    EXPECT_EQ(stored.activeMap[3], 1);
    EXPECT_EQ(stored.currentMap, 3);
    EXPECT_TRUE(Shown(Map(3)->uiSelectedIcon));
    EXPECT_FALSE(Shown(Map(1)->uiSelectedIcon));
    // Buying with rubies must not go through the ad callback, which would have left a placement
    // here.
    EXPECT_TRUE(placements.empty());
}

TEST_F(CustomizeScene, TheRandomModelIsOwnedWhenPaidForAndRevealedAfterTheRoulette) {
    // One ruby under the first price of 500, to pin the comparison: 499 is refused with a notice
    // and 500 is accepted.
    save().currentRuby = 499;
    Open();
    manager->RandomBuyModel();
    EXPECT_EQ(save().currentRuby, 499) << "short by one";
    EXPECT_EQ(Notices(), 1u);

    save().currentRuby = 500;
    ui->OnClickBuyRandomModel();
    ASSERT_TRUE(manager->rubyModelToUnlock);
    // The id is kept now because the checks after the reveal need it, when the pending model may
    // no longer be set.
    const int drawn = manager->rubyModelToUnlock->modelData.modelID;
    EXPECT_EQ(manager->rubyModelToUnlock->modelData.payType, PayType::RUBY);
    const std::size_t rubyModels = manager->rubyModelList.size();  // she leaves it at the reveal
    // Paid and owned at once, on disk: leaving during the roulette keeps her.
    UserData stored = Stored();
    EXPECT_EQ(stored.currentRuby, 0);
    EXPECT_EQ(stored.activeModel[static_cast<std::size_t>(drawn)], 1);
    // The count goes into the price: the next random buy costs 500 times randomBuyCount, so a
    // count of 2 matches the 1000 shown after the reveal.
    EXPECT_EQ(stored.randomBuyCount, 2);
    EXPECT_TRUE(Shown(ui->buyModelLock));
    save().currentRuby = 5000;
    // With 5000 rubies the next price of 1000 is covered, so only the running roulette can be what
    // refuses this call.
    manager->RandomBuyModel();  // a second buy while the roulette runs does nothing
    EXPECT_EQ(save().currentRuby, 5000);
    // 15 highlights 0.1 s apart; the reveal after the 16th wait selects her and shows the next price.
    Run(1.5);
    // At 1.5 s the sixteenth wait, which ends at 1.6 s, is still running, so she is owned but not
    // yet worn. The next 0.2 s pass that point.
    EXPECT_EQ(save().currentModel, 0);
    EXPECT_EQ(ui->randomBuyTmp->text, "500");
    Run(0.2);
    EXPECT_EQ(save().currentModel, drawn);
    EXPECT_EQ(ui->randomBuyTmp->text, "1000");
    EXPECT_FALSE(Shown(ui->buyModelLock));
    EXPECT_EQ(manager->rubyModelList.size(), rubyModels - 1);
    EXPECT_EQ(Stored().currentModel, drawn);
    // The other ruby models, each dearer by 500; then the control stays with the next price and buys
    // nothing more.
    save().currentRuby = 500.0f * static_cast<float>(rubyModels * (rubyModels + 1) / 2);
    // Starts at 1 because one model is already bought. With four ruby models the balance is 500 *
    // 10 = 5000 and the other three cost 1000 + 1500 + 2000 = 4500, leaving 500 and a next price
    // of 2500. Each round runs 1.8 s, past the 1.6 s roulette, or the next buy would be ignored.
    for (std::size_t bought = 1; bought < rubyModels; ++bought) {
        manager->RandomBuyModel();
        Run(1.8);
    }
    EXPECT_TRUE(manager->rubyModelList.empty());
    EXPECT_EQ(ui->randomBuyTmp->text, std::to_string(500 * (rubyModels + 1)));
    EXPECT_TRUE(Shown(ui->randomBuyBtn));
    const float left = save().currentRuby;
    manager->RandomBuyModel();
    EXPECT_EQ(save().currentRuby, left);
    EXPECT_TRUE(placements.empty());
}

TEST_F(CustomizeScene, AdsUnlockWithTheirPlacementsAndTheCountedMapTakesThree) {
    Open();
    // The map tab is opened first because the map tiles set themselves up when it first shows; the
    // ocean tile's counter is read further down.
    ui->tabItem[4]->OnClickOnTab();
    Frames(2);
    ModelUiItem* nova = Tiles<ModelUiItem>(manager->adsModelContainer).front();
    nova->OnClickUnLockModelByAds();
    EXPECT_EQ(save().activeModel[5], 1);
    EXPECT_EQ(save().currentModel, 5);
    EXPECT_FALSE(Shown(nova->imgLock));
    Tile<AnimUiItem>(manager->winItemContainer, 2)->OnClickUnlockAnim();
    EXPECT_EQ(save().danceAnimState[2], 1);
    EXPECT_EQ(save().currentDanceAnim, 2);
    Tile<AnimUiItem>(manager->walkItemContainer, 1)->OnClickUnlockAnim();
    EXPECT_EQ(save().walkAnimState[1], 1);
    // A pet tile has one unlock method for both kinds of payment. Pet 0 goes through an ad and
    // leaves a placement, while pet 1 in the purchase test spends rubies.
    Tile<PetUiItem>(manager->petItemContainer, 0)->OnClickUnlock();
    EXPECT_EQ(save().petList, std::vector<int>{0});
    EXPECT_EQ(save().currentPet, 0);
    Effect(EffectType::Foot, 1)->OnClickUnlockItem();
    EXPECT_EQ(save().activeEffectFoot[1], 1);
    EXPECT_EQ(save().currentEffectFoot, 1);

    CustomizeMapUiItem* ocean = Map(2);
    ocean->OnClickUnlockMap();
    EXPECT_EQ(ocean->progressAdsTxt->text, "1/3");
    // For a map bought by ads, activeMap holds the number of ads watched, not a yes or no. Map 2
    // counts 1, 2, 3 and is owned at 3, whereas map 3, bought for rubies, is owned at 1.
    EXPECT_EQ(save().activeMap[2], 1);
    EXPECT_EQ(Stored().activeMap[2], 0) << "a partial count waits for the next save";
    ocean->OnClickUnlockMap();
    EXPECT_EQ(ocean->progressAdsTxt->text, "2/3");
    EXPECT_TRUE(Shown(ocean->uiLock));
    ocean->OnClickUnlockMap();
    EXPECT_FALSE(Shown(ocean->uiLock));
    EXPECT_TRUE(Shown(ocean->uiSelectedIcon));
    Frames(3);
    const UserData stored = Stored();
    EXPECT_EQ(stored.activeMap[2], 3);
    EXPECT_EQ(stored.currentMap, 2);
    EXPECT_EQ(stored.activeModel[5], 1);
    EXPECT_EQ(stored.petList, std::vector<int>{0});
    // The placements are compared letter for letter and in click order, with one entry for each of
    // the three map ads. The pet's entry carries the pet's name.
    const std::vector<std::string> expected = {
        "Customize Watch Ads Claim Model",     "Customize Watch Ads Claim Anim Win",
        "Customize Watch Ads Claim Anim Walk", "Customiza Unlock Pet: Kitten",
        "Customize Watch Ads Claim Effect",    "Customize Watch Ads Claim Map",
        "Customize Watch Ads Claim Map",       "Customize Watch Ads Claim Map"};
    EXPECT_EQ(placements, expected);
}

TEST_F(CustomizeScene, SelectingSavesAtOnceWhilePreviewsChangeOnlyTheModel) {
    save().activeEffectBody[1] = 1;
    save().petList = {2};
    Open();
    EffectUiManager* aura = Effect(EffectType::Body, 1);
    aura->OnClick();
    EXPECT_EQ(Stored().currentEffectBody, 1);
    aura->OnClick();  // a second tap takes it off
    // -1 stands for nothing worn, since 0 is a real effect id. The same value marks no pet further
    // down.
    EXPECT_EQ(Stored().currentEffectBody, -1);
    EXPECT_FALSE(Shown(aura->uiSelectedIcon));

    // Taken after both taps, so the equality check below covers the whole stored record and
    // catches a preview that saves any field, not just the ones named here.
    const UserData before = Stored();
    Tiles<ModelUiItem>(manager->rubyModelContainer).front()->OnClickViewDemo();
    Effect(EffectType::Blink, 3)->OnClickViewDemo();
    Tile<AnimUiItem>(manager->winItemContainer, 3)->OnClickViewDemo();
    Tile<AnimUiItem>(manager->walkItemContainer, 2)->OnClickViewDemo();
    Tile<PetUiItem>(manager->petItemContainer, 4)->OnClickDemo();
    Frames(3);
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(save().currentModel, 0);
    EXPECT_EQ(save().currentPet, -1);

    Tile<PetUiItem>(manager->petItemContainer, 2)->OnClickSelect();
    EXPECT_EQ(Stored().currentPet, 2);
    Tile<AnimUiItem>(manager->winItemContainer, 0)->OnClickChangeAnim();
    EXPECT_EQ(Stored().currentDanceAnim, 0);
    Tiles<ModelUiItem>(manager->basicModelContainer)[1]->OnClickChangeModel();
    EXPECT_EQ(Stored().currentModel, 1);
    EXPECT_FALSE(Shown(Tiles<ModelUiItem>(manager->basicModelContainer)[0]->uiSelectedIcon));
}

TEST_F(CustomizeScene, AWalkStopsTwoSecondsAfterTheLastWalkTap) {
    Open();
    Player* player = manager->characterManager->player.Get();
    ASSERT_TRUE(player && player->anim);
    AnimUiItem* strut = Tile<AnimUiItem>(manager->walkItemContainer, 0);
    strut->OnClickChangeAnim();
    EXPECT_FLOAT_EQ(player->anim->GetFloat("Speed"), 0.5f);
    Run(1.5);
    // Replays the walk at 1.5 s, which moves the stop from 2.0 s to 3.5 s. The check at 3.0 s
    // would see 0 if the first timer still ran, and the one at 3.6 s comes just after the new
    // stop.
    ui->OnClickTabPlayAnim(1);
    Run(1.5);
    EXPECT_FLOAT_EQ(player->anim->GetFloat("Speed"), 0.5f) << "the replay put the stop off";
    Run(0.6);
    EXPECT_FLOAT_EQ(player->anim->GetFloat("Speed"), 0.0f);
}

TEST_F(CustomizeScene, ADragAcrossTheModelTurnsHerWhereSheStands) {
    Open();
    Player* player = manager->characterManager->player.Get();
    // The turn is applied to the player's parent node, so the rotation and position are read there
    // and not on the player.
    eng::Node& stand = *player->node().parent();
    auto* camera = world->FindWithTag("MainCamera")->Get<eng::Camera>();
    // Projects a point 0.9 above her origin through the camera, so the drag starts on her wherever
    // the scene places the model and camera.
    const glm::vec2 waist =
        glm::vec2(camera->WorldToScreenPoint(player->node().position() + glm::vec3(0, 0.9f, 0)));
    const glm::vec3 where = stand.position();
    const glm::quat facing = stand.rotation();
    using T = eng::PointerEvent::Type;
    world->input().PushPointer({T::Down, waist});
    Frames(2);
    world->input().PushPointer({T::Move, waist + glm::vec2(60, 0)});
    Frames(2);
    world->input().PushPointer({T::Up, waist + glm::vec2(60, 0)});
    Frames(2);
    EXPECT_NE(stand.rotation(), facing);
    EXPECT_EQ(stand.position(), where);
    // A drag over the panel below her turns nothing.
    const glm::quat turned = stand.rotation();
    // Same 60 pixel sideways drag as before, so only the starting place differs. At y 900 of 960
    // it begins near the bottom of the screen.
    world->input().PushPointer({T::Down, {270, 900}});
    Frames(2);
    world->input().PushPointer({T::Move, {330, 900}});
    Frames(2);
    world->input().PushPointer({T::Up, {330, 900}});
    Frames(2);
    EXPECT_EQ(stand.rotation(), turned);
}

TEST_F(CustomizeScene, TheMapBannerOpensTheMapTabOnItsMapOnce) {
    // Enters through the game manager and not through Open(), because the banner's request has to
    // be set before the scene loads. The wait is longer here, up to 300 frames.
    game->MapBannerGetNow(3);
    for (int i = 0; i < 300 && !(manager && manager->loadMapDone); ++i) {
        Frames(1);
        if (!manager) manager = world->FindComponent<CustomizeManager>();
    }
    ASSERT_TRUE(manager && manager->loadMapDone);
    ui = manager->uiManager.Get();
    EXPECT_TRUE(ui->tabUI[4]->activeSelf());
    EXPECT_FALSE(ui->tabUI[0]->activeSelf());
    EXPECT_TRUE(Shown(Map(3)->lockEffect));
    EXPECT_FALSE(Shown(Map(2)->lockEffect));
    // The request is used up by the first opening. If it stayed set, the ordinary entry below
    // would land on the map tab again.
    EXPECT_FALSE(game->startShowMapTab);
    // Home, and back by the ordinary way: the first tab.
    manager->BackToHomeScene();
    // The old manager belongs to the scene being left. Without clearing it, the loop's condition
    // would read loadMapDone through a stale pointer.
    manager = nullptr;
    Run(1);
    game->CallLoadScene(GameManager::kCustomizeScene);
    for (int i = 0; i < 300 && !(manager && manager->loadMapDone); ++i) {
        Frames(1);
        // Looks the manager up again at every frame, unlike the first loop, so the pointer follows
        // whichever scene is active during the change.
        manager = world->FindComponent<CustomizeManager>();
    }
    ASSERT_TRUE(manager);
    // Goes through the new manager because ui still points to the first scene's UI manager.
    EXPECT_TRUE(manager->uiManager->tabUI[0]->activeSelf());
    EXPECT_FALSE(Shown(Map(3)->lockEffect));
}

TEST(RubyText, CutsTowardZeroAndShortensByThousands) {
    // Values below 10000 are written out in full and 10000 is the first to be shortened. Nothing
    // is rounded up: 9999.9 gives 9999, 999999 gives 999K and not 1M, and 1500000 gives 1M.
    const std::pair<float, const char*> cases[] = {{0, "0"},        {9999.9f, "9999"},    {10000, "10K"},
                                                   {12345, "12K"},  {999999, "999K"},     {1000000, "1M"},
                                                   {1500000, "1M"}, {2500000000.0f, "2B"}};
    for (const auto& [ruby, text] : cases) EXPECT_EQ(RubyText(ruby), text) << ruby;
}

}  // namespace
