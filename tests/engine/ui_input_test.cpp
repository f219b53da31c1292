/*
 * Drives widgets the way a player would: pointer, wheel and key events go through the fixture's
 * world a frame at a time, and the tests then read counters, node state and the `ui` queries.
 * Positions are written in canvas units from the centre and turned into window pixels by `Screen`,
 * so a target is hit when the point lies within half its size of its position. `InputTest` adds a
 * click-counting button, and `ScrollTest` builds a long list of such buttons on top of it. Events
 * raised by widgets are gathered in local vectors, which makes missing and repeated notifications
 * both show up.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui_fixture.h"

namespace eng::ui::testing {

class InputTest : public UiTest {
  protected:
    /// A 300 x 120 button with an image and a label, counting its clicks.
    Button& MakeButton(Node& parent, const std::string& name, glm::vec2 at, int* clicks) {
        // Half the size is 150 x 60, the reach the tests count on when they aim at or beside the
        // button.
        Node& n = Box(parent, name, at, {300, 120});
        n.Add<Image>();
        Button& b = n.Add<Button>();
        // The handler keeps the bare pointer, so the counter must outlive every click the button
        // can still receive.
        b.OnClick(Ref<Object>(), [clicks] { ++*clicks; });
        Node& label = n.AddChild("label");
        Rt(label).Stretch();
        // The node's name doubles as its visible text, which lets the label query be checked
        // against the same string as the control query.
        label.Add<Text>().text = name;
        return b;
    }
};

TEST_F(InputTest, TapClicksAButtonAndACoverStopsIt) {
    int clicks = 0;
    Button& b = MakeButton(*root, "startBtn", {0, 0}, &clicks);
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ui.CanTap(b.node()));
    // 200 up is well past the button's half height of 60.
    Tap(Screen({0, 200}));
    EXPECT_EQ(clicks, 1) << "beside it";

    // A popup panel on top, even on another canvas, takes the tap.
    Node& popupRoot = world.CreateNode("Popups");
    popupRoot.Add<Canvas>().sortingOrder = 5;
    Node& panel = Box(popupRoot, "panel", {0, 0}, {800, 800});
    panel.Add<Image>();
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    // `CanTap` takes covers into account while `IsOnScreen` does not, so the two answers must
    // differ here.
    EXPECT_FALSE(ui.CanTap(b.node()));
    EXPECT_TRUE(ui.IsOnScreen(b.node())) << "covered is not hidden";

    // A panel that lets taps through does not cover.
    panel.Add<CanvasGroup>().blocksRaycasts = false;
    EXPECT_TRUE(ui.CanTap(b.node()));
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 2);
    // A lower sorting order puts the popup canvas underneath.
    panel.Get<CanvasGroup>()->blocksRaycasts = true;
    // The panel blocks again by now, so the click below can come through the changed order alone.
    popupRoot.Get<Canvas>()->sortingOrder = -1;
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 3);
}

TEST_F(InputTest, OnlyInteractableButtonsClickAndAReleaseElsewhereCancels) {
    int clicks = 0;
    Button& b = MakeButton(*root, "btn", {0, 0}, &clicks);
    // `MakeButton` leaves the target graphic unset; the dimming checked below needs one to tint.
    b.targetGraphic = b.node().Get<Image>();
    b.interactable = false;
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(ui.CanTap(b.node()));
    EXPECT_LT(b.node().Get<Image>()->tint.r, 1) << "dimmed";
    b.interactable = true;
    CanvasGroup& g = root->Add<CanvasGroup>();
    g.interactable = false;
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 0) << "a group above switches it off too";
    g.interactable = true;
    // The tint is read back after a frame, in which the button can react to the group being
    // switched on again.
    Frame();
    EXPECT_EQ(b.node().Get<Image>()->tint.r, 1);

    Down(Screen({0, 0}));
    Up(Screen({0, 400}));
    EXPECT_EQ(clicks, 0) << "released away from it";
    // Both ends lie within the half width of 150, and there is no scroll area around the button to
    // claim the drag.
    Drag(Screen({-100, 0}), Screen({100, 0}));
    EXPECT_EQ(clicks, 1) << "sliding within a button that nothing drags still taps it";
    Tap(Screen({100, 0}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(InputTest, AStillFingerClicksTheButtonAGrowingPopupMovesFromUnderIt) {
    // A popup growing in from its centre: "No thanks" below "Adopt", as in a reward popup.
    Node& popup = Box(*root, "popup", {0, 0}, {900, 1100});
    popup.Add<Image>();
    int adopt = 0, declined = 0;
    MakeButton(popup, "pickBtn", {0, -200}, &adopt);
    Button& decline = MakeButton(popup, "ignoreBtn", {0, -420}, &declined);
    // Each change of scale is followed by a frame, so the held press lives through the movement as
    // it would in a running animation.
    auto growTo = [&](float scale) {
        popup.SetLocalScale(scale);
        Frame();
    };
    growTo(0.4f);
    // 0.4 x -420 = -168 is the centre of "ignoreBtn", which now spans -192 to -144.
    Down(Screen({0, -168}));  // "No thanks" at 0.4
    // At 0.8 "pickBtn" is centred on -160 and spans -208 to -112, so it contains the finger at
    // -168, while "ignoreBtn" has moved down to -384 to -288. The click must follow the button
    // that was pressed, not the one found at release.
    growTo(0.8f);             // "Adopt" now lies under the finger
    Up(Screen({0, -168}));
    EXPECT_EQ(declined, 1);
    EXPECT_EQ(adopt, 0);

    // A finger that slides off still cancels, and so does a cover that came up meanwhile.
    growTo(1.0f);
    Down(Screen({0, -420}));
    // At full size the button ends at -480, so this finger has really moved off, unlike the still
    // one above.
    Up(Screen({0, -700}));
    EXPECT_EQ(declined, 1) << "slid off";
    Down(Screen({0, -420}));
    Node& cover = world.CreateNode("Cover");
    cover.Add<Canvas>().sortingOrder = 5;
    // The cover is as large as the reference canvas and appears between press and release, so the
    // press itself was valid and the release has to notice it.
    Box(cover, "panel", {0, 0}, {1080, 1920}).Add<Image>();
    Up(Screen({0, -420}));
    EXPECT_EQ(declined, 1) << "covered";
    EXPECT_FALSE(ui.CanTap(decline.node()));
}

TEST_F(InputTest, AHeldButtonSquashesAndSpringsBack) {
    int clicks = 0;
    Button& b = MakeButton(*root, "btn", {0, 0}, &clicks);
    RectTransform& rt = Rt(b.node());
    Down(Screen({0, 0}));
    Run(0.3f);
    EXPECT_NEAR(rt.pressScale.x, b.pressedScale.x, 0.01);
    EXPECT_NEAR(rt.pressScale.y, b.pressedScale.y, 0.01);
    // Were the squash written to the node's scale, it would fight with any tween running on the
    // same node.
    EXPECT_EQ(b.node().localScale(), glm::vec3(1)) << "the node's own scale is left to tweens";
    Up(Screen({0, 0}));
    float highest = 0;
    // The peak is sampled on each frame, since a look at the end alone would miss the overshoot.
    for (int i = 0; i < 60; ++i) {
        Frame();
        highest = std::max(highest, rt.pressScale.y);
    }
    EXPECT_GT(highest, 1.0f) << "a little wobble past its size";
    // An exact comparison: the spring has to land on 1, not just come close to it.
    EXPECT_EQ(rt.pressScale, glm::vec2(1));
    EXPECT_EQ(clicks, 1);
    // While frozen the squash still runs: it keeps real time.
    world.clock().SetTimeScale(0);
    Down(Screen({0, 0}));
    Run(0.3f);
    EXPECT_LT(rt.pressScale.y, 0.95f);
}

TEST_F(InputTest, TogglesFlipAndShowTheirState) {
    Node& n = Box(*root, "btnMusic", {0, 0}, {200, 100});
    n.Add<Image>();
    Toggle& t = n.Add<Toggle>();
    Node& on = n.AddChild("on");
    Node& off = n.AddChild("off");
    t.onGraphic = &on;
    t.offGraphic = &off;
    std::vector<bool> seen;
    t.onValueChanged.Subscribe({}, [&](bool v) { seen.push_back(v); });
    // The toggle starts off, and one frame lets it bring its graphics in line with that.
    Frame();
    EXPECT_FALSE(on.activeSelf());
    Tap(Screen({0, 0}));
    Tap(Screen({0, 0}));
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // No frame follows, so the graphics must change within the call itself; the list of seen
    // values stays at two.
    t.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(on.activeSelf());
    EXPECT_EQ(seen.size(), 2u);
}

class ScrollTest : public InputTest {
  protected:
    // Builds a 600 x 800 masked viewport over a column of twelve tiles whose height comes from the
    // layout, not from a number set here.
    ScrollTest() {
        viewport = &Box(*root, "list", {0, 0}, {600, 800});
        viewport->Add<Image>();
        viewport->Add<Mask>();
        scroll = &viewport->Add<ScrollRect>();
        Node& c = viewport->AddChild("content");
        RectTransform& crt = Rt(c);
        // Anchors and pivot sit on the viewport's top edge, so the content's y is 0 at the start
        // of the list and grows as it scrolls up.
        crt.SetAnchors({0, 1}, {1, 1});
        crt.pivot = {0.5f, 1};
        crt.sizeDelta = {0, 0};
        auto& column = c.Add<VerticalLayoutGroup>();
        column.spacing = 20;
        column.childForceExpandWidth = true;
        c.Add<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
        for (int i = 0; i < 12; ++i) {
            Button& b = MakeButton(c, "tile" + std::to_string(i), {0, 0}, &clicks);
            // The preferred height replaces the 120 that `MakeButton` gave the box; the column
            // reads it when it stacks the tiles.
            b.node().Add<LayoutElement>().preferredHeight = 180;
        }
        scroll->content = &crt;
        content = &crt;
        // Without this frame the content would still have no height, and the tests would start
        // with nothing to scroll.
        Frame();
    }
    // Scroll offset in canvas units: 0 at the top, 2380 - 800 = 1580 at the bottom, negative when
    // pulled down past the start.
    float Top() const { return content->anchoredPosition().y; }
    Node* viewport;
    ScrollRect* scroll;
    RectTransform* content;
    // Its initialiser runs before the constructor body, so the tiles are handed the address of a
    // counter that is already zero.
    int clicks = 0;
};

TEST_F(ScrollTest, AFlingGlidesOnSlowsDownAndSettlesWithinTheEdges) {
    // 12 tiles of 180 with 20 between: 2380 tall in an 800 viewport.
    EXPECT_NEAR(content->rect().height(), 2380, 1e-3);
    Drag(Screen({0, -200}), Screen({0, 100}), 4);
    // The drag starts on a tile, but once the list has taken it over, letting go must not click.
    EXPECT_EQ(clicks, 0);
    const float released = Top();
    EXPECT_GT(released, 250);
    EXPECT_GT(scroll->velocity.y, 0) << "still moving when let go";
    Run(0.5f);
    EXPECT_GT(Top(), released) << "glides on";
    Run(8);
    EXPECT_EQ(scroll->velocity, glm::vec2(0));
    EXPECT_GE(Top(), 0);
    EXPECT_LE(Top(), 2380 - 800 + 0.01f);
    const float rest = Top();
    Run(1);
    // Compared exactly, so even a tiny leftover drift after the list has settled would fail.
    EXPECT_EQ(Top(), rest) << "at rest";
}

TEST_F(ScrollTest, PulledPastTheEdgeItResistsAndSpringsBack) {
    Down(Screen({0, 0}));
    // Ten steps of 40 pull the list 400 down from its very start, where there is nothing further
    // to show.
    for (int i = 1; i <= 10; ++i) Move(Screen({0, -40.0f * static_cast<float>(i)}));
    EXPECT_LT(Top(), 0);
    EXPECT_GT(Top(), -400) << "the rubber band gives less than the finger moved";
    Up(Screen({0, -400}));
    Run(2);
    EXPECT_NEAR(Top(), 0, 0.01);
    EXPECT_EQ(scroll->velocity, glm::vec2(0));
}

TEST_F(ScrollTest, TheWheelScrollsAndMasksHideWhatIsOutside) {
    // The pointer is put over the list in a frame of its own before the wheel turns.
    Frame({{PointerEvent::Type::Move, Screen({0, 0})}});
    Frame({{PointerEvent::Type::Wheel, Screen({0, 0}), -2}});
    EXPECT_NEAR(Top(), 2 * scroll->scrollSensitivity, 1e-3);
    // The last tile lies below the viewport: clipped away, neither on screen nor tappable.
    Node& last = *content->node().Find("tile11");
    EXPECT_FALSE(ui.IsOnScreen(last));
    EXPECT_FALSE(ui.CanTap(last));
    // -500 is below the viewport's bottom edge at -400. Something else may be hit there, or
    // nothing, but no part of the content.
    EXPECT_FALSE(ui.HitNode(Screen({0, -500})) && ui.HitNode(Screen({0, -500}))->IsChildOf(content->node()));
    // Normalized 0 is the bottom end. The last tile starts 11 x 200 = 2200 down the content, so at
    // offset 1580 it fills the lowest 180 units of the viewport.
    scroll->SetNormalizedPosition({0, 0});
    Frame();
    EXPECT_NEAR(Top(), 2380 - 800, 1e-2);
    EXPECT_TRUE(ui.CanTap(last));
    Tap(*ui.TapPoint(last));
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, DropdownOpensChoosesAndClosesBesideTheList) {
    Node& n = Box(*root, "uiDropDownConcept", {0, 300}, {500, 110});
    n.Add<Image>();
    Dropdown& d = n.Add<Dropdown>();
    Node& caption = n.AddChild("caption");
    Rt(caption).Stretch();
    d.captionText = &caption.Add<Text>();
    d.AddOptions({"Party", "Beach", "Royal", "Sport"});
    std::vector<int> changes;
    d.onValueChanged.Subscribe({}, [&](int v) { changes.push_back(v); });
    Frame();
    EXPECT_EQ(caption.Get<Text>()->text, "Party");

    Tap(Screen({0, 300}));
    // A hard stop, because the list is dereferenced on the next line.
    ASSERT_TRUE(d.shown());
    // Items are numbered from 0, so "Item 2" is the third option, "Royal".
    Node* royal = d.list()->FindDeep("Item 2");
    ASSERT_TRUE(royal);
    ASSERT_TRUE(ui.CanTap(*royal));
    Tap(*ui.TapPoint(*royal));
    EXPECT_FALSE(d.shown());
    EXPECT_EQ(d.value(), 2);
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_EQ(caption.Get<Text>()->text, "Royal");

    Tap(Screen({0, 300}));
    ASSERT_TRUE(d.shown());
    // Still on the canvas, which reaches down to -960, but far from both the dropdown and its
    // list.
    Tap(Screen({0, -900}));
    EXPECT_FALSE(d.shown());
    EXPECT_EQ(changes.size(), 1u) << "closed beside the list, unchanged";
    d.SetValue(2);
    EXPECT_EQ(changes.size(), 1u) << "the same value raises nothing";
}

TEST_F(InputTest, InputFieldTakesTypingAndEndsItsEdit) {
    Node& n = Box(*root, "idleAnimIndex", {0, 0}, {500, 110});
    n.Add<Image>();
    InputField& f = n.Add<InputField>();
    Node& label = n.AddChild("text");
    Rt(label).Stretch();
    f.textComponent = &label.Add<Text>();
    Node& hint = n.AddChild("placeholder");
    f.placeholder = &hint;
    f.contentType = InputField::ContentType::IntegerNumber;
    std::vector<std::string> submitted, ended;
    f.onSubmit.Subscribe({}, [&](const std::string& s) { submitted.push_back(s); });
    f.onEndEdit.Subscribe({}, [&](const std::string& s) { ended.push_back(s); });
    Frame();
    // The placeholder shows as long as the field is empty, and goes once text arrives.
    EXPECT_TRUE(hint.activeSelf());

    Tap(Screen({0, 0}));
    ASSERT_TRUE(f.focused());
    EXPECT_TRUE(world.input().textInputWanted());
    // Typing is queued by hand between `BeginFrame` and `Step`; the field takes it in during the
    // step.
    world.input().BeginFrame();
    // The letter and the dash are dropped one by one and the rest of the string is kept, leaving
    // "123".
    world.input().PushText("1a2-3");
    world.Step(1.0f / 60);
    EXPECT_EQ(f.text(), "123") << "a number field keeps digits";
    EXPECT_EQ(label.Get<Text>()->text, "123");
    EXPECT_FALSE(hint.activeSelf());
    world.input().BeginFrame();
    // Both keys arrive in one step and must be handled in order: the caret goes from 3 to 2, then
    // backspace removes the "2" before it, leaving "13" with the caret at 1.
    world.input().PushKey(Key::Left);
    world.input().PushKey(Key::Backspace);
    world.Step(1.0f / 60);
    EXPECT_EQ(f.text(), "13");
    EXPECT_EQ(f.caretPosition(), 1u);
    world.input().BeginFrame();
    // Enter raises both events, submit and end of edit, with the same text.
    world.input().PushKey(Key::Enter);
    world.Step(1.0f / 60);
    EXPECT_FALSE(f.focused());
    EXPECT_EQ(submitted, std::vector<std::string>{"13"});
    EXPECT_EQ(ended, std::vector<std::string>{"13"});

    // A press elsewhere ends the edit without submitting.
    Tap(Screen({0, 0}));
    ASSERT_TRUE(f.focused());
    Tap(Screen({0, -700}));
    EXPECT_FALSE(f.focused());
    EXPECT_FALSE(world.input().textInputWanted());
    // Two edits have ended but one was submitted, which is how a listener tells Enter from a press
    // elsewhere.
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_EQ(submitted.size(), 1u);
}

TEST_F(InputTest, QueriesSeeOnlyWhatAPlayerSees) {
    int clicks = 0;
    MakeButton(*root, "shown", {0, 600}, &clicks);
    Button& faded = MakeButton(*root, "faded", {0, 300}, &clicks);
    // Four ways to be unseen follow, one per button: no opacity, no size, outside the canvas,
    // inactive.
    faded.node().Add<CanvasGroup>().alpha = 0;
    Button& popped = MakeButton(*root, "popped", {0, 0}, &clicks);
    popped.node().SetLocalScale(0.0f);  // a popup before it scales in
    // Its left edge is at 2000 - 150 = 1850, far past the canvas edge at 540.
    Button& away = MakeButton(*root, "away", {2000, 0}, &clicks);
    Button& off = MakeButton(*root, "off", {0, -300}, &clicks);
    off.node().SetActive(false);
    Frame();
    EXPECT_EQ(ui.VisibleLabels(), std::vector<std::string>{"shown"});
    EXPECT_EQ(ui.TappableControls(), std::vector<std::string>{"shown"});
    // Being a control is about what the node is, not whether it can be seen; the label inside a
    // button does not count as one.
    EXPECT_TRUE(ui.IsControl(faded.node()));
    EXPECT_FALSE(ui.IsControl(*faded.node().Find("label")));
    for (Button* b : {&faded, &popped, &away, &off}) EXPECT_FALSE(ui.IsOnScreen(b->node())) << b->node().name;
    // No frame runs before the queries, so they must work from the current scale and not from a
    // result kept since the last frame.
    popped.node().SetLocalScale(1.0f);
    EXPECT_TRUE(ui.IsOnScreen(popped.node()));
    EXPECT_TRUE(ui.CanTap(popped.node()));
    // The button sits at the canvas centre, which is (270, 480) in the 540 x 960 window.
    const glm::vec2 p = *ui.TapPoint(popped.node());
    EXPECT_NEAR(p.x, 270, 0.01);
    EXPECT_NEAR(p.y, 480, 0.01);
}

}  // namespace eng::ui::testing
