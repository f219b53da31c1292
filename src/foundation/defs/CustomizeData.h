#pragma once
// The customize catalogue: effects, win dances, walks, pets, suggested sets and maps.

#include <string>
#include <vector>

#include "foundation/defs/Enums.h"
#include "foundation/util/JsonFields.h"

struct EffectItem {
    int effectID = 0;
    std::string effectImg;
    EffectType effectType{};
    PayType payType{};
    int payValue = 0;  // rubies when paid with rubies
    std::string claimFrom;
};
JSON_FIELDS(EffectItem, effectID, effectImg, effectType, payType, payValue, claimFrom)

struct WinAnimItem {
    bool isOpen = true;
    int winItemID = 0;
    std::string winItemName;
    std::string winItemImg;
    PayType payType{};
    int payValue = 0;
};
JSON_FIELDS(WinAnimItem, isOpen, winItemID, winItemName, winItemImg, payType, payValue)

struct WalkAnimItem {
    int walkItemID = 0;
    std::string walkItemName;
    std::string walkItemImg;
    PayType payType{};
    int payValue = 0;
};
JSON_FIELDS(WalkAnimItem, walkItemID, walkItemName, walkItemImg, payType, payValue)

struct PetItem {
    int petItemID = 0;
    std::string petItemName;
    std::string icon;
    PayType payType{};
    int payValue = 0;
};
JSON_FIELDS(PetItem, petItemID, petItemName, icon, payType, payValue)

/// One suggested reward set.
struct FixedSuggestItem {
    EffectItem effect1;
    WalkAnimItem walk;
    EffectItem effect2;
};
JSON_FIELDS(FixedSuggestItem, effect1, walk, effect2)

struct MapItem {
    int id = 0;
    bool watchAdsManyTime = false;  // unlocked by `adsWatchToUnlock` rewarded ads instead of one
};
JSON_FIELDS(MapItem, id, watchAdsManyTime)

struct CustomizeData {
    static constexpr const char* kAssetName = "CustomizeData";
    std::vector<EffectItem> effectItems;
    std::vector<WinAnimItem> winItems;
    std::vector<WalkAnimItem> walkItems;
    std::vector<PetItem> petItems;
    std::vector<FixedSuggestItem> fixedSuggest;
    std::vector<MapItem> mapItems;  // indexed by map id
    int adsWatchToUnlock = 0;
};
JSON_FIELDS(CustomizeData, effectItems, winItems, walkItems, petItems, fixedSuggest, mapItems,
            adsWatchToUnlock)

/// Each map's id is its position.
void CheckDefinition(const CustomizeData& data, const JsonFields::Reader& reader);
