// The dress room as the game builds it from the shipped catalogue: a tile per item under its name, a
// grid per tab, pictures only for tiles in view, and the model in the saved outfit.

#include <gtest/gtest.h>

#include <fstream>

#include "battle/character/Player.h"
#include "engine/core/World.h"
#include "engine/render/GlContext.h"
#include "engine/ui/Image.h"
#include "foundation/defs/GameDefinitions.h"
#include "foundation/flow/GameManager.h"
#include "progression/dressroom/DR_Item.h"
#include "progression/dressroom/DressRoomManager.h"
#include "progression/dressroom/ItemTab.h"
#include "scenes/Scenes.h"
#include "support/TempFolder.h"

namespace {

TEST(DressRoomScene, OpensWithEveryItemAndPicturesOnlyForWhatIsInView) {
    std::string error;
    auto gl = eng::GlContext::CreateHeadless(32, 32, &error);
    ASSERT_TRUE(gl) << error;
    TempFolder data;
    std::ofstream(data.path() / "userData.json")
        << R"({"userData": {"freeInventoryNameList": ["DressB02"],)"
        << R"( "customClothing": ["Lumevia/Dresses/DressB02.prefab"],)"
        << R"( "customClothingName": ["DressB02"]}})";
    auto world = std::make_unique<eng::World>(eng::World::Options{.seed = 3, .dataDir = data.path()});
    world->input().SetScreenSize(540, 960);
    scenes::RegisterScenes(*world, {}, scenes::LoadGameContent());
    world->scenes().Load(scenes::kBootScene);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) world->Step(1.0f / 60);
    };
    for (int i = 0; i < 20 && world->scenes().active()->buildIndex() != scenes::kHomeScene; ++i) frames(1);
    GameManager::Instance->CallLoadScene(GameManager::kDressRoomScene);
    for (int i = 0; i < 600 && world->scenes().active()->buildIndex() != scenes::kDressRoomScene; ++i)
        frames(1);
    ASSERT_EQ(world->scenes().active()->buildIndex(), scenes::kDressRoomScene);
    auto* room = world->FindComponent<DressRoomManager>();
    ASSERT_TRUE(room);
    for (int i = 0; i < 30 && !room->tilesDone(); ++i) frames(1);
    ASSERT_TRUE(room->tilesDone());

    const GameDefinitions defs = LoadGameDefinitions();
    std::size_t items = 0;
    for (const auto& grid : defs.allItemSO->itemsPath.dicts) items += grid.Value.size();
    ASSERT_EQ(room->tiles().size(), items);
    frames(40);

    // Dresses show first: their tiles in view have pictures; the other tabs' have asked for none (some
    // show one the home screen made already).
    auto picture = [](const DR_Item& t) { return t.hasIcon(); };
    int dresses = 0, others = 0;
    const DR_Item* worn = nullptr;
    for (const auto& t : room->tiles()) {
        if (t->typeName == "FullDress") dresses += picture(*t);
        if (t->typeName != "FullDress") others += t->iconKey.empty();
        if (t->itemName == "DressB02") worn = t.Get();
        EXPECT_EQ(t->node().name, t->itemName);
        EXPECT_EQ(t->adsBtn->activeSelf(), t->adsItem && !t->unlock) << t->itemName;
    }
    EXPECT_GE(dresses, 8);
    EXPECT_EQ(others, 0);
    ASSERT_TRUE(worn);
    EXPECT_TRUE(worn->unlock);
    EXPECT_TRUE(worn->selectOutLine->activeSelf());
    EXPECT_EQ(room->player->itemsHolder.at(WhatIsItem::FullDress)->child(0).name, "DressB02");

    // Another tab: its grid shows and its tiles fetch their pictures.
    eng::Node* shoesTab = world->scenes().active()->root().FindDeep("tabShoe");
    ASSERT_TRUE(shoesTab);
    room->SwitchTab(*shoesTab->Get<ItemTab>());
    frames(40);
    int shoes = 0;
    for (const auto& t : room->tiles()) shoes += t->typeName == "Shoe" && picture(*t);
    EXPECT_GE(shoes, 8);
    EXPECT_FALSE(world->scenes().active()->root().FindDeep("gridFullDress")->activeSelf());
    world.reset();
}

}  // namespace
