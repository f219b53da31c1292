#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Layout.h"
#include "foundation/layout/AutoScaleByDeviceSize.h"
#include "foundation/layout/ScallingBySceneRatio.h"
#include "foundation/layout/ScallingGridBySceneRatio.h"

namespace {

TEST(LayoutScaling, APhoneDesignOnANarrowerPhoneScalesByTheRatioOfShapesAtTheEndOfTheFrame) {
    eng::World w;
    w.input().SetScreenSize(1080, 1920);
    eng::Node& panel = w.CreateNode("panel");
    ScallingBySceneRatio* built;
    {
        eng::World::BuildScope scope(w);  // wired before it wakes, as a scene is built
        built = &panel.Add<ScallingBySceneRatio>();
        built->defaultScreenWidth = 1080;
        built->defaultScreenHeight = 1920;
    }
    ScallingBySceneRatio& scaler = *built;
    EXPECT_FLOAT_EQ(scaler.defaultSceneRatio, 0.5625f);
    EXPECT_FLOAT_EQ(panel.localScale().x, 1.0f);  // nothing until the frame ends
    // The window's size at the end of the frame counts, not the one when it was enabled.
    w.input().SetScreenSize(720, 1600);
    w.Step(0.02f);
    EXPECT_FLOAT_EQ(panel.localScale().x, 0.8f);
    EXPECT_FLOAT_EQ(panel.localScale().y, 0.8f);
    EXPECT_FLOAT_EQ(panel.localScale().z, 0.8f);

    // Each enabling measures again; a ratio once set is kept.
    w.input().SetScreenSize(1080, 1920);
    panel.SetActive(false);
    panel.SetActive(true);
    w.Step(0.02f);
    EXPECT_FLOAT_EQ(panel.localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(scaler.defaultSceneRatio, 0.5625f);

    // A ratio given by the designer is used as it stands.
    eng::Node& strip = w.CreateNode("strip");
    {
        eng::World::BuildScope scope(w);
        auto& given = strip.Add<ScallingBySceneRatio>();
        given.defaultSceneRatio = 0.45f;
        given.defaultScreenWidth = 1080;
        given.defaultScreenHeight = 1920;
    }
    w.input().SetScreenSize(720, 1600);
    w.Step(0.02f);
    EXPECT_FLOAT_EQ(strip.localScale().x, 1.0f);
}

TEST(LayoutScaling, AMissingDesignSizeLeavesTheScaleAlone) {
    eng::World w;
    w.input().SetScreenSize(720, 1600);
    eng::Node& panel = w.CreateNode("panel");
    panel.SetLocalScale(0.5f);
    auto& scaler = panel.Add<ScallingBySceneRatio>();  // enabled before its design is set: 0 / 0
    w.Step(0.02f);
    EXPECT_FLOAT_EQ(panel.localScale().x, 0.5f);
    // The ratio is still to be worked out, so once the design is there the next enabling scales.
    EXPECT_EQ(scaler.defaultSceneRatio, 0.0f);
    scaler.defaultScreenWidth = 1080;
    scaler.defaultScreenHeight = 1920;
    panel.SetActive(false);
    panel.SetActive(true);
    w.Step(0.02f);
    EXPECT_FLOAT_EQ(panel.localScale().x, 0.8f);
}

TEST(LayoutScaling, GridSpacingShrinksByWhatTheCellsWouldLose) {
    eng::World w;
    w.input().SetScreenSize(720, 1600);
    eng::Node& tiles = w.CreateNode("tiles");
    auto& grid = tiles.Add<eng::ui::GridLayoutGroup>();
    grid.cellSize = {250, 300};
    grid.spacing = {20, 40};
    auto& scaler = tiles.Add<ScallingGridBySceneRatio>();
    scaler.defaultScreenWidth = 1080;
    scaler.defaultScreenHeight = 1920;
    scaler.defaultSceneRatio = 7;  // always recomputed
    w.Step(0.02f);
    EXPECT_EQ(scaler.grid.Get(), &grid);
    EXPECT_FLOAT_EQ(scaler.defaultSceneRatio, 0.5625f);
    // k = 0.8: each axis gives up a fifth of its cell; the cells keep their size.
    EXPECT_NEAR(grid.spacing.x, 20 - 50, 1e-3);
    EXPECT_NEAR(grid.spacing.y, 40 - 60, 1e-3);
    EXPECT_EQ(grid.cellSize, glm::vec2(250, 300));
    w.Step(0.02f);  // once only
    EXPECT_NEAR(grid.spacing.x, -30, 1e-3);

    // Without a grid it does nothing.
    w.CreateNode("bare").Add<ScallingGridBySceneRatio>();
    w.Step(0.02f);
}

TEST(LayoutScaling, ScreensNarrowerThanThreeToTwoShrinkToSevenTenths) {
    struct Case {
        glm::ivec2 screen;
        float scale;
    } cases[] = {
        {{720, 1600}, 0.7f},   // portrait phone
        {{1024, 768}, 0.7f},   // 4:3 tablet, 1.33
        {{1500, 1000}, 2.0f},  // exactly 1.5: kept
        {{1920, 1080}, 2.0f},  // wider: kept
    };
    for (const Case& c : cases) {
        eng::World w;
        w.input().SetScreenSize(c.screen.x, c.screen.y);
        eng::Node& n = w.CreateNode("popup");
        n.SetLocalScale(2.0f);
        n.Add<AutoScaleByDeviceSize>();
        w.Step(0.02f);
        EXPECT_EQ(n.localScale(), glm::vec3(c.scale)) << c.screen.x << "x" << c.screen.y;
    }
}

}  // namespace
