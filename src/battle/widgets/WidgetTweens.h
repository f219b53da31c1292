#pragma once
// Small UI tweens the battle widgets share: a graphic's opacity and an image's fill.

#include <string>

#include "engine/tween/Tween.h"

namespace eng::ui {
class Graphic;
class Image;
}  // namespace eng::ui

namespace widgets {

/// The graphic's alpha to `alpha`, linear.
eng::Tween FadeTo(eng::ui::Graphic& graphic, float alpha, float seconds);
/// The image's fill amount to `amount`, linear.
eng::Tween FillTo(eng::ui::Image& image, float amount, float seconds);
/// Shows `picture` under `key` in `image` once it has loaded from the asset store (at once when the
/// sprite cache already holds it).
void ShowPicture(eng::ui::Image& image, const std::string& key);

}  // namespace widgets
