#pragma once
// Frames as the game's loop runs them: a paused frame while something covers the app (a full-screen
// ad), an ordinary one otherwise.

#include <cmath>

#include "engine/core/World.h"

inline void AppFrame(eng::World& world, float seconds = 1.0f / 60) {
    if (world.paused())
        world.PausedFrame(seconds);
    else
        world.Frame(seconds);
    world.EndFrame();
}

/// `seconds` of frames at 60 a second.
inline void RunApp(eng::World& world, double seconds) {
    const long frames = std::lround(seconds * 60);
    for (long i = 0; i < frames; ++i) AppFrame(world);
}
