/*
 * Models the calendar as one stored list of days, each pairing its item rewards with a flag for
 * whether claiming takes an ad.
 */
#pragma once
// The daily calendar: one entry per calendar day.

#include <vector>

#include "foundation/defs/ItemReward.h"
#include "foundation/util/JsonFields.h"

struct DayReward {
    bool needAdsToClaim = false;
    std::vector<ItemReward> itemRewardInDays;
};
JSON_FIELDS(DayReward, needAdsToClaim, itemRewardInDays)

struct DailyRewardData {
    static constexpr const char* kAssetName = "DailyRewardData";
    std::vector<DayReward> dayRewards;
};
JSON_FIELDS(DailyRewardData, dayRewards)
