// Lumevia in a desktop window.

#include <SDL.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "app/Game.h"
#include "app/Window.h"
#include "engine/audio/Audio.h"
#include "foundation/util/DefinitionFile.h"

// Sets up in a fixed order: options, logger, game, window, first scene; then loops over events,
// logic, drawing and pacing until a quit event. Failures before the loop print one line and return
// 1, bad options return 2.
int main(int argc, char** argv) {
    const auto launched = std::chrono::steady_clock::now();
    app::Options options;
    if (auto code = app::ParseOptions(argc, argv, options, false)) return *code;
    spdlog::set_default_logger(spdlog::stderr_color_mt("lumevia"));
    spdlog::set_level(options.log ? spdlog::level::info : spdlog::level::warn);
    if (options.dataDir.empty()) options.dataDir = app::DefaultDataDir();
    if (!options.seedGiven) options.seed = std::random_device{}();

    eng::Audio::UseDevice(true);
    std::unique_ptr<app::Game> made;
    try {
        made = std::make_unique<app::Game>(options, false);
    } catch (const DefinitionError& e) {
        std::fprintf(stderr, "lumevia: %s\n", e.what());
        return 1;
    }
    app::Game& game = *made;
    std::string error;
    auto window = app::Window::Open("Lumevia", options.width, options.height, &error);
    if (!window) {
        std::fprintf(stderr, "lumevia: %s\n", error.c_str());
        return 1;
    }
    game.Start();

    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    bool first = true;
    while (true) {
        // In the background nothing runs; a full-screen ad over the paused game still does.
        const bool asleep = game.world().paused() && !game.covered();
        auto events = window->Pump(game.world().input(), asleep);
        if (events.paused) game.SetPaused(true);
        if (events.resumed) game.SetPaused(false);
        if (events.quit) break;
        // Asked again because the events just pumped may have paused or resumed the game. Moving
        // `last` along keeps the time spent asleep out of the first delta after waking.
        if (game.world().paused() && !game.covered()) {
            last = clock::now();
            continue;
        }
        auto now = clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        game.Frame(dt);
        game.Draw(*window);
        window->Present();
        game.EndFrame();
        if (first) {
            first = false;
            spdlog::info(
                "Game: first frame {} ms after launch",
                std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - launched).count());
        }
        // Keep to the target frame rate when the display does not pace us.
        const int fps = game.world().targetFrameRate > 0 ? game.world().targetFrameRate : 60;
        auto budget = std::chrono::duration<double>(1.0 / fps);
        auto spent = clock::now() - now;
        if (spent < budget)
            SDL_Delay(static_cast<Uint32>(std::chrono::duration<double, std::milli>(budget - spent).count()));
    }
    game.Quit();
    made.reset();  // the world goes before the window's GL context
    return 0;
}
