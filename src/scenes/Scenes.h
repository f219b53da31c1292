#pragma once
// The game's scenes by build index, and the function that registers them all with a world.

#include "engine/core/World.h"

namespace scenes {

inline constexpr int kBootScene = 0;
inline constexpr int kHomeScene = 1;
inline constexpr int kCustomizeScene = 2;
inline constexpr int kQueenEventScene = 3;
inline constexpr int kTransitionScene = 4;
inline constexpr int kDressRoomScene = 5;
inline constexpr int kPhotoFeedScene = 6;
inline constexpr int kPreviewScene = 7;
inline constexpr int kAdsSampleScene = 8;

struct SceneOptions {
    bool development = false;
};

void RegisterScenes(eng::World& world, const SceneOptions& options);

}  // namespace scenes
