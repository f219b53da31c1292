/*
 * Drives the preview scene, in which items, skins, models and animations are tried on one figure.
 * The fixture wires a DemoScene to a player, short item lists, three input fields and two sliding
 * panels, and the first frame fills the lists with buttons. Tests then press buttons or type into
 * fields and call the handlers, run a few frames for the loads, and read the result from the
 * player. The fields are read when a handler runs, so their text must be set before the call. The
 * last test turns a light with LightRotation and uses only the world.
 */
#include "progression/preview/DemoScene.h"

#include <gtest/gtest.h>

#include "battle/character_fixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "progression/preview/DemoSceneAnim.h"
#include "progression/preview/DemoSceneItem.h"
#include "progression/preview/LightRotation.h"

namespace chartest {
namespace {

// One leading sign is accepted and so are leading zeros; spaces, fractions, exponents and a sign
// without digits are not. An empty text is 0, not a failure, and so an empty pose or model field
// means entry 0.
TEST(FieldNumber, EmptyIsZeroAndOnlyWholeDecimalNumbersCount) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"", 0},
        {"0", 0},
        {"3", 3},
        {"007", 7},
        {"+2", 2},
        {"-1", -1},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},  // past int
        {"1.5", std::nullopt},
        {"1e2", std::nullopt},
        {" 2", std::nullopt},
        {"2 ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {"x", std::nullopt},
        {"0x1", std::nullopt},
    };
    // The quotes in the message make a leading or trailing space visible.
    for (const auto& [text, value] : cases) EXPECT_EQ(FieldNumber(text), value) << '"' << text << '"';
}

/// The preview scene on the small test figure: one or two items of each list under the keys of their
/// folders, the two test models, and the scene's fields and panels.
class DemoSceneTest : public CharacterTest {
  protected:
    DemoSceneTest() {
        eng::World::BuildScope scope(world);
        player = &Figure<Player>("Player");
        // The templates hang under a hidden node, so they stay out of the scene and serve only as
        // the contents of the lists.
        library = &world.CreateNode("templates");
        library->SetActive(false);
        eng::Node& root = world.CreateNode("DemoScene");
        manager = &root.Add<CharacterManager>();
        manager->player = player;
        demo = &root.Add<DemoScene>();
        demo->player = player;
        demo->characterManager = manager;
        // The scene is given the player's own face and skin meshes, so what it paints can be read
        // back from the player.
        demo->playerFace = player->face;
        demo->playerSkin = player->skinMest;
        auto all = std::make_shared<AllModelData>();
        // Model 0 is Mia and model 1 is Kiko. Numbers outside these two are what the model test
        // expects to be refused.
        all->modelData = {models["Mia"], models["Kiko"]};
        demo->allModelData = all;

        demo->dress = {Template("gown", WhatIsItem::FullDress, "Lumevia/Dresses"),
                       Template("tutu", WhatIsItem::FullDress, "Lumevia/Dresses")};
        demo->hat = {Template("crown", WhatIsItem::Hat, "Lumevia/Accessories")};
        demo->shoe = {Template("glassSlippers", WhatIsItem::Shoe, "Lumevia/Shoes")};
        demo->neck = {Template("pearls", WhatIsItem::Neck, "Lumevia/Accessories")};
        // Search by name goes over this list, which holds the items of all the categories
        // together. An item left out here could still be worn from its button but not found by
        // name.
        demo->allItems = {demo->dress[0], demo->dress[1], demo->hat[0], demo->shoe[0], demo->neck[0]};
        for (const char* name : {"tan", "cocoa"}) {
            demo->skinMat.push_back(Named(std::string("Skin/") + name));
            demo->skinIcon.push_back(std::make_shared<eng::ui::Sprite>());
            demo->skinName.push_back(name);
        }
        // Materials are searched here by name. Only cocoa and wink are listed, so tan can be
        // reached by its button alone.
        demo->allMatItems = {demo->skinMat[1], Named("Face/wink")};
        demo->itemPrefab = ListButton();
        // Page, content and list share one index: dresses are 0, hats 3, shoes 7, neck pieces 8
        // and skins 9.
        for (int list = 0; list < DemoScene::kLists; ++list) {
            eng::Node& page = root.AddChild("page" + std::to_string(list));
            demo->itemUIHolder.emplace_back(&page);
            demo->itemContent.emplace_back(&page.AddChild("content"));
        }
        // The first field takes the model number, the second the pose number and the third a name
        // to search for. The scene holds the first two as nodes and the third as a component.
        inputTmp = &Field(root, "inputTmp");
        idleAnimIndex = &Field(root, "idleAnimIndex");
        tmpInput = &Field(root, "tmpInput");
        demo->inputTmp = &inputTmp->node();
        demo->idleAnimIndex = &idleAnimIndex->node();
        demo->tmpInput = tmpInput;
        demo->btnControlItemTab = &root.AddChild("btnControlItemTab").Add<eng::ui::Button>();
        demo->btnReset = &root.AddChild("btnReset").Add<eng::ui::Button>();
        demo->itemTab = &root.AddChild("itemTab");
        demo->animTab = &root.AddChild("animTab");
    }

    /// An item template as the lists hold it: an inactive node carrying the Item, its item served under
    /// "<folder>/<name>.prefab".
    eng::Ref<eng::Node> Template(const std::string& name, WhatIsItem category, const std::string& folder) {
        // The item is first served under its key, then loaded at once and copied under the hidden
        // library node. The copy gives the list its name and category, and the key is what a
        // button loads later.
        auto t = store().LoadNow<eng::Template>(ProvideItem(name, {category}, folder));
        return &world.Instantiate(*t, library);
    }

    static eng::ui::InputField& Field(eng::Node& parent, const std::string& name) {
        return parent.AddChild(name).Add<eng::ui::InputField>();
    }

    static std::shared_ptr<const eng::Template> ListButton() {
        auto t = std::make_shared<eng::Template>();
        t->name = "DemoSceneItem";
        // The main button and the inner material button call different handlers of the same item.
        // The material button starts hidden, and only the skin list is expected to show it.
        t->build = [](eng::Node& n) {
            auto& item = n.Add<DemoSceneItem>();
            n.Add<eng::ui::Button>().OnClick(item, &DemoSceneItem::OnClickItem);
            item.itemImage = &n.AddChild("itemImage").Add<eng::ui::Image>();
            item.tmpName = &n.AddChild("tmpName").Add<eng::ui::Text>();
            eng::Node& mat = n.AddChild("matBtn");
            mat.Add<eng::ui::Button>().OnClick(item, &DemoSceneItem::OnClickLoadMat);
            mat.SetActive(false);
            item.matBtn = &mat;
        };
        return t;
    }

    // Buttons come back in child order, which the tests take to be the order of the list, so at(1)
    // is the second template.
    std::vector<DemoSceneItem*> Buttons(int list) {
        std::vector<DemoSceneItem*> out;
        for (const auto& child : demo->itemContent[static_cast<std::size_t>(list)]->children())
            out.push_back(child->Get<DemoSceneItem>());
        return out;
    }
    // Presses through the Button component, so this also proves that the click is wired to its
    // handler. The node must have such a component.
    static void Tap(eng::Node& n) { n.Get<eng::ui::Button>()->Press(); }

    float X(const eng::Ref<eng::Node>& n) const { return n->localPosition().x; }

    Player* player = nullptr;
    CharacterManager* manager = nullptr;
    DemoScene* demo = nullptr;
    eng::Node* library = nullptr;
    eng::ui::InputField *inputTmp = nullptr, *idleAnimIndex = nullptr, *tmpInput = nullptr;
};

TEST_F(DemoSceneTest, ListsShowEveryTemplateUnderItsKeyAndTheSkinsAsMaterialButtons) {
    Frames(1);
    const std::vector<DemoSceneItem*> dresses = Buttons(0);
    ASSERT_EQ(dresses.size(), 2u);
    // The path joins the folder of the item's key and its name. The hats and the neck pieces share
    // a folder but sit in different lists.
    EXPECT_EQ(dresses[0]->itemPath, "Lumevia/Dresses/gown.prefab");
    EXPECT_EQ(dresses[1]->itemPath, "Lumevia/Dresses/tutu.prefab");
    EXPECT_EQ(dresses[1]->tmpName->text, "tutu");
    EXPECT_EQ(dresses[1]->node().name, "tutu") << "named for what it shows";
    EXPECT_EQ(Buttons(3).at(0)->itemPath, "Lumevia/Accessories/crown.prefab");
    EXPECT_EQ(Buttons(7).at(0)->itemPath, "Lumevia/Shoes/glassSlippers.prefab");
    EXPECT_EQ(Buttons(8).at(0)->itemPath, "Lumevia/Accessories/pearls.prefab");
    // These lists were given no templates and must stay empty without disturbing the others.
    for (int list : {1, 2, 4, 5, 6}) EXPECT_TRUE(Buttons(list).empty()) << list;
    for (const DemoSceneItem* b : dresses) EXPECT_FALSE(b->matBtn->activeSelf());

    const std::vector<DemoSceneItem*> skins = Buttons(9);
    ASSERT_EQ(skins.size(), 2u);
    // Material, icon and name are three parallel lists, read at the same index.
    EXPECT_EQ(skins[1]->mat, demo->skinMat[1]);
    EXPECT_EQ(skins[1]->itemImage->sprite, demo->skinIcon[1]);
    EXPECT_EQ(skins[1]->tmpName->text, "cocoa");
    EXPECT_FALSE(skins[1]->whatIsMat);
    EXPECT_TRUE(skins[1]->matBtn->activeSelf());

    for (int page = 0; page < DemoScene::kLists; ++page)
        EXPECT_EQ(demo->itemUIHolder[static_cast<std::size_t>(page)]->activeSelf(), page == 0) << page;
    eng::Node& dropdown = world.CreateNode("pageDropdown");
    dropdown.Add<eng::ui::Dropdown>().AddOptions({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
    // The value is set silently, so the page changes through the call below and not through an
    // event.
    dropdown.Get<eng::ui::Dropdown>()->SetValueWithoutNotify(9);
    demo->OnChangeItem(dropdown);
    for (int page = 0; page < DemoScene::kLists; ++page)
        EXPECT_EQ(demo->itemUIHolder[static_cast<std::size_t>(page)]->activeSelf(), page == 9) << page;
}

TEST_F(DemoSceneTest, AnItemButtonPutsTheItemOnInThePoseOfThePoseField) {
    Frames(1);
    Buttons(3).at(0)->OnClickItem();  // the hats' page is hidden: as its button would
    Frames(2);
    EXPECT_EQ(Hung(*player, WhatIsItem::Hat), (std::vector<std::string>{"crown"}));
    EXPECT_EQ(player->anim->currentStateName(), "Idle 0") << "an empty pose field is pose 0";

    // The text is only stored here. The next item button reads it and sets the pose along with the
    // item.
    idleAnimIndex->SetText("2");
    Tap(Buttons(0).at(1)->node());
    Frames(2);
    EXPECT_EQ(Hung(*player, WhatIsItem::FullDress), (std::vector<std::string>{"tutu"}));
    EXPECT_EQ(player->anim->currentStateName(), "Idle 2");

    // The text is not a number, so the click is refused before anything loads. The gown's button
    // is pressed, yet the tutu stays on and no load is left pending.
    idleAnimIndex->SetText("two");
    Tap(Buttons(0).at(0)->node());
    Frames(2);
    EXPECT_EQ(Hung(*player, WhatIsItem::FullDress), (std::vector<std::string>{"tutu"}))
        << "a pose that is not a number puts nothing on";
    EXPECT_EQ(store().pending(), 0u);
}

TEST_F(DemoSceneTest, SearchingByNameFindsTheItemUnderItsOwnFolderAndNothingElse) {
    Frames(1);
    // A neck piece lives beside the hats: its key is its own folder's, and it is found.
    tmpInput->SetText("pearls");
    demo->EquipItemByName();
    Frames(2);
    EXPECT_EQ(Hung(*player, WhatIsItem::Neck), (std::vector<std::string>{"pearls"}));
    EXPECT_FALSE(log.Has("Failed to load!"));

    // A search needs the exact name. A shortened name, one with a different capital, an empty text
    // and the full key are all turned away.
    for (const char* unknown : {"pearl", "Pearls", "", "Lumevia/Accessories/pearls.prefab"}) {
        tmpInput->SetText(unknown);
        demo->EquipItemByName();
        // Checked before any frame runs, because a load that had been started would still be
        // pending here.
        EXPECT_EQ(store().pending(), 0u) << '"' << unknown << "\" loads nothing";
    }
    Frames(2);
    EXPECT_EQ(Hung(*player, WhatIsItem::Neck), (std::vector<std::string>{"pearls"}));

    // Materials by name: onto the skin meshes, or onto the face.
    tmpInput->SetText("Skin/cocoa");
    // The skin goes onto the skin meshes only. The face is painted by the other call, from the
    // same field and the same material list.
    demo->EquipSkin();
    EXPECT_EQ(MaterialOf(player->skinMest[0]), "Skin/cocoa");
    EXPECT_EQ(MaterialOf(player->face), "") << "the face keeps its own";
    tmpInput->SetText("Face/wink");
    demo->EquipEmotion();
    EXPECT_EQ(MaterialOf(player->face), "Face/wink");
    // A name that is not in the list leaves the last expression in place.
    tmpInput->SetText("Face/none");
    demo->EquipEmotion();
    EXPECT_EQ(MaterialOf(player->face), "Face/wink");
}

TEST_F(DemoSceneTest, AMaterialButtonPaintsTheSkinAllOverOrTheFace) {
    Frames(1);
    // This is tan, which the material list does not hold, so the button must carry its own
    // material.
    Buttons(9).at(0)->OnClickLoadMat();
    EXPECT_EQ(MaterialOf(player->skinMest[0]), "Skin/tan");
    EXPECT_EQ(player->invisibleMatNoUnterwear->name, "Skin/tan") << "the bare zones under clothes follow";
    // The second argument picks the target: with true the face is painted and the skin keeps what
    // it had.
    demo->ClickLoatMat(Named("Face/smile"), true);
    EXPECT_EQ(MaterialOf(player->face), "Face/smile");
    EXPECT_EQ(MaterialOf(player->skinMest[0]), "Skin/tan");
}

TEST_F(DemoSceneTest, TheModelFieldPutsOnAModelOfTheListOrNothing) {
    Frames(1);
    demo->OnClickChangeModel();
    // Frames are needed for the model's own items, such as her hair, to load and be hung.
    Frames(3);
    EXPECT_EQ(player->currentModelData.modelName, "Mia") << "an empty field is model 0";
    inputTmp->SetText("1");
    demo->OnClickChangeModel();
    Frames(3);
    EXPECT_EQ(player->currentModelData.modelName, "Kiko");
    EXPECT_EQ(Hung(*player, WhatIsItem::Hair), (std::vector<std::string>{"Kiko_hair"})) << "with her hair";
    // In turn: one past the end of the two models, a negative number, a number too large for an
    // int and a text that is no number. The model stays Kiko and nothing is loaded.
    for (const char* refused : {"2", "-1", "99999999999", "x"}) {
        inputTmp->SetTextWithoutNotify(refused);
        demo->OnClickChangeModel();
        Frames(3);
        EXPECT_EQ(player->currentModelData.modelName, "Kiko") << '"' << refused << '"';
        EXPECT_EQ(store().pending(), 0u);
    }
}

TEST_F(DemoSceneTest, PanelsSlideLinearlyInHalfASecondAndBack) {
    Frames(1);
    demo->btnControlItemTab->Press();
    Run(0.25);
    // Half of the half second has passed, so a linear slide is halfway: -350 / 2 = -175. An eased
    // slide could differ at other points but has to end at the same place.
    EXPECT_NEAR(X(demo->itemTab), -175, 6);
    Run(0.3);
    EXPECT_FLOAT_EQ(X(demo->itemTab), -350);
    // The flag is true while the panel is in view, and it turns with each press.
    EXPECT_FALSE(demo->itemTabState);
    demo->btnControlItemTab->Press();
    Run(0.55);
    EXPECT_FLOAT_EQ(X(demo->itemTab), 0);
    EXPECT_TRUE(demo->itemTabState);

    demo->OnShowHideAnimTab();
    Run(0.55);
    // This panel leaves to the other side, to +300, and a second call brings it back to 0.
    EXPECT_FLOAT_EQ(X(demo->animTab), 300);
    demo->OnShowHideAnimTab();
    Run(0.55);
    EXPECT_FLOAT_EQ(X(demo->animTab), 0);
}

TEST_F(DemoSceneTest, AnAnimationButtonHidesThePanelPlaysTheStateAndBringsThePanelBack) {
    Frames(1);
    eng::Node& buttons = world.CreateNode("anims");
    auto& win = buttons.AddChild("Win 0").Add<DemoSceneAnim>();
    auto& other = buttons.AddChild("Win 1").Add<DemoSceneAnim>();
    // Both buttons share one scene, so the second click meets the slide and the delays begun by
    // the first.
    win.demoScene = other.demoScene = demo;
    win.animName = "Win 0";
    other.animName = "Win 1";
    const std::string before = player->anim->currentStateName();

    win.OnClickPlayAnim("Win");
    Run(0.1);
    other.OnClickPlayAnim("Win");  // a quick second click
    // The clock now stands at 0.6 s. The first click started the panel outwards at 0 s, the second
    // turned it back at 0.1 s, and half a second later it is home again.
    Run(0.5);
    EXPECT_NEAR(X(demo->animTab), 0, 1) << "slid away, then back by the second click";
    EXPECT_EQ(player->anim->currentStateName(), before) << "nothing plays before 0.75 s";
    // At 0.8 s the first click's delay of 0.75 s is over, while the second's runs until 0.85 s.
    Run(0.2);
    EXPECT_EQ(player->anim->currentStateName(), "Win 0");
    // At 0.9 s the second state has replaced the first. The second click neither cancels the first
    // nor is dropped.
    Run(0.1);
    EXPECT_EQ(player->anim->currentStateName(), "Win 1") << "the second click's state plays last";
    // At about 2.55 s the first click's return has begun. As the panel is already home, that slide
    // takes it out again until the second click's return at 2.6 s turns it round.
    Run(1.65);  // just past 2.5 s after the first click
    EXPECT_GT(X(demo->animTab), 0) << "each click slides the panel again";
    Run(0.7);
    EXPECT_FLOAT_EQ(X(demo->animTab), 0);
    // Two clicks with two slides each make four changes, so the panel ends where it began and its
    // flag is true.
    EXPECT_TRUE(demo->animTabState);
    EXPECT_EQ(player->anim->currentStateName(), "Win 1");
}

TEST_F(DemoSceneTest, TheDelaysOfAnAnimationRunInRealTime) {
    Frames(1);
    world.clock().SetTimeScale(0);
    demo->PlayAnim("Win 1", "Win");
    // Sixty steps make one second of real time, past the 0.75 s delay. With a time scale of 0, a
    // delay counted in game time would never end.
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(player->anim->currentStateName(), "Win 1") << "played while the game stands still";
}

TEST_F(DemoSceneTest, ResetGoesStraightToTheBootScene) {
    // The boot scene is registered under build index 0, the one the reset button loads.
    world.scenes().Register(0, {"boot", nullptr, [](eng::Scene& s) { s.CreateNode("booted"); }});
    Frames(1);
    // The reference is taken before the press because the raw pointer cannot show that its object
    // is gone. The reference turns false once the scene has been destroyed.
    const eng::Ref<DemoScene> scene(demo);
    demo->btnReset->Press();
    Frames(3);
    ASSERT_TRUE(world.scenes().active());
    EXPECT_EQ(world.scenes().active()->buildIndex(), 0);
    EXPECT_FALSE(scene) << "this scene is gone";
}

TEST_F(DemoSceneTest, TheLightTurnsBackwardsAboutItsOwnAxisOnceEveryEightSeconds) {
    eng::Node& light = world.CreateNode("light");
    light.SetLocalEulerAngles({30, 40, 10});
    const glm::quat start = light.localRotation();
    light.Add<LightRotation>();
    auto turnedBy = [&](float degrees) {
        // The turn is multiplied on the right of the start rotation, so it goes about the light's
        // own z axis. On the left it would go about the z axis of its parent.
        return start * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
    };
    // A quaternion and its negative describe the same rotation, hence the absolute value. The
    // limit of 0.9998 allows a difference of a little over two degrees, enough for the odd frame.
    auto near = [](glm::quat a, glm::quat b) { return std::abs(glm::dot(a, b)) > 0.9998f; };
    Frames(1);
    // One turn in eight seconds is 45 degrees a second, so two seconds give 90.
    Run(2);
    EXPECT_TRUE(near(light.localRotation(), turnedBy(-90)));
    Run(4);
    EXPECT_TRUE(near(light.localRotation(), turnedBy(-270)));
    // Nine seconds in all make 405 degrees, which is one full turn and 45 more.
    Run(3);
    EXPECT_TRUE(near(light.localRotation(), turnedBy(-45))) << "round again from the start angle";
}

}  // namespace
}  // namespace chartest
