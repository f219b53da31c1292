#pragma once
// The online-time stages and their rewards.

#include <array>
#include <vector>

#include "foundation/defs/ItemReward.h"
#include "foundation/util/JsonFields.h"

struct OnceOnlineReward {
    int onlineRewardIndex = 0;
    std::array<float, 3> rewardTime{};  // hours, minutes, seconds of the stage's countdown
    std::vector<ItemReward> itemInOnlineReward;
};
JSON_FIELDS(OnceOnlineReward, onlineRewardIndex, rewardTime, itemInOnlineReward)

struct OnlineRewardData {
    static constexpr const char* kAssetName = "OnlineRewardData";
    std::vector<OnceOnlineReward> onceOnlineReward;
};
JSON_FIELDS(OnlineRewardData, onceOnlineReward)
