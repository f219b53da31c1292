/*
 * Builds the command-line parser, runs it over the arguments and fills the options struct, for the
 * game and the playtest tool alike. Most values are written into the struct by the parser itself;
 * the window size and the data folder go through local strings first and are copied once parsing
 * has succeeded. Bad input surfaces as a parser exception, which is turned into an exit code here,
 * so callers handle no exceptions from the parser.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string_view>

namespace app {

std::optional<int> ParseOptions(int argc, char** argv, Options& out, bool playtest) {
    CLI::App cli{
        playtest ? "Drives Lumevia without a window, from a script." : "Lumevia, a catwalk dress-up game.",
        playtest ? "playtest" : "lumevia"};
    std::string size;
    std::string dataDir;
    cli.add_option("--data-dir", dataDir, "Folder for the save, settings and photos");
    cli.add_option("--size", size, "Window size, WxH (default 540x960)");
    auto* seed = cli.add_option("--seed", out.seed, "Seed of the game's random source");
    cli.add_option("--scene", out.scene, "Scene to start in: home, preview or ads")
        ->check(CLI::IsMember({"home", "preview", "ads"}));
    cli.add_flag("--development", out.development, "Development build environment, with the creative tool");
    cli.add_flag("--log", out.log, "Info lines on stderr");
    if (playtest) {
        // These options exist only for the playtest tool; given to the game they are unknown
        // arguments and end the run with code 2.
        cli.add_option("--now", out.now, "Wall clock at start, e.g. 2027-03-28T10:00:00")
            ->check([](const std::string& s) {
                static constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd";
                // A CLI11 check accepts by returning an empty string. The length is compared
                // first, so indexing the shape stays in range.
                bool ok = s.size() == shape.size();
                for (std::size_t i = 0; ok && i < s.size(); ++i)
                    ok = shape[i] == 'd' ? (s[i] >= '0' && s[i] <= '9') : s[i] == shape[i];
                return ok ? std::string{} : std::string("expected YYYY-MM-DDTHH:MM:SS");
            });
        cli.add_option("--script", out.script, "Script file (default: standard input)");
        cli.add_flag("--stats", out.stats, "Draw every frame and end with a JSON line of frame statistics");
        cli.add_option("--save", out.save, "A prepared save record (userData.json) to start from")
            ->check(CLI::ExistingFile);
    }
    try {
        cli.parse(argc, argv);
        if (!size.empty()) {
            int w = 0, h = 0;
            char x = 0, extra = 0;
            // The fourth conversion catches trailing text: "540x960" reads three items and passes,
            // "540x960p" reads four and is refused.
            if (std::sscanf(size.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') ||
                w < 64 || h < 64 || w > 8192 || h > 8192)
                throw CLI::ValidationError("--size", "expected WxH, e.g. 540x960");
            out.width = w;
            out.height = h;
        }
    } catch (const CLI::CallForHelp&) {
        std::fputs(cli.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "%s: %s (try --help)\n", cli.get_name().c_str(), e.what());
        return 2;
    }
    out.dataDir = dataDir;
    out.seedGiven = seed->count() > 0;
    return std::nullopt;
}

}  // namespace app
