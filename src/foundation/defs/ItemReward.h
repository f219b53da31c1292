#pragma once
// One reward of the daily calendar, the online stages and the achievements.

#include <string>

#include "foundation/defs/AllModelData.h"
#include "foundation/defs/CustomizeData.h"
#include "foundation/defs/Enums.h"
#include "foundation/util/JsonFields.h"

/// `whatIsReward` tells which of the other fields is the reward.
struct ItemReward {
    WhatIsReward whatIsReward{};
    int ruby = 0;
    std::string items;  // clothing-item template key
    std::string itemIcon;
    std::string itemTopic;  // caption of the reward tile
    EffectItem effects;
    WinAnimItem winAnim;
    WalkAnimItem walkAnim;
    ModelData modelData;
};
JSON_FIELDS(ItemReward, whatIsReward, ruby, items, itemIcon, itemTopic, effects, winAnim, walkAnim, modelData)
