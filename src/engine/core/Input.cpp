/*
 * Collects one frame's input: BeginFrame clears what belongs to the last frame, then the pushes
 * fill it, while position and held state carry over.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace eng {

void Input::BeginFrame() {
    lastPosition_ = position_;
    pressed_ = false;
    events_.clear();
    keysDown_.clear();
    text_.clear();
}

void Input::PushPointer(const PointerEvent& e) {
    events_.push_back(e);
    switch (e.type) {
        case PointerEvent::Type::Down:
            position_ = e.position;
            // A new press starts with no delta: a jump from (10, 10) to (200, 300) isn't a drag.
            if (!held_) lastPosition_ = e.position;
            held_ = pressed_ = true;
            break;
        case PointerEvent::Type::Move:
            position_ = e.position;
            break;
        case PointerEvent::Type::Up:
            position_ = e.position;
            held_ = false;
            break;
        case PointerEvent::Type::Wheel:
            break;
    }
}

bool Input::KeyPressed(Key k) const {
    return std::find(keysDown_.begin(), keysDown_.end(), k) != keysDown_.end();
}

}  // namespace eng
