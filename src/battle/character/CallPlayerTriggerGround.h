#pragma once
// A trigger on a foot: when it touches the runway (a collider tagged "Map"), its character plays the foot
// effect there.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Character;

class CallPlayerTriggerGround : public eng::Component {
  public:
    eng::Ref<Character> character;
    bool whatIsFoot = false;  // true: the right foot

  protected:
    void OnTriggerEnter(eng::Collider& other) override;
};
