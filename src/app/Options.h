#pragma once
// The command line shared by the game and the playtest tool.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct Options {
    std::filesystem::path dataDir;  // empty: the platform's data folder
    int width = 540;
    int height = 960;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string scene = "home";  // home | preview | ads
    bool development = false;
    bool log = false;

    // playtest only
    std::optional<std::string> now;  // 2027-03-28T10:00:00, local time
    std::string script;              // empty: standard input
    bool stats = false;
    std::filesystem::path save;  // copied into the data folder as its save record before the start
};

/// Parses the command line into `out`. Returns nullopt to go on, or the exit code: 0 after --help, 2
/// after one clear line about a bad option on stderr.
std::optional<int> ParseOptions(int argc, char** argv, Options& out, bool playtest);

}  // namespace app
