/*
 * Rebuilds the dress room's ad items from the topics' choice steps.
 */
#include "foundation/defs/AllItemSO.h"

#include <spdlog/spdlog.h>

void AllItemSO::LoadAdsItem() {
    // Cleared before the topic check, so a call without topics leaves the list empty, not stale.
    adsItems.clear();
    if (!topicData) {
        spdlog::warn("AllItemSO: no topics to take the ad items from");
        return;
    }
    for (const Topic& topic : topicData->topics)
        for (const TopicItem& step : topic.topicItem)
            if (step.itemPath.size() > 3) adsItems.push_back(step.itemPath[3]);
}
