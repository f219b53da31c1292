/*
 * Wraps single values of UI components as tweens. Each helper takes the tween service from the
 * component's own world and gives it a getter, a setter, the target and the duration.
 */
#pragma once
// Tweens of UI values that the screens animate: an image's fill, a graphic's or a group's opacity.

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace ui_tweens {

inline eng::Tween Fill(eng::ui::Image& image, float to, float seconds) {
    // The lambdas hold a raw pointer, so the tween must not run on after the image is destroyed.
    return image.world().Service<eng::Tweens>().To<float>(
        &image, [p = &image] { return p->fillAmount; }, [p = &image](float f) { p->fillAmount = f; }, to,
        seconds);
}

// Only alpha is written; the colour channels stay free for other code.
inline eng::Tween Fade(eng::ui::Graphic& graphic, float alpha, float seconds) {
    return graphic.world().Service<eng::Tweens>().To<float>(
        &graphic, [p = &graphic] { return p->color.a; }, [p = &graphic](float a) { p->color.a = a; }, alpha,
        seconds);
}

inline eng::Tween Fade(eng::ui::CanvasGroup& group, float alpha, float seconds) {
    return group.world().Service<eng::Tweens>().To<float>(
        &group, [p = &group] { return p->alpha; }, [p = &group](float a) { p->alpha = a; }, alpha, seconds);
}

}  // namespace ui_tweens
