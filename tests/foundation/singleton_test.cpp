/*
 * Exercises three ways to keep one instance of a component per world, and a small list-backed
 * dictionary. The test types count how often they wake or load, which shows whether a copy was
 * used or a loader ran twice. Instance() first looks for an existing object, even an inactive one,
 * and makes a node named after the type if there is none. Duplicates remove themselves, and
 * loaders run as coroutines that advance as the world steps.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "foundation/singleton/ComponentSingleton.h"
#include "foundation/singleton/SingletonComponent.h"
#include "foundation/singleton/SingletonManager.h"
#include "foundation/util/NewDictionary.h"
#include "support/LogCapture.h"
#include "support/Scenes.h"

using namespace Tovan::Utilities;

namespace {

constexpr float kFrame = 1.0f / 60;

struct Radio : SingletonComponent<Radio> {
    int awakened = 0;
    int destroyed = 0;
    void OnAwake() override { ++awakened; }
};

// The loader waits one second before calling OnFinished, which leaves time to observe the Starting
// status. The status moves to Finished through that call.
struct Service : SingletonManager<Service> {
    int loads = 0;
    eng::Routine Load() {
        ++loads;
        co_await eng::Seconds(1.0);
        OnFinished();
    }
    eng::Routine Loader() override { return Load(); }
};

struct Probe : ComponentSingleton<Probe> {
    int loads = 0;
    // The co_return makes this a coroutine although it never waits, so it is over as soon as it
    // starts.
    eng::Routine Count() {
        ++loads;
        co_return;
    }
    eng::Routine Loader() override { return Count(); }
};

}  // namespace

TEST(SingletonComponent, FindsAnInactiveOneBeforeMakingOne) {
    eng::World world;
    eng::Node& hidden = world.CreateNode("hidden");
    hidden.SetActive(false);
    Radio& placed = hidden.Add<Radio>();
    EXPECT_EQ(&Radio::Instance(), &placed);
    // The one root is the hidden node itself; an instance made on demand would have been a second.
    EXPECT_EQ(world.scenes().persistent().roots().size(), 1u) << "no object was made";
    // Being found does not wake a component on an inactive node; OnAwake runs when the node is
    // activated.
    EXPECT_EQ(placed.awakened, 0);
    hidden.SetActive(true);
    EXPECT_EQ(placed.awakened, 1);
    EXPECT_EQ(&Radio::Instance(), &placed);
}

TEST(SingletonComponent, MadeOnDemandAndALaterCopyRemovesItsWholeObject) {
    eng::World world;
    Radio& first = Radio::Instance();
    EXPECT_EQ(first.node().name, "Radio");
    EXPECT_EQ(first.awakened, 1);

    eng::Node& copyNode = world.CreateNode("copy");
    copyNode.Add<Radio>();
    // The Ref turns empty when its node is destroyed, so it can be tested after the step where a
    // plain reference would dangle.
    eng::Ref<eng::Node> copy(copyNode);
    world.Step(kFrame);
    EXPECT_FALSE(copy);
    EXPECT_EQ(&Radio::Instance(), &first);
    EXPECT_EQ(first.awakened, 1);

    // Marked by its builder, the instance moves to the scene that survives loads.
    world.DestroyImmediate(first.node());
    LoadEmptyScene(world);
    eng::Node& kept = world.CreateNode("kept");
    {
        // The node starts in the scene that the next load replaces. The flag, set while the build
        // scope is open, is what carries it over to the persistent scene.
        eng::World::BuildScope build(world);
        kept.Add<Radio>().dontDestroyOnLoad = true;
    }
    LoadEmptyScene(world);
    EXPECT_EQ(Radio::Instance().node().name, "kept");
    EXPECT_EQ(Radio::Instance().node().scene(), &world.scenes().persistent());
}

TEST(SingletonComponent, ANewWorldStartsWithoutTheOldInstance) {
    // Declared outside the block so that it outlives the first world and can show that the
    // instance went with it.
    eng::Ref<Radio> old;
    {
        eng::World world;
        old = &Radio::Instance();
    }
    EXPECT_FALSE(old);
    eng::World world;
    EXPECT_EQ(Radio::Instance().awakened, 1);
    EXPECT_EQ(&Radio::Instance().node().world(), &world);
}

TEST(SingletonManager, RunsItsLoaderOnceAndReportsItsStatus) {
    eng::World world;
    LogCapture log;
    Service& manager = world.CreateNode("Ads Manager").Add<Service>();
    world.CreateNode("second").Add<Service>();
    EXPECT_EQ(manager.GetManagerStatus(), ManagerStatus::Idle);
    // Adding the component leaves the manager idle; the first step starts the loader.
    world.Step(kFrame);
    EXPECT_EQ(manager.GetManagerStatus(), ManagerStatus::Starting);
    EXPECT_EQ(manager.loads, 1);
    // 70 steps of 1/60 s make about 1.17 s, enough to pass the loader's one-second wait.
    for (int i = 0; i < 70; ++i) world.Step(kFrame);
    EXPECT_EQ(manager.GetManagerStatus(), ManagerStatus::Finished);
    EXPECT_EQ(manager.loads, 1);
    EXPECT_EQ(log.Count("Ads Manager is starting..."), 1u);
    EXPECT_EQ(log.Count("Ads Manager was finished"), 1u);
    EXPECT_FALSE(log.Has("second")) << "the copy never starts";

    // Switched off and on again, it does not load a second time.
    manager.node().SetActive(false);
    manager.node().SetActive(true);
    world.Step(kFrame);
    EXPECT_EQ(manager.loads, 1);
}

TEST(ComponentSingleton, MadeOnFirstUseAndKeptAcrossScenes) {
    eng::World world;
    LoadEmptyScene(world);
    // Made while an ordinary scene is loaded, yet placed in the persistent one, so the next load
    // leaves it alone.
    Probe& probe = Probe::Instance();
    LoadEmptyScene(world);
    EXPECT_EQ(&Probe::Instance(), &probe);
    EXPECT_EQ(probe.node().name, "Probe");
    EXPECT_EQ(probe.node().scene(), &world.scenes().persistent());
}

TEST(ComponentSingleton, InstantiateStartsTheLoaderAfterARealTimeDelay) {
    eng::World world;
    LogCapture log;
    Probe& probe = Probe::Instance();
    probe.Instantiate(0);
    EXPECT_EQ(probe.loads, 1) << "a delay of 0 starts at once";
    EXPECT_FALSE(log.Has("will start"));
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"info: Probe is starting...", "info: Probe is started"}));

    log.Clear();
    // With scaled time stopped, the delay can run out on real time alone.
    world.clock().SetTimeScale(0);
    probe.Instantiate(1.5f);
    probe.Instantiate(1.5f);  // restarts the wait
    EXPECT_TRUE(log.Has("info: Probe will start in 1.5 seconds"));
    EXPECT_TRUE(log.Has("info: Probe was stopped"));
    // 80 steps make 1.33 s, short of the 1.5 s delay; the 20 after them bring it to 1.67 s. If the
    // first wait had survived the restart, loads would end at 3 instead of 2.
    for (int i = 0; i < 80; ++i) world.Step(kFrame);
    EXPECT_EQ(probe.loads, 1) << "1.33 s of real time have passed";
    for (int i = 0; i < 20; ++i) world.Step(kFrame);
    EXPECT_EQ(probe.loads, 2) << "real time runs at time scale 0; the stopped start never ran";
}

// Entries sit in a list that allows duplicate keys. Reading and setting both stop at the first
// match, so the second "Map_1" keeps its 2. A missing key reads as the value type's default, here
// 0, and setting it does nothing.
TEST(NewDictionary, SearchesFromTheFrontAndNeverAddsOnSet) {
    NewDictionary<std::string, int> d;
    d.SetValueByKey("Map_1", 3);
    EXPECT_TRUE(d.dicts.empty());
    EXPECT_EQ(d.GetValueByKey("Map_1"), 0);
    EXPECT_FALSE(d.Contains("Map_1"));
    d.Add("Map_1", 1);
    d.Add("Map_1", 2);
    EXPECT_EQ(d.dicts.size(), 2u);
    EXPECT_EQ(d.GetValueByKey("Map_1"), 1);
    d.SetValueByKey("Map_1", 5);
    EXPECT_EQ(d.dicts[0].Value, 5);
    EXPECT_EQ(d.dicts[1].Value, 2);
    EXPECT_TRUE(d.Contains("Map_1"));

    NewDictionary<std::string, std::vector<std::string>> lists;
    EXPECT_TRUE(lists.GetValueByKey("Dress").empty());
}
