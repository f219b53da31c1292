/*
 * Works out prices, rewards, locks, bot strength and model offers from the values passed in,
 * without changing the save or the scene. Chance comes in through a callable or a Random that the
 * caller supplies, so a test can fix the draws.
 */
#include "battle/gameplay/BattleRules.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

std::string EffectKey(EffectType type, int id) {
    switch (type) {
        case EffectType::Body:
            return fmt::format("BodyEffect/ef_{0}.prefab", id);
        case EffectType::Blink:
            return fmt::format("BlinkEffect/ef_{0}.prefab", id);
        case EffectType::Foot:
            return fmt::format("FootEffect/ef_{0}.prefab", id);
    }
    return {};
}

bool MapLocked(const CustomizeData& customize, const UserData& save, int mapId) {
    // An id outside the list counts as not locked, which keeps such a map out of ShowMapBanner's
    // candidates.
    if (mapId < 0 || static_cast<std::size_t>(mapId) >= save.activeMap.size()) return false;
    const int entry = save.activeMap[static_cast<std::size_t>(mapId)];
    const bool manyAds = static_cast<std::size_t>(mapId) < customize.mapItems.size() &&
                         customize.mapItems[static_cast<std::size_t>(mapId)].watchAdsManyTime;
    // With adsWatchToUnlock at 3, an entry of 2 is still locked and 3 is open. For other maps 0 is
    // locked and 1 is open.
    return manyAds ? entry < customize.adsWatchToUnlock : entry <= 0;
}

UpgradePrices UpgradePricesOf(const UserData& save) {
    return {10 * save.bonusRubyCost + 50, 10 * save.bonusLikeCost + 42};
}

// The product is divided last, so less is lost to rounding: score 8 at level 4 gives 40 + 80 / 6 +
// 3 = 40 + 13 + 3 = 56.
int LikesForPick(int score, int likeLevel) { return 5 * score + (20 * likeLevel) / 6 + 3; }

int RubyReward(bool won, int rubyLevel) { return 10 * rubyLevel + (won ? 200 : 0); }

bool RewardPopupOffered(bool popupOn, int period, int playTime) {
    // A period of 0 has to leave here, before the remainder below divides by it. Period 3 offers
    // the popup at battles 3, 6, 9.
    if (!popupOn || playTime == 1 || period == 0) return false;
    return playTime % period == 0;
}

BotIQ BotIQFor(int playTime, const std::function<int()>& coin) {
    if (playTime < 3) return BotIQ::Verylow;
    if (playTime % 5 == 0) return coin() == 0 ? BotIQ::High : BotIQ::Genius;
    return coin() == 0 ? BotIQ::Low : BotIQ::Medium;
}

int ModelOfferFor(const UserData& save, const AllModelData& models, const std::function<int(int, int)>& range,
                  bool& fromFixedList) {
    fromFixedList = false;
    int candidate = -1;
    if (save.suggestModelCount < static_cast<int>(models.fixedSuggestModelID.size())) {
        candidate = models.fixedSuggestModelID[static_cast<std::size_t>(save.suggestModelCount)];
        fromFixedList = true;
    } else {
        std::vector<int> locked;
        for (std::size_t id = 0; id < models.modelData.size() && id < save.activeModel.size(); ++id)
            if (save.activeModel[id] == 0) locked.push_back(static_cast<int>(id));
        // The last offer is dropped only while another model remains: {2, 5, 7} with 5 offered
        // last becomes {2, 7}, but a lone {5} is offered again.
        if (locked.size() > 1) std::erase(locked, save.lastSuggestModel);
        if (!locked.empty())
            candidate = locked[static_cast<std::size_t>(range(0, static_cast<int>(locked.size())))];
    }
    // Tested after the choice, so fromFixedList can be true although -1 is returned. Callers must
    // look at the result first.
    if (candidate == -1 || save.playTime < 3) return -1;
    return candidate;
}

int DayOfMonth(std::chrono::system_clock::time_point moment) {
    const std::time_t t = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_mday;
}

std::array<glm::vec3, 2> IconBend(eng::Random& random, glm::vec3 from, float scale) {
    // Three separate statements fix the order of the draws. At scale 400, a lies within 200 either
    // side, b within 150, and h between 0 and 200.
    const float a = random.Range(-0.5f, 0.5f) * scale;
    const float b = random.Range(-0.375f, 0.375f) * scale;
    const float h = random.Range(0.0f, 0.5f) * scale;
    return {from + glm::vec3(0.5f * a, h, 0), from + glm::vec3(a, b, 0)};
}
