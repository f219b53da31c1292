/*
 * Chooses the next topic in two stages. It first refreshes the record's play pool and unlocked
 * list, then takes the first case that applies: a topic just unlocked, a replay, a random draw
 * from the pool, or the current basic topic. The record is changed in place, so each call can
 * affect the next one.
 */
#include "foundation/flow/TopicChoice.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace {

bool Contains(const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); }

// Takes out one copy only, which matters because the pool may hold an id twice; an absent id
// changes nothing.
void RemoveFirst(std::vector<int>& v, int id) {
    if (auto it = std::find(v.begin(), v.end(), id); it != v.end()) v.erase(it);
}

// An unlocked topic for when the record or the asset names none: the first unlocked id that is a
// topic, else the first topic; -1 when there is no topic at all.
int Fallback(const UserData& d, const TopicData& t) {
    const int count = static_cast<int>(t.topics.size());
    if (count == 0) {
        spdlog::error("GameManager: the topics asset holds no topic");
        return -1;
    }
    for (int id : d.topicUnlockList)
        if (id >= 0 && id < count) return id;
    return 0;
}

int Valid(const UserData& d, const TopicData& t, int index) {
    if (index >= 0 && index < static_cast<int>(t.topics.size())) return index;
    const int pick = Fallback(d, t);
    spdlog::warn("GameManager: topic {} is not in the topics asset; playing topic {}", index, pick);
    return pick;
}

}  // namespace

TopicChoice SelectTopic(UserData& d, const TopicData& t, eng::Random& random) {
    TopicChoice c;
    const int count = static_cast<int>(t.topics.size());
    if (!d.updateTopicData) {
        d.topicPlayList.clear();
        d.updateTopicData = true;
    }
    // Refills when one id is left, not only when none is. With 2 left over and 0, 1, 2 unlocked,
    // the pool becomes 2, 0, 1, 2, so topic 2 fills two of the four places.
    if (d.topicPlayList.size() <= 1) {
        // A leftover id stays, so it can be in the pool twice.
        d.topicPlayList.insert(d.topicPlayList.end(), d.topicUnlockList.begin(), d.topicUnlockList.end());
        // Tested only at a refill. Once set, the flag replaces the basic topic with the random
        // draw, already in this call.
        if (d.playTime >= 6) d.playAllBasicTopic = true;
        c.save = true;
    }
    if (d.topicUnlockList.empty()) {
        // The starting set is every topic that is not listed as unlockable. These ids are later
        // used as positions in `topics`, so the two must agree.
        for (const Topic& topic : t.topics)
            if (!Contains(t.unlockTopic, topic.topicID)) d.topicUnlockList.push_back(topic.topicID);
    }

    if (d.youJustUnlockTopic) {
        // The unlock index counts from one: 1 means unlockTopic[0]. A 0 gives slot -1 and then
        // index -1, which Valid turns into the fallback.
        const int slot = d.topicUnlockIndex - 1;
        const int index =
            slot >= 0 && slot < static_cast<int>(t.unlockTopic.size()) ? t.unlockTopic[slot] : -1;
        c.topicIndex = Valid(d, t, index);
        c.isSpecialGame = true;
        if (d.replay) {
            d.replay = false;
            c.save = true;
            c.startGame = true;
        }
    } else if (d.replay) {
        d.replay = false;
        c.save = true;
        c.topicIndex = Valid(d, t, d.replayTopic);
        c.isReplayGame = true;
        c.startGame = true;
    } else if (d.playAllBasicTopic) {
        if (d.topicPlayList.empty()) {
            c.topicIndex = Fallback(d, t);
            spdlog::warn("GameManager: no topic left to draw; playing topic {}", c.topicIndex);
        } else {
            const int pos = random.Range(0, static_cast<int>(d.topicPlayList.size()));
            int id = d.topicPlayList[pos];
            if (id < 0) {
                // The bad id must go before it is clamped, because the removal after this chain
                // looks for the clamped one. With 5 topics, a drawn 7 is removed, topic 4 is
                // played, and one 4 leaves the pool as well.
                RemoveFirst(d.topicPlayList, id);
                id = 0;
            } else if (id >= count) {
                RemoveFirst(d.topicPlayList, id);
                id = count - 1;
            }
            c.topicIndex = Valid(d, t, id);
            RemoveFirst(d.topicPlayList, c.topicIndex);
        }
        c.save = true;
    } else {
        c.topicIndex = Valid(d, t, d.currentBasicTopic);
        RemoveFirst(d.topicPlayList, d.currentBasicTopic);
        c.save = true;
    }
    return c;
}
