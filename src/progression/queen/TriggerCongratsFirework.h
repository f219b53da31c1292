#pragma once
// TriggerCongratsFirework: fireworks that go off when the player steps into their trigger volume.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class ParticleSystem;
}

class TriggerCongratsFirework : public eng::Component {
  public:
    std::vector<eng::Ref<eng::ParticleSystem>> particle;

    /// Plays every firework and the name-tag fanfare.
    void CongratilationShow();

  protected:
    void OnTriggerEnter(eng::Collider& other) override;
};
