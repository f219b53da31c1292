// The game's own definition files, as shipped: what the scenes rely on beyond the loader's checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "foundation/defs/GameDefinitions.h"
#include "foundation/defs/Item.h"
#include "foundation/save/UserData.h"
#include "foundation/sound/AudioClipData.h"

namespace {

const std::filesystem::path kAssets = LUMEVIA_ASSET_DIR;

const GameDefinitions& Defs() {
    static const GameDefinitions defs = LoadGameDefinitions(kAssets / "data");
    return defs;
}

std::string Folder(WhatIsItem category) {
    Item item;
    item._whatIsItem = category;
    return item.ItemAssetPath();
}

/// The item's name, which the save record's item lists and the achievements hold: the key's last
/// part without its ending.
std::string ItemName(const std::string& key) {
    std::string name = key.substr(key.rfind('/') + 1);
    return name.substr(0, name.find('.'));
}

bool Has(const auto& list, const auto& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

/// The category of every clothing key the topics offer.
std::map<std::string, WhatIsItem> TopicKeys() {
    std::map<std::string, WhatIsItem> keys;
    for (const Topic& topic : Defs().topicData->topics)
        for (const TopicItem& step : topic.topicItem)
            for (const std::string& key : step.itemPath) keys.emplace(key, step.whatIsItem);
    return keys;
}

/// `<category folder>/<owner>_<tier>_<shape><ending>`, with no other dot: a model's own clothes.
void ExpectItemKey(const std::string& key, WhatIsItem category, const std::string& owner, int tier,
                   const std::string& ending = ".prefab") {
    const std::string prefix = Folder(category) + "/" + owner + "_" + std::to_string(tier) + "_";
    EXPECT_TRUE(key.starts_with(prefix) && key.ends_with(ending) &&
                key.size() > prefix.size() + ending.size())
        << key << " is not " << prefix << "<shape>" << ending;
    EXPECT_EQ(std::count(key.begin(), key.end(), '.'), ending.empty() ? 0 : 1) << key;
}

/// `<category folder>/<word>B<two digits>.prefab`, the word one of the category's: a topic's item.
void ExpectTopicItemKey(const std::string& key, WhatIsItem category) {
    static const std::map<WhatIsItem, std::vector<std::string>> kWords = {
        {WhatIsItem::FullDress, {"Dress"}},
        {WhatIsItem::Shirt, {"Shirt", "Top", "Coat"}},
        {WhatIsItem::Skirt, {"Trousers", "Skirt"}},
        {WhatIsItem::Hair, {"Hair"}},
        {WhatIsItem::Glass, {"Glasses"}},
        {WhatIsItem::Shoe, {"Shoes"}},
        {WhatIsItem::Hat, {"Hat", "Band", "Bow", "HeadPhone"}},
        {WhatIsItem::Neck, {"Necklace"}},
        {WhatIsItem::Wing, {"Wing"}},
        {WhatIsItem::Bag, {"Bag"}}};
    const std::string folder = Folder(category) + "/";
    ASSERT_TRUE(key.starts_with(folder) && key.ends_with(".prefab")) << key;
    const std::string name = ItemName(key);
    EXPECT_EQ(key, folder + name + ".prefab");
    bool fits = false;
    for (const std::string& word : kWords.at(category))
        fits = fits || (name.size() == word.size() + 3 && name.starts_with(word + "B") &&
                        std::isdigit(static_cast<unsigned char>(name[word.size() + 1])) &&
                        std::isdigit(static_cast<unsigned char>(name[word.size() + 2])));
    EXPECT_TRUE(fits) << name << " is no " << int(category) << " word, B and two digits";
}

/// Every reward of the calendar, the online stages and the achievement gifts.
std::vector<ItemReward> AllRewards() {
    std::vector<ItemReward> all;
    for (const DayReward& day : Defs().dailyRewardData->dayRewards)
        all.insert(all.end(), day.itemRewardInDays.begin(), day.itemRewardInDays.end());
    for (const OnceOnlineReward& stage : Defs().onlineRewardData->onceOnlineReward)
        all.insert(all.end(), stage.itemInOnlineReward.begin(), stage.itemInOnlineReward.end());
    for (const Achievement& a : Defs().achievementData->achievements)
        for (const AchievementGift* gift : {&a.giftPlayTime, &a.giftCollectItem})
            all.insert(all.end(), gift->itemRewardInDays.begin(), gift->itemRewardInDays.end());
    return all;
}

}  // namespace

TEST(Content, TopicsFitTheBattleAndTheSaveRecord) {
    const TopicData& data = *Defs().topicData;
    ASSERT_GE(data.topics.size(), 5u);
    EXPECT_LE(data.topics.size(), UserData::kTopics);
    EXPECT_FALSE(data.unlockTopic.empty());
    // The first basic topics are played in list order, by position, before the random draw starts.
    for (int id = 0; id < 4; ++id) EXPECT_FALSE(Has(data.unlockTopic, id)) << id;

    std::map<std::string, std::string> keyOfName;
    for (const Topic& topic : data.topics) {
        SCOPED_TRACE(topic.topicName);
        EXPECT_FALSE(topic.topicName.empty());
        EXPECT_GE(topic.fixedBotWalkAnim, 0);
        EXPECT_LT(topic.fixedBotWalkAnim, static_cast<int>(Defs().customizeData->walkItems.size()));
        ASSERT_EQ(topic.topicItem.size(), 5u);
        std::set<WhatIsItem> categories;
        for (const TopicItem& step : topic.topicItem) {
            EXPECT_NE(step.whatIsItem, WhatIsItem::Effect);
            EXPECT_TRUE(categories.insert(step.whatIsItem).second) << "two steps of one category";
            EXPECT_TRUE(data.lables.contains(step.whatIsItem)) << "no runway label";
            EXPECT_EQ(std::set<std::string>(step.itemPath.begin(), step.itemPath.end()).size(), 4u);
            for (int tier = 0; tier < 4; ++tier) {
                const std::string& key = step.itemPath[tier];
                ExpectTopicItemKey(key, step.whatIsItem);
                auto [at, fresh] = keyOfName.emplace(ItemName(key), key);
                EXPECT_TRUE(fresh || at->second == key) << key << " shares its name with " << at->second;
            }
        }
        // Putting on one of these takes the other off, so a topic offers at most one of each pair.
        auto both = [&](WhatIsItem a, WhatIsItem b) {
            return categories.contains(a) && categories.contains(b);
        };
        EXPECT_FALSE(both(WhatIsItem::Hat, WhatIsItem::Neck));
        EXPECT_FALSE(both(WhatIsItem::Wing, WhatIsItem::Bag));
        EXPECT_FALSE(both(WhatIsItem::FullDress, WhatIsItem::Shirt));
        EXPECT_FALSE(both(WhatIsItem::FullDress, WhatIsItem::Skirt));
    }
}

TEST(Content, ItemListsAndAchievementsFollowTheTopics) {
    const TopicData& topics = *Defs().topicData;
    const std::map<std::string, WhatIsItem> offered = TopicKeys();
    AllItemSO rebuilt = *Defs().allItemSO;
    rebuilt.LoadAdsItem();
    EXPECT_EQ(Defs().allItemSO->adsItems, rebuilt.adsItems);

    // The dress room shows every topic item once, each grid one category.
    std::set<std::string> listed;
    for (const auto& [grid, keys] : Defs().allItemSO->itemsPath.dicts) {
        SCOPED_TRACE(grid);
        ASSERT_FALSE(keys.empty());
        for (const std::string& key : keys) {
            EXPECT_TRUE(listed.insert(key).second) << key << " is listed twice";
            ASSERT_TRUE(offered.contains(key)) << key << " is no topic's item";
            EXPECT_EQ(offered.at(key), offered.at(keys[0])) << key;
        }
    }
    EXPECT_EQ(listed.size(), offered.size());

    // One achievement per topic; its collection is the topic's five ad items.
    const auto& achievements = Defs().achievementData->achievements;
    ASSERT_EQ(achievements.size(), topics.topics.size());
    for (size_t t = 0; t < achievements.size(); ++t) {
        EXPECT_EQ(achievements[t].topicName, topics.topics[t].topicName);
        for (size_t s = 0; s < 5; ++s)
            EXPECT_EQ(achievements[t].collectItemName[s],
                      ItemName(topics.topics[t].topicItem[s].itemPath[3]));
    }
}

TEST(Content, CatalogueFitsTheFirstLaunchRecord) {
    const UserData fresh;
    // Nothing of a first-launch record points outside the tables.
    UserData repaired = fresh;
    EXPECT_EQ(repaired.Repair(UserData::LimitsOf(Defs())), 0);

    const auto& models = Defs().allModelData->modelData;
    ASSERT_GE(models.size(), 4u);
    EXPECT_LE(models.size(), UserData::kModels);
    for (const ModelData& m : models) {
        SCOPED_TRACE(m.modelName);
        // What the first launch grants is free, the first model included.
        if (fresh.activeModel[m.modelID] == 1) {
            EXPECT_EQ(m.payType, PayType::FREE);
        }
        const std::string owner = ItemName(m.shirtMat).substr(0, ItemName(m.shirtMat).find('_'));
        ExpectItemKey(m.shirtMat, WhatIsItem::Shirt, owner, 0);
        ExpectItemKey(m.skirtMat, WhatIsItem::Skirt, owner, 0);
        ExpectItemKey(m.hairPath, WhatIsItem::Hair, owner, 0, "");
        ExpectItemKey(m.shoePath, WhatIsItem::Shoe, owner, 0, "");
        for (const std::string* look : {&m.skinMat, &m.skinMatNoUnterwear, &m.skinFace, &m.emotionMat,
                                        &m.emotionMatClose, &m.modelUiImg, &m.modelAvatar})
            EXPECT_FALSE(look->empty());
    }
    EXPECT_EQ(models[0].payType, PayType::FREE);
    EXPECT_TRUE(std::any_of(models.begin(), models.end(), [](auto& m) { return m.payType == PayType::RUBY; }))
        << "the random buy needs ruby models";

    const CustomizeData& shop = *Defs().customizeData;
    // Maps are numbered from 1 (five of them); the first list entry only keeps ids equal to positions.
    ASSERT_EQ(shop.mapItems.size(), 6u);
    EXPECT_LE(shop.mapItems.size(), UserData::kMaps);
    for (size_t id = 0; id < UserData::kMaps; ++id)
        if (fresh.activeMap[id] > 0) {
            EXPECT_TRUE(id >= 1 && id < shop.mapItems.size()) << id;
        }
    EXPECT_GT(shop.adsWatchToUnlock, 1);

    std::set<std::pair<EffectType, int>> effects;
    for (const EffectItem& e : shop.effectItems) {
        EXPECT_TRUE(effects.emplace(e.effectType, e.effectID).second) << e.effectImg;
        EXPECT_GE(e.effectID, 0);
        EXPECT_LT(e.effectID, static_cast<int>(UserData::kEffects));
        EXPECT_EQ(e.payType == PayType::RUBY, e.payValue > 0) << e.effectImg;
    }
    // The opponent wears a random effect of any kind with an id from 0 to 3.
    for (EffectType kind : {EffectType::Body, EffectType::Blink, EffectType::Foot})
        for (int id = 0; id < 4; ++id) EXPECT_TRUE(effects.contains({kind, id})) << int(kind) << " " << id;

    // Walk and pet ids are positions (the reward popups show the entry at the id); the customize
    // screen shows the first three walks.
    ASSERT_GE(shop.walkItems.size(), 3u);
    for (size_t i = 0; i < shop.walkItems.size(); ++i) {
        EXPECT_EQ(shop.walkItems[i].walkItemID, static_cast<int>(i));
        if (fresh.walkAnimState.at(i) == 1) {
            EXPECT_EQ(shop.walkItems[i].payType, PayType::FREE) << i;
        }
    }
    EXPECT_LE(shop.walkItems.size(), UserData::kAnims);
    for (const WinAnimItem& dance : shop.winItems) {
        ASSERT_LT(dance.winItemID, static_cast<int>(UserData::kAnims));
        if (fresh.danceAnimState[dance.winItemID] == 1) {
            EXPECT_EQ(dance.payType, PayType::FREE);
        }
    }
    for (size_t i = 0; i < shop.petItems.size(); ++i) {
        EXPECT_EQ(shop.petItems[i].petItemID, static_cast<int>(i));
        EXPECT_FALSE(shop.petItems[i].petItemName.empty());
        EXPECT_TRUE(Defs().petData->pets.contains(static_cast<int>(i))) << "pet " << i << " has no template";
    }

    // The first finisher is owned from the start; every finisher hits and sounds before it closes.
    const auto& anims = Defs().animUsing->anims;
    EXPECT_TRUE(anims.contains("Win 0"));
    for (size_t id = 0; id < UserData::kAnims; ++id)
        EXPECT_EQ(anims.contains("Win " + std::to_string(id)), id < anims.size()) << "finishers are Win 0 up";
    for (const auto& [name, anim] : anims) {
        SCOPED_TRACE(name);
        for (float at : {anim.hitTime, anim.playSoundTime, anim.timeScaleActionTime})
            EXPECT_TRUE(at >= 0 && at < anim.animTime) << at;
        EXPECT_GT(anim.aliveEffectTime, 0);
    }

    // A new name tag for the first visit and for each hundred of the road.
    const auto& ranks = Defs().queenEventData->rank;
    for (size_t k = 0; k < ranks.size(); ++k) {
        EXPECT_EQ(ranks[k].rank, static_cast<int>(k) * 100);
        EXPECT_FALSE(ranks[k].nameTagPath.empty()) << k;
    }
}

TEST(Content, RewardsNameRealThings) {
    const auto& days = Defs().dailyRewardData->dayRewards;
    // The home screen looks at day 7's state; the save record keeps 20 days.
    EXPECT_GE(days.size(), 7u);
    EXPECT_LE(days.size(), UserData::kDays);
    for (const OnceOnlineReward& stage : Defs().onlineRewardData->onceOnlineReward)
        EXPECT_GT(stage.rewardTime[0] * 3600 + stage.rewardTime[1] * 60 + stage.rewardTime[2], 0);

    const std::map<std::string, WhatIsItem> offered = TopicKeys();
    std::set<std::pair<EffectType, int>> effects;
    for (const EffectItem& e : Defs().customizeData->effectItems) effects.emplace(e.effectType, e.effectID);
    const std::vector<ItemReward> rewards = AllRewards();
    ASSERT_FALSE(rewards.empty());
    for (const ItemReward& r : rewards) {
        switch (r.whatIsReward) {
            case WhatIsReward::Ruby:
                EXPECT_GT(r.ruby, 0);
                break;
            case WhatIsReward::Item:
                EXPECT_TRUE(offered.contains(r.items)) << r.items;
                EXPECT_FALSE(r.itemIcon.empty()) << r.items;
                break;
            case WhatIsReward::Effect:
                EXPECT_TRUE(effects.contains({r.effects.effectType, r.effects.effectID}))
                    << r.effects.effectID;
                break;
            default:
                ADD_FAILURE() << "a model or animation reward is never paid";
        }
    }
}

TEST(Content, EverySoundIdHasOneClip) {
    const AudioClipData sounds = LoadDefinition<AudioClipData>(kAssets / "data");
    const JsonFields::Json recipes = DefinitionFile::Parse(kAssets / "sounds" / "effects.json");
    std::map<ClipName, int> listed;
    for (const AudioClipReference& ref : sounds.clipList) {
        ++listed[ref.clipName];
        ASSERT_TRUE(ref.clipReference.starts_with("Sound/")) << ref.clipReference;
        EXPECT_TRUE(recipes.contains(ref.clipReference.substr(6))) << ref.clipReference;
    }
    for (int id = 0; id < EnumSize(ClipName{}); ++id) EXPECT_EQ(listed[ClipName(id)], 1) << "sound id " << id;

    // Map n plays track n - 1.
    EXPECT_EQ(sounds.bgAudioClips.size(), Defs().customizeData->mapItems.size() - 1);
    for (const std::string& track : sounds.bgAudioClips) {
        ASSERT_TRUE(track.starts_with("Music/")) << track;
        EXPECT_TRUE(std::filesystem::exists(kAssets / "sounds" / "music" / (track.substr(6) + ".json")))
            << track;
    }
}
