/*
 * Dresses characters and reads back what hangs in their holders, which materials their body meshes
 * carry and which shoe is shown. Calls such as CallEquipModel and EquipItemByPath only start
 * loads, so a test advances the world with Frames or Run before it looks. Painted clothes change
 * the material of a body mesh, hung ones become children of their category's holder, and shoes are
 * switched among those built into the body. ProvideItem registers a test item and returns the key
 * to equip it by.
 */
#include <gtest/gtest.h>

#include "character_fixture.h"
#include "engine/particles/ParticleSystem.h"
#include "support/LogCapture.h"

namespace chartest {
namespace {

using Dressing = CharacterTest;

TEST_F(Dressing, AModelPutsOnSkinFaceClothesHairAndShoesAndBlinks) {
    Character& c = Figure<Character>();
    c.CallEquipModel(models["Mia"], true);
    EXPECT_FALSE(c.loadModelDone);  // loads finish on a later frame
    Frames(2);
    ASSERT_TRUE(c.loadModelDone);
    EXPECT_EQ(MaterialOf(c.face), "Face/Mia_open.mat");
    EXPECT_EQ(MaterialOf(c.faceSkin), "Face/Mia_skin.mat");
    EXPECT_EQ(MaterialOf(c.skinMest[0]), "Skin/Mia_bare.mat");
    EXPECT_EQ(MaterialOf(c.shirtsMest[0]), "Mia_tee");
    EXPECT_EQ(MaterialOf(c.skirtsMest[0]), "Mia_skirt");
    // The full skin is kept aside in invisibleMat, while the skin meshes wear the bare one.
    EXPECT_EQ(c.invisibleMat->name, "Skin/Mia.mat");
    EXPECT_EQ(Hung(c, WhatIsItem::Hair), (std::vector<std::string>{"Mia_hair"}));
    EXPECT_EQ(ShownShoe(c), "Mia_shoes");

    // Every 3 s the eyes close for a quarter of a second.
    Run(3.05);
    // The two frames and 3.05 s have just passed the 3 s mark; another 0.25 s goes beyond 3.25 s,
    // where the eyes open again.
    EXPECT_EQ(MaterialOf(c.face), "Face/Mia_closed.mat");
    Run(0.25);
    EXPECT_EQ(MaterialOf(c.face), "Face/Mia_open.mat");

    // Another model without her hair keeps the hair; with it, hers replaces it.
    c.CallEquipModel(models["Kiko"], false);
    Frames(3);
    // Her shoes and skin do change, so the kept hair comes from the false argument and not from a
    // dressing that did nothing.
    EXPECT_EQ(Hung(c, WhatIsItem::Hair), (std::vector<std::string>{"Mia_hair"}));
    EXPECT_EQ(ShownShoe(c), "Kiko_shoes");
    EXPECT_EQ(MaterialOf(c.skinMest[0]), "Skin/Kiko_bare.mat");
    c.CallEquipModel(models["Kiko"], true);
    Frames(3);
    EXPECT_EQ(Hung(c, WhatIsItem::Hair), (std::vector<std::string>{"Kiko_hair"}));
}

TEST_F(Dressing, AModelCountsAsDressedWhenAnyOfItsPartsFailsToLoad) {
    // Each case breaks one key; the rest of the model still goes on and the dressing ends.
    std::string ModelData::*keys[] = {&ModelData::skinMatNoUnterwear,
                                      &ModelData::skinFace,
                                      &ModelData::emotionMat,
                                      &ModelData::emotionMatClose,
                                      &ModelData::shirtMat,
                                      &ModelData::shoePath,
                                      &ModelData::skinMat};
    // Hair and skirt are not among the broken keys, so both must arrive in every case.
    for (auto key : keys) {
        // A copy, so the fixture's own model stays whole for the next case.
        ModelData broken = models["Mia"];
        // The prefix makes a key that the store has nothing for, so exactly one of the model's
        // loads fails.
        broken.*key = "Missing/" + broken.*key;
        Character& c = Figure<Character>();
        // Created anew for each case and before the dressing starts, so a failure logged by an
        // earlier case cannot satisfy the check.
        LogCapture log;
        c.CallEquipModel(broken, true);
        Frames(3);
        SCOPED_TRACE(broken.*key);
        // Dressing has to end even when a load fails; if only successes counted, whoever waits for
        // this flag would wait for ever.
        EXPECT_TRUE(c.loadModelDone);
        EXPECT_TRUE(log.Has("Failed to load")) << "the failed load is logged";
        EXPECT_EQ(Hung(c, WhatIsItem::Hair), (std::vector<std::string>{"Mia_hair"}));
        EXPECT_EQ(MaterialOf(c.skirtsMest[0]), "Mia_skirt");
        // In the case that breaks the open eyes there is no such material to expect, so the check
        // is left out.
        if (key != &ModelData::emotionMat) {
            EXPECT_EQ(MaterialOf(c.face), "Face/Mia_open.mat");
        }
        if (key != &ModelData::shoePath) {
            EXPECT_EQ(ShownShoe(c), "Mia_shoes");
        }
        // A model without closed eyes keeps them open when she would blink.
        Run(3.1);
        // Only asks for some material, because which one is right depends on the key that was
        // broken.
        EXPECT_NE(MaterialOf(c.face), "") << "the face never goes blank";
        world.DestroyImmediate(c.node());
    }
}

// A dressing cut short (her object switched off while it loads) leaves nothing that the next one
// would take for its own.
TEST_F(Dressing, ADressingCutShortDoesNotSpoilTheNext) {
    Character& c = Figure<Character>();
    c.CallEquipModel(models["Mia"], true);
    // No frame has passed since the call, so Mia's loads are still under way when the object goes
    // off.
    c.node().SetActive(false);
    // Gives those loads time to finish while she is off, so their results arrive with no dressing
    // to receive them.
    Frames(3);
    c.node().SetActive(true);
    c.CallEquipModel(models["Kiko"], true);
    Frames(3);
    // Anything left from Mia's dressing could end this one too early or show up below as her face,
    // skin or shoes.
    ASSERT_TRUE(c.loadModelDone);
    EXPECT_EQ(MaterialOf(c.face), "Face/Kiko_open.mat");
    EXPECT_EQ(MaterialOf(c.skinMest[0]), "Skin/Kiko_bare.mat");
    EXPECT_EQ(ShownShoe(c), "Kiko_shoes");
}

TEST_F(Dressing, AFullDressGivesWayToAShirtOrASkirtAndTheDefaultsComeBack) {
    // An item is described by its category, whether it is painted on the body, and the zones it
    // hides. The gown hides both legs and the jacket an arm, so the zones shown later tell which
    // of them is worn.
    const std::string gown = ProvideItem(
        "gown", {WhatIsItem::FullDress, false, {WhereInvisible::Leg_L_1_Skin, WhereInvisible::Leg_R_1_Skin}});
    const std::string jacket =
        ProvideItem("jacket", {WhatIsItem::Shirt, false, {WhereInvisible::Arm_L_1_Skin}});
    const std::string jeans = ProvideItem("jeans", {WhatIsItem::Skirt});
    for (bool shirtAfter : {true, false}) {
        SCOPED_TRACE(shirtAfter ? "shirt after the dress" : "skirt after the dress");
        Character& c = Figure<Character>();
        c.CallEquipModel(models["Mia"], true);
        Frames(2);
        c.EquipItemByPath(gown);
        Frames(2);
        EXPECT_EQ(Hung(c, WhatIsItem::FullDress), (std::vector<std::string>{"gown"}));
        EXPECT_TRUE(Hung(c, WhatIsItem::Skirt).empty());
        EXPECT_TRUE(c.useFullDress);
        EXPECT_FALSE(Shown(c, WhereInvisible::Leg_L_1_Skin));
        EXPECT_FALSE(Shown(c, WhereInvisible::Leg_R_1_Skin));
        // A full dress replaces the model's painted shirt and skirt, so all three mesh groups go
        // back to bare skin.
        for (auto* group : {&c.shirtsMest, &c.skirtsMest, &c.skinMest})
            EXPECT_EQ(MaterialOf((*group)[0]), "Skin/Mia_bare.mat");

        c.EquipItemByPath(shirtAfter ? jacket : jeans);
        // One frame is enough for the new piece to arrive but not for everything that follows from
        // it, so the two orders are checked apart here and together after two more frames.
        Frames(1);
        if (shirtAfter) {
            EXPECT_TRUE(Hung(c, WhatIsItem::FullDress).empty()) << "the dress goes at once";
            EXPECT_EQ(Hung(c, WhatIsItem::Shirt), (std::vector<std::string>{"jacket"}));
            // The dress gives back the zones it hid as it goes, while the jacket hides its own.
            EXPECT_TRUE(Shown(c, WhereInvisible::Leg_L_1_Skin));
            EXPECT_FALSE(Shown(c, WhereInvisible::Arm_L_1_Skin));
        } else {
            EXPECT_EQ(Hung(c, WhatIsItem::Skirt), (std::vector<std::string>{"jeans"}));
            // The jeans hang over the body, so the skirt meshes under them stay bare.
            EXPECT_EQ(MaterialOf(c.skirtsMest[0]), "Skin/Mia_bare.mat");
        }
        // The flag drops as soon as either half is put on, even while the skirt's turn still has
        // the dress to clear away.
        EXPECT_FALSE(c.useFullDress);
        Frames(2);
        // The dress must be gone in both orders by now; after a skirt this was not asked for
        // earlier.
        EXPECT_TRUE(Hung(c, WhatIsItem::FullDress).empty());
        if (shirtAfter) {
            EXPECT_EQ(MaterialOf(c.skirtsMest[0]), "Mia_skirt") << "the model's own skirt comes back";
            // Only the half that the new piece does not cover gets the model's own clothes back.
            // The jacket is hung, so the shirt meshes stay bare.
            EXPECT_EQ(MaterialOf(c.shirtsMest[0]), "Skin/Mia_bare.mat");
        } else {
            EXPECT_EQ(MaterialOf(c.shirtsMest[0]), "Mia_tee") << "the model's own shirt comes back";
            EXPECT_TRUE(Shown(c, WhereInvisible::Leg_L_1_Skin));
            EXPECT_TRUE(Shown(c, WhereInvisible::Leg_R_1_Skin));
        }
        world.DestroyImmediate(c.node());
    }
}

// The model's own skirt coming back after a full dress, or the saved outfit arriving late, brings a
// standing model back to her idle; on the runway it must not stop her, as nothing would start her again.
TEST_F(Dressing, APieceArrivingWhileSheWalksLeavesHerWalking) {
    const std::string gown = ProvideItem("gown", {WhatIsItem::FullDress});
    const std::string jacket = ProvideItem("jacket", {WhatIsItem::Shirt});
    // The outfit is a list of item keys by slot: hair, an empty slot, then the gown.
    game->userData.customClothing = {ProvideItem("bun", {WhatIsItem::Hair}), "", gown};
    // The standing case is the counterpart: a piece that arrives must not set her walking either.
    for (bool walking : {true, false}) {
        SCOPED_TRACE(walking ? "walking" : "standing");
        Character& c = Figure<Character>();
        c.CallEquipModel(models["Mia"], true);
        Frames(2);
        c.EquipCustomClothing();
        // The order matters: the outfit's loads are started first and she sets off before a frame
        // passes, so the pieces arrive while she walks.
        if (walking) c.AnimMoveForward();
        Frames(2);
        ASSERT_EQ(Hung(c, WhatIsItem::FullDress), (std::vector<std::string>{"gown"}));
        EXPECT_EQ(c.move, walking) << "the saved outfit arrived";
        c.EquipItemByPath(jacket);
        Frames(3);
        ASSERT_EQ(MaterialOf(c.skirtsMest[0]), "Mia_skirt") << "the model's own skirt is back";
        EXPECT_EQ(c.move, walking) << "a shirt after the dress";
        if (walking) {
            // Kept as a value, so the comparison below is with where she was. It shows real
            // movement, where move is only a flag.
            const glm::vec3 before = c.node().position();
            Frames(2);
            EXPECT_NE(c.node().position(), before) << "still on her way";
        }
        world.DestroyImmediate(c.node());
    }
}

TEST_F(Dressing, HatsAndNeckPiecesExcludeEachOtherAndSoDoWingsAndBags) {
    const std::pair<WhatIsItem, WhatIsItem> pairs[] = {{WhatIsItem::Hat, WhatIsItem::Neck},
                                                       {WhatIsItem::Neck, WhatIsItem::Hat},
                                                       {WhatIsItem::Wing, WhatIsItem::Bag},
                                                       {WhatIsItem::Bag, WhatIsItem::Wing}};
    int n = 0;
    // Each pair is tried in both orders, since the later piece has to win whichever of the two it
    // is.
    for (auto [first, second] : pairs) {
        Character& c = Figure<Character>();
        // The round's number keeps the names apart, "first0" and "second0" in the first round, so
        // no round picks up an item provided for another.
        const std::string a = ProvideItem("first" + std::to_string(n), {first});
        const std::string b = ProvideItem("second" + std::to_string(n), {second});
        c.EquipItemByPath(a);
        // Lets the first piece arrive before the second is asked for; otherwise it might never
        // have hung at all.
        Frames(2);
        EXPECT_EQ(Hung(c, first).size(), 1u);
        c.EquipItemByPath(b);
        Frames(2);
        EXPECT_TRUE(Hung(c, first).empty()) << n;
        EXPECT_EQ(Hung(c, second), (std::vector<std::string>{"second" + std::to_string(n)}));
        ++n;
    }
}

TEST_F(Dressing, AShoeSwitchesTheBuiltInShoesByName) {
    Character& c = Figure<Character>();
    c.EquipItemByPath(ProvideItem("flipFlops", {WhatIsItem::Shoe}));  // the body has no such shoe
    Frames(2);
    // No model was put on, so this is the shoe the figure started with. A name that the body lacks
    // must not leave her barefoot.
    EXPECT_EQ(ShownShoe(c), "Mia_shoes");
    c.EquipItemByPath(ProvideItem("glassSlippers", {WhatIsItem::Shoe}));
    Frames(2);
    EXPECT_EQ(ShownShoe(c), "glassSlippers");
    // Goes through every category's holder, so a shoe hung in the wrong one would be found too.
    for (int category = 0; category < EnumSize(WhatIsItem{}); ++category)
        EXPECT_TRUE(Holder(c, static_cast<WhatIsItem>(category)).children().empty()) << "shoes hang nowhere";
}

TEST_F(Dressing, PaintedShirtsColourTheBodyAndHungOnesLeaveItBare) {
    Character& c = Figure<Character>();
    c.CallEquipModel(models["Mia"], true);
    Frames(2);
    c.EquipItemByPath(ProvideItem("stripedTee", {WhatIsItem::Shirt, true}));
    Frames(2);
    // A painted shirt lends its material to the shirt meshes only; the skin meshes keep theirs and
    // nothing hangs.
    EXPECT_EQ(MaterialOf(c.shirtsMest[0]), "stripedTee");
    EXPECT_EQ(MaterialOf(c.skinMest[0]), "Skin/Mia_bare.mat");
    EXPECT_TRUE(Hung(c, WhatIsItem::Shirt).empty());
    c.EquipItemByPath(ProvideItem("bandTee", {WhatIsItem::Shirt}));
    Frames(2);
    // Putting on a hung shirt must also take the paint off, or the striped tee would show beneath
    // it.
    EXPECT_EQ(MaterialOf(c.shirtsMest[0]), "Skin/Mia_bare.mat");
    EXPECT_EQ(Hung(c, WhatIsItem::Shirt), (std::vector<std::string>{"bandTee"}));
}

TEST_F(Dressing, AHungItemSettlesAtItsHolderAndMovesWithTheBody) {
    Character& c = Figure<Character>();
    const std::string first = ProvideItem("bob", {WhatIsItem::Hair});
    const std::string second = ProvideItem("bun", {WhatIsItem::Hair});
    bool called = false;
    c.EquipItemByPath(first);
    // Asked for before the first has arrived, so two hairstyles are on their way to one holder and
    // the later request has to win.
    c.EquipItemByPath(second, [&] { called = true; });
    Frames(1);
    // Both arrived in one frame: the first sits beside the second until the next frame.
    EXPECT_EQ(Hung(c, WhatIsItem::Hair), (std::vector<std::string>{"bob", "bun"}));
    EXPECT_TRUE(called);
    Frames(1);
    ASSERT_EQ(Hung(c, WhatIsItem::Hair), (std::vector<std::string>{"bun"}));
    eng::Node& bun = Holder(c, WhatIsItem::Hair).child(0);
    // The item sits exactly at its holder, with no offset of its own.
    EXPECT_EQ(bun.localPosition(), glm::vec3(0));
    auto* animator = bun.Get<eng::Animator>();
    ASSERT_NE(animator, nullptr);
    // The test never set a state or speed on this animator, so both were given to it when it was
    // hung. That keeps clothes in step with the body from their first frame.
    EXPECT_EQ(animator->currentStateName(), "CatWalk 0");
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.2f);
    // Listed exactly once: missing, it would not follow the body's later changes, and the replaced
    // hair must not have led to a second entry.
    EXPECT_EQ(std::count(c.itemAnim.begin(), c.itemAnim.end(), eng::Ref<eng::Animator>(animator)), 1);
    // The stop re-syncs body and clothes to the idle.
    c.AnimStop();
    // Checked without a frame in between, as the stop sets body and clothes together.
    EXPECT_EQ(animator->currentStateName(), "Idle 1");
    EXPECT_EQ(c.anim->currentStateName(), "Idle 1");

    // An empty key neither loads nor calls back.
    called = false;
    c.EquipItemByPath("", [&] { called = true; });
    // Read before any frame passes, so it shows that no load was started, not that one has already
    // finished.
    EXPECT_EQ(store().pending(), 0u);
    Frames(2);
    EXPECT_FALSE(called);
    // A key without an item logs and changes nothing.
    c.EquipItemByPath("Lumevia/Test/none.prefab", [&] { called = true; });
    Frames(2);
    // The callback reports an item that was put on, so a failed load must not make it run.
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Has("Failed to load! - Lumevia/Test/none.prefab"));
}

TEST_F(Dressing, TakingACategoryOffBringsBackTheModelsOwn) {
    Character& c = Figure<Character>();
    c.CallEquipModel(models["Mia"], true);
    Frames(2);
    c.EquipItemByPath(ProvideItem("bun", {WhatIsItem::Hair}));
    c.EquipItemByPath(ProvideItem("glassSlippers", {WhatIsItem::Shoe}));
    c.EquipItemByPath(ProvideItem("denimShorts", {WhatIsItem::Skirt, true}));
    Frames(2);
    // One category for each way of wearing: hair hangs, shoes are switched and the shorts are
    // painted, so each has its own way back to the model's piece.
    for (WhatIsItem category : {WhatIsItem::Hair, WhatIsItem::Shoe, WhatIsItem::Skirt})
        c.UnselectItem(category);
    Frames(2);
    EXPECT_EQ(Hung(c, WhatIsItem::Hair), (std::vector<std::string>{"Mia_hair"}));
    EXPECT_EQ(ShownShoe(c), "Mia_shoes");
    EXPECT_EQ(MaterialOf(c.skirtsMest[0]), "Mia_skirt");
}

TEST_F(Dressing, TheSavedOutfitPutsOnEachOfItsItems) {
    Character& c = Figure<Character>();
    // Slots 1, 5, 6 and 7 are empty. They must be passed over without ending the loop, or the
    // wings in slot 8 would not be put on.
    game->userData.customClothing = {ProvideItem("bun", {WhatIsItem::Hair}),
                                     "",
                                     ProvideItem("gown", {WhatIsItem::FullDress}),
                                     ProvideItem("tiara", {WhatIsItem::Hat}),
                                     ProvideItem("shades", {WhatIsItem::Glass}),
                                     "",
                                     "",
                                     "",
                                     ProvideItem("wings", {WhatIsItem::Wing})};
    c.EquipCustomClothing();
    Frames(2);
    EXPECT_EQ(Hung(c, WhatIsItem::Hair), (std::vector<std::string>{"bun"}));
    EXPECT_EQ(Hung(c, WhatIsItem::FullDress), (std::vector<std::string>{"gown"}));
    EXPECT_EQ(Hung(c, WhatIsItem::Hat), (std::vector<std::string>{"tiara"}));
    // Beyond the fifth slot too: the dress room keeps a slot for every category.
    EXPECT_EQ(Hung(c, WhatIsItem::Glass), (std::vector<std::string>{"shades"}));
    EXPECT_EQ(Hung(c, WhatIsItem::Wing), (std::vector<std::string>{"wings"}));
}

TEST_F(Dressing, APetHangsInItsHolderMovesWithTheBodyAndEarnsStars) {
    Character& c = Figure<Character>();
    std::vector<int> asked;
    world.bus().Subscribe<PetSpawnRequest>(nullptr, [&](const PetSpawnRequest& r) {
        EXPECT_EQ(r.character.Get(), &c);
        asked.push_back(r.petId);
    });
    // With an id she only sends a request on the bus; no pet hangs yet, so the bonus is still 0.
    c.EquipPet(2);
    EXPECT_EQ(asked, (std::vector<int>{2}));
    EXPECT_EQ(c.PetBonusStar(), 0);

    // Takes the place of an earlier pet, which the new one has to replace.
    eng::Node& old = c.petHolder->AddChild("old pet");
    eng::Node& kitten = world.CreateNode("kitten");
    kitten.SetLocalPosition({0.3f, 0, 0});
    Pet& pet = kitten.Add<Pet>();
    pet.anim = &kitten.Add<eng::Animator>();
    eng::Ref<eng::Node> oldRef(&old);
    c.EquipPet(pet);
    // Checked without a frame in between: the reference turns empty at once, so the old pet never
    // shares the holder with the new one.
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(kitten.parent(), c.petHolder.Get());
    // The pet's own offset of 0.3 is kept as its offset from the holder and not reset to zero,
    // unlike a hung item.
    EXPECT_EQ(kitten.localPosition(), glm::vec3(0.3f, 0, 0));
    // Joining the item animators is what makes the pet follow the body's walk and stop.
    EXPECT_EQ(c.itemAnim.back().Get(), pet.anim.Get());
    EXPECT_EQ(c.PetBonusStar(), 3);
    world.DestroyImmediate(kitten);
    // The bonus looks at the pet that is there now, so a destroyed one earns nothing although
    // nobody took it off.
    EXPECT_EQ(c.PetBonusStar(), 0);
}

TEST_F(Dressing, FootEffectsGoUnderBothFeetAndPlayWhereAFootLands) {
    Character& c = Figure<Character>();
    c.leftFootEffectHolder = &c.characterRender->AddChild("leftFoot");
    c.rightFootEffectHolder = &c.characterRender->AddChild("rightFoot");
    auto t = std::make_shared<eng::Template>();
    // With playOnAwake off the particles stay still after they appear, so isPlaying below can only
    // come from a foot landing.
    t->build = [](eng::Node& root) { root.Add<eng::ParticleSystem>().playOnAwake = false; };
    store().Provide<eng::Template>("FootEffect/ef_1.prefab", [t] { return t; });
    c.FootTriggerGround(true, {1, 1, 1});  // no effect yet: nothing happens
    c.SpawnEffect(EffectType::Foot, "FootEffect/ef_1.prefab");
    Frames(1);
    ASSERT_TRUE(c.leftFootParticle && c.rightFootParticle);
    EXPECT_EQ(c.leftFootParticle->node().parent(), c.leftFootEffectHolder.Get());
    EXPECT_EQ(c.rightFootParticle->node().parent(), c.rightFootEffectHolder.Get());
    // True means the right foot. The left effect must stay still, or both feet would puff at each
    // step.
    c.FootTriggerGround(true, {0.5f, 0.3f, 2});
    EXPECT_TRUE(c.rightFootParticle->isPlaying());
    EXPECT_FALSE(c.leftFootParticle->isPlaying());
    // The landing height of 0.3 is not used: the effect stays level with its holder, while its z
    // moves to the 2 of the landing point.
    EXPECT_FLOAT_EQ(c.rightFootParticle->node().localPosition().y, 0);
    EXPECT_FLOAT_EQ(c.rightFootParticle->node().position().z, 2);
    c.RemoveEffect(EffectType::Foot);
    // The sum is 0 only if both holders are empty, and no frame has passed, so the effects go at
    // once.
    EXPECT_EQ(c.leftFootEffectHolder->childCount() + c.rightFootEffectHolder->childCount(), 0u);
}

}  // namespace
}  // namespace chartest
