#include <gtest/gtest.h>

#include "art/figure/Figure.h"
#include "art/wardrobe/Wardrobe.h"
#include "battle/character/Player.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/render/GlContext.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "foundation/defs/GameDefinitions.h"
#include "scenes/character/CharacterBuilder.h"
#include "scenes/character/WardrobeAssets.h"
#include "support/ModelScene.h"

namespace {

using CharacterScene = ModelSceneTest;

TEST_F(CharacterScene, AModelOfTheDataDressesTheFigureInHerOwnClothes) {
    Player& mia = Dressed(0);
    ASSERT_TRUE(mia.loadModelDone);
    EXPECT_EQ(mia.face->MaterialFor(0)->name, "Face/mia_eyes_open.mat");
    EXPECT_EQ(mia.faceSkin->MaterialFor(0)->name, "Face/mia_skin.mat");
    EXPECT_EQ(mia.skinMest.front()->MaterialFor(0)->name, "Skin/mia_bare.mat");
    EXPECT_EQ(mia.shirtsMest.front()->MaterialFor(0)->name, "mia_0_basicTee");
    int shown = 0;
    for (auto& [name, shoe] : mia.shoeList)
        if (shoe->activeSelf()) {
            ++shown;
            EXPECT_EQ(name, "mia_0_whiteSneakers");
        }
    EXPECT_EQ(shown, 1);

    // Her hair hangs in its holder, bent by her own bones.
    eng::Node& hairHolder = *mia.itemsHolder.at(WhatIsItem::Hair);
    ASSERT_EQ(hairHolder.childCount(), 1u);
    EXPECT_EQ(hairHolder.child(0).name, "mia_0_longWaves");
    auto* hair = hairHolder.child(0).GetInChildren<eng::SkinnedMeshRenderer>();
    ASSERT_TRUE(hair);
    auto* body = mia.node().GetInChildren<art::FigureBody>();
    ASSERT_EQ(hair->bones.size(), body->bones.size());
    EXPECT_EQ(hair->bones.front().Get(), body->bones.front().Get());
    // Her skirt too, with an animator that follows the body's.
    eng::Node& skirt = mia.itemsHolder.at(WhatIsItem::Skirt)->child(0);
    EXPECT_EQ(skirt.name, "mia_0_denimSkirt");
    ASSERT_TRUE(skirt.Get<eng::Animator>());
    EXPECT_TRUE(skirt.Get<eng::Animator>()->HasState("CatWalk 0"));

    // A gown hides the legs under it; a jacket brings them back and hides the arms instead.
    mia.EquipItemByPath("Lumevia/Dresses/DressB07.prefab");
    Frames(2);
    EXPECT_FALSE(mia.clothMeshDictionary.at(WhereInvisible::Leg_L_2_Main)->node().activeSelf());
    mia.EquipItemByPath("Lumevia/Shirts/CoatB02.prefab");
    Frames(3);
    EXPECT_TRUE(mia.clothMeshDictionary.at(WhereInvisible::Leg_L_2_Main)->node().activeSelf());
    EXPECT_FALSE(mia.clothMeshDictionary.at(WhereInvisible::Arm_R_2_Skin)->node().activeSelf());
    EXPECT_EQ(mia.itemsHolder.at(WhatIsItem::FullDress)->childCount(), 0u);
    EXPECT_EQ(mia.skirtsMest.front()->MaterialFor(0)->name, "Skin/mia_bare.mat") << "her own skirt is back";
}

TEST_F(CharacterScene, EveryOutfitOfEveryTopicOnEveryModelStaysWithinThirtyThousandTriangles) {
    // Each stop dresses its own holder, so besides the four tiers the heaviest outfit a player can
    // pick is the heaviest item of every stop.
    auto& wardrobe = world->Service<art::Wardrobe>();
    for (std::size_t m = 0; m < defs.allModelData->modelData.size(); ++m)
        for (const Topic& topic : defs.topicData->topics)
            for (std::size_t tier = 0; tier < 5; ++tier) {
                Player& p = Dressed(static_cast<int>(m));
                std::string worn;
                for (const TopicItem& step : topic.topicItem) {
                    std::string key = tier < 4 ? step.itemPath.at(tier) : step.itemPath.at(0);
                    if (tier == 4)
                        for (const std::string& k : step.itemPath)
                            if (wardrobe.Item(k)->triangles > wardrobe.Item(key)->triangles) key = k;
                    p.EquipItemByPath(key);
                    worn += " " + key.substr(key.rfind('/') + 1);
                }
                Frames(3);
                EXPECT_LE(VisibleTriangles(p.node()), 30000)
                    << "model " << m << ", " << topic.topicName << (tier < 4 ? ", tier " : ", heaviest ")
                    << tier << ":" << worn;
                world->DestroyImmediate(p.node());
            }
}

// The displays over her head move in her units: the pick reaction flies a visible way beside her at a
// visible size, and the name rises a quarter of a unit to make room for the score.
TEST_F(CharacterScene, TheDisplaysOverHerHeadMoveInHerUnits) {
    Player& p = Dressed(0);
    p.SetCharacterName("Mia");
    p.CharacterSelectReaction(2);
    ASSERT_EQ(p.SelectReactionParent->childCount(), 1u);
    eng::Node& reaction = p.SelectReactionParent->child(0);
    const glm::vec3 start = reaction.position();
    for (int i = 0; i < 60; ++i) world->Step(1.0f / 60);
    EXPECT_GT(glm::length(reaction.position() - start), 0.1f) << "it flies a visible way";
    const float side = 180 * reaction.lossyScale().x;
    EXPECT_GT(side, 0.1f);
    EXPECT_LT(side, 0.4f) << "a picture a hand or two across";

    // The name stands over her head, reads from in front of her (a canvas faces along its -z), and
    // shows only while she has one.
    EXPECT_GT(p.characterName->position().y - p.node().position().y, 1.5f);
    EXPECT_GT(glm::dot(-p.characterName->forward(), p.node().forward()), 0.99f);
    EXPECT_TRUE(p.characterName->activeSelf());
    p.SetCharacterName("");
    EXPECT_FALSE(p.characterName->activeSelf());
    p.SetCharacterName("Mia");

    const float nameBefore = p.characterName->position().y;
    p.RenderUILastGameSession(3);
    for (int i = 0; i < 4 * 60; ++i) world->Step(1.0f / 60);
    EXPECT_NEAR(p.characterName->position().y - nameBefore, 0.25f, 1e-3f);
    EXPECT_TRUE(p.uiLastGame->activeSelf());
}

}  // namespace
