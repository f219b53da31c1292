#pragma once
// A world with one screen canvas on a 540 x 960 window (half a pixel per canvas unit), and helpers that
// feed pointer input through whole frames.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui::testing {

inline constexpr const char* kQuicksandBold = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
inline constexpr const char* kLobster = "/usr/share/fonts/opentype/lobster/lobster.otf";

class UiTest : public ::testing::Test {
  protected:
    UiTest() : ui(world.Service<UiSystem>()) {
        world.input().SetScreenSize(540, 960);
        root = &world.CreateNode("Canvas");
        canvas = &root->Add<Canvas>();
        ui.SetDefaultFont(ui.LoadFont(kQuicksandBold));
    }

    /// A node of `size` canvas units whose centre is `at` in its parent (centre anchors).
    Node& Box(Node& parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
        Node& n = parent.AddChild(name);
        RectTransform& rt = Rt(n);
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(at);
        return n;
    }

    /// The window point of a canvas point (for the default canvas).
    glm::vec2 Screen(glm::vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }

    void Frame(std::initializer_list<PointerEvent> events = {}, float dt = 1.0f / 60.0f) {
        world.input().BeginFrame();
        for (const PointerEvent& e : events) world.input().PushPointer(e);
        world.Step(dt);
    }
    void Down(glm::vec2 p) { Frame({{PointerEvent::Type::Down, p}}); }
    void Move(glm::vec2 p) { Frame({{PointerEvent::Type::Move, p}}); }
    void Up(glm::vec2 p) { Frame({{PointerEvent::Type::Up, p}}); }
    void Tap(glm::vec2 p) {
        Down(p);
        Up(p);
    }
    /// Presses at `from`, moves to `to` in `steps` frames, and lets go there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 6) {
        Down(from);
        for (int i = 1; i <= steps; ++i)
            Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        Up(to);
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) Frame();
    }

    World world;
    UiSystem& ui;
    Node* root = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace eng::ui::testing
