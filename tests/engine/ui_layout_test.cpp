/*
 * Checks layout as plain arithmetic: each test builds a small tree under the fixture's canvas,
 * sets anchors, sizes or layout components, and compares the resulting rectangles with numbers
 * worked out by hand. Rectangles are in canvas units with the origin at the centre and y up, while
 * window pixels run down from the top left. Plain rectangles can be read straight after a change,
 * but whatever a group or fitter places is valid only after `ui.UpdateLayout()`, or a step that
 * includes it. The later tests also cover canvas scaling, a canvas seen through a camera, and the
 * counts that let the layout pass skip subtrees.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "ui_fixture.h"

namespace eng::ui::testing {
namespace {

// Compares the four edges separately, so a failure tells which side is off; `what` names the case,
// which matters when the call sits in a loop.
void ExpectRect(const Rect& r, glm::vec2 min, glm::vec2 max, const std::string& what) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3) << what;
    EXPECT_NEAR(r.min.y, min.y, 1e-3) << what;
    EXPECT_NEAR(r.max.x, max.x, 1e-3) << what;
    EXPECT_NEAR(r.max.y, max.y, 1e-3) << what;
}

}  // namespace

using LayoutTest = UiTest;

TEST_F(LayoutTest, AnchorsPivotsAndPositionsPlaceTheRectangle) {
    // The parent spans (-200, -100) to (200, 100) in canvas units.
    Node& parent = Box(*root, "parent", {0, 0}, {400, 200});
    // `sizeDelta` is added to the span between the anchors. With both anchors on one point it is
    // the size itself; with stretched anchors it is the difference, so -40 on a 400 wide parent
    // gives 360.
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        glm::vec2 min, max;
    };
    // The last case traced along x: the anchors span -200 to 0, so the width is 200. A pivot of
    // 0.25 has its reference at -150, the position moves it to -140, and the left edge lies 0.25 x
    // 200 = 50 before that, at -190, with the right edge at 10.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25}, {50, 25}},
        {"moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -10}, {100, 50}, {-20, -35}, {80, 15}},
        {"bottom-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {0, 0}, {100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {60, 40}, {130, 50}, {190, 90}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100}, {200, 100}},
        {"stretched, inset 20", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {-180, -80}, {180, 80}},
        {"top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {-200, 40}, {200, 100}},
        {"left half, pivot off centre",
         {0, 0},
         {0.5f, 1},
         {0.25f, 0.5f},
         {10, 0},
         {0, 0},
         {-190, -100},
         {10, 100}},
    };
    for (const Case& c : cases) {
        // Earlier children stay in place; with no layout group on the parent they do not affect
        // one another.
        Node& n = parent.AddChild(c.what);
        RectTransform& rt = Rt(n);
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.pivot = c.pivot;
        rt.sizeDelta = c.sizeDelta;
        rt.SetAnchoredPosition(c.position);
        ExpectRect(rt.CanvasRect(), c.min, c.max, c.what);
    }
}

TEST_F(LayoutTest, OffsetsStretchAndSetSizeAgreeWithTheRectangle) {
    Node& parent = Box(*root, "parent", {0, 0}, {400, 200});
    RectTransform& rt = Rt(parent.AddChild("child"));
    // The four numbers are insets from the parent's edges: -200 + 10, -100 + 20, 200 - 30 and 100
    // - 40.
    rt.Stretch({10, 20, 30, 40});  // left, bottom, right, top
    ExpectRect(rt.CanvasRect(), {-190, -80}, {170, 60}, "stretched");
    EXPECT_NEAR(rt.offsetMin().x, 10, 1e-4);
    // The upper offset is measured from the top right anchor, so an inset of 40 reads as -40.
    EXPECT_NEAR(rt.offsetMax().y, -40, 1e-4);
    // `SetSize` asks for the final size whatever the anchors are. If they stay stretched over 400
    // x 200, that takes a `sizeDelta` of (-300, -150).
    rt.SetSize({100, 50});
    EXPECT_NEAR(rt.rect().width(), 100, 1e-4);
    EXPECT_NEAR(rt.rect().height(), 50, 1e-4);
}

TEST_F(LayoutTest, NodeScaleRotationAndPressScaleTurnAboutThePivot) {
    Node& n = Box(*root, "n", {100, 0}, {200, 100});
    // The pivot is at (100, 0), so half of 200 x 100 reaches 50 and 25 to each side of it.
    n.SetLocalScale(0.5f);
    ExpectRect(Rt(n).CanvasRect(), {50, -25}, {150, 25}, "scaled");
    n.SetLocalScale(1.0f);
    // Turned a quarter, width and height change places: 100 wide and 200 tall about the same
    // pivot.
    n.SetLocalEulerAngles({0, 0, 90});
    ExpectRect(Rt(n).CanvasRect(), {50, -100}, {150, 100}, "turned a quarter");
    n.SetLocalEulerAngles({0, 0, 0});
    // The press scale squashes the height to 50 here and leaves x alone. In the window the same
    // rectangle starts at x = 270 + 0 / 2 and its top is at 480 - 25 / 2 = 467.5.
    Rt(n).pressScale = {1, 0.5f};
    ExpectRect(Rt(n).CanvasRect(), {0, -25}, {200, 25}, "squashed");
    // Window pixels: half a pixel a unit, y down from the top left, the canvas centre in the middle.
    ExpectRect(Rt(n).ScreenRect(), {270, 467.5f}, {370, 492.5f}, "on screen");
}

TEST_F(LayoutTest, CanvasPositionMovesAcrossDifferentParents) {
    Node& a = Box(*root, "a", {-300, 200}, {100, 100});
    // Another anchor and a scale of 2 on this side, and a rotation on the other, so copying the
    // local position across would give a wrong place.
    Rt(a).SetAnchors({0, 1}, {0, 1});
    a.SetLocalScale(2.0f);
    Node& icon = Box(a, "icon", {10, 10}, {20, 20});
    Node& b = Box(*root, "b", {250, -400}, {50, 50});
    b.SetLocalEulerAngles({0, 0, 30});
    Node& target = Box(b, "iconPos", {5, -5}, {10, 10});
    // The target's place has to be taken back through the scale and anchors of `a` to become a
    // position local to the icon.
    Rt(icon).SetCanvasPosition(Rt(target).CanvasPosition());
    const glm::vec2 got = Rt(icon).CanvasPosition(), want = Rt(target).CanvasPosition();
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
}

TEST_F(LayoutTest, ScreenCanvasKeepsReferenceUnitsAlongTheMatchedAxis) {
    struct Case {
        glm::ivec2 window;
        ScaleMode mode;
        float scale;
        glm::vec2 units;
    };
    // A 720 x 1600 window shows the difference between modes. Matching the height gives 1600 /
    // 1920 = 0.833 and leaves 720 / 0.833 = 864 units of width, less than the reference. `Expand`
    // takes the smaller ratio, 720 / 1080 = 0.667, which keeps 1080 units of width and makes the
    // height 2400. At 1200 x 1600 the height ratio is the smaller one, so both modes agree.
    const Case cases[] = {
        {{540, 960}, ScaleMode::ScaleWithScreenSize, 0.5f, {1080, 1920}},
        {{1080, 1920}, ScaleMode::ScaleWithScreenSize, 1.0f, {1080, 1920}},
        {{720, 1600}, ScaleMode::ScaleWithScreenSize, 1600.0f / 1920, {864, 1920}},
        {{1200, 1600}, ScaleMode::ScaleWithScreenSize, 1600.0f / 1920, {1440, 1920}},
        {{720, 1600}, ScaleMode::Expand, 720.0f / 1080, {1080, 2400}},
        {{1200, 1600}, ScaleMode::Expand, 1600.0f / 1920, {1440, 1920}},
        {{720, 1600}, ScaleMode::ConstantPixelSize, 1.0f, {720, 1600}},
    };
    for (const Case& c : cases) {
        world.input().SetScreenSize(c.window.x, c.window.y);
        canvas->scaleMode = c.mode;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(canvas->rect().width(), c.units.x, 0.05) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(canvas->rect().height(), c.units.y, 0.05) << c.window.x << "x" << c.window.y;
    }
    // Matching height, a 1080-unit layout fits a narrow phone once shrunk by (w / h) / (1080 / 1920).
    world.input().SetScreenSize(720, 1600);
    // The loop ended on `ConstantPixelSize`, so the mode has to be put back first. Both sides come
    // to 0.8: 864 / 1080 and 0.45 / 0.5625.
    canvas->scaleMode = ScaleMode::ScaleWithScreenSize;
    EXPECT_NEAR(canvas->rect().width() / 1080.0f, (720.0f / 1600.0f) / (1080.0f / 1920.0f), 1e-4);
    // Halfway between width and height on a screen twice as wide as it is tall, relative to the reference.
    canvas->matchWidthOrHeight = 0.5f;
    // The ratios are 2 for width and 0.5 for height. Halfway between them is 1 when they are
    // blended as powers; a plain average would give 1.25.
    EXPECT_NEAR(CanvasScale(ScaleMode::ScaleWithScreenSize, {2160, 960}, {1080, 1920}, 0.5f, 1), 1.0f, 1e-5);
}

TEST_F(LayoutTest, WorldCanvasMapsScreenPointsThroughItsCamera) {
    Node& w = world.CreateNode("NameTag");
    Canvas& c = w.Add<Canvas>();
    c.renderMode = RenderMode::World;
    Rt(w).sizeDelta = {200, 100};
    w.SetLocalPosition({0, 1.8f, 0});
    w.SetLocalScale(0.01f);  // 200 units make 2 metres
    // The aspect ratio is that of the 540 x 960 window; with another one the projection would not
    // fit the pixels it is mapped to.
    const glm::mat4 proj = glm::perspective(glm::radians(60.0f), 540.0f / 960.0f, 0.1f, 100.0f);
    // The camera stands level with the tag and looks straight at it, which puts the canvas origin
    // in the middle of the window.
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 1.8f, -5), glm::vec3(0, 1.8f, 0), glm::vec3(0, 1, 0));
    c.viewProjection = proj * view;
    // The centre, a point inside and a corner of the 200 x 100 canvas, each sent to the screen and
    // back.
    for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(80, -40), glm::vec2(-100, 50)}) {
        const glm::vec2 s = c.CanvasToScreen(p);
        auto back = c.ScreenToCanvas(s);
        // The way back may give no point at all, so this has to hold before `back` is
        // dereferenced.
        ASSERT_TRUE(back);
        EXPECT_NEAR(back->x, p.x, 0.05);
        EXPECT_NEAR(back->y, p.y, 0.05);
    }
    EXPECT_NEAR(c.CanvasToScreen({0, 0}).x, 270, 0.01);
    EXPECT_NEAR(c.CanvasToScreen({0, 0}).y, 480, 0.01);
}

TEST_F(LayoutTest, RowsShareRoomByPreferenceAndFlexibility) {
    Node& row = Box(*root, "row", {0, 0}, {600, 100});
    auto& h = row.Add<HorizontalLayoutGroup>();
    h.padding = {10, 10, 5, 5};
    h.spacing = 20;
    h.childForceExpandHeight = true;  // children fill the height inside the padding
    float prefs[3] = {100, 150, 50};
    for (int i = 0; i < 3; ++i) {
        Node& c = row.AddChild("c" + std::to_string(i));
        Rt(c);
        auto& e = c.Add<LayoutElement>();
        // Preferences add up to 300 and the gaps to 40, so 240 of the 580 is left over.
        e.preferredWidth = prefs[i];
        e.minWidth = prefs[i] / 2;
        e.preferredHeight = 40;
        if (i == 1) e.flexibleWidth = 1;
    }
    ui.UpdateLayout();
    // 580 inside the padding, 40 of it gaps: the flexible middle child takes the 240 left over.
    ExpectRect(Rt(row.child(0)).CanvasRect(), {-290, -45}, {-190, 45}, "first");
    // 150 preferred plus the 240 left over makes 390, from -170 to 220. The height is 90, not the
    // preferred 40, because the group expands its children inside the padding.
    ExpectRect(Rt(row.child(1)).CanvasRect(), {-170, -45}, {220, 45}, "flexible");
    ExpectRect(Rt(row.child(2)).CanvasRect(), {240, -45}, {290, 45}, "last");
    // Too little room: all shrink alike from preferred towards minimum.
    Rt(row).sizeDelta.x = 20 + 40 + 150;
    ui.UpdateLayout();
    // The row is now 210 wide: less 20 of padding and 40 of gaps, that leaves 150, exactly the sum
    // of the minimums 50, 75 and 25.
    EXPECT_NEAR(Rt(row.child(0)).rect().width(), 50, 1e-3);
    EXPECT_NEAR(Rt(row.child(1)).rect().width(), 75, 1e-3);
    EXPECT_NEAR(Rt(row.child(2)).rect().width(), 25, 1e-3);
}

TEST_F(LayoutTest, ColumnWithFitterGrowsToItsWrappedText) {
    Node& column = Box(*root, "column", {0, 0}, {400, 10});
    // With the pivot on the top edge, the growing height moves the bottom edge alone.
    Rt(column).pivot = {0.5f, 1};
    auto& v = column.Add<VerticalLayoutGroup>();
    v.spacing = 10;
    v.childForceExpandWidth = true;
    column.Add<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
    Node& title = column.AddChild("title");
    Rt(title);
    title.Add<LayoutElement>().preferredHeight = 80;
    Node& body = column.AddChild("body");
    Rt(body);
    Text& t = body.Add<Text>();
    t.fontSize = 40;
    // How tall this text is depends on how wide it may be, so the column has to settle the width
    // of 400 before it asks for the height.
    t.text = "A long line of words that has to wrap inside four hundred units";
    ui.UpdateLayout();
    const float bodyHeight = Rt(body).rect().height();
    EXPECT_GT(bodyHeight, 2 * 40 * 0.9f) << "wrapped to several lines";
    EXPECT_NEAR(Rt(body).rect().width(), 400, 1e-3);
    // The starting height of 10 is gone: the fitter replaces it with both children and the one gap
    // between them.
    EXPECT_NEAR(Rt(column).rect().height(), 80 + 10 + bodyHeight, 1e-2);
    EXPECT_NEAR(Rt(title).CanvasRect().max.y, 0, 1e-3) << "the column grows down from its top pivot";
}

TEST_F(LayoutTest, GridFillsRowsAndFollowsItsSpacing) {
    Node& grid = Box(*root, "grid", {0, 0}, {700, 10});
    Rt(grid).pivot = {0.5f, 1};
    auto& g = grid.Add<GridLayoutGroup>();
    g.cellSize = {200, 250};
    g.spacing = {40, 40};
    // Seven tiles leave a last row of one, and `Top` centres the 680 wide block in 700, so the
    // first column starts at -340.
    g.childAlignment = Alignment::Top;
    grid.Add<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
    for (int i = 0; i < 7; ++i) Rt(grid.AddChild("tile" + std::to_string(i)));
    ui.UpdateLayout();
    // Three 200-unit columns with 40 between fit in 700: 680 wide, centred, three rows.
    ExpectRect(Rt(grid.child(0)).CanvasRect(), {-340, -250}, {-140, 0}, "first tile");
    // Index 5 is the third column of the second row: x = -340 + 2 x 240 = 140, and its top is 250
    // + 40 = 290 below the grid's.
    ExpectRect(Rt(grid.child(5)).CanvasRect(), {140, -540}, {340, -290}, "sixth tile");
    EXPECT_NEAR(Rt(grid).rect().height(), 3 * 250 + 2 * 40, 1e-3);
    // A shape scaler shrinking spacing by cell x (1 - k) keeps the cells where k scales them.
    const float k = 0.8f;
    // Spacing becomes 40 - 200 x 0.2 = 0 across and 40 - 250 x 0.2 = -10 down, so it may go
    // negative. The step between columns is then 200 + 0, the same as 200 x 0.8 + 40, and three
    // columns still fit.
    g.spacing -= g.cellSize * (1 - k);
    ui.UpdateLayout();
    EXPECT_NEAR(Rt(grid.child(1)).CanvasRect().min.x - Rt(grid.child(0)).CanvasRect().min.x, 200 * k + 40,
                1e-3);
}

TEST_F(LayoutTest, ARowMovedOrTakenApartIsLaidOutOnlyWhileItsGroupIsUnderTheCanvas) {
    // The pass skips subtrees without a group or fitter, so the count above each one must follow moves
    // and removals.
    Node& outside = world.CreateNode("outside");
    Node& holder = outside.AddChild("holder");
    Node& row = holder.AddChild("row");
    Rt(row).sizeDelta = {300, 100};
    auto& h = row.Add<HorizontalLayoutGroup>();
    h.childForceExpandWidth = true;
    Node& cell = row.AddChild("cell");
    Rt(cell);
    row.Add<ContentSizeFitter>();
    // The group and the fitter on the row count separately, and the count reaches through `holder`
    // to the top of the tree.
    EXPECT_EQ(outside.layoutBelow(), 2);
    EXPECT_EQ(root->layoutBelow(), 0);

    Node& mid = Box(*root, "mid", {0, 0}, {300, 100});
    // The move has to take 2 off the old ancestors and add 2 to the new ones. A count left at 0
    // under the canvas would make the pass skip the row.
    holder.SetParent(&mid);
    EXPECT_EQ(outside.layoutBelow(), 0);
    EXPECT_EQ(root->layoutBelow(), 2);
    ui.UpdateLayout();
    EXPECT_NEAR(Rt(cell).rect().width(), 300, 1e-3) << "laid out once under the canvas";

    world.Destroy(h);
    // The count is read after a step, by which time the destroyed group must be gone; the fitter
    // remains and keeps it at 1.
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(root->layoutBelow(), 1);
    // With the group gone, a width set by hand must survive the next pass, where before it would
    // have been stretched to 300.
    Rt(cell).sizeDelta.x = 50;
    ui.UpdateLayout();
    EXPECT_NEAR(Rt(cell).rect().width(), 50, 1e-3) << "no group places it any more";

    // Destroying an ancestor takes the row and its fitter along, and that loss too must be passed
    // up through `mid` to the root.
    world.Destroy(holder);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(mid.layoutBelow(), 0);
    EXPECT_EQ(root->layoutBelow(), 0);
}

}  // namespace eng::ui::testing
