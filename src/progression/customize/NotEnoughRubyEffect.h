#pragma once
// NotEnoughRubyEffect: the notice that floats up when the balance does not cover a price. It pops,
// rises and fades over 3 s, then removes itself.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace eng::ui {
class Text;
}

class NotEnoughRubyEffect : public eng::Component {
  public:
    eng::Ref<eng::ui::Text> tmp;
    eng::Tween effectTween;

    void PlayEffect();

  protected:
    void OnDestroy() override;
};
