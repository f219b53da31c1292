#pragma once
// The game's scenes by build index, and the function that registers them all with a world.

#include <memory>

#include "engine/core/World.h"

struct GameDefinitions;
struct AudioClipData;
struct QueenEventTextBox;

namespace scenes {

inline constexpr int kBootScene = 0;
inline constexpr int kHomeScene = 1;
inline constexpr int kCustomizeScene = 2;
inline constexpr int kQueenEventScene = 3;
inline constexpr int kTransitionScene = 4;
inline constexpr int kDressRoomScene = 5;
inline constexpr int kPhotoFeedScene = 6;
inline constexpr int kPreviewScene = 7;
inline constexpr int kAdsSampleScene = 8;  // the ad SDK's sample: its boot, then kAdScene
inline constexpr int kAdScene = 9;

/// What the scenes are built from: the definition assets and the sound asset, read once at start-up.
struct GameContent {
    std::shared_ptr<const GameDefinitions> definitions;
    std::shared_ptr<AudioClipData> sounds;
    std::shared_ptr<const QueenEventTextBox> queenLines;
};

/// Reads the definition and sound assets. Throws DefinitionError, one line naming the file and field.
GameContent LoadGameContent();

struct SceneOptions {
    bool development = false;
};

/// Loads the settings assets and registers the scenes. Throws DefinitionError, one line naming the
/// file and field, when a settings asset is broken.
void RegisterScenes(eng::World& world, const SceneOptions& options, GameContent content);

}  // namespace scenes
