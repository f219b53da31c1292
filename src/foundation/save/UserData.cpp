#include "foundation/save/UserData.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

UserData::UserData() : UserData(eng::SystemNow()) {}

UserData::UserData(eng::DateTime createdAt) : loginFirstTimeDate(createdAt) {
    // A new player owns the first map, the first three models and the first animation of each kind.
    activeMap[1] = 1;
    activeModel[0] = activeModel[1] = activeModel[2] = 1;
    winAnimState[0] = 1;
    danceAnimState[0] = 1;
    walkAnimState[0] = 1;
    attackAnimState[0] = 1;
}

int UserData::Repair(const Limits& limits) {
    int fixes = 0;
    // An id is valid from `low` up to the table's count and the array's size, both excluded;
    // `none` (the default) is always accepted.
    auto id = [&](const char* name, int& value, int low, int count, long long size, int none) {
        long long end = std::min<long long>(count, size);
        if (value == none || (value >= low && value < end)) return;
        spdlog::warn("userData: {} {} is outside its table; using {}", name, value, none);
        value = none;
        ++fixes;
    };
    auto ids = [&](const char* name, std::vector<int>& list, int count, long long size) {
        long long end = std::min<long long>(count, size);
        auto bad = std::remove_if(list.begin(), list.end(), [&](int v) { return v < 0 || v >= end; });
        if (bad == list.end()) return;
        spdlog::warn("userData: {} drops {} ids outside its table", name, list.end() - bad);
        list.erase(bad, list.end());
        ++fixes;
    };
    constexpr long long kAny = LLONG_MAX;  // a table with no array behind it

    id("currentMap", currentMap, 1, limits.maps, kMaps, 1);
    id("currentModel", currentModel, 0, limits.models, kModels, 0);
    id("lastSuggestModel", lastSuggestModel, 0, limits.models, kModels, -1);
    id("currentEffectBody", currentEffectBody, 0, limits.bodyEffects, kEffects, -1);
    id("currentEffectBlink", currentEffectBlink, 0, limits.blinkEffects, kEffects, -1);
    id("currentEffectFoot", currentEffectFoot, 0, limits.footEffects, kEffects, -1);
    id("currentWinAnim", currentWinAnim, 0, limits.winAnims, kAnims, 0);
    id("currentWalkAnim", currentWalkAnim, 0, limits.walks, kAnims, 0);
    id("currentDanceAnim", currentDanceAnim, 0, limits.dances, kAnims, 0);
    id("currentAttackAnim", currentAttackAnim, 0, limits.attackAnims, kAnims, 0);
    id("currentPet", currentPet, 0, limits.pets, kAny, -1);
    id("nameTagIndex", nameTagIndex, 0, limits.nameTags, kAny, -1);
    id("replayTopic", replayTopic, 0, limits.topics, kTopics, 0);
    // Counts the basic battles played and runs past the table; the topic choice checks it where it uses it.
    id("currentBasicTopic", currentBasicTopic, 0, INT_MAX, kAny, 0);
    ids("topicUnlockList", topicUnlockList, limits.topics, kTopics);
    ids("topicPlayList", topicPlayList, limits.topics, kTopics);
    ids("petList", petList, limits.pets, kAny);
    if (!std::isfinite(currentRuby)) {
        spdlog::warn("userData: currentRuby is not a number; using 0");
        currentRuby = 0.0f;
        ++fixes;
    }
    return fixes;
}

UserData LoadUserData(eng::SavePackage& package, eng::DateTime now, const UserData::Limits& limits) {
    UserData data(now);
    // A record that is not an object at all cannot be read: its file is set aside like a damaged one
    // and the backup is read instead.
    auto isRecord = [](const JsonFields::Json& stored) { return stored.is_object(); };
    if (auto stored = package.Load(kUserDataFile, kUserDataKey, isRecord)) {
        JsonFields::Reader reader{[](const std::string& path, const std::string& problem) {
            spdlog::warn("userData: {}: {}; keeping the default", path.empty() ? "record" : path, problem);
        }};
        JsonFields::Read(reader, *stored, data);
    }
    data.Repair(limits);
    return data;
}

eng::AtomicFile::Ticket SaveUserData(eng::SavePackage& package, const UserData& data) {
    return package.Save(kUserDataFile, kUserDataKey, JsonFields::Write(data));
}
