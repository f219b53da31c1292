#pragma once
// The sound recipes as assets: every effect of assets/sounds/effects.json under "Sound/<name>", every
// score of assets/sounds/music/ under "Music/<name>". Each is synthesised on a worker thread the first
// time it is loaded: heard, or only timed for a world that plays silently.

#include <filesystem>
#include <string>
#include <vector>

#include "art/sound/Synth.h"

namespace eng {
class AssetStore;
}

namespace art {

/// Registers the sound providers; returns the keys provided. A recipe file that does not parse is
/// logged and skipped, and so is a recipe that fails to synthesise when it is loaded.
std::vector<std::string> ProvideSounds(eng::AssetStore& store, const std::filesystem::path& assetDir,
                                       Synthesis how = Synthesis::Heard);

}  // namespace art
