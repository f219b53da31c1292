#pragma once
// Pointer, touch and key state for one frame, filled by the platform layer (or the playtest tool) before
// the world's frame runs. Positions are in window pixels, y down, as the platform reports them.

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace eng {

/// The keys a text field reads; the rest arrive as Other.
enum class Key { Enter, Backspace, Left, Right, Other };

struct PointerEvent {
    enum class Type { Down, Move, Up, Wheel } type;
    glm::vec2 position{0};
    float wheel = 0;
};

class Input {
  public:
    // ---- Written by the platform
    void BeginFrame();
    void PushPointer(const PointerEvent& e);
    void PushKey(Key k) { keysDown_.push_back(k); }
    void PushText(const std::string& utf8) { text_ += utf8; }
    void SetScreenSize(int w, int h) { screen_ = {w, h}; }
    /// Whether a text field has focus, so the platform shows its keyboard and sends text.
    bool textInputWanted() const { return textInputWanted_; }

    // ---- Read by the game
    glm::ivec2 screenSize() const { return screen_; }
    glm::vec2 pointerPosition() const { return position_; }
    glm::vec2 pointerDelta() const { return position_ - lastPosition_; }
    bool pointerHeld() const { return held_; }
    bool pointerPressedThisFrame() const { return pressed_; }
    bool KeyPressed(Key k) const;
    const std::string& text() const { return text_; }
    /// This frame's pointer events in order (the UI consumes them).
    const std::vector<PointerEvent>& events() const { return events_; }
    void SetTextInputWanted(bool on) { textInputWanted_ = on; }

  private:
    glm::ivec2 screen_{540, 960};
    glm::vec2 position_{0}, lastPosition_{0};
    bool held_ = false, pressed_ = false;
    std::vector<PointerEvent> events_;
    std::vector<Key> keysDown_;
    std::string text_;
    bool textInputWanted_ = false;
};

}  // namespace eng
