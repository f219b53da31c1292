#pragma once
// The scenes a player can be sent to that this build does not have yet (customize, queen road, dress
// room, photo feed): each says what it will be and leads home.

#include "engine/core/Scene.h"

namespace scenes {

/// A page titled `title` with a line of text and a button named "homeBtn" that leads home.
void BuildComingSoonScene(eng::Scene& scene, const char* title, const char* line);

}  // namespace scenes
