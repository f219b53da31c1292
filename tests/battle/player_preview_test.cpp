/*
 * Dresses and poses a Player through its preview operations and checks that body and clothes
 * agree. A test creates a figure, hands it an item by key or as a node, and steps some frames,
 * because the item hangs and a waiting pose takes hold only after the call. It then compares state
 * name and "Speed" on the body's animator with those on the worn item's own animator.
 */
#include <gtest/gtest.h>

#include "character_fixture.h"

namespace chartest {
namespace {

// ---- The preview scene's operations of the player

using PlayerPreview = CharacterTest;

// Something with an Animator must already hang under this category's holder: the first child is
// dereferenced without a check, so step the frames after equipping before calling it.
eng::Animator& Worn(Character& c, WhatIsItem category) {
    return *c.itemsHolder.at(category)->child(0).Get<eng::Animator>();
}

TEST_F(PlayerPreview, EquippingByKeyPutsTheItemOnAndHoldsAnIdlePose) {
    Player& p = Figure<Player>();
    p.DemoSceneEquipItemByPath(ProvideItem("crown", {WhatIsItem::Hat}), 2);
    Frames(2);
    EXPECT_EQ(Hung(p, WhatIsItem::Hat), (std::vector<std::string>{"crown"}));
    for (eng::Animator* a : {p.anim.Get(), &Worn(p, WhatIsItem::Hat)}) {
        EXPECT_EQ(a->currentStateName(), "Idle 2");
        EXPECT_EQ(a->GetFloat("Speed"), 0.0f);
    }
    EXPECT_EQ(world.FindComponent<Item>(), Holder(p, WhatIsItem::Hat).child(0).Get<Item>())
        << "the loaded copy is gone once the worn one hangs";

    // Index 0 would show as "Idle 0" if the pose were applied after a failed load; the hat and
    // "Idle 2" must both survive.
    p.DemoSceneEquipItemByPath("Lumevia/Test/nothing.prefab", 0);
    Frames(2);
    EXPECT_EQ(log.Count("Failed to load!"), 1u);
    EXPECT_EQ(Hung(p, WhatIsItem::Hat), (std::vector<std::string>{"crown"}));
    EXPECT_EQ(p.anim->currentStateName(), "Idle 2");
}

TEST_F(PlayerPreview, ThePoseWaitsForSomethingThatMovesWithHer) {
    Player& p = Figure<Player>();
    p.anim->Play("Win 0");
    // The requested pose 1 is not dropped here. It stays pending through the tee and is taken up
    // further down, one frame after the bow arrives.
    p.DemoSceneEquipItemByPath(ProvideItem("tee", {WhatIsItem::Shirt, true}), 1);
    Frames(3);
    EXPECT_EQ(p.anim->currentStateName(), "Win 0") << "a painted tee has no animator to keep in step";

    eng::Node& bow =
        world.Instantiate(*store().LoadNow<eng::Template>(ProvideItem("bow", {WhatIsItem::Hat})));
    p.EquipItemByPrefab(bow);
    EXPECT_EQ(p.anim->currentStateName(), "Idle 0") << "the item handed in poses her in the first idle";
    Frames(1);
    EXPECT_EQ(Hung(p, WhatIsItem::Hat), (std::vector<std::string>{"bow"}));
    EXPECT_EQ(world.FindComponent<Item>(), Holder(p, WhatIsItem::Hat).child(0).Get<Item>())
        << "the node handed in is destroyed";
    EXPECT_EQ(p.anim->currentStateName(), "Idle 1") << "the tee's pose, waiting till now, follows";

    p.SyncAnim(2);
    EXPECT_EQ(p.anim->currentStateName(), "Idle 2") << "something moves with her now: at once";
}

TEST_F(PlayerPreview, PlayAnimDrivesBodyAndClothesByKind) {
    struct Case {
        const char* kind;
        const char* state;
        bool plays;   // the body and the clothes change state
        float speed;  // the "Speed" both end with
    } cases[] = {
        {"Win", "Win 1", true, 1},          {"Idle", "Idle 2", true, 1}, {"Walk", "CatWalk 0", true, 0.5f},
        {"Dance", "Win Dance 0", false, 1}, {"Pose", "Win 0", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        log.Clear();
        Player& p = Figure<Player>(c.kind);
        p.EquipItemByPath(ProvideItem(std::string("ribbon") + c.kind, {WhatIsItem::Hat}));
        Frames(2);
        eng::Animator& worn = Worn(p, WhatIsItem::Hat);
        // Both start from the same state and speed, so a kind that must leave one of them alone
        // shows up as "Idle 1" and 1.
        for (eng::Animator* a : {p.anim.Get(), &worn}) {
            a->Play("Idle 1");
            a->SetFloat("Speed", 1);
        }
        p.PlayAnim(c.state, c.kind);
        const bool dance = std::string(c.kind) == "Dance";
        // Dance has plays = false, yet the body does enter the state; only the clothes stay in
        // "Idle 1". Pose moves neither of them.
        EXPECT_EQ(p.anim->currentStateName(), c.plays || dance ? c.state : "Idle 1");
        EXPECT_EQ(worn.currentStateName(), c.plays ? c.state : "Idle 1");
        EXPECT_EQ(p.anim->GetFloat("Speed"), c.speed);
        EXPECT_EQ(worn.GetFloat("Speed"), c.speed);
        // A dance is the clothes' own: they are told which one, and each is written to the log.
        EXPECT_EQ(worn.GetBool("Win Dance 0"), dance);
        EXPECT_EQ(log.Count("Win Dance 0"), dance ? 1u : 0u);
    }
}

}  // namespace
}  // namespace chartest
