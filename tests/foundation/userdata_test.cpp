/*
 * Checks how the player record is stored, read back and repaired. Most tests write JSON through
 * LoadFrom, which wraps it as the save file does and runs the real LoadUserData on it, then
 * compare single fields and the log. The round trip starts from EveryFieldChanged, so a field that
 * is not stored shows up as a difference. The last test works on one folder throughout, since it
 * depends on the order of saves, damage and loads.
 */
#include <gtest/gtest.h>

#include "foundation/defs/GameDefinitions.h"
#include "foundation/save/UserData.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using Json = JsonFields::Json;

namespace {

// Handed to LoadUserData as the current time, so the date a fresh record takes from it can be
// compared exactly.
const eng::DateTime kLaunch = *eng::ParseDateTime("2027-03-28T10:00:00Z");

/// A record in which every field differs from its default, with ids that stay inside the tables.
UserData EveryFieldChanged() {
    UserData data(kLaunch);
    int n = 0;
    // Goes through VisitFields and not a list of names, so a field added there is changed here
    // without touching the test.
    VisitFields(data, [&](const char* name, auto& member) {
        using T = std::decay_t<decltype(member)>;
        ++n;
        if constexpr (std::is_same_v<T, bool>) {
            member = !member;
        } else if constexpr (std::is_same_v<T, int>) {
            // Gives values from 2 to 6 that vary with the field's position, so two swapped fields
            // are likely to be noticed. If the default is already that value, the next one is
            // taken: for n = 7 that is 4, or 5 when the default is 4.
            member = member == 2 + n % 5 ? 3 + n % 5 : 2 + n % 5;
        } else if constexpr (std::is_same_v<T, float>) {
            member = 1234.5f;
        } else if constexpr (std::is_same_v<T, std::string>) {
            member = std::string(name) + " é";
        } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
            // Unsorted and with a repeat, so a loader that sorted or removed duplicates would fail
            // the comparison.
            member = {"b", "a", "b"};
        } else if constexpr (std::is_same_v<T, std::vector<int>>) {
            member = {4, 1, 4};
        } else if constexpr (std::is_same_v<T, eng::DateTime>) {
            // Has a fraction of a second and an offset, both of which must survive the text form.
            member = *eng::ParseDateTime("2026-12-31T23:59:58.125+01:00");
        } else if constexpr (std::is_same_v<T, std::vector<PostInfo>>) {
            member = {PostInfo("screenshot_20270328_100000.png", 42, "Runway ready"),
                      PostInfo("b.png", 0, "")};
        } else if constexpr (JsonFields::PairList<T>) {
            // The same key twice: the pairs are a list, and a map would lose the first value.
            member.Add("Map_3", 1);
            member.Add("Map_3", 2);
        } else {
            // A field of a type not handled above stops the build here, so it cannot pass through
            // unchanged and untested.
            static_assert(JsonFields::IsArray<T>::value, "a field type the test does not change");
            // Writes every third element, with values from -1 to 5: index 0 gets -1, index 3 gets
            // 2, index 6 gets 5. The cast comes before the subtraction because an unsigned 0 - 1
            // would wrap round.
            for (size_t i = 0; i < member.size(); i += 3) member[i] = static_cast<int>(i % 7) - 1;
        }
    });
    return data;
}

// The folder goes away on return, so the record handed back is all that remains. Tests that look
// at files afterwards keep a folder of their own.
UserData LoadFrom(const Json& stored, const UserData::Limits& limits = {}) {
    TempFolder dir;
    dir.Write(kUserDataFile, Json{{kUserDataKey, stored}}.dump());
    eng::SavePackage package(dir.path());
    return LoadUserData(package, kLaunch, limits);
}

}  // namespace

TEST(UserData, FirstLaunchRecord) {
    TempFolder dir;
    eng::SavePackage package(dir.path());
    const UserData d = LoadUserData(package, kLaunch);
    EXPECT_EQ(d.userName, "You");
    EXPECT_EQ(d.playTime, 1);
    EXPECT_EQ(d.currentMap, 1);
    EXPECT_EQ(d.loginFirstTimeDate, kLaunch);
    EXPECT_TRUE(d.showAttackTut && d.sound && d.music && d.checkInternet);
    EXPECT_EQ(d.bonusRubyCost, 1);
    EXPECT_EQ(d.bonusLikeCost, 1);
    EXPECT_EQ(d.randomBuyCount, 1);
    for (int none : {d.currentEffectBody, d.currentEffectBlink, d.currentEffectFoot, d.currentPet,
                     d.nameTagIndex, d.lastSuggestModel})
        EXPECT_EQ(none, -1);
    // Lists the indices holding a non-zero value, so one comparison shows both that the expected
    // ids are owned and that no others are.
    auto owned = [](const auto& array) {
        std::vector<size_t> ids;
        for (size_t i = 0; i < array.size(); ++i)
            if (array[i]) ids.push_back(i);
        return ids;
    };
    EXPECT_EQ(owned(d.activeMap), (std::vector<size_t>{1}));
    EXPECT_EQ(owned(d.activeModel), (std::vector<size_t>{0, 1, 2}));
    for (const auto* anims : {&d.winAnimState, &d.danceAnimState, &d.walkAnimState, &d.attackAnimState})
        EXPECT_EQ(owned(*anims), (std::vector<size_t>{0}));
    EXPECT_TRUE(owned(d.activeEffectBody).empty());
    EXPECT_EQ(d.activeModel.size(), 1000u);
    EXPECT_EQ(d.achievementPlayTimeStates.size(), 500u);
    EXPECT_TRUE(dir.Files().empty()) << "loading writes nothing";
}

TEST(UserData, SaveThenLoadGivesEveryFieldBack) {
    TempFolder dir;
    eng::SavePackage package(dir.path());
    const UserData saved = EveryFieldChanged();
    ASSERT_TRUE(SaveUserData(package, saved).Wait());
    LogCapture log;
    // Loads with another time than the one the record was built on, so a date that fell back on
    // its default could not pass for the saved one.
    const UserData loaded = LoadUserData(package, eng::SystemNow());
    EXPECT_TRUE(loaded == saved);
    // The message is evaluated only when the check fails, so front() is not reached on an empty
    // log.
    EXPECT_FALSE(log.Has("warn")) << log.Lines().front();

    // The stored form: one object under "userData", fields under their own names.
    const Json file = Json::parse(dir.Read(kUserDataFile));
    const Json& record = file.at(kUserDataKey);
    EXPECT_EQ(record.at("playTime"), Json(saved.playTime));
    // 1234.5 is exact in a float, so it equals the double read from the file. A value such as 0.1
    // would not.
    EXPECT_EQ(record.at("currentRuby"), Json(1234.5));
    EXPECT_EQ(record.at("activeModel").size(), 1000u);
    EXPECT_EQ(
        record.at("PostInfos")[0],
        (Json{{"imgName", "screenshot_20270328_100000.png"}, {"like", 42}, {"caption", "Runway ready"}}));
    EXPECT_EQ(record.at("ShowMapBannerPopup"),
              Json::parse(R"([{"Key": "Map_3", "Value": 1}, {"Key": "Map_3", "Value": 2}])"));
    EXPECT_EQ(record.at("loginFirstTimeDate"), Json(eng::FormatDateTime(saved.loginFirstTimeDate)))
        << "local time with its offset";
    // Changes with every field added to or removed from the stored record.
    EXPECT_EQ(record.size(), 89u);
}

TEST(UserData, WrongTypeTakesTheDefaultAndTheOtherFieldsStay) {
    LogCapture log;
    const UserData d = LoadFrom(Json::parse(R"({
        "playTime": "five", "userName": 3, "showAttackTut": 0, "activeMap": "all",
        "loginFirstTimeDate": "yesterday", "petList": [2, "cat", 1.5, 3.0],
        "PostInfos": [{"imgName": "a.png", "like": "many", "caption": "hi"}, 7],
        "currentRuby": 250.5, "playWinTime": 4, "customClothing": ["Dress/DressB12"]})"));
    EXPECT_EQ(d.playTime, 1);
    EXPECT_EQ(d.userName, "You");
    EXPECT_TRUE(d.showAttackTut);
    EXPECT_EQ(d.activeMap, UserData(kLaunch).activeMap);
    EXPECT_EQ(d.loginFirstTimeDate, kLaunch);
    // 3.0 is a whole number and is taken as 3, whereas 1.5 and "cat" are dropped. The good
    // elements close up, so 3 moves from index 3 to index 1.
    EXPECT_EQ(d.petList, (std::vector<int>{2, 3}));
    ASSERT_EQ(d.PostInfos.size(), 1u);
    // A bad member costs only itself: the post keeps its name and caption and takes 0 likes. The 7
    // is no object at all, so that whole element goes.
    EXPECT_EQ(d.PostInfos[0], PostInfo("a.png", 0, "hi"));
    EXPECT_EQ(d.currentRuby, 250.5f);
    EXPECT_EQ(d.playWinTime, 4);
    EXPECT_EQ(d.customClothing, std::vector<std::string>{"Dress/DressB12"});
    // The indices in the warnings count positions in the stored list, not in the shortened result.
    for (const char* field : {"playTime", "userName", "showAttackTut", "activeMap", "loginFirstTimeDate",
                              "petList[1]", "petList[2]", "PostInfos[0].like", "PostInfos[1]"})
        EXPECT_TRUE(log.Has(std::string("userData: ") + field + ":")) << field;
}

TEST(UserData, ArraysKeepTheirSizes) {
    const UserData d = LoadFrom(Json::parse(R"({"activeModel": [1, 0, 1, 1]})"));
    // Model 1 is owned in a fresh record, so this 0 shows that stored elements win over defaults.
    EXPECT_EQ(d.activeModel[1], 0);
    EXPECT_EQ(d.activeModel[3], 1);
    EXPECT_EQ(d.activeModel[4], 0) << "padded with defaults";
    EXPECT_EQ(d.activeModel.size(), 1000u);

    std::vector<int> longMaps(30, 1);
    const UserData e = LoadFrom(Json{{"activeMap", longMaps}, {"dailyRewardClaimState", {3, 3}}});
    // Of the 30 stored elements the first 20 are kept.
    EXPECT_EQ(e.activeMap, (std::array<int, 20>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(e.dailyRewardClaimState[1], 3);
    EXPECT_EQ(e.dailyRewardClaimState[2], 0);
}

TEST(UserData, IdsOutsideTheirTablesAndNumbersNotFiniteAreRepaired) {
    LogCapture log;
    const UserData d = LoadFrom(Json::parse(R"({
        "currentMap": 20, "currentModel": -2, "currentEffectBody": 20, "currentEffectFoot": 19,
        "currentWalkAnim": 50, "currentPet": -7, "nameTagIndex": 3, "replayTopic": 500,
        "currentBasicTopic": -1, "topicUnlockList": [0, 500, -1, 499, 2], "topicPlayList": [3, 3],
        "currentRuby": 1e39, "lastSuggestModel": 999})"));
    // A bad id goes back to its own field's default, which is 1 for the map, 0 for the model and
    // -1 for effects and pets, where -1 means none.
    EXPECT_EQ(d.currentMap, 1);
    EXPECT_EQ(d.currentModel, 0);
    EXPECT_EQ(d.currentEffectBody, -1);
    // 19 is the last id inside the table, next to the 20 refused for the body effect.
    EXPECT_EQ(d.currentEffectFoot, 19);
    EXPECT_EQ(d.currentWalkAnim, 0);
    EXPECT_EQ(d.currentPet, -1);
    EXPECT_EQ(d.nameTagIndex, 3);
    EXPECT_EQ(d.replayTopic, 0);
    EXPECT_EQ(d.currentBasicTopic, 0);
    EXPECT_EQ(d.topicUnlockList, (std::vector<int>{0, 499, 2}));
    EXPECT_EQ(d.topicPlayList, (std::vector<int>{3, 3})) << "an id may be in the pool twice";
    // 1e39 is a valid double but beyond the float range of about 3.4e38, so it is not finite once
    // narrowed.
    EXPECT_EQ(d.currentRuby, 0.0f);
    EXPECT_EQ(d.lastSuggestModel, 999);
    EXPECT_TRUE(log.Has("currentMap 20 is outside its table"));
    EXPECT_TRUE(log.Has("topicUnlockList drops 2 ids"));

    // The basic-topic counter grows by one a basic battle, past the number of topics, and is kept.
    UserData::Limits limits;
    limits.topics = 28;
    EXPECT_EQ(LoadFrom(Json{{"currentBasicTopic", 31}}, limits).currentBasicTopic, 31);
}

TEST(UserData, LimitsComeFromTheDefinitionTables) {
    auto models = std::make_shared<AllModelData>();
    models->modelData.resize(3);
    auto customize = std::make_shared<CustomizeData>();
    customize->mapItems.resize(4);
    customize->effectItems = {{.effectID = 5, .effectType = EffectType::Body},
                              {.effectID = 1, .effectType = EffectType::Foot}};
    customize->walkItems = {{.walkItemID = 2}};
    auto anims = std::make_shared<AnimUsing>();
    anims->anims["Win 0"] = {};
    anims->anims["Win 6"] = {};
    anims->anims["Spare"] = {};
    auto topics = std::make_shared<TopicData>();
    topics->topics.resize(8);
    auto pets = std::make_shared<PetData>();
    pets->pets = {{0, "Pet/pet_0"}, {4, "Pet/pet_4"}};
    auto queen = std::make_shared<QueenEventData>();
    queen->rank.resize(6);
    GameDefinitions defs{.topicData = topics,
                         .allModelData = models,
                         .customizeData = customize,
                         .petData = pets,
                         .queenEventData = queen,
                         .animUsing = anims};
    // Effect, walk and pet limits follow the ids in the tables, not the number of entries: the
    // single body effect has id 5, and 5 is accepted. Maps, models, topics and ranks go by table
    // size, so 4 maps allow 3, and 3 models refuse 3.
    const UserData::Limits limits = UserData::LimitsOf(defs);

    const UserData d = LoadFrom(Json::parse(R"({"currentModel": 3, "currentMap": 3, "currentEffectBody": 5,
        "currentEffectBlink": 0, "currentEffectFoot": 1, "currentWalkAnim": 3, "currentAttackAnim": 6,
        "currentPet": 4, "petList": [4, 5], "nameTagIndex": 6, "topicUnlockList": [7, 8]})"),
                                limits);
    EXPECT_EQ(d.currentModel, 0);
    EXPECT_EQ(d.currentMap, 3);
    EXPECT_EQ(d.currentEffectBody, 5);
    // The table has no blink effect, so even 0 is refused. The body effect with id 5 does not
    // widen the range for the other types.
    EXPECT_EQ(d.currentEffectBlink, -1);
    EXPECT_EQ(d.currentEffectFoot, 1);
    EXPECT_EQ(d.currentWalkAnim, 0);
    EXPECT_EQ(d.currentAttackAnim, 6);
    EXPECT_EQ(d.currentPet, 4);
    EXPECT_EQ(d.petList, std::vector<int>{4});
    EXPECT_EQ(d.nameTagIndex, -1);
    EXPECT_EQ(d.topicUnlockList, std::vector<int>{7});
}

TEST(UserData, UnreadableSaveFallsBackOnTheBackupAndIsKept) {
    TempFolder dir;
    eng::SavePackage package(dir.path());
    UserData data(kLaunch);
    data.playTime = 5;
    ASSERT_TRUE(SaveUserData(package, data).Wait());
    data.playTime = 6;
    // The second save turns the first into the backup: the file now holds 6 and the backup 5.
    // Waiting for each save matters, as the next line overwrites the file directly.
    ASSERT_TRUE(SaveUserData(package, data).Wait());
    dir.Write(kUserDataFile, R"({"userData": {"playTime": 7,)");
    LogCapture log;
    EXPECT_EQ(LoadUserData(package, kLaunch).playTime, 5);
    EXPECT_TRUE(log.Has("userData.json\" is damaged"));
    EXPECT_EQ(dir.Files("userData.json.damaged-").size(), 1u);

    // A file that parses but holds no record is unreadable too: kept aside, and the backup survives
    // the saves that follow.
    ASSERT_TRUE(SaveUserData(package, data).Wait());  // playTime 6, backup 5
    dir.Write(kUserDataFile, R"({"userData": [6]})");
    EXPECT_EQ(LoadUserData(package, kLaunch).playTime, 5);
    EXPECT_EQ(dir.Files("userData.json.damaged-").size(), 2u);
    data.playTime = 8;
    // Saved twice so that the backup has moved on as well. The count of damaged files stays at 2,
    // since both files kept aside survive and the good load adds none.
    ASSERT_TRUE(SaveUserData(package, data).Wait());
    ASSERT_TRUE(SaveUserData(package, data).Wait());
    EXPECT_EQ(LoadUserData(package, kLaunch).playTime, 8);
    EXPECT_EQ(dir.Files("userData.json.damaged-").size(), 2u);

    // With no usable backup either, the game goes on from a first-launch record.
    TempFolder other;
    other.Write(kUserDataFile, "{{{{");
    eng::SavePackage fresh(other.path());
    // Compares the whole record, so nothing from the broken file may have slipped in.
    EXPECT_TRUE(LoadUserData(fresh, kLaunch) == UserData(kLaunch));
}
