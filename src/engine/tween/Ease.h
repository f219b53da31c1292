#pragma once
// Easing curves: map a tween's progress in [0, 1] to the share of the way it has travelled. Every curve
// gives 0 at 0 and 1 at 1; back and elastic overshoot in between, bounce stays inside [0, 1].

#include <cstdint>

namespace eng {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The ease every tween takes unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased value of `t`; `t` is clamped to [0, 1].
float EaseValue(Ease ease, float t);

}  // namespace eng
