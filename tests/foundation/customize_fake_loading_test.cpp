// The customize scene's loading overlay: its bar fills over its fill time, and it goes a moment later
// once the controller has built its model tiles, raising its event once.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "foundation/flow/CustomizeFakeLoading.h"
#include "progression/customize/CustomizeManager.h"
#include "support/Scenes.h"

namespace {

// Fixture with an overlay wired to a canvas, a fill bar, a sound listener and a controller. The
// overlay's node starts inactive, so each test can set the controller's state before activating it
// and starting the clock.
class CustomizeLoading : public ::testing::Test {
  protected:
    CustomizeLoading() {
        LoadEmptyScene(world);
        eng::World::BuildScope scope(world);
        canvas = &world.CreateNode("fakeLoadingCanvas");
        bar = &canvas->Add<eng::ui::Image>();
        bar->fillAmount = 0;
        listener = &world.CreateNode("listener");
        listener->SetActive(false);
        manager = &world.CreateNode("CustomizeManager").Add<CustomizeManager>();
        overlayNode = &world.CreateNode("overlay");
        overlayNode->SetActive(false);
        overlay = &overlayNode->Add<CustomizeFakeLoading>();
        overlay->fakeLoadingCanvas = canvas;
        overlay->fakeFill = bar;
        overlay->mainAudioListener = listener;
        overlay->fillTime = 3;
        // The event is static, so any overlay in the world that finishes adds to the same counter,
        // not just the one built here.
        CustomizeFakeLoading::onFakeLoadingDone.Subscribe(eng::Ref<eng::Object>(manager),
                                                          [this] { ++raised; });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60);
    }
    // Adding 0.5 rounds to the nearest frame, so a product landing just under a whole number loses
    // none: 1.55 s is 93 frames and 0.1 s is 6.
    void Run(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    eng::World world;
    eng::Node* canvas = nullptr;
    eng::ui::Image* bar = nullptr;
    eng::Node* listener = nullptr;
    CustomizeManager* manager = nullptr;
    eng::Node* overlayNode = nullptr;
    CustomizeFakeLoading* overlay = nullptr;
    int raised = 0;
};

TEST_F(CustomizeLoading, ItWaitsForItsFillTimeAndThenForTheModelTiles) {
    overlay->customizeManager = manager;
    manager->loadMapDone = true;  // built early: the bar still fills first
    overlayNode->SetActive(true);
    Run(1.5);
    EXPECT_GT(bar->fillAmount, 0.2f);
    EXPECT_LT(bar->fillAmount, 1.0f);
    // Now 183 frames, or 3.05 s, have passed: the 3 s fill is over but the 0.1 s delay is not. The
    // 6 frames after that reach 3.15 s and close it.
    Run(1.55);
    EXPECT_TRUE(canvas->activeSelf()) << "it goes 0.1 s after the bar is full";
    Run(0.1);
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_TRUE(listener->activeSelf());
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
    EXPECT_EQ(raised, 1);
    Run(2);
    EXPECT_EQ(raised, 1);
}

TEST_F(CustomizeLoading, TilesBuiltLateHoldItAndAMissingControllerDoesNot) {
    overlay->customizeManager = manager;
    overlayNode->SetActive(true);
    Run(5);
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_EQ(raised, 0);
    // The fill time and delay ran out long ago, so the flag is the only thing still holding the
    // canvas and two frames are enough.
    manager->loadMapDone = true;
    Frames(2);
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_EQ(raised, 1);

    // A scene without its controller still opens after the fill time.
    canvas->SetActive(true);
    // This overlay gets no controller, bar or listener and keeps its default fill time, so closing
    // must work with those references unset. Its event brings the shared count to 2.
    auto& second = world.CreateNode("overlay2").Add<CustomizeFakeLoading>();
    second.fakeLoadingCanvas = canvas;
    Run(3.2);
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_EQ(raised, 2);
}

TEST_F(CustomizeLoading, AControllerWithNothingToShowDoesNotHoldIt) {
    overlay->customizeManager = manager;
    overlayNode->SetActive(true);
    // The test never sets loadMapDone itself, so this call alone has to release the overlay.
    manager->StartShowData();  // handed no save record
    Run(3.2);
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_EQ(raised, 1);
}

}  // namespace
