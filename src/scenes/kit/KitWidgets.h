#pragma once
// Small behaviours of the kit's widgets.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kit {

/// On a card that flips: shows `front` only while the card faces the screen (its +z towards the
/// viewer), so a card turned over shows its back.
class FacingSwitch : public eng::Component {
  public:
    eng::Ref<eng::Node> front;

  protected:
    void LateUpdate() override;
    void Start() override { LateUpdate(); }
};

/// Makes `front` the face of its parent card.
void ShowWhileFacing(eng::Node& front);

}  // namespace kit
