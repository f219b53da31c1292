// scenespeed: how the dress room and the photo feed hold up with a large wardrobe or hundreds of photos,
// run as the windowed game runs (background work never waited for, frames paced at 60 a second) in a
// headless context. A developer's tool: it prepares the data folder, opens the scene from the home
// screen, taps every tab, flings the grid up and down, and prints one JSON line of what it measured.
//
//     scenespeed --scene dress --items 300 --data-dir /tmp/dress
//     scenespeed --scene feed --photos 500 --photo won.png --data-dir /tmp/feed

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <time.h>

#include "../common/GuardedMain.h"
#include "app/Game.h"
#include "engine/core/Node.h"
#include "engine/render/GlContext.h"
#include "engine/ui/RectTransform.h"
#include "foundation/flow/GameManager.h"
#include "foundation/util/DefinitionFile.h"
#include "progression/dressroom/DR_Item.h"
#include "progression/dressroom/DressRoomManager.h"
#include "progression/feed/InstaImage.h"
#include "progression/feed/InstaManager.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

namespace {

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

/// The main thread's own processor time in milliseconds: unlike the wall clock, it leaves out the
/// time other programs on a busy machine take the processor away.
double ThreadCpuMs() {
    // Only the calling thread is counted, so work on background threads and the sleep that ends a
    // frame add nothing. The value has meaning only as the difference between two calls on the
    // same thread.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Memory the process holds in RAM, read from Linux's /proc, where the figure after VmRSS: is in
// kB: 204800 gives 200. If the file or the entry is not there, the result is 0.
double ResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        // The first word of this line was not the key, so the rest is dropped; the next read then
        // starts at the next line's key and not at a value.
        status.ignore(4096, '\n');
    }
    return 0;
}

// Takes its own copy, since sorting would lose the order of the caller's frames. A percentile is
// the nearest real sample, not a blend: with 60 frames p99 is index llround(0.99 * 59) = 58, the
// second slowest. With no samples the object is empty.
Json Spread(std::vector<double> v) {
    if (v.empty()) return Json::object();
    std::sort(v.begin(), v.end());
    auto at = [&](double q) {
        return v[static_cast<std::size_t>(std::llround(q * static_cast<double>(v.size() - 1)))];
    };
    return {{"frames", v.size()}, {"p50", at(0.5)}, {"p99", at(0.99)}, {"max", v.back()}};
}

/// A copy of the game's definitions whose dress-room catalogue is stretched to `items` entries, each
/// category's own keys repeated in turn.
void StretchCatalogue(const fs::path& into, int items) {
    // Reads the folder in use at the time of the call, so it must run before
    // DefinitionFile::Folder() is pointed at the copy. The folder is taken as flat: copy_file
    // throws on a subfolder.
    fs::create_directories(into);
    for (const auto& entry : fs::directory_iterator(DefinitionFile::Folder()))
        fs::copy_file(entry.path(), into / entry.path().filename(), fs::copy_options::overwrite_existing);
    Json catalogue = Json::parse(std::ifstream(into / "AllItemSO.json"));
    // A reference into the parsed document, so the keys pushed below are part of what is dumped at
    // the end.
    auto& grids = catalogue["itemsPath"];
    // The keys as they were before stretching. The repeat counts over these, because the lists in
    // the document grow while the loop runs.
    std::vector<std::vector<std::string>> own;
    int total = 0;
    for (auto& g : grids) {
        own.push_back(g["Value"].get<std::vector<std::string>>());
        total += static_cast<int>(own.back().size());
    }
    // One key per category per round until the total is reached. Categories of 3 and 5 keys
    // stretched to 12 need four more: round 0 repeats key 0 of both, round 1 repeats key 1 of
    // both. A catalogue that already has enough entries stays as it is.
    for (std::size_t round = 0; total < items; ++round)
        for (std::size_t i = 0; i < grids.size() && total < items; ++i) {
            grids[i]["Value"].push_back(own[i][round % own[i].size()]);
            ++total;
        }
    std::ofstream(into / "AllItemSO.json") << catalogue.dump(1);
}

/// A save past the first battle with `photos` posts, each a link to `photo`.
void PrepareFeed(const fs::path& data, const fs::path& photo, int photos) {
    Json posts = Json::array();
    for (int i = 0; i < photos; ++i) {
        const std::string name = fmt::format("screenshot_20270101_{:06d}.png", i);
        std::error_code ec;
        // A hard link cannot be made over an existing name, so an old one goes first; that there
        // was none is no error.
        fs::remove(data / name, ec);
        // Links let hundreds of posts share one picture's disk space. Linking fails when the photo
        // lies on another file system, and then each post gets a real copy.
        fs::create_hard_link(photo, data / name, ec);
        if (ec) fs::copy_file(photo, data / name, fs::copy_options::overwrite_existing);
        // Likes run from 20 to 59 and start again: post 45 has 20 + 5 = 25.
        posts.push_back({{"imgName", name}, {"like", 20 + i % 40}, {"caption", "Stunning ^^"}});
    }
    std::ofstream(data / "userData.json")
        << Json{{"userData", {{"playTime", 2}, {"PostInfos", posts}}}}.dump();
}

// Owns the GL context and the game, and runs both at the pace of a window. Samples gather from one
// Record to the next, and Phase turns them into JSON, so a measurement is Record, some frames,
// then Phase.
class Run {
  public:
    Run(const app::Options& options) : options_(options) {
        std::string error;
        gl_ = eng::GlContext::CreateHeadless(options.width, options.height, &error);
        if (!gl_) throw std::runtime_error("no GL context: " + error);
        game_ = std::make_unique<app::Game>(options, false);
        // Pointer positions are given in the pixels of the context, so input gets the same size,
        // and gets it before the game starts.
        world().input().SetScreenSize(options.width, options.height);
        game_->Start();
    }
    ~Run() {
        // The game goes first, so that whatever it releases still finds its GL context alive.
        game_.reset();
        gl_.reset();
    }
    eng::World& world() { return game_->world(); }

    /// One paced frame; its update and draw times go to the open phase.
    void Frame() {
        const auto t0 = Clock::now();
        const double c0 = ThreadCpuMs();
        // Counted from the start of the previous frame, so it includes the sleep. The cap keeps
        // one long hitch from becoming a huge step: a 250 ms frame advances the game by 0.1 s
        // only, though the samples below keep the real time.
        const float delta = std::min(0.1f, static_cast<float>(Ms(t0 - last_) / 1000.0));
        last_ = t0;
        game_->Frame(delta);
        const auto t1 = Clock::now();
        const double c1 = ThreadCpuMs();
        game_->Draw(*gl_);
        gl_->Present();
        const auto t2 = Clock::now();
        const double c2 = ThreadCpuMs();
        game_->EndFrame();
        const auto t3 = Clock::now();
        const double c3 = ThreadCpuMs();
        if (recording_) {
            // EndFrame counts as update although it runs after drawing: 4 ms in Frame, 6 ms in
            // Draw and Present and 1 ms in EndFrame are stored as 5 ms of update and 6 ms of draw.
            update_.push_back(Ms(t1 - t0) + Ms(t3 - t2));
            updateCpu_.push_back((c1 - c0) + (c3 - c2));
            draw_.push_back(Ms(t2 - t1));
            // Reading /proc takes time of its own, so it happens after the last clock reading and
            // falls into the frame's spare time.
            peakMb_ = std::max(peakMb_, ResidentMb());
        }
        // The deadline is a sixtieth of a second after the frame's start, not after its work. A
        // frame that overran does not sleep, and the next does not try to catch up.
        std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
    }
    // Runs frames until done() holds or the time is up, and returns whether it holds. The limit is
    // looked at between frames only, so one slow frame can overrun it.
    template <class F>
    bool FramesUntil(F done, double seconds) {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < until) {
            if (done()) return true;
            Frame();
        }
        // Asked once more, because the last frame before the limit may have fulfilled it.
        return done();
    }
    // Opens a fresh phase and drops the samples of the one before, so Phase must be read first.
    // The peak starts from the present memory, not from zero.
    void Record(bool on) {
        recording_ = on;
        update_.clear();
        updateCpu_.clear();
        draw_.clear();
        peakMb_ = ResidentMb();
    }
    Json Phase() {
        return {{"updateMs", Spread(update_)},
                {"updateCpuMs", Spread(updateCpu_)},
                {"drawMs", Spread(draw_)},
                {"peakMb", peakMb_}};
    }

    glm::vec2 CentreOf(eng::Node& n) {
        const eng::ui::Rect r = eng::ui::Rt(n).ScreenRect();
        return (r.min + r.max) * 0.5f;
    }
    // Press and release go into separate frames, so the game sees the pointer held for one update
    // before it is let go. Both frames count in the open phase.
    void Tap(glm::vec2 p) {
        using T = eng::PointerEvent::Type;
        world().input().PushPointer({T::Move, p});
        world().input().PushPointer({T::Down, p});
        Frame();
        world().input().PushPointer({T::Up, p});
        Frame();
    }
    /// A fling of `pixels` (up when positive), then a second to glide.
    void Fling(glm::vec2 at, float pixels) {
        using T = eng::PointerEvent::Type;
        world().input().PushPointer({T::Move, at});
        world().input().PushPointer({T::Down, at});
        Frame();
        // Eight equal moves, one a frame: 400 pixels are 50 a frame, about 3000 a second at full
        // pace. Screen y grows downwards, hence the minus for a fling upwards.
        for (int i = 1; i <= 8; ++i) {
            world().input().PushPointer({T::Move, at - glm::vec2(0, pixels * static_cast<float>(i) / 8)});
            Frame();
        }
        world().input().PushPointer({T::Up, at - glm::vec2(0, pixels)});
        for (int i = 0; i < 60; ++i) Frame();
    }

  private:
    app::Options options_;
    std::unique_ptr<eng::GlContext> gl_;
    std::unique_ptr<app::Game> game_;
    // Set when the object is built, so the first delta also spans the game's construction and
    // start, up to the cap in Frame.
    Clock::time_point last_ = Clock::now();
    bool recording_ = false;
    std::vector<double> update_, updateCpu_, draw_;
    double peakMb_ = 0;
};

// Searches the active scene only and returns the first match, root by root, or null when there is
// no active scene or no such name. The scene owns the node, so the pointer must not be kept across
// a scene change.
eng::Node* Find(eng::World& world, const std::string& name) {
    eng::Scene* scene = world.scenes().active();
    if (!scene) return nullptr;
    for (const auto& root : scene->roots()) {
        if (root->name == name) return root.get();
        if (eng::Node* n = root->FindDeep(name)) return n;
    }
    return nullptr;
}

}  // namespace

static int ToolMain(int argc, char** argv) {
    CLI::App cli{"Measures the dress room or the photo feed under load."};
    std::string scene = "dress", size = "540x960";
    fs::path data, photo;
    int items = 300, photos = 500;
    cli.add_option("--scene", scene, "dress or feed")->check(CLI::IsMember({"dress", "feed"}));
    cli.add_option("--data-dir", data, "Data folder, prepared afresh")->required();
    cli.add_option("--items", items, "Entries of the dress-room catalogue");
    cli.add_option("--photos", photos, "Posts of the feed");
    cli.add_option("--photo", photo, "The picture every post shows (a won battle's photo)");
    cli.add_option("--size", size, "Window size, WxH");
    // Returns from here on --help or a bad option, before any folder is touched.
    CLI11_PARSE(cli, argc, argv);
    spdlog::set_level(spdlog::level::warn);

    app::Options options;
    options.dataDir = data;
    options.seed = 7;
    std::sscanf(size.c_str(), "%dx%d", &options.width, &options.height);
    // Empties the whole data folder, so nothing worth keeping may lie in it. The --photo file must
    // be outside it too, since it is read only later.
    fs::remove_all(data);
    fs::create_directories(data);
    const bool dress = scene == "dress";
    if (dress) {
        StretchCatalogue(data / "definitions", items);
        // Must come after the copy is written and before Run builds the game, so that the game
        // reads the stretched catalogue.
        DefinitionFile::Folder() = data / "definitions";
        std::ofstream(data / "userData.json") << R"({"userData": {"playTime": 2}})";
    } else {
        if (photo.empty()) {
            std::fprintf(stderr, "scenespeed: --photo is needed for the feed\n");
            return 2;
        }
        PrepareFeed(data, photo, photos);
    }

    Run run(options);
    Json out = {{"scene", scene}, {"size", size}};
    // Home, until the screen has settled.
    run.FramesUntil(
        [&] { return run.world().scenes().active() && run.world().scenes().active()->buildIndex() == 1; },
        60);
    // Ten seconds at full pace for background loading to calm down, so that homeMb can serve as
    // the baseline. Nothing is recorded yet.
    for (int i = 0; i < 600; ++i) run.Frame();
    out["homeMb"] = ResidentMb();

    const int target = dress ? GameManager::kDressRoomScene : GameManager::kPhotoFeedScene;
    const auto tapped = Clock::now();
    run.Record(true);
    GameManager::Instance->CallLoadScene(target);
    run.FramesUntil(
        [&] {
            return run.world().scenes().active() && run.world().scenes().active()->buildIndex() == target;
        },
        60);
    const auto shown = Clock::now();
    out["loading"] = run.Phase();  // the way there: the transition scene, then the scene's own build
    out["shownAfterMs"] = Ms(shown - tapped);
    run.Record(true);
    // Input: the grid's tiles are there and can be tapped.
    bool ready = run.FramesUntil(
        [&] {
            if (dress) {
                auto* room = run.world().FindComponent<DressRoomManager>(false);
                return room && room->tilesDone();
            }
            auto* feed = run.world().FindComponent<InstaManager>(false);
            return feed && !feed->tiles().empty();
        },
        10);
    // A false value does not stop the run; it tells the reader that the grid was not ready within
    // the ten seconds and that inputAfterMs is then only the limit.
    out["ready"] = ready;
    out["inputAfterMs"] = Ms(Clock::now() - shown);
    out["opening"] = run.Phase();

    run.Record(true);
    // The tab tapped last below is tabShoe, so the shoe grid is the one open when the flinging
    // starts. Change the two together.
    const std::string gridName = dress ? "gridShoe" : "photoGrid";
    if (dress) {
        for (const char* tab : {"tabFullDress", "tabShirt", "tabSkirt", "tabHair", "tabHat", "tabGlass",
                                "tabNeck", "tabWing", "tabBag", "tabShoe"})
            if (eng::Node* n = Find(run.world(), tab)) {
                run.Tap(run.CentreOf(*n));
                // Half a second for the tab's grid to open, counted in the tabs phase.
                for (int i = 0; i < 30; ++i) run.Frame();
            }
        out["tabs"] = run.Phase();
        run.Record(true);
    }
    eng::Node* grid = Find(run.world(), gridName);
    if (!grid) {
        std::fprintf(stderr, "scenespeed: no grid %s\n", gridName.c_str());
        return 1;
    }
    const glm::vec2 at = run.CentreOf(*grid);
    const float reach = eng::ui::Rt(*grid).ScreenRect().height() * 0.7f;
    // Each drag is centred on the grid so that it stays inside: for a height of 800 the reach is
    // 560, from 280 below the centre to 280 above it. The second loop goes back the same way.
    for (int i = 0; i < 12; ++i) run.Fling(at + glm::vec2(0, reach / 2), reach);
    for (int i = 0; i < 12; ++i) run.Fling(at - glm::vec2(0, reach / 2), -reach);
    out["scrolling"] = run.Phase();
    if (!dress)
        if (auto* feed = run.world().FindComponent<InstaManager>(false)) out["tiles"] = feed->tiles().size();
    if (dress)
        if (auto* room = run.world().FindComponent<DressRoomManager>(false))
            out["tiles"] = room->tiles().size();
    std::printf("%s\n", out.dump().c_str());
    return 0;
}

int main(int argc, char** argv) { return sheet::GuardedMain(ToolMain, argc, argv); }
