#pragma once
// The topics of the battles with their choice steps and text reactions.
//
// `lables` is stored as a JSON object whose keys are the `WhatIsItem` numbers: {"3": "Label/Hair"}.

#include <map>
#include <string>
#include <vector>

#include "foundation/defs/ClipName.h"
#include "foundation/defs/Enums.h"
#include "foundation/util/AssetLinkUtils.h"
#include "foundation/util/JsonFields.h"

/// One choice step: its category and four item keys, tiers 0 to 3 (tier 3 needs a rewarded ad).
struct TopicItem {
    WhatIsItem whatIsItem{};
    std::vector<std::string> itemPath;
};
JSON_FIELDS(TopicItem, whatIsItem, itemPath)

struct Topic {
    std::string topicName;  // also the analytics level name
    int topicID = 0;        // equals the topic's position in `TopicData.topics`
    bool topicUnlock = false;
    std::string hideImage;
    std::string progressImage;
    std::string topicImage;
    std::string topicIcon;
    std::string topicAvatar;
    int fixedBotWalkAnim = 0;  // the opponent's walk
    std::vector<TopicItem> topicItem;
};
JSON_FIELDS(Topic, topicName, topicID, topicUnlock, hideImage, progressImage, topicImage, topicIcon,
            topicAvatar, fixedBotWalkAnim, topicItem)

struct ReactionData {
    ClipName clipName{};
    Tovan::Utilities::AssetReference reactionSprite;  // the reaction's picture
};
JSON_FIELDS(ReactionData, clipName, reactionSprite)

struct ItemReactionSet {
    int tier = 0;
    std::vector<ReactionData> reaction;
};
JSON_FIELDS(ItemReactionSet, tier, reaction)

struct TopicData {
    static constexpr const char* kAssetName = "TopicData";
    std::vector<Topic> topics;
    std::vector<int> fixedTopics;
    std::vector<int> unlockTopic;  // special topics in the order they unlock
    /// By item score: 0 for 6, 1 for 4 or 5, 2 for 3, 3 for 2.
    std::vector<ItemReactionSet> itemReactionSets;
    std::map<WhatIsItem, std::string> lables;  // the label template placed along the runway
};
JSON_FIELDS(TopicData, topics, fixedTopics, unlockTopic, itemReactionSets, lables)

/// Each topic's id is its position and it has five choice steps of four keys; the special topics are
/// topics; the four reaction sets hold at least 4, 4, 4 and 3 reactions.
void CheckDefinition(const TopicData& data, const JsonFields::Reader& reader);
