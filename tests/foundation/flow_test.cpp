/*
 * Checks how a run moves between scenes and what it carries along: first the topic choice as a
 * plain function over a record, then the game manager inside a small world, then the boot loader.
 * The fixture registers bare scenes and boots scene 0, which creates the one GameManager that its
 * tests reach through Instance. Scene changes and map loads take several frames, so a test asks
 * for one, steps the world, and only then looks at the active scene, the placed map, the log or
 * the save folder.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "battle/map/Map.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/storage/SavePackage.h"
#include "engine/ui/Image.h"
#include "foundation/flow/GameManager.h"
#include "foundation/flow/SceneLoaders.h"
#include "foundation/flow/TopicChoice.h"
#include "foundation/settings/GameSettings.h"
#include "foundation/sound/SoundManager.h"
#include "services/adpolicy/MyAdController.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

// Topics 0..4; 3 and 4 are special.
TopicData Topics() {
    TopicData t;
    for (int i = 0; i < 5; ++i) {
        Topic topic;
        // The id equals the position in the list, so the numbers expected below can be read as
        // either.
        topic.topicID = i;
        t.topics.push_back(topic);
    }
    t.unlockTopic = {3, 4};
    return t;
}

// A default record has not been through a topic choice yet. The call fills the unlocked list with
// the ids that are not in unlockTopic, takes the current basic topic and asks the caller to save.
TEST(TopicChoice, FirstHomeLoadFillsTheBasicTopicsAndPlaysTheCurrentOne) {
    UserData d;
    eng::Random rng(1);
    auto c = SelectTopic(d, Topics(), rng);
    EXPECT_TRUE(d.topicPlayList.empty());  // the refill came before the unlocked list was filled
    EXPECT_EQ(d.topicUnlockList, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(c.topicIndex, 0);
    EXPECT_TRUE(c.save);
    EXPECT_FALSE(c.startGame);
}

TEST(TopicChoice, Table) {
    struct Case {
        const char* what;
        std::vector<int> pool;
        // Random drawing begins above 5; the rows with 5 and 6 sit on either side of that edge.
        int playTime;
        bool justUnlocked;
        // Counts from 1 into unlockTopic {3, 4}: 1 gives topic 3 and 2 gives topic 4. The row with
        // 7 is out of range and gets topic 0, though the game still counts as special.
        int unlockIndex;
        bool replay;
        int replayTopic;
        int currentBasic;
        // expected
        int topic;
        bool special, replayGame, start;
        bool randomAfter;
    } cases[] = {
        {"one id left is refilled, and stays twice",
         {2},
         1,
         false,
         0,
         false,
         0,
         2,
         2,
         false,
         false,
         false,
         false},
        {"playTime 5 does not start drawing", {}, 5, false, 0, false, 0, 1, 1, false, false, false, false},
        {"playTime 6 starts drawing", {}, 6, false, 0, false, 0, 1, -2, false, false, false, true},
        {"unlocked special without replay only hands it over",
         {0, 1},
         1,
         true,
         2,
         false,
         0,
         0,
         4,
         true,
         false,
         false,
         false},
        {"unlocked special with replay starts", {0, 1}, 1, true, 1, true, 0, 0, 3, true, false, true, false},
        {"replay starts at once", {0, 1}, 1, false, 0, true, 2, 0, 2, false, true, true, false},
        {"replay of a topic not in the list falls back",
         {0, 1},
         1,
         false,
         0,
         true,
         99,
         0,
         0,
         false,
         true,
         true,
         false},
        {"unlock index past the specials falls back",
         {0, 1},
         1,
         true,
         7,
         false,
         0,
         0,
         0,
         true,
         false,
         false,
         false},
        {"current basic topic out of range falls back",
         {0, 1},
         1,
         false,
         0,
         false,
         0,
         -3,
         0,
         false,
         false,
         false,
         false},
    };
    for (const auto& k : cases) {
        UserData d;
        // Marks the unlocked list as already filled, so the {0, 1, 2} set next is what the choice
        // works with.
        d.updateTopicData = true;
        d.topicUnlockList = {0, 1, 2};
        d.topicPlayList = k.pool;
        d.playTime = k.playTime;
        d.youJustUnlockTopic = k.justUnlocked;
        d.topicUnlockIndex = k.unlockIndex;
        d.replay = k.replay;
        d.replayTopic = k.replayTopic;
        d.currentBasicTopic = k.currentBasic;
        eng::Random rng(3);
        auto c = SelectTopic(d, Topics(), rng);
        // A negative expected topic stands for a random draw: the row with -2 accepts any basic
        // topic, 0 to 2.
        if (k.topic >= 0) {
            EXPECT_EQ(c.topicIndex, k.topic) << k.what;
        } else {
            EXPECT_GE(c.topicIndex, 0) << k.what;
            EXPECT_LT(c.topicIndex, 3) << k.what;
        }
        EXPECT_EQ(c.isSpecialGame, k.special) << k.what;
        EXPECT_EQ(c.isReplayGame, k.replayGame) << k.what;
        EXPECT_EQ(c.startGame, k.start) << k.what;
        EXPECT_EQ(d.playAllBasicTopic, k.randomAfter) << k.what;
        // A replay request is used up by the choice that serves it, even when its topic is not in
        // the list; left set, it would still be there for the next choice.
        if (k.replay) {
            EXPECT_FALSE(d.replay) << k.what;
        }
    }
    // The one-id refill keeps the leftover: {2} + {0, 1, 2}, then the played 2 leaves once.
    UserData d;
    d.updateTopicData = true;
    d.topicUnlockList = {0, 1, 2};
    d.topicPlayList = {2};
    d.currentBasicTopic = 2;
    eng::Random rng(1);
    SelectTopic(d, Topics(), rng);
    // {2, 0, 1, 2} loses only one 2. Removing every match would leave {0, 1}.
    EXPECT_EQ(d.topicPlayList, (std::vector<int>{0, 1, 2}));
}

// Bad ids are brought into the range of all five topics, not just the basic ones: -4 becomes 0 and
// 50 becomes 4. Whichever is drawn leaves the pool, so one of the two remains. With no basic topic
// there is nothing to refill from, and the choice is topic 0, still to be saved.
TEST(TopicChoice, RandomDrawRepairsBadPoolIdsAndFallsBackOnAnEmptyPool) {
    UserData d;
    d.updateTopicData = true;
    d.playAllBasicTopic = true;
    d.topicUnlockList = {1, 2};
    d.topicPlayList = {-4, 50};
    eng::Random rng(5);
    auto c = SelectTopic(d, Topics(), rng);  // the pool has two ids: no refill
    EXPECT_TRUE(c.topicIndex == 0 || c.topicIndex == 4);
    EXPECT_EQ(d.topicPlayList.size(), 1u);
    d.topicPlayList.clear();
    d.topicUnlockList.clear();
    TopicData none = Topics();
    none.unlockTopic = {0, 1, 2, 3, 4};  // no basic topic: the pool stays empty
    c = SelectTopic(d, none, rng);
    EXPECT_EQ(c.topicIndex, 0);
    EXPECT_TRUE(c.save);
}

// Boots a world with scenes 0, 1, 2 and 4, where 4 is the transition that CallLoadScene goes
// through. The constructor steps one frame after the load, so each test begins with a live
// Instance that already holds its record.
class FlowTest : public ::testing::Test {
  protected:
    FlowTest() : world({.seed = 1, .dataDir = folder.path()}) {
        auto scene = [](const char* name) { return eng::SceneDef{name, {}, [](eng::Scene&) {}}; };
        world.scenes().Register(0, {"Boot", {}, [this](eng::Scene& s) {
                                        // The sound manager is made first because the game manager
                                        // is handed a pointer to it. topics and music are declared
                                        // after world, but this builder runs from Load(0) in the
                                        // constructor body, when all members exist.
                                        auto& sound = s.CreateNode("sound").Add<SoundManager>();
                                        sound.music = &sound.node().Add<eng::AudioSource>();
                                        sound.clipReferenceData = music;
                                        auto& gm = s.CreateNode("boot").Add<GameManager>();
                                        gm.topicData = topics;
                                        gm.soundManager = &sound;
                                    }});
        world.scenes().Register(1, scene("Home"));
        world.scenes().Register(2, scene("Customize"));
        world.scenes().Register(4, {"Transition", {}, [](eng::Scene& s) {
                                        auto& n = s.CreateNode("ChangeSceneManager");
                                        n.tag = "ChangeSceneManager";
                                        n.Add<ChangeSceneManager>();
                                    }});
        world.scenes().Load(0);
        world.Step(0.016f);
    }
    int Scene() { return world.scenes().active()->buildIndex(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.016f);
    }
    // Declared before world because world takes its path when constructed. It is also destroyed
    // after world, so the folder outlives everything that may still write to it.
    TempFolder folder;
    LogCapture log;
    eng::World world;
    std::shared_ptr<const TopicData> topics = std::make_shared<const TopicData>(Topics());
    // The clip at position i belongs to map i + 1, which the music test relies on.
    std::shared_ptr<AudioClipData> music = [] {
        auto data = std::make_shared<AudioClipData>();
        for (const char* name : {"map1", "map2"})
            data->bgClips.push_back(eng::AudioClip::FromMono(name, std::vector<float>(44100, 0.1f)));
        return data;
    }();
};

// The banner call is another way into scene 2: it notes map 7 and the wish to show the map tab,
// then passes through scene 4 like CallLoadScene. Boot is not in seen because the subscription
// comes after it.
TEST_F(FlowTest, EveryChangeOfScenePassesThroughTheTransitionScene) {
    ASSERT_TRUE(GameManager::Instance);
    GameManager& gm = *GameManager::Instance;
    EXPECT_TRUE(gm.hasUserData);
    EXPECT_TRUE(gm.loginApp);
    EXPECT_EQ(world.targetFrameRate, 60);
    std::vector<int> seen;
    world.scenes().sceneLoaded.Subscribe(nullptr, [&](eng::Scene& s) { seen.push_back(s.buildIndex()); });
    gm.MapBannerGetNow(7);
    Frames(10);
    EXPECT_EQ(seen, (std::vector<int>{4, 2}));
    EXPECT_EQ(Scene(), 2);
    EXPECT_TRUE(gm.startShowMapTab);
    EXPECT_EQ(gm.mapIdSelected, 7);
    gm.CallLoadScene(1);
    Frames(10);
    EXPECT_EQ(seen, (std::vector<int>{4, 2, 4, 1}));
    EXPECT_EQ(GameManager::Instance.Get(), &gm);  // it survived every load
}

TEST_F(FlowTest, TheBannerIsHiddenOnTheWayThroughTheTransitionScene) {
    // The ad policy lives across scenes, switched off until the home overlay starts it.
    eng::Node& node = world.CreateNode("MyAdController");
    node.SetActive(false);
    // Without this the first scene load would destroy the node, and the last check would read
    // through a dangling reference.
    node.DontDestroyOnLoad();
    MyAdController& ads = node.Add<MyAdController>();
    ads.isBannerShowing = true;
    GameManager::Instance->CallLoadScene(2);
    Frames(10);
    ASSERT_EQ(Scene(), 2);
    EXPECT_FALSE(ads.isBannerShowing);
}

TEST_F(FlowTest, EachHomeLoadOpensTheSessionPlacesTheMapPicksATopicAndPlaysTheMapsMusic) {
    GameManager& gm = *GameManager::Instance;
    world.Service<eng::AssetStore>().Provide<eng::Template>("Map/Map_2.prefab", [] {
        return std::make_shared<eng::Template>(
            eng::Template{"map2", [](eng::Node& root) { root.Add<Map>(); }});
    });
    // This one number selects both the prefab, Map_2, and the music, which counts from 0 and so
    // gets clip 1.
    gm.userData.currentMap = 2;
    gm.CallLoadScene(1);
    Frames(10);
    ASSERT_EQ(Scene(), 1);
    ASSERT_TRUE(gm.currentMap);
    EXPECT_EQ(gm.currentMap->node().name, "map2");
    EXPECT_EQ(gm.currentMap->node().scene(), world.scenes().active());  // goes with the home scene
    SoundManager& sound = *gm.soundManager;
    EXPECT_EQ(sound.bgIndex, 1);
    EXPECT_TRUE(sound.music->isPlaying());
    EXPECT_EQ(sound.music->clip, music->bgClips[1]);
    // Read back from disk through a fresh package, so the checks prove that a save took place and
    // not just a change in memory.
    eng::SavePackage package(folder.path());
    UserData saved = LoadUserData(package, eng::SystemNow());
    EXPECT_TRUE(saved.openSessionPlay);
    EXPECT_TRUE(saved.updateTopicData);
    EXPECT_EQ(saved.topicUnlockList, (std::vector<int>{0, 1, 2}));  // the first topic choice was saved
}

TEST_F(FlowTest, ASecondGameManagerChangesNothing) {
    GameManager& gm = *GameManager::Instance;
    // This value is in memory only. If the second manager loaded the record again, 777 would be
    // lost.
    gm.userData.currentRuby = 777;
    auto& other = world.CreateNode("another").Add<GameManager>();
    other.SaveUserData();
    EXPECT_TRUE(folder.Files().empty()) << "it holds no record, so it saves none";
    Frames(1);
    EXPECT_EQ(GameManager::Instance.Get(), &gm);
    EXPECT_EQ(gm.userData.currentRuby, 777);  // no second record load
    EXPECT_EQ(log.Count("\"userName\":\"You\""), 1u) << "the loaded record is logged whole, once";
}

// Both templates come back null, so the count of 2 is map 5 and then map 1. A fallback that did
// not notice map 1 itself had failed would go on asking for it.
TEST_F(FlowTest, AFailedMapFallsBackOnceToMapOne) {
    int attempts = 0;
    auto& store = world.Service<eng::AssetStore>();
    for (const char* key : {"Map/Map_5.prefab", "Map/Map_1.prefab"})
        store.Provide<eng::Template>(key,
                                     [&]() -> std::shared_ptr<eng::Template> { return ++attempts, nullptr; });
    GameManager::Instance->LoadMap(5);
    Frames(6);
    EXPECT_EQ(attempts, 2);
    EXPECT_FALSE(GameManager::Instance->currentMap);
}

TEST_F(FlowTest, AMapThatArrivesAfterTheSceneChangedIsNotPlaced) {
    world.Service<eng::AssetStore>().Provide<eng::Template>("Map/Map_3.prefab", [] {
        return std::make_shared<eng::Template>(
            eng::Template{"Map_3", [](eng::Node& root) { root.Add<Map>(); }});
    });
    GameManager& gm = *GameManager::Instance;
    gm.LoadMap(3);
    // Goes to the scene list directly, without the transition scene, so that the change overtakes
    // the pending map.
    world.scenes().Load(2);  // the player is elsewhere before the load completes
    Frames(3);
    EXPECT_EQ(Scene(), 2);
    EXPECT_FALSE(gm.currentMap);
    gm.LoadMap(3);  // asked for in the scene that is open: placed
    Frames(3);
    ASSERT_TRUE(gm.currentMap);
    EXPECT_EQ(gm.currentMap->node().scene(), world.scenes().active());
}

// The loads before the scene change put both maps in the store, and the loads after it ask again.
// A factory that runs a second time shows that its asset had been let go: map 1 reaches 2, while
// map 2, the player's currentMap, stays at 1.
TEST_F(FlowTest, ASceneLoadLetsGoOfEveryMapButThePlayersOwn) {
    auto& store = world.Service<eng::AssetStore>();
    // Indexed by map id, so slot 0 stays unused.
    int made[3] = {0, 0, 0};
    for (int id : {1, 2})
        store.Provide<eng::Template>(fmt::format("Map/Map_{}.prefab", id), [&made, id] {
            ++made[id];
            return std::make_shared<eng::Template>(
                eng::Template{"map", [](eng::Node& root) { root.Add<Map>(); }});
        });
    GameManager::Instance->userData.currentMap = 2;
    for (const char* key : {"Map/Map_1.prefab", "Map/Map_2.prefab"}) store.LoadNow<eng::Template>(key);
    GameManager::Instance->CallLoadScene(2);
    Frames(10);
    ASSERT_EQ(Scene(), 2);
    for (const char* key : {"Map/Map_1.prefab", "Map/Map_2.prefab"}) store.LoadNow<eng::Template>(key);
    EXPECT_EQ(made[1], 2) << "a map only looked at is made again";
    EXPECT_EQ(made[2], 1) << "the player's own map stays";
}

// Both values are set away from what the test expects to lose or keep: the rubies come back as
// 321, while the open session flag is cleared on the way out.
TEST_F(FlowTest, QuitSavesTheRecordWithTheSessionClosed) {
    GameManager& gm = *GameManager::Instance;
    gm.userData.openSessionPlay = true;
    gm.userData.currentRuby = 321;
    world.Quit();
    eng::SavePackage package(folder.path());
    UserData back = LoadUserData(package, eng::SystemNow());
    EXPECT_EQ(back.currentRuby, 321);
    EXPECT_FALSE(back.openSessionPlay);
}

}  // namespace

namespace {

TEST(BootLoader, TakesTheSavedSettingsAndOpensHomeBeforeItsBarIsHalfFull) {
    for (bool savedFile : {false, true}) {
        TempFolder folder;
        if (savedFile) folder.Write("GameSettings.json", R"({"inter_ad_countdown": 77})");
        LogCapture log;
        eng::World world({.seed = 1, .dataDir = folder.path()});
        // Taken before the boot scene runs, so the pass without a file can check that the value
        // did not move, with no number written into the test.
        const int defaultCountdown = Tovan::GameSettings::Instance()->inter_ad_countdown;
        // A Ref and not a raw pointer: the image goes away with the boot scene, and the loop must
        // notice that before it reads the fill.
        eng::Ref<eng::ui::Image> bar;
        world.scenes().Register(0, {"Boot", {}, [&](eng::Scene& s) {
                                        auto& node = s.CreateNode("boot");
                                        bar = &node.Add<eng::ui::Image>();
                                        bar->fillAmount = 0;
                                        node.Add<LoadingSceneManager>().fill = bar;
                                    }});
        world.scenes().Register(1, {"Home", {}, [](eng::Scene&) {}});
        world.scenes().Load(0);
        float lastFill = 0;
        // At most 30 frames of 16 ms, 0.48 seconds. A boot that never changes scene ends the loop
        // here and fails the scene check instead of hanging. lastFill keeps the last value seen
        // while the bar was alive.
        for (int i = 0; i < 30 && world.scenes().active()->buildIndex() == 0; ++i) {
            world.Step(0.016f);
            if (bar) lastFill = bar->fillAmount;
        }
        EXPECT_EQ(world.scenes().active()->buildIndex(), 1) << savedFile;
        EXPECT_GT(lastFill, 0.0f) << savedFile;
        EXPECT_LT(lastFill, 0.5f) << savedFile;
        EXPECT_EQ(Tovan::GameSettings::Instance()->inter_ad_countdown, savedFile ? 77 : defaultCountdown);
        EXPECT_TRUE(log.Has("info: Init ad") && log.Has("info: Change scene")) << savedFile;
    }
}

}  // namespace
