#pragma once
// The choice of the next battle's topic at every home load: the rule alone, on the save record and the
// topics asset, so that a table can test it. The game manager hands the result to the home controller.

#include "engine/core/Random.h"
#include "foundation/defs/TopicData.h"
#include "foundation/save/UserData.h"

struct TopicChoice {
    int topicIndex = -1;  // position in TopicData::topics to hand over; -1 when there is no topic at all
    bool isSpecialGame = false;
    bool isReplayGame = false;
    bool startGame = false;  // the battle starts by itself (a replay)
    bool save = false;       // the record changed and is to be saved
};

/// Updates the record's topic pools and picks the topic. Indices that are not topics, and an empty
/// random pool, fall back to an unlocked topic.
TopicChoice SelectTopic(UserData& d, const TopicData& topicData, eng::Random& random);
