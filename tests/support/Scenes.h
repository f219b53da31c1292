#pragma once
// An empty scene to stand in, so that new objects go into it rather than into the scene that
// survives loads.

#include "engine/core/World.h"

inline void LoadEmptyScene(eng::World& world, int buildIndex = 1) {
    if (!world.scenes().Has(buildIndex))
        world.scenes().Register(buildIndex, {"empty", nullptr, [](eng::Scene&) {}});
    world.scenes().Load(buildIndex);
}
