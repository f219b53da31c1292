#pragma once
// The item keys of the dress room and the ad items of every topic.
//
// The two pair lists are stored as lists of {"Key": ..., "Value": ...}.

#include <memory>
#include <string>
#include <vector>

#include "foundation/defs/Enums.h"
#include "foundation/defs/TopicData.h"
#include "foundation/util/JsonFields.h"
#include "foundation/util/NewDictionary.h"

struct AllItemSO {
    static constexpr const char* kAssetName = "AllItemSO";
    NewDictionary<WhatIsItem, std::string> basePath;
    NewDictionary<std::string, std::vector<std::string>> itemsPath;  // the dress room's catalogue by category
    std::vector<std::string> adsItems;  // items that need a rewarded ad in the dress room
    std::vector<std::string> DraftItem1;
    std::shared_ptr<const TopicData> topicData;  // not stored; read only by LoadAdsItem

    /// Rebuilds `adsItems` from `topicData`: every topic's tier-3 key of each step, in topic order,
    /// repeats kept. A step with fewer than four keys adds nothing.
    void LoadAdsItem();
};
JSON_FIELDS(AllItemSO, basePath, itemsPath, adsItems, DraftItem1)
