/*
 * Works out the asset directory on the first call and returns that same path on every later one.
 */
#include "engine/assets/AssetFolder.h"

#include <system_error>

namespace eng {

namespace {

std::filesystem::path Find() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /opt/game/bin/app the two parent_path calls give /opt/game, so
        // /opt/game/share/lumevia/assets is tried.
        std::filesystem::path installed = program.parent_path().parent_path() / "share/lumevia/assets";
        if (std::filesystem::is_directory(installed / "data", ec)) return installed;
    }
    return LUMEVIA_ASSET_DIR;
}

}  // namespace

const std::filesystem::path& AssetFolder() {
    static const std::filesystem::path folder = Find();
    return folder;
}

}  // namespace eng
