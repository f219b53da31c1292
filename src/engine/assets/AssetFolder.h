#pragma once
// Where the game's own files (definitions, figure and wardrobe books, maps, sounds) are read from.

#include <filesystem>

namespace eng {

/// `share/lumevia/assets` beside the installed program when that holds the game's files, else the source
/// tree's `assets` folder the program was built from (a program run from its build folder).
const std::filesystem::path& AssetFolder();

}  // namespace eng
