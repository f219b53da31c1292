/*
 * Maps the progress of a tween, 0 to 1, to an eased value that starts at 0 and ends at 1. Most
 * curves are written once in their in form, and the out and in-out forms are derived from it by
 * mirroring, so a change to an in curve changes all three. Back and elastic curves leave the 0 to
 * 1 range on the way.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;  // overshoot of about a tenth
// InOut halves its curve and so the overshoot too; the larger factor makes up for it. The in curve
// dips to about -0.2 with it, which leaves about -0.1 after halving.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;  // of the whole tween

// Four arcs of one parabola, each measured from its own middle and raised so that it meets its
// neighbours at 1. As n is d squared, the first arc reaches 1 at t = 1 / 2.75; the second sinks to
// 0.75 at 1.5 / 2.75 and is back at 1 at 2 / 2.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t) {
    // The ends are returned as they are, since the formula gives about -0.0005 at 0.
    if (t <= 0 || t >= 1) return t;
    // A quarter period of shift puts a peak of the wave at t = 1, where the growing power of two
    // is 1 as well.
    const float s = kElasticPeriod / 4;
    return -std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1 - s) * 2 * kPi / kElasticPeriod);
}

/// In-out from an in curve: the first half runs `in` on double time, the second half mirrors it.
template <class F>
float InOut(F in, float t) {
    // The halves meet at 0.5 because each in curve gives 1 at 1. With quad, 0.25 gives 0.125 and
    // 0.75 gives 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}
/// Out from an in curve: time and value mirrored.
template <class F>
float Out(F in, float t) {
    return 1 - in(1 - t);
}

float InPow(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto sine = [](float x) { return 1 - std::cos(x * kPi / 2); };
    auto quad = [](float x) { return InPow(x, 2); };
    auto cubic = [](float x) { return InPow(x, 3); };
    auto quart = [](float x) { return InPow(x, 4); };
    auto quint = [](float x) { return InPow(x, 5); };
    // The power alone would start at 2 to the -10, about 0.001, so 0 is handled apart.
    auto expo = [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * (x - 1)); };
    // The max keeps the square root from ever getting a negative number.
    auto circ = [](float x) { return 1 - std::sqrt(std::max(0.0f, 1 - x * x)); };
    auto back = [](float x) { return x * x * ((kBack + 1) * x - kBack); };
    auto backInOut = [](float x) { return x * x * ((kBackInOut + 1) * x - kBackInOut); };
    // The other way round from the other curves: the out form is the written one, and the in form
    // mirrors it.
    auto bounce = [](float x) { return 1 - OutBounce(1 - x); };
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return sine(t);
        case Ease::OutSine:
            return Out(sine, t);
        case Ease::InOutSine:
            return InOut(sine, t);
        case Ease::InQuad:
            return quad(t);
        case Ease::OutQuad:
            return Out(quad, t);
        case Ease::InOutQuad:
            return InOut(quad, t);
        case Ease::InCubic:
            return cubic(t);
        case Ease::OutCubic:
            return Out(cubic, t);
        case Ease::InOutCubic:
            return InOut(cubic, t);
        case Ease::InQuart:
            return quart(t);
        case Ease::OutQuart:
            return Out(quart, t);
        case Ease::InOutQuart:
            return InOut(quart, t);
        case Ease::InQuint:
            return quint(t);
        case Ease::OutQuint:
            return Out(quint, t);
        case Ease::InOutQuint:
            return InOut(quint, t);
        case Ease::InExpo:
            return t >= 1 ? 1.0f : expo(t);
        case Ease::OutExpo:
            return t <= 0 ? 0.0f : Out(expo, t);
        case Ease::InOutExpo:
            return t <= 0 || t >= 1 ? t : InOut(expo, t);
        case Ease::InCirc:
            return circ(t);
        case Ease::OutCirc:
            return Out(circ, t);
        case Ease::InOutCirc:
            return InOut(circ, t);
        case Ease::InBack:
            return back(t);
        case Ease::OutBack:
            return Out(back, t);
        case Ease::InOutBack:
            return InOut(backInOut, t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return Out(InElastic, t);
        case Ease::InOutElastic:
            return InOut(InElastic, t);
        case Ease::InBounce:
            return bounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(bounce, t);
    }
    // Reached only by a value that is none of the cases above, which then eases linearly.
    return t;
}

}  // namespace eng
