/*
 * Derives from the definition tables the exclusive upper bounds that UserData::Repair checks saved
 * ids against. Tables addressed by position give their size, while those whose entries carry their
 * own id are scanned for the highest one, as gaps would make the size too small. Repair also caps
 * these bounds by the array sizes, so a large table cannot let an id run past its array.
 */
#include <algorithm>
#include <charconv>

#include "foundation/defs/GameDefinitions.h"
#include "foundation/save/UserData.h"

namespace {

// One past the highest id, so that every id of the table is inside.
template <class List, class Id>
int PastHighest(const List& list, Id id) {
    // Ids 0, 2 and 5 give 6. An empty list gives 0, and Repair then resets any selection but the
    // default.
    int end = 0;
    for (const auto& entry : list) end = std::max(end, id(entry) + 1);
    return end;
}

int PastHighestEffect(const CustomizeData& data, EffectType slot) {
    int end = 0;
    for (const EffectItem& e : data.effectItems)
        if (e.effectType == slot) end = std::max(end, e.effectID + 1);
    return end;
}

// Finishers are named "Win {id}".
int PastHighestFinisher(const AnimUsing& anims) {
    int end = 0;
    for (const auto& [name, anim] : anims.anims) {
        constexpr std::string_view kPrefix = "Win ";
        if (!name.starts_with(kPrefix)) continue;
        int id = 0;
        const char* first = name.data() + kPrefix.size();
        const char* last = name.data() + name.size();
        auto [end_, error] = std::from_chars(first, last, id);
        // The whole rest of the name must be a number: "Win 7" raises the bound to 8, while "Win
        // 7b" and "Win " are ignored.
        if (error == std::errc() && end_ == last && id >= 0) end = std::max(end, id + 1);
    }
    return end;
}

}  // namespace

UserData::Limits UserData::LimitsOf(const GameDefinitions& defs) {
    Limits limits;
    limits.models = static_cast<int>(defs.allModelData->modelData.size());
    // Map ids start at 1, so 10 items let Repair accept currentMap 1 to 9.
    limits.maps = static_cast<int>(defs.customizeData->mapItems.size());
    limits.bodyEffects = PastHighestEffect(*defs.customizeData, EffectType::Body);
    limits.blinkEffects = PastHighestEffect(*defs.customizeData, EffectType::Blink);
    limits.footEffects = PastHighestEffect(*defs.customizeData, EffectType::Foot);
    limits.walks =
        PastHighest(defs.customizeData->walkItems, [](const WalkAnimItem& w) { return w.walkItemID; });
    limits.dances =
        PastHighest(defs.customizeData->winItems, [](const WinAnimItem& w) { return w.winItemID; });
    limits.attackAnims = PastHighestFinisher(*defs.animUsing);
    limits.topics = static_cast<int>(defs.topicData->topics.size());
    limits.pets = PastHighest(defs.petData->pets, [](const auto& pair) { return pair.first; });
    limits.nameTags = static_cast<int>(defs.queenEventData->rank.size());
    return limits;
}
