#include "Driver.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <spdlog/spdlog.h>
#include <cmath>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <unistd.h>

#include "Figures.h"
#include "Mutate.h"
#include "Probe.h"
#include "battle/gameplay/GamePlayManager.h"
#include "battle/gameplay/ItemManager.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/render/DrawStats.h"
#include "engine/render/Image.h"
#include "engine/storage/AtomicFile.h"

namespace playtest {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

double ParseNumber(const std::string& s, const char* what) {
    try {
        std::size_t used = 0;
        double v = std::stod(s, &used);
        if (used == s.size() && std::isfinite(v)) return v;
    } catch (...) {
    }
    throw std::invalid_argument(fmt::format("{} is not a number: '{}'", what, s));
}

}  // namespace

namespace {
/// "2027-03-28T10:00:00" read as local time; the local rules decide the offset.
eng::WallTime ParseLocalTime(const std::string& text) {
    std::tm tm{};
    std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                &tm.tm_min, &tm.tm_sec);
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}
}  // namespace

namespace {
GamePlayManager* Battle(eng::World& world) {
    eng::Node* n = world.FindWithTag("GamePlayManager");
    return n ? n->Get<GamePlayManager>() : nullptr;
}
}  // namespace

Driver::Driver(const app::Options& options) : options_(options) {
    // The context stands from the start, as a window's does: scenes make textures while they build.
    Gl();
    game_ = std::make_unique<app::Game>(options_, true);
    world().input().SetScreenSize(options_.width, options_.height);
    // Before the first scene: a first launch's record is made at the pinned moment.
    if (options_.now) PinWallClock(ParseLocalTime(*options_.now));
    game_->Start();
}

Driver::~Driver() = default;

eng::GlContext& Driver::Gl() {
    if (!gl_) {
        std::string error;
        gl_ = eng::GlContext::CreateHeadless(options_.width, options_.height, &error);
        if (!gl_) throw std::runtime_error("no OpenGL ES to draw with: " + error);
    }
    return *gl_;
}

namespace {

// A frame's draw calls grouped by the first `depth` names of the drawing node's path, the costliest first.
nlohmann::json DrawBreakdown(const std::vector<eng::DrawRecord>& log, std::size_t depth) {
    struct Group {
        std::string node;
        bool mirrored;
        int calls = 0;
        std::int64_t triangles = 0;
    };
    std::vector<Group> groups;
    std::int64_t total = 0;
    for (const eng::DrawRecord& r : log) {
        std::vector<std::string> names;
        for (const eng::Node* n = r.node; n; n = n->parent()) names.insert(names.begin(), n->name);
        if (names.size() > depth) names.resize(depth);
        const std::string path = r.node ? fmt::format("{}", fmt::join(names, "/")) : "(interface)";
        auto g = std::find_if(groups.begin(), groups.end(),
                              [&](const Group& x) { return x.node == path && x.mirrored == r.mirrored; });
        if (g == groups.end()) g = groups.insert(groups.end(), Group{path, r.mirrored});
        ++g->calls;
        g->triangles += r.triangles;
        total += r.triangles;
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.triangles > b.triangles; });
    nlohmann::json j;
    j["drawCalls"] = log.size();
    j["triangles"] = total;
    j["by"] = nlohmann::json::array();
    for (const Group& g : groups)
        j["by"].push_back(
            {{"node", g.node}, {"mirrored", g.mirrored}, {"calls", g.calls}, {"triangles", g.triangles}});
    return j;
}

}  // namespace

void Driver::Tick(bool draw) {
    using clock = std::chrono::steady_clock;
    auto t0 = clock::now();
    world().input().SetScreenSize(options_.width, options_.height);
    const std::uint64_t before = world().scenes().activations();
    game_->Frame(kFrame);
    auto t1 = clock::now();
    // The frame that activates a scene builds it and starts its components: it is let off the frame budget.
    const bool activation = activating_ || world().scenes().activations() != before;
    activating_ = false;
    bool drawn = draw || options_.stats;
    if (options_.stats && !eng::FrameDrawStats().log) {
        frameLog_.clear();
        eng::FrameDrawStats().log = &frameLog_;
    }
    if (drawn) game_->Draw(Gl());
    if (eng::FrameDrawStats().log == &frameLog_) eng::FrameDrawStats().log = nullptr;
    // Named now, while every node drawn is still there: the frame's end destroys those let go.
    if (options_.stats) NoteCostliestDraws();
    auto t2 = clock::now();
    game_->EndFrame();
    auto t3 = clock::now();
    ++frames_;
    if (options_.stats) {
        Gl().Present();
        auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
        updateMs_.push_back(ms(t1 - t0) + ms(t3 - t2));
        if (const eng::Scene* active = world().scenes().active()) {
            SceneStats& scene = byScene_[active->buildIndex()];
            scene.updateMs.push_back(updateMs_.back());
            constexpr std::size_t kSlowest = 8;
            auto& slow = scene.slowest;
            slow.emplace_back(updateMs_.back(), world().clock().time());
            std::sort(slow.begin(), slow.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
            if (slow.size() > kSlowest) slow.pop_back();
        }
        frameMs_.push_back(ms(clock::now() - t0));
        if (frames_ == 1) firstFrameClockMs_ = ms(clock::now().time_since_epoch());
        if (const double rss = ResidentMb(); rss > rssPeakMb_) {
            rssPeakMb_ = rss;
            rssPeakTime_ = world().clock().time();
            const eng::Scene* active = world().scenes().active();
            rssPeakScene_ = active ? active->buildIndex() : -1;
        }
        const GamePlayManager* battle = ::playtest::Battle(world());
        if (battle && battle->isPlayGame()) battleFrameMs_.push_back(frameMs_.back());
        if (!activation) {
            steadyUpdateMsMax_ = std::max(steadyUpdateMsMax_, updateMs_.back());
            const eng::Scene* active = world().scenes().active();
            steadySlowest_.push_back({{"ms", updateMs_.back()},
                                      {"time", world().clock().time()},
                                      {"scene", active ? active->buildIndex() : -1}});
            std::sort(steadySlowest_.begin(), steadySlowest_.end(),
                      [](const auto& a, const auto& b) { return a["ms"] > b["ms"]; });
            if (steadySlowest_.size() > 8) steadySlowest_.pop_back();
        }
    }
}

void Driver::NoteCostliestDraws() {
    // The costliest frames by calls and by triangles, overall and in each scene, with where they went
    // and when.
    const eng::DrawStats& drawStats = eng::FrameDrawStats();
    const eng::Scene* active = world().scenes().active();
    auto worst = [&](nlohmann::json& into) {
        into = DrawBreakdown(frameLog_, 4);
        into["time"] = world().clock().time();
        if (active) into["scene"] = active->buildIndex();
    };
    if (active) {
        SceneStats& scene = byScene_[active->buildIndex()];
        if (drawStats.drawCalls > scene.drawCallsMax) worst(scene.mostCalls);
        scene.drawCallsMax = std::max(scene.drawCallsMax, drawStats.drawCalls);
        scene.trianglesMax = std::max<long long>(scene.trianglesMax, drawStats.triangles);
    }
    if (drawStats.drawCalls > drawCallsMax_) worst(mostCalls_);
    if (drawStats.triangles > trianglesMax_) worst(mostTriangles_);
    drawCallsMax_ = std::max(drawCallsMax_, drawStats.drawCalls);
    trianglesMax_ = std::max<long long>(trianglesMax_, drawStats.triangles);
}

void Driver::RunSeconds(double seconds) {
    int frames = static_cast<int>(std::lround(seconds * 60.0));
    for (int i = 0; i < frames; ++i) Tick();
}

void Driver::Until(const std::string& name, double timeout) {
    int frames = static_cast<int>(std::lround(timeout * 60.0));
    for (int i = 0; i <= frames; ++i) {
        if (eng::Node* n = FindNode(world(), name))
            if (OnScreen(world(), *n) && (!IsControl(world(), *n) || Tappable(world(), *n))) return;
        if (i < frames) Tick();
    }
    eng::Node* n = FindNode(world(), name);
    if (!n) throw Failure{fmt::format("no node named '{}' after {} s", name, timeout)};
    if (!OnScreen(world(), *n)) throw Failure{fmt::format("'{}' is not on screen after {} s", name, timeout)};
    throw Failure{fmt::format("'{}' cannot be tapped after {} s", name, timeout)};
}

void Driver::Tap(glm::vec2 p) {
    using T = eng::PointerEvent::Type;
    world().input().PushPointer({T::Move, p});
    world().input().PushPointer({T::Down, p});
    Tick();
    world().input().PushPointer({T::Up, p});
    Tick();
}

void Driver::Drag(glm::vec2 from, glm::vec2 to) {
    using T = eng::PointerEvent::Type;
    world().input().PushPointer({T::Move, from});
    world().input().PushPointer({T::Down, from});
    Tick();
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i) {
        world().input().PushPointer({T::Move, glm::mix(from, to, static_cast<float>(i) / kSteps)});
        Tick();
    }
    world().input().PushPointer({T::Up, to});
    Tick();
}

void Driver::TapNode(const std::string& name) {
    eng::Node* n = FindNode(world(), name);
    if (!n) throw Failure{fmt::format("no node named '{}'", name)};
    auto p = ScreenPoint(world(), *n);
    if (!p || !OnScreen(world(), *n)) throw Failure{fmt::format("'{}' is not on screen", name)};
    if (auto why = WhyNotReached(world(), *n, *p); !why.empty())
        throw Failure{fmt::format("'{}' {}", name, why)};
    Tap(*p);
}

void Driver::Monkey(double seconds) {
    eng::Random rng(options_.seed * 7919 + 17);
    const int frames = static_cast<int>(std::lround(seconds * 60.0));
    // A way on is a control other than the ad panel's parts, which only lead to the store and back; it
    // is looked for about once a second.
    auto wayOn = [this] {
        static const std::set<std::string> adParts{"icon", "headline", "callToAction", "adChoices",
                                                   "creative"};
        for (const std::string& name : TappableControls(world()))
            if (!adParts.contains(name)) return true;
        return false;
    };
    int frame = 0, lastWayOn = 0, lastLooked = -60;  // in frames
    Hold();
    while (frame < frames) {
        WeatherStep();
        CheckHoldings();
        auto points = TappablePoints(world());
        if (frame - lastLooked >= 60) {
            lastLooked = frame;
            if (!points.empty() && wayOn()) lastWayOn = frame;
        }
        if (frame - lastWayOn > 120 * 60)
            throw Failure{
                fmt::format("nothing but the ads could be tapped for two minutes (scene {})",
                            world().scenes().active() ? world().scenes().active()->buildIndex() : -1)};
        int roll = rng.Range(0, 100);
        const glm::vec2 size(options_.width, options_.height);
        glm::vec2 any{rng.Range(0.0f, size.x), rng.Range(0.0f, size.y)};
        if (roll < 70 && !points.empty()) {
            Tap(points[rng.Range(0, static_cast<int>(points.size()))]);
            frame += 2;
        } else if (roll < 80) {
            Tap(any);
            frame += 2;
        } else if (roll < 90) {
            glm::vec2 to{rng.Range(0.0f, size.x), rng.Range(0.0f, size.y)};
            Drag(any, to);
            frame += 14;
        } else if (roll < 92) {
            game_->SetPaused(true);
            Tick();
            game_->SetPaused(false);
            frame += 1;
        } else {
            int wait = rng.Range(10, 90);
            RunSeconds(wait / 60.0);
            frame += wait;
        }
    }
}

bool Driver::CanTap(const std::string& name) {
    eng::Node* n = FindShown(world(), {name.c_str()}).front();
    return n && IsControl(world(), *n) && Tappable(world(), *n);
}

bool Driver::TapFirst(std::initializer_list<const char*> names) {
    const std::vector<const char*> list(names);
    const std::vector<eng::Node*> shown = FindShown(world(), list);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (eng::Node* n = shown[i]; n && IsControl(world(), *n) && Tappable(world(), *n)) {
            TapNode(list[i]);
            return true;
        }
    return false;
}

// The popups that open by themselves over the home screen, and how each is closed.
constexpr std::initializer_list<const char*> kHomeDismissers = {"btnContinue", "noThankBtn", "closeBtn"};

void Driver::Home(double timeout) {
    const int frames = static_cast<int>(std::lround(timeout * 60.0));
    int idle = 0;
    for (int i = 0; i < frames; ++i) {
        // The home screen takes input once its start button can be tapped and stays so for a moment.
        idle = CanTap("startBtn") ? idle + 1 : 0;
        if (idle >= 30) return;
        if (idle == 0 && i % 15 == 0 && TapFirst(kHomeDismissers)) continue;
        Tick();
    }
    const eng::Scene* now = world().scenes().active();
    throw Failure{fmt::format("the home screen did not take input within {} s (scene {}, tappable: {})",
                              timeout, now ? now->buildIndex() : -1,
                              fmt::join(TappableControls(world()), ", "))};
}

void Driver::Battle(const std::string& pick, bool accept, int replays, bool stopOnRoad) {
    if (pick != "best" && pick != "worst" && pick != "none")
        throw Failure{"battle takes best, worst or none, then optionally accept"};
    Home(90);
    TapNode("startBtn");
    const eng::Scene* arena = world().scenes().active();
    int picked = 0;  // the stops picked at, counted by the item panel's openings
    bool replayed = false, replayPending = false, queenAd = false;
    int idleHome = 0;  // frames the home screen has been waiting for a tap
    constexpr double kLimit = 240;
    for (int i = 0; i < static_cast<int>(kLimit * 60); ++i) {
        // The battle is over once the scene has changed; the way home may lead through the queen road
        // after a win, whose home button is taken.
        if (world().scenes().active() != arena) {
            const eng::Scene* now = world().scenes().active();
            const int index = now ? now->buildIndex() : -1;
            if (index == 1 && replayPending) {  // the replay plays in a fresh scene
                replayPending = false;
                arena = now;
                picked = 0;
                continue;
            }
            if (index == 1) {
                Home(90);
                return;
            }
            if (index == 3 && stopOnRoad) return;  // the script takes over on the queen road
            // On the queen road: with `accept` the star ad once, then the way home that shows (closing the
            // popup of a refused ad first).
            if (i % 20 == 0 && index == 3 && accept && !queenAd && TapFirst({"uiNormalBtn"})) {
                queenAd = true;
                continue;
            }
            if (i % 20 == 0 && index != 4)
                TapFirst({"homeBtn", "uiNoThanksBtn", "uiNormalNewBattleBtn", "uiCongratsBtn", "okBtn"});
            Tick();
            continue;
        }
        // A popup that opened just as the start button was tapped took the tap: start again.
        idleHome = CanTap("startBtn") ? idleHome + 1 : 0;
        if (idleHome >= 60) {
            idleHome = 0;
            TapNode("startBtn");
            continue;
        }
        GamePlayManager* b = ::playtest::Battle(world());
        const int stops = b && b->itemManager ? b->itemManager->choseTime : 0;
        if (stops < picked) picked = 0;  // a replay began
        if (pick != "none" && stops > picked && CanTap("slot0")) {
            if (pick == "worst")
                TapNode("slot0");
            else if (!TapFirst({"adsClaimArea"}))
                TapNode("slot3");
            picked = stops;
            continue;
        }
        // Replays take the lose screen's replay ad, up to their count, and decline everything else.
        if (replays > 0 && i % 20 == 0 && TapFirst({"replayBtn"})) {
            --replays;
            replayPending = true;
            continue;
        }
        // Accepting takes the first reward card, the pet, the multiplier, the model and one replay, each
        // for its ad.
        if (accept && i % 20 == 0) {
            if (TapFirst({"claimBtn", "pickPetBtn", "adsBtn", "getNowBtn"})) continue;
            if (!replayed && TapFirst({"replayBtn"})) {
                replayed = replayPending = true;
                continue;
            }
        }
        // Declines every other offer; the end screen's own buttons then lead home.
        if (i % 20 == 0 && TapFirst({"okBtn", "btnContinue", "noThankBtn", "ignorePetBtn", "nothankRewardBtn",
                                     "noThanksBtn", "skipBtn", "loseItBtn", "noReplayBtn", "topicNothanksBtn",
                                     "topicUnlockButton", "homeBtn"}))
            continue;
        Tick();
    }
    const eng::Scene* now = world().scenes().active();
    throw Failure{fmt::format("the battle did not end within {} s (scene {}, tappable: {})", kLimit,
                              now ? now->buildIndex() : -1, fmt::join(TappableControls(world()), ", "))};
}

void Driver::Dump() {
    nlohmann::json j;
    eng::Scene* active = world().scenes().active();
    j["scene"] = active ? active->buildIndex() : -1;
    j["time"] = world().clock().time();
    j["timeScale"] = world().clock().timeScale();
    j["nodes"] = eng::Object::LiveCount();
    j["labels"] = VisibleLabels(world());
    j["controls"] = TappableControls(world());
    std::printf("%s\n", j.dump().c_str());
    std::fflush(stdout);
}

void Driver::Draws(std::size_t depth) {
    std::vector<eng::DrawRecord> log;
    eng::FrameDrawStats().log = &log;
    Tick(true);
    eng::FrameDrawStats().log = nullptr;
    std::printf("%s\n", DrawBreakdown(log, depth).dump().c_str());
    std::fflush(stdout);
}

void Driver::Shot(const std::string& file) {
    // Drawn twice: what the screens show through a camera of their own (a model in a popup) gets its
    // picture made at its first drawing, and is filled at the next.
    game_->Draw(Gl());
    game_->Draw(Gl());
    eng::Image img = eng::ReadFramebuffer(Gl());
    if (!img.SavePng(file)) throw Failure{fmt::format("cannot write {}", file)};
}

void Driver::Command(const std::vector<std::string>& a) {
    const std::string& c = a[0];
    auto need = [&](std::size_t n) {
        if (a.size() != n + 1) throw Failure{fmt::format("{} takes {} argument{}", c, n, n == 1 ? "" : "s")};
    };
    auto num = [&](std::size_t i) {
        try {
            return ParseNumber(a[i], c.c_str());
        } catch (const std::invalid_argument& e) {
            throw Failure{e.what()};
        }
    };
    if (c == "wait") {
        need(1);
        RunSeconds(num(1));
    } else if (c == "until") {
        if (a.size() != 2 && a.size() != 3) throw Failure{"until takes NAME [SECONDS]"};
        Until(a[1], a.size() == 3 ? num(2) : 60.0);
    } else if (c == "tap") {
        if (a.size() == 2)
            TapNode(a[1]);
        else if (a.size() == 3)
            Tap({num(1), num(2)});
        else
            throw Failure{"tap takes NAME or X Y"};
    } else if (c == "drag") {
        need(4);
        Drag({num(1), num(2)}, {num(3), num(4)});
    } else if (c == "monkey") {
        need(1);
        Monkey(num(1));
    } else if (c == "battles") {
        // battles COUNT [relaunch N] [day N] [every]
        int relaunch = 0, day = 0;
        bool every = false;
        for (std::size_t k = 2; k < a.size(); ++k) {
            if ((a[k] == "relaunch" || a[k] == "day") && k + 1 < a.size()) {
                int& period = a[k] == "day" ? day : relaunch;
                period = static_cast<int>(num(++k));
            } else if (a[k] == "every")
                every = true;
            else
                throw Failure{"battles takes COUNT [relaunch N] [day N] [every]"};
        }
        if (a.size() < 2) throw Failure{"battles takes COUNT [relaunch N] [day N] [every]"};
        Battles(static_cast<int>(num(1)), relaunch, day, every);
    } else if (c == "weather") {
        need(1);
        Weather(num(1));
    } else if (c == "clock") {
        need(1);
        world().clock().MoveWallClock(std::chrono::seconds(static_cast<long long>(num(1))));
        Tick();
    } else if (c == "pause") {
        need(0);
        game_->SetPaused(true);
    } else if (c == "resume") {
        need(0);
        game_->SetPaused(false);
        Tick();
    } else if (c == "expect") {
        if (a.size() < 2) throw Failure{"expect takes TEXT"};
        std::string text = a[1];
        for (std::size_t i = 2; i < a.size(); ++i) text += " " + a[i];
        for (auto& label : VisibleLabels(world()))
            if (label.find(text) != std::string::npos) return;
        throw Failure{fmt::format("no visible label contains '{}'", text)};
    } else if (c == "home") {
        need(0);
        Home(90);
    } else if (c == "battle") {
        bool accept = false, road = false, replaying = false;
        int replays = 0;
        const char* usage =
            "battle takes best, worst or none, then optionally accept or replays N, then optionally road";
        if (a.size() < 2) throw Failure{usage};
        for (std::size_t k = 2; k < a.size(); ++k) {
            if (a[k] == "accept" && !accept && !replaying)
                accept = true;
            else if (a[k] == "replays" && !accept && !replaying && k + 1 < a.size()) {
                replaying = true;
                replays = static_cast<int>(std::max(0.0, num(k + 1)));
                ++k;
            } else if (a[k] == "road" && !road && k + 1 == a.size())
                road = true;
            else
                throw Failure{usage};
        }
        Battle(a[1], accept, replays, road);
    } else if (c == "dump") {
        need(0);
        Dump();
    } else if (c == "services") {
        if (a.size() < 2) throw Failure{"services takes the JSON text of services.json"};
        std::string text = a[1];
        for (std::size_t i = 2; i < a.size(); ++i) text += " " + a[i];
        const std::filesystem::path file = options_.dataDir / "services.json";
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (!(out << text << "\n")) throw Failure{fmt::format("cannot write {}", file.string())};
    } else if (c == "draws") {
        if (a.size() > 2) throw Failure{"draws takes [DEPTH]"};
        Draws(a.size() == 2 ? static_cast<std::size_t>(std::max(1.0, num(1))) : 3);
    } else if (c == "shot") {
        need(1);
        Shot(a[1]);
    } else if (c == "relaunch") {
        need(0);
        Relaunch();
    } else if (c == "mutations") {
        if (a.size() != 2 && a.size() != 3) throw Failure{"mutations takes COUNT [SEED]"};
        Mutations(static_cast<int>(num(1)), a.size() == 3 ? static_cast<std::uint64_t>(num(2)) : 1);
    } else if (c == "saved") {
        // saved PATH [=|>=|<=] VALUE: VALUE is JSON (or a bare string); the comparisons take numbers.
        if (a.size() < 3) throw Failure{"saved takes PATH [=|>=|<=] VALUE"};
        const bool hasOp = a.size() >= 4 && (a[2] == "=" || a[2] == ">=" || a[2] == "<=");
        std::string text = a[hasOp ? 3 : 2];
        for (std::size_t i = hasOp ? 4 : 3; i < a.size(); ++i) text += " " + a[i];
        Saved(a[1], hasOp ? a[2] : "=", text);
    } else if (!DiskCommand(a)) {
        throw Failure{fmt::format("unknown command '{}'", c)};
    }
}

void Driver::Relaunch() {
    game_->Quit();
    Tick();
    game_.reset();
    game_ = std::make_unique<app::Game>(options_, true);
    world().input().SetScreenSize(options_.width, options_.height);
    game_->Start();
    activating_ = true;
    Tick();
}

namespace {
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
}  // namespace

void Driver::Mutations(int count, std::uint64_t seed) {
    // Every case starts from the folder as the script left it, with one of its files damaged.
    namespace fs = std::filesystem;
    eng::AtomicFile::WaitForWrites();
    std::map<fs::path, std::string> pristine;
    for (const auto& entry : fs::directory_iterator(options_.dataDir))
        if (entry.is_regular_file()) pristine[entry.path()] = ReadAll(entry.path());
    if (pristine.empty()) throw Failure{"mutations needs a data folder with files in it"};
    std::vector<fs::path> files;
    files.reserve(pristine.size());
    for (const auto& [file, bytes] : pristine) files.push_back(file);
    for (int i = 0; i < count; ++i) {
        const std::uint64_t caseSeed = seed * 1'000'003u + static_cast<std::uint64_t>(i);
        const fs::path& file = files[caseSeed % files.size()];
        const Mutation m = Mutate(pristine[file], caseSeed);
        // Said before the launch, so that a crash is found with the case that caused it.
        std::fprintf(stderr, "mutation %d (seed %llu): %s %s\n", i, static_cast<unsigned long long>(caseSeed),
                     file.filename().c_str(), m.what.c_str());
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(options_.dataDir, error))
            if (!pristine.contains(entry.path())) fs::remove_all(entry.path(), error);
        for (const auto& [path, bytes] : pristine) WriteAll(path, path == file ? m.bytes : bytes);
        const int failedBefore = eng::RoutineFailures();
        try {
            Relaunch();
            Home(90);
            // The photos are read by the feed only: it opens, shows what it can, and lets her go home.
            if (TapFirst({"instaBtn"})) {
                RunSeconds(3);
                if (TapFirst({"post0"})) RunSeconds(1);
                TapFirst({"closePost"});
                RunSeconds(0.5);
                TapFirst({"exitScene"});
                Home(90);
            }
            if (eng::RoutineFailures() != failedBefore) throw Failure{"a routine ended by an exception"};
        } catch (const Failure& f) {
            throw Failure{fmt::format("mutation {} (seed {}, {} {}): {}", i, caseSeed,
                                      file.filename().string(), m.what, f.reason)};
        }
    }
    for (const auto& [path, bytes] : pristine) WriteAll(path, bytes);
}

void Driver::Saved(const std::string& path, const std::string& op, const std::string& expected) {
    eng::AtomicFile::WaitForWrites();
    const std::filesystem::path file = options_.dataDir / "userData.json";
    std::ifstream in(file);
    nlohmann::json record = nlohmann::json::parse(in, nullptr, false);
    if (record.is_discarded() || !record.contains("userData"))
        throw Failure{fmt::format("no saved record in {}", file.string())};
    // "activeModel.5" is entry 5 of the field activeModel.
    const nlohmann::json* at = &record["userData"];
    std::istringstream steps(path);
    for (std::string step; std::getline(steps, step, '.');) {
        const bool index = !step.empty() && std::all_of(step.begin(), step.end(), ::isdigit);
        if (index && at->is_array() && std::stoul(step) < at->size())
            at = &(*at)[std::stoul(step)];
        else if (!index && at->is_object() && at->contains(step))
            at = &(*at)[step];
        else
            throw Failure{fmt::format("the saved record has no {}", path)};
    }
    bool ok = false;
    if (at->is_number() && op != "=") {
        const double want = ParseNumber(expected, "saved"), have = at->get<double>();
        ok = op == ">=" ? have >= want : have <= want;
    } else {
        // JSON, or else a bare string.
        nlohmann::json want = nlohmann::json::parse(expected, nullptr, false);
        if (want.is_discarded()) want = expected;
        ok = *at == want;
    }
    if (!ok) throw Failure{fmt::format("saved {} is {}, not {} {}", path, at->dump(), op, expected)};
}

int Driver::Run(std::istream& script) {
    std::string line;
    int lineNo = 0;
    Tick();
    while (std::getline(script, line)) {
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);
        if (args.empty()) continue;
        try {
            Command(args);
        } catch (const Failure& f) {
            std::fprintf(stderr, "line %d: %s: %s\n", lineNo, line.c_str(), f.reason.c_str());
            return 1;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "line %d: %s: %s\n", lineNo, line.c_str(), e.what());
            return 1;
        }
    }
    game_->Quit();
    Tick();
    if (options_.stats) PrintStats();
    return 0;
}

void Driver::PrintStats() { std::printf("%s\n", Stats().dump().c_str()); }

nlohmann::json Driver::Stats() const {
    nlohmann::json j;
    j["frames"] = frames_;
    j["updateMsP50"] = Percentile(updateMs_, 0.5);
    j["updateMsP99"] = Percentile(updateMs_, 0.99);
    j["updateMsMax"] = updateMs_.empty() ? 0.0 : *std::max_element(updateMs_.begin(), updateMs_.end());
    j["frameMsP50"] = Percentile(frameMs_, 0.5);
    j["drawCallsMax"] = drawCallsMax_;
    j["trianglesMax"] = trianglesMax_;
    // The same by the scene that was active, so one scene's loads don't hide in another's figures.
    for (const auto& [index, scene] : byScene_)
        j["byScene"][std::to_string(index)] = {
            {"frames", scene.updateMs.size()},    {"updateMsP99", Percentile(scene.updateMs, 0.99)},
            {"drawCallsMax", scene.drawCallsMax}, {"trianglesMax", scene.trianglesMax},
            {"mostCalls", scene.mostCalls},       {"slowest", scene.slowest}};
    j["mostCalls"] = mostCalls_;
    j["mostTriangles"] = mostTriangles_;
    // Outside the frames that activate a scene, and while a battle is played.
    j["steadyUpdateMsMax"] = steadyUpdateMsMax_;
    j["steadySlowest"] = steadySlowest_;
    j["battleFrames"] = battleFrameMs_.size();
    j["battleFrameMsP50"] = Percentile(battleFrameMs_, 0.5);
    j["firstFrameClockMs"] = firstFrameClockMs_;
    j["rssPeakMb"] = rssPeakMb_;
    j["rssPeakTime"] = rssPeakTime_;
    j["rssPeakScene"] = rssPeakScene_;
    return j;
}

}  // namespace playtest
