#pragma once
// A foot particle object that plays its own particles whenever it touches the runway (a collider whose
// object is tagged "Map").

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class ParticleSystem;
}

class FootParticleAutoPlay : public eng::Component {
  public:
    eng::Ref<eng::ParticleSystem> particle;  // on its own object

  protected:
    void Awake() override;
    void OnTriggerEnter(eng::Collider& other) override;
};
