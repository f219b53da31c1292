// The long runs: battles in a row with their record of topics, nodes and memory; the services' weather
// (network and ads coming and going); and the watch on the balance and on what the player owns.

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <malloc.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "Driver.h"
#include "Figures.h"
#include "battle/gameplay/GamePlayManager.h"
#include "foundation/flow/GameManager.h"
#include "platform/local/ServicesFile.h"

namespace playtest {
namespace {

const UserData* Record() {
    GameManager* gm = GameManager::Instance.Get();
    return gm && gm->hasUserData ? &gm->userData : nullptr;
}

/// What `was` owned that `now` does not, or "".
std::string Lost(const UserData& was, const UserData& now) {
    auto counts = [&](const char* what, const auto& a, const auto& b) -> std::string {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] > 0 && b[i] < a[i]) return fmt::format("{} {} went from {} to {}", what, i, a[i], b[i]);
        return {};
    };
    auto names = [&](const char* what, const auto& a, const auto& b) -> std::string {
        for (const auto& x : a)
            if (std::find(b.begin(), b.end(), x) == b.end()) return fmt::format("{} {} is gone", what, x);
        return {};
    };
    for (std::string why :
         {counts("map", was.activeMap, now.activeMap), counts("model", was.activeModel, now.activeModel),
          counts("body effect", was.activeEffectBody, now.activeEffectBody),
          counts("blink effect", was.activeEffectBlink, now.activeEffectBlink),
          counts("foot effect", was.activeEffectFoot, now.activeEffectFoot),
          counts("walk", was.walkAnimState, now.walkAnimState),
          counts("dance", was.danceAnimState, now.danceAnimState),
          counts("win animation", was.winAnimState, now.winAnimState),
          counts("finisher", was.attackAnimState, now.attackAnimState),
          names("item", was.inventoryNameList, now.inventoryNameList),
          names("pet", was.petList, now.petList)})
        if (!why.empty()) return why;
    return {};
}

}  // namespace

void Driver::Hold() {
    const UserData* now = Record();
    held_ = now ? std::make_unique<UserData>(*now) : nullptr;
}

void Driver::CheckHoldings() {
    const UserData* now = Record();
    if (!now) return;
    if (!std::isfinite(now->currentRuby) || now->currentRuby < 0)
        throw Failure{fmt::format("the ruby balance is {}", now->currentRuby)};
    if (!held_) {
        Hold();
        return;
    }
    if (std::string why = Lost(*held_, *now); !why.empty()) throw Failure{"something owned was lost: " + why};
    // Whatever she owns now is held from here on.
    *held_ = *now;
}

void Driver::Weather(double seconds) {
    weatherSeconds_ = std::max(0.0, seconds);
    weatherRng_.Seed(options_.seed * 104729 + 3);
    nextWeather_ = world().clock().unscaledTime();
    if (weatherSeconds_ == 0) {
        Command({"services", "{}"});
        world().Service<platform::local::ServicesFile>().Reload();
    }
}

void Driver::WeatherStep() {
    if (weatherSeconds_ <= 0 || world().clock().unscaledTime() < nextWeather_) return;
    // Mostly fair: the network is there three times in four, an ad is found three times in four, and a
    // shown ad plays to its end half the time, is skipped or fails otherwise.
    eng::Random& r = weatherRng_;
    const bool network = r.Chance(0.75f), fill = r.Chance(0.75f);
    const int show = r.Range(0, 4);
    const char* shows[] = {"complete", "complete", "skip", "fail"};
    Command({"services", fmt::format(R"({{"network": {}, "ads": {{"fill": {}, "show": "{}"}}}})", network,
                                     fill, shows[show])});
    world().Service<platform::local::ServicesFile>().Reload();
    nextWeather_ = world().clock().unscaledTime() + r.Range(0.25f, 1.75f) * weatherSeconds_;
}

void Driver::Battles(int count, int relaunchEvery, int dayEvery, bool every) {
    Home(90);
    Hold();
    const UserData* start = Record();
    GameManager* gm = GameManager::Instance.Get();
    if (!start || !gm || !gm->topicData) throw Failure{"battles needs the home screen and its record"};
    const std::vector<int> specials = gm->topicData->unlockTopic;
    const std::size_t topicCount = gm->topicData->topics.size();
    // Where the special list stands: the next special topic due, and the normal battles towards it.
    std::size_t nextSpecial = static_cast<std::size_t>(std::max(0, start->topicUnlockIndex));
    if (start->youJustUnlockTopic && nextSpecial > 0) --nextSpecial;
    int normalsTowards = start->youJustUnlockTopic ? 2 : start->openTopicProgress;
    bool liveDue = start->youJustPlaySpecialTopic;
    std::vector<int> seen(topicCount, 0);
    std::vector<double> nodes, rss;
    int special = 0, live = 0, normal = 0, relaunches = 0, days = 0;
    std::size_t wraps = 0;
    const double nodesAtStart = static_cast<double>(eng::Object::LiveCount()), rssAtStart = ResidentMb();
    for (int i = 0; i < count; ++i) {
        if (relaunchEvery > 0 && i > 0 && i % relaunchEvery == 0) {
            Relaunch();
            ++relaunches;
        }
        if (dayEvery > 0 && i > 0 && i % dayEvery == 0) {
            world().clock().MoveWallClock(std::chrono::hours(24));
            Tick();
            ++days;
        }
        Home(90);
        GamePlayManager* g = GameManager::Instance ? GameManager::Instance->gamePlayManager.Get() : nullptr;
        const UserData* record = Record();
        if (!g || !record) throw Failure{fmt::format("battle {}: no home controller", i)};
        const int topic = g->topic.topicID;
        const bool isSpecial = g->isSpecialGame, isLive = record->youJustPlaySpecialTopic && !g->isReplayGame;
        const char* kind = isSpecial ? "special" : isLive ? "live" : "normal";
        // The special list's order: two normal battles unlock the next special topic, which plays next,
        // and the battle after it is live; after the last one the list starts again.
        if (isSpecial) {
            if (normalsTowards != 2)
                throw Failure{
                    fmt::format("battle {}: a special topic after {} normal battles", i, normalsTowards)};
            const int due = specials[nextSpecial % specials.size()];
            if (topic != due)
                throw Failure{fmt::format("battle {}: special topic {} where {} was due", i, topic, due)};
            ++nextSpecial;
            if (nextSpecial > specials.size() && nextSpecial % specials.size() == 1) ++wraps;
            normalsTowards = 0;
            liveDue = true;
            ++special;
        } else if (liveDue != isLive) {
            throw Failure{
                fmt::format("battle {}: {} where a {} battle was due", i, kind, liveDue ? "live" : "normal")};
        } else if (isLive) {
            liveDue = false;
            ++live;
        } else {
            if (normalsTowards >= 2)
                throw Failure{fmt::format("battle {}: the special topic due did not come", i)};
            ++normalsTowards;
            ++normal;
        }
        if (topic >= 0 && static_cast<std::size_t>(topic) < topicCount)
            ++seen[static_cast<std::size_t>(topic)];
        // Mostly wins, every third a loss.
        Battle(i % 3 == 2 ? "worst" : "best", false);
        CheckHoldings();
        // The game draws every frame and its interface atlas packs itself anew as it draws; a run that
        // never draws would only ever add pages. One drawn frame lets it settle before the count.
        Tick(true);
        nodes.push_back(static_cast<double>(eng::Object::LiveCount()));
        rss.push_back(ResidentMb());
        std::printf("%s\n", nlohmann::json{{"battle", i},
                                           {"topic", topic},
                                           {"kind", kind},
                                           {"nodes", nodes.back()},
                                           {"rssMb", std::round(rss.back() * 10) / 10},
                                           {"heapMb", std::round(HeapMb() * 10) / 10},
                                           {"unlockIndex", Record() ? Record()->topicUnlockIndex : -1}}
                                .dump()
                                .c_str());
        std::fflush(stdout);
    }
    std::vector<int> missing;
    for (std::size_t t = 0; t < topicCount; ++t)
        if (seen[t] == 0) missing.push_back(static_cast<int>(t));
    // Flat: the last quarter's median against the second quarter's (the first warms the caches).
    const std::size_t n = nodes.size();
    auto part = [&](const std::vector<double>& v, std::size_t from, std::size_t to) {
        return Percentile(
            std::vector<double>(v.begin() + static_cast<long>(from), v.begin() + static_cast<long>(to)), 0.5);
    };
    const double nodesEarly = n >= 20 ? part(nodes, n / 4, n / 2) : 0,
                 nodesLate = n >= 20 ? part(nodes, 3 * n / 4, n) : 0;
    const double rssEarly = n >= 20 ? part(rss, n / 4, n / 2) : 0,
                 rssLate = n >= 20 ? part(rss, 3 * n / 4, n) : 0;
    nlohmann::json summary = {{"battles", count},
                              {"normal", normal},
                              {"special", special},
                              {"live", live},
                              {"relaunches", relaunches},
                              {"days", days},
                              {"topicsSeen", seen},
                              {"missing", missing},
                              {"specialWraps", wraps},
                              {"nodes", {nodesAtStart, nodesEarly, nodesLate, n ? nodes.back() : 0}},
                              {"rssMb", {rssAtStart, rssEarly, rssLate, n ? rss.back() : 0}}};
    std::printf("%s\n", summary.dump().c_str());
    std::fflush(stdout);
    if (n >= 20 && nodesLate > nodesEarly * 1.02 + 20)
        throw Failure{fmt::format("nodes grew from {} to {} battle over battle", nodesEarly, nodesLate)};
    if (n >= 20 && rssLate > rssEarly * 1.10 + 16)
        throw Failure{
            fmt::format("memory grew from {:.1f} MB to {:.1f} MB battle over battle", rssEarly, rssLate)};
    if (every && !missing.empty())
        throw Failure{fmt::format("topics that never came up: {}", fmt::join(missing, ", "))};
    if (every && wraps == 0) throw Failure{"the special list never started again"};
}

}  // namespace playtest
