#pragma once
// Mask: clips everything below its node to the node's rectangle (its bounds in canvas units), in drawing
// and in hit-testing. Masks inside masks clip to the overlap. `showGraphic` false hides the mask node's
// own graphic while it still clips (and still takes taps).

#include "engine/core/Component.h"

namespace eng::ui {

class Mask : public Component {
  public:
    bool showGraphic = true;
};

}  // namespace eng::ui
