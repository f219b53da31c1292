/*
 * Turns saved data and catalogue entries into what the screens display: texts, button faces,
 * reward cards, pet ids and progress numbers. The functions keep no state and touch no scene
 * object; results go back by value. Only the card choice involves chance, and it advances the
 * caller's random source. It first gathers what the player lacks, then draws from those lists.
 */
#include "battle/ui/UiRules.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Random.h"
#include "foundation/save/UserData.h"

namespace ui_rules {

std::string RubyText(float rubies) {
    // A float at or past 2^31 (infinity included) does not fit: it reads as the smallest int.
    int r = INT_MIN;
    // The range is tested before the cast because converting a float that does not fit an int is
    // undefined. The upper bound is strict since 2^31 itself does not fit, while -2^31 does. NaN
    // fails isfinite.
    if (std::isfinite(rubies) && rubies < 2147483648.0f && rubies >= -2147483648.0f)
        r = static_cast<int>(std::trunc(rubies));
    if (r >= 1'000'000'000) return fmt::format("{0}B", r / 1'000'000'000);
    // Integer division drops the rest: 999999 shows in full and 1999999 shows as "1M".
    if (r >= 1'000'000) return fmt::format("{0}M", r / 1'000'000);
    return fmt::format("{0}", r);
}

UpgradeFaces UpgradeFacesFor(bool rubyEnough) {
    if (rubyEnough) return {.rubyFace = true, .adsFace = false, .writePrice = true};
    return {.rubyFace = false, .adsFace = true, .writePrice = false};
}

namespace {

bool OwnsEffect(const UserData& u, const EffectItem& e) {
    const auto& owned = e.effectType == EffectType::Body    ? u.activeEffectBody
                        : e.effectType == EffectType::Blink ? u.activeEffectBlink
                                                            : u.activeEffectFoot;
    // An id without a slot in the saved list counts as owned, so such an effect is never offered
    // as a card.
    if (e.effectID < 0 || static_cast<std::size_t>(e.effectID) >= owned.size()) return true;
    return owned[static_cast<std::size_t>(e.effectID)] != 0;
}

RewardCard EffectCard(const EffectItem& e) {
    return {GamePlayRewardItem::EFFECT, "Effect", e.effectImg, e.effectID, e.effectType};
}

}  // namespace

std::vector<RewardCard> ChooseRewardCards(const UserData& userData, const CustomizeData& customizeData,
                                          eng::Random& random) {
    std::vector<int> walks;
    for (const WalkAnimItem& w : customizeData.walkItems) {
        const auto id = static_cast<std::size_t>(w.walkItemID);
        // A walk is offered only if its id has a saved slot and that slot holds 0.
        if (w.walkItemID >= 0 && id < userData.walkAnimState.size() && userData.walkAnimState[id] == 0)
            walks.push_back(w.walkItemID);
    }
    // -1 stands for no walk to win. This draw comes before the effect draws, so changing the order
    // changes the cards a given random sequence yields.
    const int walk = walks.empty() ? -1 : walks[static_cast<std::size_t>(random.Range(0, int(walks.size())))];
    std::vector<const EffectItem*> effects;
    for (const EffectItem& e : customizeData.effectItems)
        if (!OwnsEffect(userData, e)) effects.push_back(&e);

    std::vector<RewardCard> cards;
    if (walk == -1 && effects.empty()) return cards;
    if (!effects.empty()) {
        const int i = random.Range(0, static_cast<int>(effects.size()));
        cards.push_back(EffectCard(*effects[static_cast<std::size_t>(i)]));
        // Taking the drawn entry out of the list keeps the second effect card from repeating it.
        effects.erase(effects.begin() + i);
    }
    if (walk != -1) {
        // The walk's picture is the catalogue entry at the walk's id.
        const auto at = static_cast<std::size_t>(walk);
        const std::string picture =
            at < customizeData.walkItems.size() ? customizeData.walkItems[at].walkItemImg : "";
        cards.push_back({GamePlayRewardItem::WALK, "Walk", picture, walk, EffectType::Body});
    }
    if (!effects.empty())
        cards.push_back(EffectCard(*effects[static_cast<std::size_t>(random.Range(0, int(effects.size())))]));
    return cards;
}

std::vector<int> PetCandidates(const UserData& userData, const CustomizeData& customizeData) {
    std::vector<int> out;
    for (const PetItem& p : customizeData.petItems)
        if (std::find(userData.petList.begin(), userData.petList.end(), p.petItemID) ==
            userData.petList.end())
            out.push_back(p.petItemID);
    return out;
}

ProgressNumbers ProgressFor(float nextProgress) {
    ProgressNumbers n;
    // The bar covers half its length per step: 50 fills it from 0 to 0.5 and counts 0 to 50
    // percent, 100 fills it from 0.5 to 1 and counts 50 to 100.
    n.startFill = nextProgress / 100 - 0.5f;
    n.endFill = nextProgress / 100;
    n.startPercent = static_cast<int>(nextProgress - 50);
    n.endPercent = static_cast<int>(nextProgress);
    n.opensTopic = nextProgress == 100;
    return n;
}

std::string PercentText(int percent) { return fmt::format("{0}%", percent); }

std::string ShortNumber(float value) { return fmt::format("{}", value); }

}  // namespace ui_rules
