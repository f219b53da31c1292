#pragma once
// The dress room's counters and hints: the ruby balance, and the line that tells the player to play on
// when she taps an item she has not found yet.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Node;
namespace ui {
class Text;
}
}  // namespace eng

class DressRoomUI : public eng::Component {
  public:
    static constexpr float kPlayMoreTime = 2.5f;

    eng::Ref<eng::ui::Text> diamondTxt;
    eng::Ref<eng::Node> playMoreTxt;
    eng::Ref<eng::Node> playMorePos1, playMorePos2;

    void ShowRuby(float ruby);
    /// Drifts the hint from its start to its end and hides it; a hint already showing is left alone.
    void ShowPlayMore();
};
