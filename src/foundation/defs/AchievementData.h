/*
 * Holds the achievement table as nested plain structs: the table lists topics' entries, and each
 * entry carries two gifts, both lists of item rewards. There is no logic here beyond naming the
 * stored fields.
 */
#pragma once
// The achievements, one per topic.

#include <array>
#include <string>
#include <vector>

#include "foundation/defs/ItemReward.h"
#include "foundation/util/JsonFields.h"

struct AchievementGift {
    std::vector<ItemReward> itemRewardInDays;
};
// A member added to the struct needs adding to this list too, or it is not stored.
JSON_FIELDS(AchievementGift, itemRewardInDays)

struct Achievement {
    std::string topicName;
    std::string modelImg;
    std::array<std::string, 5> collectItem;  // pictures of the items to collect
    std::array<std::string, 5> collectItemName;
    AchievementGift giftPlayTime;
    AchievementGift giftCollectItem;
};
JSON_FIELDS(Achievement, topicName, modelImg, collectItem, collectItemName, giftPlayTime, giftCollectItem)

struct AchievementData {
    static constexpr const char* kAssetName = "AchievementData";
    std::vector<Achievement> achievements;
};
JSON_FIELDS(AchievementData, achievements)
