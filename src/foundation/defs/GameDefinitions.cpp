/*
 * Reads the definition assets from one folder into shared const objects and returns them as one
 * bundle. The items come after the topics because they are handed the same topic object.
 */
#include "foundation/defs/GameDefinitions.h"

namespace {
template <class T>
std::shared_ptr<const T> Load(const std::filesystem::path& folder) {
    return std::make_shared<const T>(LoadDefinition<T>(folder));
}
}  // namespace

GameDefinitions LoadGameDefinitions(const std::filesystem::path& folder) {
    GameDefinitions defs;
    defs.topicData = Load<TopicData>(folder);
    defs.allModelData = Load<AllModelData>(folder);
    defs.customizeData = Load<CustomizeData>(folder);
    defs.petData = Load<PetData>(folder);
    defs.queenEventData = Load<QueenEventData>(folder);
    defs.animUsing = Load<AnimUsing>(folder);
    defs.dailyRewardData = Load<DailyRewardData>(folder);
    defs.onlineRewardData = Load<OnlineRewardData>(folder);
    defs.achievementData = Load<AchievementData>(folder);
    // Held as non-const until topicData is set; the move then makes it a pointer to const.
    auto items = std::make_shared<AllItemSO>(LoadDefinition<AllItemSO>(folder));
    items->topicData = defs.topicData;
    defs.allItemSO = std::move(items);
    return defs;
}
