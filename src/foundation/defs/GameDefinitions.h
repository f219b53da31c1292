#pragma once
// Every definition asset the game reads, loaded together at start-up.

#include <filesystem>
#include <memory>

#include "foundation/defs/AchievementData.h"
#include "foundation/defs/AllItemSO.h"
#include "foundation/defs/AllModelData.h"
#include "foundation/defs/AnimUsing.h"
#include "foundation/defs/CustomizeData.h"
#include "foundation/defs/DailyRewardData.h"
#include "foundation/defs/OnlineRewardData.h"
#include "foundation/defs/PetData.h"
#include "foundation/defs/QueenEventData.h"
#include "foundation/defs/TopicData.h"
#include "foundation/util/DefinitionFile.h"

/// Read-only for the whole run; components keep the shared pointers they are given.
struct GameDefinitions {
    std::shared_ptr<const TopicData> topicData;
    std::shared_ptr<const AllModelData> allModelData;
    std::shared_ptr<const CustomizeData> customizeData;
    std::shared_ptr<const PetData> petData;
    std::shared_ptr<const QueenEventData> queenEventData;
    std::shared_ptr<const AnimUsing> animUsing;
    std::shared_ptr<const DailyRewardData> dailyRewardData;
    std::shared_ptr<const OnlineRewardData> onlineRewardData;
    std::shared_ptr<const AchievementData> achievementData;
    std::shared_ptr<const AllItemSO> allItemSO;  // its `topicData` is the topics above
};

/// Loads `<folder>/<AssetType>.json` for every asset above. Throws `DefinitionError` with one line
/// naming the first broken file and field.
GameDefinitions LoadGameDefinitions(const std::filesystem::path& folder = DefinitionFile::Folder());
