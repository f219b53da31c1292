#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Timers.h"

namespace eng::ui {
class Shine;
}

/// Draws the eye to a button: while enabled, every 2.5 s (the first time at once) a shine sweeps over its
/// image and, 0.85 s later, the button swells to 1.1 and back, 0.15 s each way. Game time.
class ButtonEffect : public eng::Component {
  public:
    static constexpr float kInterval = 2.5f;
    static constexpr float kZoomDelay = 0.85f;
    static constexpr float kZoomScale = 1.1f;
    static constexpr float kZoomTime = 0.15f;

    /// The shine on the button's image; without one the button only pulses.
    eng::Ref<eng::ui::Shine> effect;
    bool playZoom = true;
    bool playShiny = true;

    /// One round: the shine (when there is one and it is active), then the delayed swell.
    void PlayEffect();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    eng::TimerId repeat_ = 0;
};
