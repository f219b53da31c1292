/*
 * Checks that the game's definition files load into records and that a bad file is refused with a
 * precise message. A temporary folder is filled with a small valid file for each asset; tests then
 * load it untouched, or spoil one value first and compare the error text. The remaining tests work
 * on records in memory: the folder an item's category maps to, and the list of ad items built from
 * the topics. Expected positions, counts and keys follow from the sample data built at the top, so
 * changing that data means changing the expectations too.
 */
#include <gtest/gtest.h>

#include "foundation/defs/GameDefinitions.h"
#include "foundation/defs/Item.h"
#include "support/TempFolder.h"

using Json = JsonFields::Json;

namespace {

// Builds three topics of five steps with four tiers each. A key spells out its own place, so
// "Item/T2S0_3.prefab" is topic 2, step 0, tier 3, which lets a test tell from a key where it came
// from. Topic ids equal their positions, as the loader demands.
TopicData SomeTopics() {
    TopicData data;
    for (int t = 0; t < 3; ++t) {
        Topic topic;
        topic.topicName = "Topic " + std::to_string(t);
        topic.topicID = t;
        for (int step = 0; step < 5; ++step) {
            TopicItem item{static_cast<WhatIsItem>(step)};
            for (int tier = 0; tier < 4; ++tier)
                item.itemPath.push_back("Item/T" + std::to_string(t) + "S" + std::to_string(step) + "_" +
                                        std::to_string(tier) + ".prefab");
            topic.topicItem.push_back(item);
        }
        data.topics.push_back(topic);
    }
    data.unlockTopic = {2};
    // The last set has one reaction fewer and must still load, whereas an earlier set is refused
    // below 4.
    for (size_t count : {4, 4, 4, 3}) {
        ItemReactionSet set;
        set.reaction.assign(count,
                            ReactionData{ClipName::Wow, Tovan::Utilities::AssetReference("Reaction/wow")});
        data.itemReactionSets.push_back(set);
    }
    data.lables[WhatIsItem::Hair] = "Label/Hair";
    return data;
}

/// A folder holding a valid file for every definition asset.
struct DefinitionFolder : TempFolder {
    // The JSON of each file by asset name, without the ending. Editing it changes nothing on disk
    // until Flush is called.
    std::map<std::string, Json> files;

    DefinitionFolder() {
        AllModelData models;
        for (int i = 0; i < 3; ++i)
            models.modelData.push_back({.modelID = i, .modelName = "Model " + std::to_string(i)});
        models.fixedSuggestModelID = {2, 1};
        CustomizeData customize;
        customize.mapItems = {{0}, {1}, {2, true}};
        customize.adsWatchToUnlock = 3;
        customize.effectItems = {
            {.effectID = 0, .effectType = EffectType::Blink, .payType = PayType::RUBY, .payValue = 300}};
        PetData pets;
        pets.pets = {{0, "Pet/pet_0.prefab"}};
        QueenEventData queen;
        // Six ranks is the fewest the loader accepts; a later test removes one to reach the error.
        queen.rank.resize(6);
        AnimUsing anims;
        anims.anims["Win 0"] = {
            .rotateCharactor = {0, 90, 0}, .effectHolder = EffectHolder::LIP, .animTime = 2.5f};
        DailyRewardData daily;
        daily.dayRewards.push_back({true, {ItemReward{.whatIsReward = WhatIsReward::Ruby, .ruby = 100}}});
        OnlineRewardData online;
        online.onceOnlineReward.push_back({.rewardTime = {0, 5, 30}});
        AchievementData achievements;
        achievements.achievements.resize(3);
        AllItemSO items;
        items.itemsPath.Add("Dress", {"Item/T0S0_0.prefab"});

        files["TopicData"] = JsonFields::Write(SomeTopics());
        files["AllModelData"] = JsonFields::Write(models);
        files["CustomizeData"] = JsonFields::Write(customize);
        files["PetData"] = JsonFields::Write(pets);
        files["QueenEventData"] = JsonFields::Write(queen);
        files["AnimUsing"] = JsonFields::Write(anims);
        files["DailyRewardData"] = JsonFields::Write(daily);
        files["OnlineRewardData"] = JsonFields::Write(online);
        files["AchievementData"] = JsonFields::Write(achievements);
        files["AllItemSO"] = JsonFields::Write(items);
        Flush();
    }
    // Rewrites every file from the map, so it also undoes a change made directly on disk.
    void Flush() {
        for (auto& [name, json] : files) Write(name + ".json", json.dump(2));
    }
};

// Returns the loader's message, or an empty string when the folder loads. Only DefinitionError is
// caught; any other exception escapes and fails the test. An empty result also fails callers,
// since they look for a message that is never empty.
std::string LoadError(const std::filesystem::path& folder) {
    try {
        LoadGameDefinitions(folder);
    } catch (const DefinitionError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(Definitions, LoadEveryAssetAsWritten) {
    DefinitionFolder dir;
    const GameDefinitions defs = LoadGameDefinitions(dir.path());
    // Writing the loaded record again must give the JSON it was read from, so a field that is
    // dropped or altered on the way in shows up here.
    EXPECT_EQ(JsonFields::Write(*defs.topicData), dir.files["TopicData"]);
    EXPECT_EQ(JsonFields::Write(*defs.animUsing), dir.files["AnimUsing"]);
    EXPECT_EQ(JsonFields::Write(*defs.customizeData), dir.files["CustomizeData"]);
    EXPECT_EQ(defs.topicData->lables.at(WhatIsItem::Hair), "Label/Hair");
    EXPECT_EQ(defs.topicData->itemReactionSets[3].reaction[2].reactionSprite.RuntimeKey(), "Reaction/wow");
    EXPECT_EQ(defs.animUsing->anims.at("Win 0").rotateCharactor, glm::vec3(0, 90, 0));
    EXPECT_EQ(defs.onlineRewardData->onceOnlineReward[0].rewardTime, (std::array<float, 3>{0, 5, 30}));
    EXPECT_EQ(defs.allItemSO->itemsPath.GetValueByKey("Dress"),
              std::vector<std::string>{"Item/T0S0_0.prefab"});
    // Compares pointers: the item list must share the loaded topics, not hold a copy, because
    // LoadAdsItem reads its keys through this pointer.
    EXPECT_EQ(defs.allItemSO->topicData, defs.topicData);
    // Absent fields keep the records' defaults.
    EXPECT_EQ(defs.queenEventData->rotateValue, 2.5f);
    EXPECT_EQ(defs.queenEventData->spawnPosRate, glm::vec3(0, -0.081f, 1.52f));
}

TEST(Definitions, BrokenFileStopsWithOneLineNamingFileAndField) {
    struct Case {
        const char* file;
        const char* pointer;  // where to put `value`; empty: replace the whole file text with `value`
        const char* value;
        const char* message;  // what follows "<folder>/<file>.json: "
    };
    // Each row spoils one thing in an otherwise valid folder. Values are JSON text, so a string
    // carries its own quotes: R"("one")" puts a string where a number belongs. A pointer to a
    // field that does not exist adds it, which is how the misspelt field and the label key "x" get
    // in.
    const Case cases[] = {
        {"TopicData", "/topics/1/topicID", R"("one")",
         "topics[1].topicID: expected a whole number, found string"},
        {"TopicData", "/topics/1/topicID", "0", "topics[1].topicID: is 0, but it must equal the position 1"},
        {"TopicData", "/topics/0/topicItem/2/whatIsItem", "11",
         "topics[0].topicItem[2].whatIsItem: 11 is not a value from 0 to 10"},
        {"TopicData", "/topics/0/topicItem/2/itemPath", R"(["a", "b", "c"])",
         "topics[0].topicItem[2].itemPath: has 3 item keys, expected 4 (tiers 0 to 3)"},
        {"TopicData", "/topics/2/topicItem", "[]",
         "topics[2].topicItem: has 0 choice steps, a battle needs 5"},
        {"TopicData", "/topics/0/topicNmae", R"("typo")",
         "topics[0].topicNmae: is not a field of this record"},
        {"TopicData", "/unlockTopic/0", "3", "unlockTopic[0]: 3 is not a topic id (there are 3)"},
        {"TopicData", "/itemReactionSets/3/reaction/0/clipName", "44",
         "itemReactionSets[3].reaction[0].clipName: 44 is not a value from 0 to 43"},
        {"TopicData", "/itemReactionSets/1/reaction", "[]",
         "itemReactionSets[1].reaction: has 0 reactions, expected at least 4"},
        {"TopicData", "/lables/x", R"("Label/X")", "lables.x: the key is not a number"},
        {"AllModelData", "/modelData/2/payType", "3", "modelData[2].payType: 3 is not a value from 0 to 2"},
        {"AllModelData", "/fixedSuggestModelID/1", "3",
         "fixedSuggestModelID[1]: 3 is not a model id (there are 3)"},
        {"CustomizeData", "/mapItems/1/id", "5", "mapItems[1].id: is 5, but it must equal the position 1"},
        {"CustomizeData", "/adsWatchToUnlock", "2.5",
         "adsWatchToUnlock: expected a whole number, found number"},
        {"QueenEventData", "/rank/5", "null", "rank[5]: expected an object, found null"},
        {"AnimUsing", "/anims/Win 0/rotateCharactor", "[1, 2]",
         "anims.Win 0.rotateCharactor: expected [x, y, z] of finite numbers"},
        {"AchievementData", "/achievements/0/collectItem", R"(["a", "b", "c", "d"])",
         "achievements[0].collectItem: has 4 elements, expected 5"},
        {"OnlineRewardData", "/onceOnlineReward/0/rewardTime/1", "true",
         "onceOnlineReward[0].rewardTime[1]: expected a number, found boolean"},
        {"PetData", "/pets", "[]", "pets: expected an object, found array"},
        {"DailyRewardData", "", "", "the file is missing or cannot be read"},
        {"AllItemSO", "", R"({"adsItems": [)", "not valid JSON: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.pointer);
        // A fresh folder for each row keeps one row's damage out of the next.
        DefinitionFolder dir;
        const std::filesystem::path file = dir / (std::string(c.file) + ".json");
        if (*c.pointer) {
            dir.files[c.file][Json::json_pointer(c.pointer)] = Json::parse(c.value);
            dir.Flush();
        } else if (*c.value) {
            // Written straight to disk, because this text need not be valid JSON and so could not
            // be kept in the map. No Flush may follow, here or after the removal below, or the
            // good file would come back.
            dir.Write(std::string(c.file) + ".json", c.value);
        } else {
            std::filesystem::remove(file);
        }
        const std::string error = LoadError(dir.path());
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix check. The rest is left open because the message for invalid JSON goes on with
        // the parser's own words.
        EXPECT_EQ(error.rfind(file.generic_string() + ": " + c.message, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    {
        // Removing an element cannot be expressed as a row of the table, which only sets values,
        // so the short rank list is tested on its own.
        DefinitionFolder dir;
        dir.files["QueenEventData"]["rank"].erase(0);
        dir.Flush();
        EXPECT_EQ(LoadError(dir.path()), (dir / "QueenEventData.json").generic_string() +
                                             ": rank: has 5 ranks, expected at least 6");
    }
}

TEST(Definitions, ItemAssetPathByCategory) {
    Item item;
    struct Case {
        int category;
        const char* folder;
    };
    // Categories 6 and 7 share a folder. 9 lies within the valid range of 0 to 10 yet has no
    // folder, while 11 and -1 lie outside it; all three give an empty path instead of failing.
    for (Case c :
         {Case{0, "Lumevia/Dresses"}, Case{2, "Lumevia/Trousers&Skirts"}, Case{6, "Lumevia/Accessories"},
          Case{7, "Lumevia/Accessories"}, Case{9, ""}, Case{10, "Lumevia/Bag"}, Case{11, ""}, Case{-1, ""}}) {
        item._whatIsItem = static_cast<WhatIsItem>(c.category);
        EXPECT_EQ(item.ItemAssetPath(), c.folder) << c.category;
    }
}

TEST(Definitions, LoadAdsItemListsEveryTopicsTierThreeKeyOnce) {
    AllItemSO items;
    auto topics = std::make_shared<TopicData>(SomeTopics());
    topics->topics[1].topicItem[4].itemPath.pop_back();  // a step without its ad item adds nothing
    items.topicData = topics;
    items.adsItems = {"stale"};
    items.LoadAdsItem();
    const std::vector<std::string> first = items.adsItems;
    // A second call must give the same list, so the method rebuilds it rather than appending;
    // "stale" must be gone for the same reason.
    items.LoadAdsItem();
    EXPECT_EQ(items.adsItems, first);
    // Three topics of five steps make 15 keys, less the one step cut to three tiers.
    ASSERT_EQ(first.size(), 14u);
    EXPECT_EQ(first[0], "Item/T0S0_3.prefab");
    // Topic 0 fills positions 0 to 4 and topic 1, one short, fills 5 to 8, so topic 2 starts at 9.
    // The skipped step leaves no empty entry behind.
    EXPECT_EQ(first[9], "Item/T2S0_3.prefab");
}
