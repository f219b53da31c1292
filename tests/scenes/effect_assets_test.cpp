/*
 * Loads effects and icons by the keys that the game's tables name, then puts effects on a real
 * player model and watches them play. The fixture registers the wardrobe and the effects with one
 * world, and the tests reach both through that world's asset store. The first test gathers keys
 * from the definitions into sets and loads each one at once. The second builds a player, spawns
 * effects by key and steps the world between a call and its check, because the results are looked
 * at some frames later.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>

#include "battle/character/Player.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "foundation/defs/GameDefinitions.h"
#include "scenes/character/CharacterBuilder.h"
#include "scenes/character/EffectAssets.h"
#include "scenes/character/WardrobeAssets.h"
#include "support/GlWorld.h"

namespace {

// The effects served by key, and worn by the game's model.
class EffectAssets : public GlWorldTest {
  protected:
    void SetUp() override {
        // The base set-up has to run first: both providers below take the world by reference.
        GlWorldTest::SetUp();
        scenes::ProvideWardrobe(*world);
        scenes::ProvideEffects(*world);
    }
    eng::AssetStore& store() { return world->Service<eng::AssetStore>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(1.0f / 60);
    }
    // Builds a fresh player under a new stage node, gives it idle, dance and walk animations,
    // equips the first model of the table and runs three frames before handing it out. The node
    // belongs to the world, so the reference is good only while the world lives.
    Player& Model() {
        Player& p = scenes::BuildPlayer(world->CreateNode("stage"));
        p.CharacterLoadAnim("Idle 1", "Win Dance 0", "CatWalk 0");
        p.CallEquipModel(defs.allModelData->modelData.at(0), true);
        Frames(3);
        return p;
    }

    GameDefinitions defs = LoadGameDefinitions();
};

TEST_F(EffectAssets, EveryEffectAndIconTheGameAsksForLoads) {
    std::set<std::string> templates, icons;
    // Three kinds with ids 0 to 5 give 18 keys, from BodyEffect/ef_0.prefab to
    // FootEffect/ef_5.prefab.
    for (const char* kind : {"BodyEffect", "BlinkEffect", "FootEffect"})
        for (int id = 0; id < 6; ++id) templates.insert(fmt::format("{}/ef_{}.prefab", kind, id));
    // The sets drop duplicates, so an effect that several animations share is loaded once.
    for (const auto& [name, anim] : defs.animUsing->anims)
        templates.insert({anim.usingEffect, anim.rippleAttack});
    // Reward lists mix several kinds of reward; only those of kind Effect carry an effect picture
    // worth collecting.
    auto rewards = [&](const std::vector<ItemReward>& list) {
        for (const ItemReward& r : list)
            if (r.whatIsReward == WhatIsReward::Effect) icons.insert({r.itemIcon, r.effects.effectImg});
    };
    for (const EffectItem& e : defs.customizeData->effectItems) icons.insert(e.effectImg);
    for (const auto& suggest : defs.customizeData->fixedSuggest)
        icons.insert({suggest.effect1.effectImg, suggest.effect2.effectImg});
    for (const Achievement& a : defs.achievementData->achievements) {
        rewards(a.giftPlayTime.itemRewardInDays);
        rewards(a.giftCollectItem.itemRewardInDays);
    }
    for (const DayReward& d : defs.dailyRewardData->dayRewards) rewards(d.itemRewardInDays);
    for (const OnceOnlineReward& o : defs.onlineRewardData->onceOnlineReward) rewards(o.itemInOnlineReward);
    // The set makes this a consistency check across the tables: a picture named by the catalogue,
    // a suggestion and a reward counts once, while a reward that names a picture of its own would
    // raise the count to 19.
    EXPECT_EQ(icons.size(), 18u) << "every worn effect has its entry, and no entry names another picture";

    for (const std::string& key : templates) {
        auto t = store().LoadNow<eng::Template>(key);
        ASSERT_TRUE(t) << key;
        eng::Node& copy = world->Instantiate(*t);
        EXPECT_TRUE(copy.Get<eng::ParticleSystem>()) << key;
        // Each copy goes at once, so the copies do not pile up in the world while the loop runs.
        world->DestroyImmediate(copy);
    }
    const int side = scenes::InterfaceIconSize(*world);
    for (const std::string& key : icons) {
        auto icon = store().LoadNow<eng::Image>(key);
        ASSERT_TRUE(icon) << key;
        EXPECT_EQ(icon->width, side) << key << ": drawn at the size the screen shows it";
        // Index 3 is the alpha channel: the centre pixel must be opaque, and the pixel one step in
        // from the corner fully clear.
        EXPECT_EQ(icon->at(side / 2, side / 2)[3], 255) << key << ": a badge, solid in the middle";
        EXPECT_EQ(icon->at(1, 1)[3], 0) << key << ": with round corners";
    }
}

TEST_F(EffectAssets, FootstepsBurstWhereAFootLandsAndABodyEffectReplacesTheLastOne) {
    Player& mia = Model();
    mia.SpawnEffect(EffectType::Foot, "FootEffect/ef_0.prefab");
    Frames(2);
    ASSERT_TRUE(mia.leftFootParticle && mia.rightFootParticle);
    EXPECT_NE(mia.leftFootParticle.Get(), mia.rightFootParticle.Get());
    EXPECT_EQ(mia.leftFootParticle->node().parent(), mia.leftFootEffectHolder.Get());
    EXPECT_EQ(mia.rightFootParticle->node().parent(), mia.rightFootEffectHolder.Get());
    EXPECT_FALSE(mia.leftFootParticle->isPlaying() || mia.rightFootParticle->isPlaying()) << "until a step";

    mia.node().SetPosition({0, 0, 3});
    // The flag picks the right foot. The landing point lies 0.04 above the floor, yet the emitter
    // is expected at local height 0, so the burst starts on the ground and not at the ankle.
    mia.FootTriggerGround(true, {0.05f, 0.04f, 3.2f});
    eng::ParticleSystem& right = *mia.rightFootParticle;
    EXPECT_TRUE(right.isPlaying());
    EXPECT_FALSE(mia.leftFootParticle->isPlaying());
    EXPECT_FLOAT_EQ(right.node().localPosition().y, 0);
    EXPECT_NEAR(right.node().position().z, 3.2f, 1e-5f);
    // Its layers burst on the ground there, and stay there as she walks on.
    Frames(1);
    // She moves one unit on after the burst. Particles tied to her would now lie near z 4.2; the
    // check below wants them within 0.1 of 3.2.
    mia.node().SetPosition({0, 0, 4});
    Frames(6);
    int burst = 0;
    for (auto* layer : right.node().GetAllInChildren<eng::ParticleSystem>()) {
        burst += layer->particleCount();
        // A layer may have no live particle, so the first one is read only when the count is not
        // zero.
        if (layer->particleCount()) {
            EXPECT_NEAR(layer->particlePosition(0).z, 3.2f, 0.1f);
        }
    }
    EXPECT_GT(burst, 5);

    mia.SpawnEffect(EffectType::Body, "BodyEffect/ef_0.prefab");
    Frames(2);
    // The second body effect must push out the first: the holder keeps one child, named after the
    // newer key.
    mia.SpawnEffect(EffectType::Body, "BodyEffect/ef_3.prefab");
    Frames(2);
    ASSERT_EQ(mia.bodeEffectHolder->childCount(), 1u);
    EXPECT_EQ(mia.bodeEffectHolder->child(0).name, "ef_3");
    EXPECT_TRUE(mia.bodeEffectHolder->child(0).Get<eng::ParticleSystem>()->isPlaying());
}

}  // namespace
