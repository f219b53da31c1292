#pragma once
// The scenes a player can be sent to that this build does not have yet (customize, queen road, dress
// room, photo feed): each says what it will be and leads home.

#include "engine/core/Scene.h"

namespace scenes {

/// A page titled `title` with a line of text and a button named "homeBtn" that leads home. With
/// `answersRefusedAds`, the scene carries the chooser of the popups that answer a refused rewarded ad, as
/// the scenes without a screen controller of their own do.
void BuildComingSoonScene(eng::Scene& scene, const char* title, const char* line, bool answersRefusedAds);

}  // namespace scenes
