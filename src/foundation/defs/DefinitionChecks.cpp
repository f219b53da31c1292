/*
 * Checks that loaded definitions keep the rules other code relies on when it indexes them. Each
 * CheckDefinition overload walks one definition type and reports a broken rule through the
 * reader's reject, giving the path of the offending field and a message with the actual and
 * expected values. The helpers cover the two rules that recur: an id equals its position, and a
 * listed id refers to an existing entry.
 */
#include <fmt/format.h>

#include "foundation/defs/AllModelData.h"
#include "foundation/defs/CustomizeData.h"
#include "foundation/defs/QueenEventData.h"
#include "foundation/defs/TopicData.h"

namespace {

// A minimum: topics with more steps pass. The tier count below must match exactly.
constexpr size_t kChoiceSteps = 5;
constexpr size_t kTiers = 4;
constexpr size_t kMinRanks = 6;
// Reactions each score tier draws from: scores 6, 4 or 5, 3, 2.
constexpr size_t kMinReactions[] = {4, 4, 4, 3};

// Builds the path shown in a rejection: ("topics", 2, "topicID") gives "topics[2].topicID", and
// without a field it gives "topics[2]".
std::string At(const char* list, size_t i, const char* field = nullptr) {
    return field ? fmt::format("{}[{}].{}", list, i, field) : fmt::format("{}[{}]", list, i);
}

// Since an id must equal its index, this also rules out gaps and duplicates.
void IdIsPosition(const JsonFields::Reader& reader, const char* list, size_t i, const char* field, int id) {
    if (id != static_cast<int>(i))
        reader.reject(At(list, i, field), fmt::format("is {}, but it must equal the position {}", id, i));
}

void IdsWithin(const JsonFields::Reader& reader, const char* list, const std::vector<int>& ids, size_t count,
               const char* what) {
    // With a count of 3, ids 0 to 2 pass while -1 and 3 are rejected. Negatives are tested before
    // the cast to an unsigned type. Repeats and an empty list pass.
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] < 0 || static_cast<size_t>(ids[i]) >= count)
            reader.reject(At(list, i), fmt::format("{} is not {} (there are {})", ids[i], what, count));
}

}  // namespace

void CheckDefinition(const TopicData& data, const JsonFields::Reader& reader) {
    for (size_t i = 0; i < data.topics.size(); ++i) {
        const Topic& topic = data.topics[i];
        IdIsPosition(reader, "topics", i, "topicID", topic.topicID);
        if (topic.topicItem.size() < kChoiceSteps)
            reader.reject(At("topics", i, "topicItem"), fmt::format("has {} choice steps, a battle needs {}",
                                                                    topic.topicItem.size(), kChoiceSteps));
        for (size_t k = 0; k < topic.topicItem.size(); ++k)
            if (topic.topicItem[k].itemPath.size() != kTiers)
                reader.reject(fmt::format("topics[{}].topicItem[{}].itemPath", i, k),
                              fmt::format("has {} item keys, expected {} (tiers 0 to 3)",
                                          topic.topicItem[k].itemPath.size(), kTiers));
    }
    // The topic count can serve as the bound because the loop above requires ids to be positions.
    IdsWithin(reader, "unlockTopic", data.unlockTopic, data.topics.size(), "a topic id");
    if (data.itemReactionSets.size() != std::size(kMinReactions))
        reader.reject(
            "itemReactionSets",
            fmt::format("has {} sets, expected {}", data.itemReactionSets.size(), std::size(kMinReactions)));
    // Bounded by both sizes, so a wrong number of sets cannot lead to reading past either list.
    // The set at index 3 needs 3 reactions, the earlier ones 4.
    for (size_t i = 0; i < data.itemReactionSets.size() && i < std::size(kMinReactions); ++i)
        if (data.itemReactionSets[i].reaction.size() < kMinReactions[i])
            reader.reject(At("itemReactionSets", i, "reaction"),
                          fmt::format("has {} reactions, expected at least {}",
                                      data.itemReactionSets[i].reaction.size(), kMinReactions[i]));
}

void CheckDefinition(const AllModelData& data, const JsonFields::Reader& reader) {
    for (size_t i = 0; i < data.modelData.size(); ++i)
        IdIsPosition(reader, "modelData", i, "modelID", data.modelData[i].modelID);
    IdsWithin(reader, "fixedSuggestModelID", data.fixedSuggestModelID, data.modelData.size(), "a model id");
}

void CheckDefinition(const CustomizeData& data, const JsonFields::Reader& reader) {
    // Only maps are checked here; the ids of effects, dances, walks and pets are not.
    for (size_t i = 0; i < data.mapItems.size(); ++i)
        IdIsPosition(reader, "mapItems", i, "id", data.mapItems[i].id);
}

void CheckDefinition(const QueenEventData& data, const JsonFields::Reader& reader) {
    if (data.rank.size() < kMinRanks)
        reader.reject("rank", fmt::format("has {} ranks, expected at least {}", data.rank.size(), kMinRanks));
}
