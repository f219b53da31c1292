/*
 * Builds a small dressing room from made-up items and taps its tiles as a player would. Open turns
 * a list of entries into a catalogue, item cards, a player and a tile template, then runs a few
 * frames so the room can create its tiles. What a player owns or wears must be in the save before
 * Open is called. The tests then compare three views of the same outfit: the names and keys in the
 * save, the outlines on the tiles and the items hanging on the player.
 */
#include <gtest/gtest.h>

#include "battle/character_fixture.h"
#include "engine/ui/Image.h"
#include "progression/dressroom/DR_Item.h"
#include "progression/dressroom/DressRoomManager.h"
#include "progression/dressroom/DressRoomUI.h"

namespace chartest {
namespace {

// A room over a catalogue of test items: a tile a key in one grid, the model Mia on the player.
class DressRoom : public CharacterTest {
  protected:
    struct Entry {
        const char* name;
        WhatIsItem category;
    };

    // An entry is free unless its name is also in adNames, which puts its key on the catalogue's
    // ad list. Ownership is a separate matter and comes from the save.
    void Open(std::vector<Entry> entries, std::vector<std::string> adNames = {}) {
        auto catalogue = std::make_shared<AllItemSO>();
        std::vector<std::string> keys;
        for (const Entry& e : entries) {
            keys.push_back(ProvideItem(e.name, {e.category}));
            // The same key links the catalogue and the card that readItem returns later, so both
            // must be filled from the value ProvideItem gives back.
            cards[keys.back()] = {e.name, e.category, std::string("Icon/") + e.name + ".png"};
            for (const std::string& ad : adNames)
                if (ad == e.name) catalogue->adsItems.push_back(keys.back());
        }
        keys.push_back("Lumevia/Test/nothing.prefab");  // names no item: no tile
        catalogue->itemsPath.Add("All", keys);

        auto models = std::make_shared<AllModelData>();
        // The local pointer above hides the fixture's own table of models, so this-> is needed to
        // reach it.
        models->modelData = {this->models.at("Mia")};
        player = &Figure<Player>();
        eng::Node& root = world.CreateNode("room");
        auto& characters = root.Add<CharacterManager>();
        characters.player = player;
        player->WhoIsManager(characters);
        ui = &root.Add<DressRoomUI>();
        eng::Node& hint = root.AddChild("hint");
        // The hint starts hidden, so seeing it active later proves that a tap showed it.
        hint.SetActive(false);
        ui->playMoreTxt = &hint;
        ui->playMorePos1 = &root.AddChild("from");
        ui->playMorePos2 = &root.AddChild("to");
        ui->playMorePos2->SetLocalPosition({0, 100, 0});

        room = &root.Add<DressRoomManager>();
        room->allModelData = models;
        room->allItem = catalogue;
        room->player = player;
        room->characterManager = &characters;
        room->ui = ui;
        room->itemContent.Add("All", &root.AddChild("grid"));
        // Two entries may share a category, as beret and visor do, and the category must be added
        // only once.
        for (const Entry& e : entries)
            if (!room->dr_Item.Contains(e.category)) room->dr_Item.Add(e.category, {});
        auto tile = std::make_shared<eng::Template>();
        // Only the outline is switched off here. The room decides about the ads button and the
        // lock panel for each tile, as the checks on crown and visor show.
        tile->build = [](eng::Node& n) {
            auto& t = n.Add<DR_Item>();
            t.itemBG = &n.Add<eng::ui::Image>();
            t.selectOutLine = &n.AddChild("outline");
            t.selectOutLine->SetActive(false);
            t.adsBtn = &n.AddChild("ads");
            t.lockPanel = &n.AddChild("lock");
        };
        room->itemPrefab = tile;
        // A key without a card gives an empty result. The extra key added above takes this path,
        // so it ends as a logged failure and not as a tile.
        room->readItem = [this](const std::string& key) -> std::optional<DressRoomManager::ItemCard> {
            auto it = cards.find(key);
            if (it == cards.end()) return std::nullopt;
            return it->second;
        };
        // Stands in for the ad service. Each request is recorded, even one closed early, and the
        // reward callback runs inside the call only while watchAds is true. The return value is
        // true in both cases, so it says nothing about the reward.
        room->rewardedAds = [this](const std::string& placement, Tovan::AdsManager::AdAction success) {
            adsAsked.push_back(placement);
            if (watchAds) success();
            return true;
        };
        Frames(3);
    }

    // Throws with the name when there is no such tile, so a missing tile ends the test with a
    // readable message and not with a bad reference.
    DR_Item& Tile(const std::string& name) {
        for (const auto& t : room->tiles())
            if (t->itemName == name) return *t;
        throw std::runtime_error("no tile " + name);
    }
    bool Outlined(const std::string& name) { return Tile(name).selectOutLine->activeSelf(); }
    // The frames after the click give the tapped item time to load and be hung on the player.
    void Tap(const std::string& name) {
        Tile(name).OnClick();
        Frames(2);
    }
    // The position in this list is the slot: 0 for the dress, 1 the skirt, 5 the top, 6 the hat, 7
    // the necklace and 9 the bag. An empty string means nothing is worn there.
    std::vector<std::string>& Names() { return game->userData.customClothingName; }

    std::map<std::string, DressRoomManager::ItemCard> cards;
    Player* player = nullptr;
    DressRoomManager* room = nullptr;
    DressRoomUI* ui = nullptr;
    std::vector<std::string> adsAsked;
    bool watchAds = true;
};

TEST_F(DressRoom, OwnedTilesWearAndTakeOffWhatTheirSlotsShare) {
    game->userData.freeInventoryNameList = {"gown", "skort", "blouse", "beret", "pearls", "clutch"};
    Open({{"gown", WhatIsItem::FullDress},
          {"skort", WhatIsItem::Skirt},
          {"blouse", WhatIsItem::Shirt},
          {"beret", WhatIsItem::Hat},
          {"pearls", WhatIsItem::Neck},
          {"clutch", WhatIsItem::Bag}});
    // Seven keys are in the catalogue and six have a card, which leaves one logged failure.
    EXPECT_EQ(room->tiles().size(), 6u);
    EXPECT_EQ(log.Count("load fail"), 1u);

    // The first item into empty lists pads them up to its slot.
    Tap("clutch");
    // The bag belongs in slot 9, so nine empty strings go before it and the list ends there with
    // ten entries.
    EXPECT_EQ(Names(), (std::vector<std::string>{"", "", "", "", "", "", "", "", "", "clutch"}));
    // The second list holds keys at the same positions as the names, and the two must stay in
    // step.
    EXPECT_EQ(game->userData.customClothing[9], "Lumevia/Test/clutch.prefab");
    EXPECT_EQ(Hung(*player, WhatIsItem::Bag), (std::vector<std::string>{"clutch"}));

    // A dress takes the place of the skirt; a top then takes the place of the dress.
    Tap("skort");
    // Putting on the dress fills slot 0, empties slot 1 and takes the outline off the skirt's
    // tile, though that tile was never tapped again.
    Tap("gown");
    EXPECT_EQ(Names()[0], "gown");
    EXPECT_EQ(Names()[1], "");
    EXPECT_TRUE(Outlined("gown"));
    EXPECT_FALSE(Outlined("skort"));
    Tap("blouse");
    EXPECT_EQ(Names()[0], "");
    EXPECT_EQ(Names()[5], "blouse");
    EXPECT_FALSE(Outlined("gown"));
    EXPECT_EQ(Hung(*player, WhatIsItem::FullDress), std::vector<std::string>{});

    // A hat and a necklace are worn in turn, never together.
    Tap("beret");
    Tap("pearls");
    // The necklace empties the hat's slot but leaves the list its length, so later slots such as
    // the bag's do not move.
    EXPECT_EQ(Names()[6], "");
    EXPECT_EQ(Names()[7], "pearls");
    EXPECT_FALSE(Outlined("beret"));
    EXPECT_EQ(Names()[9], "clutch") << "the others stay on";

    // The worn tile tapped again takes its item off: the model's own top comes back.
    Tap("blouse");
    EXPECT_EQ(Names()[5], "");
    EXPECT_FALSE(Outlined("blouse"));
    EXPECT_EQ(MaterialOf(player->shirtsMest[0]), "Mia_tee");
    EXPECT_EQ(Hung(*player, WhatIsItem::Shirt), std::vector<std::string>{});
}

TEST_F(DressRoom, TheSavedOutfitIsOutlinedAndWornWhenTheRoomOpens) {
    game->userData.freeInventoryNameList = {"gown", "beret"};
    // Both saved lists reach to slot 6, with blanks between, so that each name and its key share
    // an index.
    game->userData.customClothing = {"Lumevia/Test/gown.prefab", "", "", "", "", "",
                                     "Lumevia/Test/beret.prefab"};
    game->userData.customClothingName = {"gown", "", "", "", "", "", "beret"};
    Open({{"gown", WhatIsItem::FullDress}, {"beret", WhatIsItem::Hat}, {"visor", WhatIsItem::Hat}});
    Run(0.2);
    EXPECT_TRUE(Outlined("gown"));
    EXPECT_TRUE(Outlined("beret"));
    EXPECT_EQ(Hung(*player, WhatIsItem::FullDress), (std::vector<std::string>{"gown"}));
    EXPECT_EQ(Hung(*player, WhatIsItem::Hat), (std::vector<std::string>{"beret"}));
    // The visor is neither in the save nor an ad item, so it stays locked although it shares a
    // category with the worn beret.
    EXPECT_FALSE(Tile("visor").unlock);
    EXPECT_TRUE(Tile("visor").lockPanel->activeSelf());
}

TEST_F(DressRoom, AnAdItemIsTheirsOnceWatchedAndGoesOnAtOnce) {
    Open({{"crown", WhatIsItem::Hat}}, {"crown"});
    // One reference is used across all the taps, so the room has to update the tile in place and
    // not build a new one.
    DR_Item& crown = Tile("crown");
    EXPECT_TRUE(crown.adsBtn->activeSelf());
    EXPECT_FALSE(crown.lockPanel->activeSelf());

    watchAds = false;  // closed before the reward: nothing changes
    Tap("crown");
    EXPECT_EQ(adsAsked, (std::vector<std::string>{"Dress Room Watch Ads Claim Item"}));
    EXPECT_FALSE(crown.unlock);
    EXPECT_TRUE(game->userData.inventoryNameList.empty());

    watchAds = true;
    Tap("crown");
    EXPECT_TRUE(crown.unlock);
    EXPECT_FALSE(crown.adsBtn->activeSelf());
    // Items earned by an ad go into inventoryNameList, while the other tests grant theirs through
    // freeInventoryNameList.
    EXPECT_EQ(game->userData.inventoryNameList, (std::vector<std::string>{"crown"}));
    EXPECT_NE(folder.Read("userData.json").find("\"crown\""), std::string::npos) << "saved at once";
    EXPECT_EQ(Names()[6], "crown");
    EXPECT_TRUE(Outlined("crown"));
    // From now on a tap wears and takes off, with no ad.
    Tap("crown");
    // The two requests are the one closed early and the one watched. The third tap adds none.
    EXPECT_EQ(adsAsked.size(), 2u);
    EXPECT_FALSE(Outlined("crown"));
}

TEST_F(DressRoom, ALockedFreeItemShowsTheHintOnceWhileItDrifts) {
    Open({{"visor", WhatIsItem::Hat}});
    eng::Node& hint = *ui->playMoreTxt;
    Tap("visor");
    ASSERT_TRUE(hint.activeSelf());
    // After one second the hint is on its way from 0 to 100, far enough to tell a drift from a
    // restart.
    Run(1.0);
    const float y = hint.localPosition().y;
    EXPECT_GT(y, 10.0f);
    Tap("visor");  // while it drifts: it is not sent back to the start
    // A restart would drop the height back towards 0, below the value noted before this tap.
    EXPECT_GE(hint.localPosition().y, y);
    // The hint is gone about 2.6 s after the first tap, so the second tap did not keep it up for
    // longer either.
    Run(1.6);
    EXPECT_FALSE(hint.activeSelf());
    EXPECT_TRUE(Names().empty());
    EXPECT_TRUE(adsAsked.empty());
}

}  // namespace
}  // namespace chartest
