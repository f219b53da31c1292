// playtest: drives the whole game without a window, from a script. See the developer's guide in
// docs/architecture.md for the commands.

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>

#include "Driver.h"
#include "app/Options.h"
#include "foundation/util/DefinitionFile.h"

int main(int argc, char** argv) {
    app::Options options;
    if (auto code = app::ParseOptions(argc, argv, options, true)) return *code;
    spdlog::set_default_logger(spdlog::stderr_color_mt("playtest"));
    spdlog::set_level(options.log ? spdlog::level::info : spdlog::level::warn);
    if (!options.seedGiven) options.seed = 1;
    std::filesystem::path scratch;
    if (options.dataDir.empty()) {
        // A fresh folder each run, so that a seed and a script always give the same run.
        char tmpl[] = "/tmp/lumevia-playtest-XXXXXX";
        if (!mkdtemp(tmpl)) {
            std::fprintf(stderr, "playtest: cannot make a data folder\n");
            return 1;
        }
        scratch = options.dataDir = tmpl;
    }
    if (!options.save.empty()) {
        // The prepared record replaces the folder's own, as if the game had saved it there.
        std::error_code error;
        std::filesystem::create_directories(options.dataDir, error);
        std::filesystem::copy_file(options.save, options.dataDir / "userData.json",
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error) {
            std::fprintf(stderr, "playtest: cannot copy the save %s: %s\n", options.save.c_str(),
                         error.message().c_str());
            return 2;
        }
    }
    std::ifstream file;
    if (!options.script.empty()) {
        file.open(options.script);
        if (!file) {
            std::fprintf(stderr, "playtest: cannot read the script %s\n", options.script.c_str());
            return 2;
        }
    }
    int code = 0;
    try {
        playtest::Driver driver(options);  // it pins the wall clock at --now
        code = driver.Run(options.script.empty() ? std::cin : file);
    } catch (const DefinitionError& e) {
        std::fprintf(stderr, "playtest: %s\n", e.what());
        code = 1;
    }
    if (!scratch.empty()) std::filesystem::remove_all(scratch);
    return code;
}
