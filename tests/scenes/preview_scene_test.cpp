// The preview scene as the game builds it: the lists from the catalogue with their icons, the search,
// the controls' sizes and the way back to the boot scene.

#include <gtest/gtest.h>

#include "battle/character/Player.h"
#include "engine/assets/AssetStore.h"
#include "engine/render/GlContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "foundation/defs/GameDefinitions.h"
#include "progression/preview/DemoScene.h"
#include "progression/preview/DemoSceneItem.h"
#include "scenes/Scenes.h"
#include "support/TempFolder.h"

namespace {

// Boots the preview scene against a headless GL context and leaves `demo` ready for the tests.
// TearDown drops the world first, while the GL context and the data folder it was made with still
// exist.
class PreviewScene : public ::testing::Test {
  protected:
    // A fatal assertion here makes gtest skip the test body, so the tests can use `gl` and `demo`
    // without checking them again.
    void SetUp() override {
        std::string error;
        gl = eng::GlContext::CreateHeadless(32, 32, &error);
        ASSERT_TRUE(gl) << error;
        world = std::make_unique<eng::World>(eng::World::Options{.seed = 7, .dataDir = data.path()});
        world->input().SetScreenSize(540, 960);
        scenes::RegisterScenes(*world, {}, scenes::LoadGameContent());
        world->scenes().Load(scenes::kPreviewScene);
        // The lists' icons are drawn a few a frame.
        Frames(3);
        // Steps until the asset store has nothing left to load. The cap of 3000 frames, 50 seconds
        // of game time, turns a load that never finishes into a failed expectation instead of a
        // hang.
        for (int i = 0; i < 3000 && world->Service<eng::AssetStore>().pending() > 0; ++i) Frames(1);
        demo = world->FindComponent<DemoScene>();
        ASSERT_TRUE(demo);
    }
    void TearDown() override { world.reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(1.0f / 60);
    }
    eng::Node& Holder(WhatIsItem category) { return *demo->player->itemsHolder.at(category); }

    TempFolder data;
    std::unique_ptr<eng::GlContext> gl;
    std::unique_ptr<eng::World> world;
    GameDefinitions defs = LoadGameDefinitions();
    DemoScene* demo = nullptr;
};

// `defs` is loaded by the fixture apart from the scene's own content, so the buttons are compared
// with the catalogue itself, entry by entry and in its order.
TEST_F(PreviewScene, TheListsHoldTheCatalogueUnderItsOwnKeysWithTheirIcons) {
    // The order matters: a list's index picks both its name here and its node in `itemContent`, so
    // index 8 must be "Neck" in both.
    const char* categories[DemoScene::kItemLists] = {"FullDress", "Shirt", "Skirt", "Hat", "Wing",
                                                     "Glass",     "Hair",  "Shoe",  "Neck"};
    for (int list = 0; list < DemoScene::kItemLists; ++list) {
        SCOPED_TRACE(categories[list]);
        const auto keys = defs.allItemSO->itemsPath.GetValueByKey(categories[list]);
        // An empty list would let the loop below pass without checking a single button.
        ASSERT_FALSE(keys.empty());
        eng::Node& content = *demo->itemContent[static_cast<std::size_t>(list)];
        ASSERT_EQ(content.childCount(), keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const DemoSceneItem* button = content.child(i).Get<DemoSceneItem>();
            EXPECT_EQ(button->itemPath, keys[i]) << "the key built from the template is the item's own";
            EXPECT_TRUE(button->itemImage->sprite) << keys[i] << " shows its icon";
            EXPECT_FALSE(button->tmpName->text.empty());
        }
    }
    // The slot after the item lists holds the models, whose buttons carry a material and are named
    // from the model data.
    eng::Node& skins = *demo->itemContent[DemoScene::kItemLists];
    ASSERT_EQ(skins.childCount(), defs.allModelData->modelData.size());
    for (std::size_t i = 0; i < skins.childCount(); ++i) {
        const DemoSceneItem* button = skins.child(i).Get<DemoSceneItem>();
        EXPECT_TRUE(button->mat);
        EXPECT_TRUE(button->itemImage->sprite) << "a portrait of the model";
        EXPECT_EQ(button->tmpName->text, defs.allModelData->modelData[i].modelName);
    }
    EXPECT_TRUE(demo->player->loadModelDone) << "she stands dressed as the first model";
}

TEST_F(PreviewScene, ANeckPieceFoundByNameIsWornAndAnUnknownNameLoadsNothing) {
    demo->tmpInput->SetText("NecklaceB01");
    demo->EquipItemByName();
    // The frames let the equipped piece load and be placed under its holder.
    Frames(2);
    ASSERT_EQ(Holder(WhatIsItem::Neck).childCount(), 1u);
    EXPECT_EQ(Holder(WhatIsItem::Neck).child(0).name, "NecklaceB01");

    demo->tmpInput->SetText("rock_9_nothing");
    demo->EquipItemByName();
    // Read straight after the call, with no frame in between that could finish a load and hide
    // that one had been started.
    EXPECT_EQ(world->Service<eng::AssetStore>().pending(), 0u);
}

// Collects the usable controls on screen and checks their sizes one by one, then their rectangles
// pair by pair.
TEST_F(PreviewScene, ControlsAreAtLeast110UnitsAndClearOfOneAnother) {
    auto& ui = world->Service<eng::ui::UiSystem>();
    struct Control {
        const eng::Node* node;
        eng::ui::Rect rect;
        bool scrolled;  // in a masked list, where only its visible part counts
    };
    std::vector<Control> controls;
    for (auto* s : world->scenes().active()->root().GetAllInChildren<eng::ui::Selectable>()) {
        if (!s->interactable || !s->isActiveAndEnabled() || !ui.IsOnScreen(s->node())) continue;
        const eng::ui::Rect r = eng::ui::Rt(s->node()).CanvasRect();
        EXPECT_GE(r.width(), 110) << s->node().Path();
        EXPECT_GE(r.height(), 110) << s->node().Path();
        bool scrolled = false;
        // The walk starts at the control itself and goes up to the root, so a mask at any height
        // above it counts.
        for (const eng::Node* n = &s->node(); n; n = n->parent())
            scrolled |= n->Get<eng::ui::Mask>() != nullptr;
        controls.push_back({&s->node(), r, scrolled});
    }
    // Guards the pair check below, which would pass trivially if the filter had left out nearly
    // everything.
    EXPECT_GT(controls.size(), 30u);
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const Control &a = controls[i], &b = controls[j];
            // A row scrolled out of its list still has a full rectangle, which may lie over a
            // button outside the mask without being seen there.
            if (a.scrolled || b.scrolled) continue;
            EXPECT_FALSE(a.rect.Overlaps(b.rect)) << a.node->Path() << " and " << b.node->Path();
        }
}

TEST_F(PreviewScene, ResetOpensTheBootScene) {
    std::vector<int> loaded;
    // The watcher sits in the persistent scene, so its subscription outlives the preview scene
    // that the reset replaces.
    eng::Node& watcher = world->CreateNode("watcher", &world->scenes().persistent().root());
    world->scenes().sceneLoaded.Subscribe(eng::Ref<eng::Object>(&watcher),
                                          [&loaded](eng::Scene& s) { loaded.push_back(s.buildIndex()); });
    demo->btnReset->Press();
    Frames(3);
    ASSERT_FALSE(loaded.empty());
    // The first load is the one that tells: a detour would put another index in front. Whatever
    // the boot scene loads afterwards is not judged.
    EXPECT_EQ(loaded.front(), scenes::kBootScene) << "straight to the boot scene, not through the transition";
}

}  // namespace
