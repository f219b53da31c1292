/*
 * Runs the map and topic switchers of a CreateActiveManager in a test world with two topics, three
 * map options and two loadable maps. Each world test first runs the clock just past two seconds,
 * the point at which the switchers show and the save is filled. The unlock test then reads the
 * save record, while the map tests set a dropdown value, pass its node to LoadMap and run a few
 * frames so the load can finish. Results are read from the names of the scene's root nodes and
 * from the manager's own table of maps.
 */
#include <gtest/gtest.h>

#include "battle/character_fixture.h"
#include "battle/map/Map.h"
#include "engine/ui/Dropdown.h"
#include "foundation/save/UserData.h"
#include "progression/creative/CreateActiveManager.h"

namespace {

// The name starts after the last slash and loses the extension. A key with no slash is all name,
// and one with no extension comes back whole, as "bare" does.
TEST(CreativeMode, AnItemNameIsTheKeysLastPieceWithoutItsExtension) {
    const std::pair<const char*, const char*> cases[] = {{"Lumevia/Dresses/DressB04.prefab", "DressB04"},
                                                         {"a/b/c/deep_item.prefab", "deep_item"},
                                                         {"flat.prefab", "flat"},
                                                         {"Lumevia/Hairstyles/bare", "bare"}};
    for (const auto& [key, name] : cases) EXPECT_EQ(ItemNameOfKey(key), name) << key;
}

class Creative : public chartest::CharacterTest {
  protected:
    Creative() {
        auto topics = std::make_shared<TopicData>();
        for (int t = 0; t < 2; ++t) {
            Topic topic;
            topic.topicName = "topic" + std::to_string(t);
            topic.topicID = t;
            // The ad item is the fourth key of its list, behind three plain ones. Only that fourth
            // key reaches the inventory, which is why the unlock test expects ad0 and ad1 and no
            // a0.
            topic.topicItem = {{WhatIsItem::Hat,
                                {"H/a0.prefab", "H/a1.prefab", "H/a2.prefab",
                                 "Lumevia/H/ad" + std::to_string(t) + ".prefab"}},
                               {WhatIsItem::Bag, {"B/short.prefab"}}};  // no ad tier: nothing
            topics->topics.push_back(topic);
        }
        tool = &world.CreateNode("tool").Add<CreateActiveManager>();
        tool->topicData = topics;
        mapDropdown = &world.CreateNode("maps").Add<eng::ui::Dropdown>();
        // Option index i stands for map i + 1. Three options are offered but only maps 1 and 2
        // have templates below, so index 2 is the load that fails.
        mapDropdown->AddOptions({"Map 1", "Map 2", "Map 3"});
        tool->uiDropDownMap = &mapDropdown->node();
        tool->uiDropDownMap->SetActive(false);
        tool->uiInvisibleBtn = &world.CreateNode("hide");
        topicDropdown = &world.CreateNode("topics").Add<eng::ui::Dropdown>();
        tool->uiDropDownConcept = topicDropdown;
        topicDropdown->node().SetActive(false);
        for (int id : {1, 2}) {
            auto t = std::make_shared<eng::Template>();
            // The id is captured by value because the build runs later, when the loop variable is
            // gone.
            t->build = [id](eng::Node& n) { n.name = "Map_" + std::to_string(id); };
            world.Service<eng::AssetStore>().Provide<eng::Template>(
                "Map/Map_" + std::to_string(id) + ".prefab", [t] { return t; });
        }
    }
    // Looks at the roots of the active scene only, so a map counts here when it stands at the top
    // level. A result of 2 would mean the same map was loaded twice.
    int Maps(const std::string& name) {
        int n = 0;
        for (const auto& root : world.scenes().active()->roots()) n += root->name == name;
        return n;
    }

    CreateActiveManager* tool = nullptr;
    eng::ui::Dropdown* mapDropdown = nullptr;
    eng::ui::Dropdown* topicDropdown = nullptr;
};

TEST_F(Creative, TwoSecondsInTheSwitchersShowAndEverythingOpensOncePerSave) {
    UserData& save = game->userData;
    save.topicUnlockList = {3, 0};
    // The two runs, 1.9 s and then 0.2 s, fall on either side of the two second mark. The topic
    // options are already filled in while the switcher is still hidden.
    Run(1.9);
    EXPECT_FALSE(tool->uiDropDownMap->activeSelf());
    EXPECT_EQ(topicDropdown->options.size(), 2u);
    Run(0.2);
    EXPECT_TRUE(tool->uiDropDownMap->activeSelf());
    EXPECT_TRUE(topicDropdown->node().activeSelf());

    EXPECT_TRUE(save.triggerCreateActiveTime);
    // Index 199 is opened and 200 is not, which fixes the end of the opened range at 200 models.
    EXPECT_EQ(save.activeModel[199], 1);
    EXPECT_EQ(save.activeModel[200], 0);
    EXPECT_EQ(save.activeEffectFoot[19], 1);
    EXPECT_EQ(save.winAnimState[49], 1);
    EXPECT_EQ(save.danceAnimState[49], 1) << "the customize screen's dances are owned through these";
    // The list began with two entries and is grown to 25, the added ones set to 1.
    ASSERT_EQ(save.topicUnlockList.size(), 25u);
    EXPECT_EQ(save.topicUnlockList[2], 1);
    EXPECT_EQ(save.inventoryNameList, (std::vector<std::string>{"ad0", "ad1"}));
    ASSERT_TRUE(eng::AtomicFile::Exists(folder / "userData.json")) << "saved at once";

    // Never again for this save, even when the player has lost things since.
    save.activeModel[5] = 0;
    tool->OpenAllItem();
    EXPECT_EQ(save.activeModel[5], 0);
    EXPECT_EQ(save.inventoryNameList.size(), 2u);
}

TEST_F(Creative, TheMapSwitcherLoadsEachMapOnceAndShowsOnlyTheChosenOne) {
    Run(2.1);
    mapDropdown->SetValue(1);  // map 2
    tool->LoadMap(mapDropdown->node());
    // No frame has passed since the first request, so the map is not there yet. The manager has to
    // remember that it asked, or two Map_2 roots would appear.
    tool->LoadMap(mapDropdown->node());  // asked again while it loads: nothing more
    Run(0.1);
    EXPECT_EQ(Maps("Map_2"), 1);
    mapDropdown->SetValue(0);
    tool->LoadMap(mapDropdown->node());
    Run(0.1);
    ASSERT_EQ(Maps("Map_1"), 1);
    // The table is keyed by map number, not by dropdown index: index 1 was stored under 2.
    EXPECT_FALSE(tool->maps.at(2)->activeSelf());
    mapDropdown->SetValue(1);
    tool->LoadMap(mapDropdown->node());
    Run(0.1);
    EXPECT_EQ(Maps("Map_2"), 1) << "shown again, not loaded again";
    EXPECT_TRUE(tool->maps.at(2)->activeSelf());
    EXPECT_FALSE(tool->maps.at(1)->activeSelf());
    // A map that fails to load hides the others and adds nothing.
    mapDropdown->SetValue(2);
    // Index 2 asks for map 3, which has no template, so the table gets no entry for it.
    tool->LoadMap(mapDropdown->node());
    Run(0.1);
    EXPECT_FALSE(tool->maps.count(3));
    EXPECT_FALSE(tool->maps.at(2)->activeSelf());

    tool->OnClickInvisible(false);
    EXPECT_FALSE(tool->uiInvisibleBtn->activeSelf());
    EXPECT_FALSE(tool->uiDropDownMap->activeSelf());
    EXPECT_FALSE(topicDropdown->node().activeSelf());
}

TEST_F(Creative, AHomeMapLateForTheSwitcherIsStillHiddenByTheMapChosenAndTheFirstEntryCanComeFirst) {
    // Map 2 in the save corresponds to dropdown index 1, the value checked after the wait.
    game->userData.currentMap = 2;
    Run(2.1);  // the home map is still on its way
    EXPECT_EQ(mapDropdown->value(), 1) << "the switcher starts on the stage's map";
    mapDropdown->SetValue(0);  // the first entry, chosen first
    tool->LoadMap(mapDropdown->node());
    Run(0.1);
    ASSERT_EQ(Maps("Map_1"), 1);
    EXPECT_TRUE(tool->maps.at(1)->activeSelf());

    // The stage's map turns up only after map 1 was chosen. It is entered under the saved number,
    // 2, and hidden at once because the choice still stands.
    eng::Node& home = world.CreateNode("HomeMap");
    game->currentMap = &home.Add<Map>();
    Run(0.1);
    ASSERT_TRUE(tool->maps.count(2));
    EXPECT_EQ(tool->maps.at(2).Get(), &home) << "registered once it came";
    EXPECT_FALSE(home.activeSelf()) << "one map on the stage";
    mapDropdown->SetValue(1);
    tool->LoadMap(mapDropdown->node());
    // No frames are run before this check: a map already in the table is shown within the call
    // itself.
    EXPECT_TRUE(home.activeSelf());
    EXPECT_FALSE(tool->maps.at(1)->activeSelf());
}

}  // namespace
