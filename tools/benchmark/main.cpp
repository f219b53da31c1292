// benchmark: plays a fixed script through the game at 540x960, drawn in software as the playtest tool
// draws, and prints one table of what it measured against the game's budgets. Each run is a process of
// its own, started afresh, so that its launch time and its peak memory are the real process's.

#include <fmt/format.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../common/GuardedMain.h"
#include "Driver.h"
#include "app/Options.h"

namespace {

// The drawn run: launch, the home screen a while, a whole battle (won with the best items, so the win
// photo is taken and the record saved on the way), and home again.
constexpr const char* kDrawnScript = R"(home
wait 5
battle best
wait 3
)";

// The run that is not drawn, as the playtest tool runs unless a picture is asked for.
constexpr const char* kPlainScript = R"(home
battle best
)";

double Now() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// One run in this process (the child): prints one JSON line of its figures.
int RunPhase(const std::string& phase, const app::Options& base) {
    spdlog::set_default_logger(spdlog::stderr_color_mt("benchmark"));
    spdlog::set_level(spdlog::level::warn);
    app::Options options = base;
    options.stats = phase == "drawn";
    char tmpl[] = "/tmp/lumevia-benchmark-XXXXXX";
    if (!mkdtemp(tmpl)) {
        std::fprintf(stderr, "benchmark: cannot make a data folder\n");
        return 1;
    }
    options.dataDir = tmpl;
    int code = 0;
    nlohmann::json result;
    {
        // The drawn run's own --stats line goes to standard output; the rest is gathered here.
        std::istringstream script(phase == "drawn" ? kDrawnScript : kPlainScript);
        const double start = Now();
        playtest::Driver driver(options);
        code = driver.Run(script);
        const double wall = (Now() - start) / 1000.0;
        result = options.stats ? driver.Stats() : nlohmann::json::object();
        result["frames"] = driver.frames();
        result["wallSeconds"] = wall;
    }
    std::filesystem::remove_all(tmpl);
    if (code != 0) return code;
    std::printf("%s\n", result.dump().c_str());
    return 0;
}

// clang-tidy 14 blames the implicit constructors for throws deep in the JSON library that
// constructing empty members never reaches.
struct Outcome {  // NOLINT(bugprone-exception-escape)
    nlohmann::json figures;
    double startedMs = 0;  // when the process was started, on the steady clock
    double peakRssMb = 0;
};

// Runs one phase in a fresh process of this program and reads back its figures and its peak memory.
std::optional<Outcome> Spawn(const std::string& phase, const std::string& size, const std::string& seed) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    Outcome o;
    o.startedMs = Now();
    const pid_t pid = fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl("/proc/self/exe", "benchmark", "--phase", phase.c_str(), "--size", size.c_str(), "--seed",
              seed.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "benchmark: the %s run failed (status %d)\n", phase.c_str(), status);
        return std::nullopt;
    }
    o.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // the kernel's high-water mark, in KiB
    // The figures are the last line (the drawn run's --stats line comes before them).
    while (!text.empty() && text.back() == '\n') text.pop_back();
    const auto last = text.find_last_of('\n');
    try {
        o.figures = nlohmann::json::parse(text.substr(last == std::string::npos ? 0 : last + 1));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark: the %s run printed no figures: %s\n", phase.c_str(), e.what());
        return std::nullopt;
    }
    return o;
}

std::string Load() {
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return fmt::format("{} {} {}", a, b, c);
}

struct Row {
    std::string figure;
    double measured;
    std::string budget;
    bool ok;
    const char* format;
};

}  // namespace

static int ToolMain(int argc, char** argv) {
    // A run of its own: --phase drawn|plain, with the size and seed its parent passes on.
    if (argc > 2 && std::strcmp(argv[1], "--phase") == 0) {
        const std::string phase = argv[2];
        std::vector<char*> rest = {argv[0]};
        for (int i = 3; i < argc; ++i) rest.push_back(argv[i]);
        app::Options options;
        if (auto code = app::ParseOptions(static_cast<int>(rest.size()), rest.data(), options, true))
            return *code;
        return RunPhase(phase, options);
    }
    app::Options options;
    if (auto code = app::ParseOptions(argc, argv, options, true)) return *code;
    const std::string size = fmt::format("{}x{}", options.width, options.height);
    const std::string seed = std::to_string(options.seedGiven ? options.seed : 7);

    const std::string loadBefore = Load();
    std::fprintf(stderr, "benchmark: the drawn run (launch, home, a battle won, its photo and saves)...\n");
    auto drawn = Spawn("drawn", size, seed);
    if (!drawn) return 1;
    std::fprintf(stderr, "benchmark: the run not drawn...\n");
    auto plain = Spawn("plain", size, seed);
    if (!plain) return 1;
    const std::string loadAfter = Load();

    const nlohmann::json& d = drawn->figures;
    auto num = [&](const char* key) { return d[key].get<double>(); };
    const double firstFrame = d["firstFrameClockMs"].get<double>() - drawn->startedMs;
    const double speed =
        plain->figures["frames"].get<double>() / 60.0 / plain->figures["wallSeconds"].get<double>();
    std::vector<Row> rows = {
        {"first frame after launch (ms)", firstFrame, "<= 500", firstFrame <= 500, "{:.0f}"},
        {"peak memory, resident (MB)", drawn->peakRssMb, "<= 250", drawn->peakRssMb <= 250, "{:.0f}"},
        {"main thread a frame, p99 (ms)", num("updateMsP99"), "<= 2", num("updateMsP99") <= 2.0, "{:.2f}"},
        {"main thread a frame, most outside activations (ms)", num("steadyUpdateMsMax"), "<= 16",
         num("steadyUpdateMsMax") <= 16.0, "{:.1f}"},
        {"draw calls in a frame, most", num("drawCallsMax"), "<= 150", num("drawCallsMax") <= 150, "{:.0f}"},
        {"triangles in a frame, most", num("trianglesMax"), "<= 120000", num("trianglesMax") <= 120000,
         "{:.0f}"},
        {"battle frame, median (ms)", num("battleFrameMsP50"), "<= 25", num("battleFrameMsP50") <= 25.0,
         "{:.1f}"},
        {"playtest not drawing (x real time)", speed, ">= 100", speed >= 100, "{:.0f}"},
    };
    std::printf("%-52s %10s %10s  %s\n", "figure", "measured", "budget", "ok");
    bool all = true;
    for (const Row& r : rows) {
        std::printf("%-52s %10s %10s  %s\n", r.figure.c_str(),
                    fmt::format(fmt::runtime(r.format), r.measured).c_str(), r.budget.c_str(),
                    r.ok ? "yes" : "NO");
        all = all && r.ok;
    }
    std::printf(
        "\nload (1, 5, 15 min): %s before, %s after; %lld frames drawn (%lld in battle), %lld not drawn\n",
        loadBefore.c_str(), loadAfter.c_str(), d["frames"].get<long long>(),
        d["battleFrames"].get<long long>(), plain->figures["frames"].get<long long>());
    std::printf("most resident at a frame's end: %.0f MB at %.1f s (scene %d)\n", num("rssPeakMb"),
                num("rssPeakTime"), d["rssPeakScene"].get<int>());
    std::printf("slowest frames outside activations (ms at s, scene):");
    for (const auto& f : d["steadySlowest"])
        std::printf(" %.1f at %.1f (%d)", f["ms"].get<double>(), f["time"].get<double>(),
                    f["scene"].get<int>());
    std::printf("\n");
    return all ? 0 : 3;
}

int main(int argc, char** argv) { return sheet::GuardedMain(ToolMain, argc, argv); }
