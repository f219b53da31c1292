/*
 * Tests the engine core by stepping a World by hand with fixed frame times, from update order,
 * handles and routines to scenes, asset loading and pausing. Small components write what is called
 * on them into logs, and whole logs are compared, so order and count both matter. Step advances
 * the clocks, runs the components and delivers finished loads; Frame and EndFrame are called apart
 * where a test has to look in between. Destroy takes effect at the end of the frame,
 * DestroyImmediate at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/World.h"

using namespace eng;

namespace {

/// Records its life in a shared log.
struct Probe : Component {
    // May stay null: a component added to an active node can wake before the test has set this,
    // and Say then records nothing.
    std::vector<std::string>* log = nullptr;
    std::string id;
    void Say(const char* what) {
        if (log) log->push_back(id + ":" + what);
    }
    void Awake() override { Say("awake"); }
    void OnEnable() override { Say("enable"); }
    void Start() override { Say("start"); }
    void Update() override { Say("update"); }
    void OnDisable() override { Say("disable"); }
    void OnDestroy() override { Say("destroy"); }
};

// Passes through the different kinds of wait in turn and logs after each, so the length and last
// entry of the log tell where the routine stands. Run and Inner use the component's own members,
// so they may go on only while it lives.
struct Waiter : Component {
    std::vector<std::string> log;
    bool flag = false;
    Routine Run() {
        log.push_back("begin");
        co_await Seconds(1.0);
        log.push_back("after 1s");
        co_await WaitUntil([this] { return flag; });
        log.push_back("flag");
        co_await NextFrame();
        log.push_back("frame");
        // Run goes on only after Inner has finished, so both of Inner's lines come before the next
        // one here.
        co_await Play(Inner());
        log.push_back("inner done");
    }
    Routine Inner() {
        log.push_back("inner");
        co_await RealSeconds(0.5);
        log.push_back("inner 0.5s real");
    }
};

}  // namespace

/// Notes its update; may switch other components or add one as it does.
struct Ticker : Component {
    std::vector<std::string>* log = nullptr;
    std::string id;
    std::vector<Component*> switchOn;
    bool addOne = false;
    void Update() override {
        log->push_back(id);
        for (Component* c : switchOn) c->SetEnabled(true);
        switchOn.clear();
        if (addOne) {
            // Cleared before the new component is added, and the new one starts with its own
            // addOne false, so one request adds exactly one Ticker.
            addOne = false;
            auto& t = node().Add<Ticker>();
            t.log = log;
            t.id = "added";
        }
    }
};
// Has no Update. It sits between x and c to show that such a component neither appears in the log
// nor upsets the order around it.
struct Silent : Component {};

TEST(World, UpdatesKeepTheOrderComponentsWereAddedInThroughSwitchesAndAdditions) {
    // Declared before log and so destroyed after it. That works only because Ticker logs in Update
    // alone; a component that logs while it is torn down needs the log declared first.
    World w;
    std::vector<std::string> log;
    Node& n = w.CreateNode("n");
    auto ticker = [&](const char* id) -> Ticker& {
        auto& t = n.Add<Ticker>();
        t.log = &log;
        t.id = id;
        return t;
    };
    Ticker& a = ticker("a");
    Ticker& x = ticker("x");
    n.Add<Silent>();
    Ticker& c = ticker("c");
    // Clears the log, steps once and returns a copy, so each comparison sees a single frame.
    auto frame = [&] {
        log.clear();
        w.Step(1.0f / 60.0f);
        return log;
    };
    using Log = std::vector<std::string>;
    EXPECT_EQ(frame(), (Log{"a", "x", "c"}));
    a.SetEnabled(false);
    EXPECT_EQ(frame(), (Log{"x", "c"}));
    a.SetEnabled(true);
    EXPECT_EQ(frame(), (Log{"a", "x", "c"})) << "back in its own place";
    // Switched on during the walk: the later one still updates this frame, the earlier one from the next.
    a.SetEnabled(false);
    c.SetEnabled(false);
    // a stands before x in the order and c after it. When x updates, the walk has already passed a
    // but not yet reached c.
    x.switchOn = {&a, &c};
    EXPECT_EQ(frame(), (Log{"x", "c"}));
    EXPECT_EQ(frame(), (Log{"a", "x", "c"}));
    // Added during the walk: started and updated from the next frame, after the others.
    x.addOne = true;
    EXPECT_EQ(frame(), (Log{"a", "x", "c"}));
    EXPECT_EQ(frame(), (Log{"a", "x", "c", "added"}));
    // Switching the whole node off and on keeps every place, including that of the component added
    // last.
    n.SetActive(false);
    EXPECT_EQ(frame(), Log{});
    n.SetActive(true);
    EXPECT_EQ(frame(), (Log{"a", "x", "c", "added"}));
}

TEST(Ref, ReadsEmptyOnceTargetIsGone) {
    World world;
    Node& n = world.CreateNode("a");
    Ref<Node> ref(n);
    // A handle to a component goes empty together with the node that holds it.
    Ref<Probe> probe(n.Add<Probe>());
    EXPECT_TRUE(ref);
    EXPECT_TRUE(probe);
    world.Destroy(n);
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    world.EndFrame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probe);
    // A new object reusing the slot is not reached through the old handle.
    Node& m = world.CreateNode("b");
    EXPECT_FALSE(ref);
    EXPECT_EQ(Ref<Node>(m).Get(), &m);
}

TEST(Lifecycle, WakesAfterTemplateIsBuiltAndStartsBeforeFirstUpdate) {
    std::vector<std::string> log;  // outlives the world, which logs while it tears down
    World world;
    // The builder fills in log and id before any Awake runs. If components woke as they were
    // added, log would still be null and their awake lines would be lost.
    Template t{"T", [&log](Node& root) {
                   auto& a = root.Add<Probe>();
                   a.log = &log;
                   a.id = "a";
                   log.push_back("built a");
                   auto& b = root.AddChild("child").Add<Probe>();
                   b.log = &log;
                   b.id = "b";
                   log.push_back("built b");
               }};
    Node& n = world.Instantiate(t);
    // Awake and OnEnable run as a pair for each component, parent before child.
    EXPECT_EQ(log,
              (std::vector<std::string>{"built a", "built b", "a:awake", "a:enable", "b:awake", "b:enable"}));
    log.clear();
    world.Step(0.016f);
    // Every Start comes before the first Update, so an Update may count on the others having
    // started.
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "b:start", "a:update", "b:update"}));
    log.clear();
    n.SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"a:disable", "b:disable"}));
    log.clear();
    world.Step(0.016f);
    EXPECT_TRUE(log.empty());
    // Switching on again logs enable only: Awake ran once at the start and is not repeated.
    n.SetActive(true);
    // Teardown goes the other way, child before parent, each one disabled and then destroyed.
    world.DestroyImmediate(n);
    EXPECT_EQ(log, (std::vector<std::string>{"a:enable", "b:enable", "b:disable", "b:destroy", "a:disable",
                                             "a:destroy"}));
}

TEST(Lifecycle, InactiveNodeWakesOnFirstActivation) {
    std::vector<std::string> log;  // outlives the world, which logs while it tears down
    World world;
    Node& n = world.CreateNode("n");
    n.SetActive(false);
    // On a node that is switched off Awake waits, which leaves time to set log and id and catch
    // the whole life from its first line.
    auto& p = n.Add<Probe>();
    p.log = &log;
    p.id = "p";
    world.Step(0.016f);
    EXPECT_TRUE(log.empty());
    n.SetActive(true);
    world.Step(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"p:awake", "p:enable", "p:start", "p:update"}));
}

TEST(Routines, WaitOnGameTimeConditionsFramesAndChildren) {
    World world;
    auto& w = world.CreateNode("w").Add<Waiter>();
    w.StartRoutine(w.Run());
    EXPECT_EQ(w.log, (std::vector<std::string>{"begin"})) << "the first step runs at once";
    world.clock().SetTimeScale(0);
    for (int i = 0; i < 100; ++i) world.Step(0.1f);
    EXPECT_EQ(w.log.size(), 1u) << "game-time waits stand still at time scale 0";
    world.clock().SetTimeScale(1);
    // Eleven frames for a wait of one second: the sum of ten steps of 0.1 may fall just short of
    // 1.
    for (int i = 0; i < 11; ++i) world.Step(0.1f);
    ASSERT_EQ(w.log.size(), 2u);
    // flag is still false, so the condition holds the routine where it is.
    world.Step(0.1f);
    EXPECT_EQ(w.log.size(), 2u);
    w.flag = true;
    world.Step(0.1f);
    EXPECT_EQ(w.log.back(), "flag");
    // The wait for the next frame ends here, and the same Step carries the routine on through
    // "frame" into Inner's first line.
    world.Step(0.1f);
    EXPECT_EQ(w.log.back(), "inner") << "a child's first step runs at once";
    world.clock().SetTimeScale(0);
    // Six frames pass Inner's half second, and Run finishes within them too, which leaves no
    // routine counted below.
    for (int i = 0; i < 6; ++i) world.Step(0.1f);
    EXPECT_EQ(w.log.back(), "inner done") << "real-time waits run at time scale 0";
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST(Routines, StopWhenNodeIsSwitchedOffAndDieWithOwner) {
    World world;
    Node& n = world.CreateNode("w");
    auto& w = n.Add<Waiter>();
    w.StartRoutine(w.Run());
    // Switching the node off ends its routine for good, and switching it on again does not resume
    // it. With flag already true, three seconds would otherwise carry the routine far past
    // "begin".
    n.SetActive(false);
    n.SetActive(true);
    w.flag = true;
    for (int i = 0; i < 30; ++i) world.Step(0.1f);
    EXPECT_EQ(w.log.size(), 1u);
    w.StartRoutine(w.Run());
    EXPECT_EQ(world.routineCount(), 1u);
    // An owner's end removes its routine without letting it run on.
    world.Destroy(n);
    world.EndFrame();
    world.Step(0.1f);
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST(Timers, DelayedAndRepeatingCallsOutliveSwitchOffButNotOwner) {
    World world;
    Node& n = world.CreateNode("t");
    int once = 0, every = 0, real = 0;
    // All three calls belong to the node. Unlike routines they keep counting while it is switched
    // off, and they end when it is destroyed.
    world.timers().After(Ref<Object>(n), 0.5, [&] { ++once; });
    // The first number is the wait before the first call, the second the gap between calls: within
    // one second they fall at 0.2, 0.4, 0.6, 0.8 and 1.0, five in all.
    world.timers().Every(Ref<Object>(n), 0.2, 0.2, [&] { ++every; });
    world.timers().After(
        Ref<Object>(n), 0.5, [&] { ++real; }, TimeKind::Real);
    n.SetActive(false);
    world.clock().SetTimeScale(0);
    // One real second passes while game time stands still, so only the real-time call is due.
    for (int i = 0; i < 10; ++i) world.Step(0.1f);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(real, 1);
    world.clock().SetTimeScale(1);
    for (int i = 0; i < 10; ++i) world.Step(0.1f);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(every, 5);
    world.Destroy(n);
    world.EndFrame();
    // Another second would bring five more repeats if the timer had outlived its owner.
    for (int i = 0; i < 10; ++i) world.Step(0.1f);
    EXPECT_EQ(every, 5);
}

TEST(Transform, EulerOrderAndWorldPose) {
    World world;
    Node& parent = world.CreateNode("p");
    Node& child = parent.AddChild("c");
    parent.SetLocalPosition({1, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    child.SetLocalPosition({0, 0, 1});
    // The child's local +z becomes +x under the turned parent, so its world x is 1 + 1 = 2.
    const glm::vec3 p = child.position();
    EXPECT_NEAR(p.x, 2, 1e-5);  // left-handed: +90 about y turns forward (+z) into +x
    EXPECT_NEAR(p.z, 0, 1e-5);
    const glm::vec3 e = EulerToQuat({30, 40, 50}) * glm::vec3(0, 0, 1);
    // Three different angles are used so that two swapped axes would show up on the way back.
    const glm::vec3 back = QuatToEuler(EulerToQuat({30, 40, 50}));
    EXPECT_NEAR(back.x, 30, 1e-3);
    EXPECT_NEAR(back.y, 40, 1e-3);
    EXPECT_NEAR(back.z, 50, 1e-3);
    EXPECT_GT(e.z, 0);
    // The target is a world position. The child sits under a parent turned by 90 degrees, so
    // LookAt has to allow for that turn to make the world forward come out as -z.
    child.LookAt(child.position() + glm::vec3(0, 0, -1));
    EXPECT_NEAR(child.forward().z, -1, 1e-5);
}

TEST(Scenes, BackgroundLoadHoldsAtNineTenthsUntilAllowed) {
    World world;
    std::vector<std::string> loaded;
    world.scenes().sceneLoaded.Subscribe({}, [&](Scene& s) { loaded.push_back(s.name()); });
    // A scene is registered as a name, a preparation step and a build step. boot leaves the
    // preparation empty, home reports progress from it.
    world.scenes().Register(0, {"boot", {}, [](Scene& s) { s.CreateNode("bootThing"); }});
    world.scenes().Register(1, {"home", [](auto& progress) { progress(0.5f); },
                                [](Scene& s) { s.CreateNode("homeThing").tag = "GamePlayManager"; }});
    world.scenes().Load(0);
    Node& keeper = world.CreateNode("keeper");
    // Moves the node from boot into the persistent scene, which is why it outlives the switch
    // while bootThing does not.
    keeper.DontDestroyOnLoad();
    auto load = world.scenes().LoadAsync(1);
    load->allowSceneActivation = false;
    // The frame limit turns a load that never gets ready into a failed check instead of an endless
    // loop.
    for (int i = 0; i < 50 && load->progress() < 0.9f; ++i) world.Step(0.016f);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(world.scenes().active()->name(), "boot");
    // Allowing activation does nothing by itself; the next Step builds home and makes it active.
    load->allowSceneActivation = true;
    world.Step(0.016f);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(world.scenes().active()->name(), "home");
    EXPECT_NE(world.FindWithTag("GamePlayManager"), nullptr);
    EXPECT_EQ(world.scenes().active()->root().Find("bootThing"), nullptr);
    EXPECT_EQ(world.scenes().persistent().root().Find("keeper"), &keeper);
    // The event reports both the direct load and the background one, once each and in order.
    EXPECT_EQ(loaded, (std::vector<std::string>{"boot", "home"}));
}

TEST(Scenes, ADeterministicLoadIsSeenPreparedOnlyFromTheNextFrameHoweverFastItsWorker) {
    World world;
    world.scenes().Register(0, {"boot", {}, [](Scene&) {}});
    world.scenes().Register(1, {"home", [](auto& progress) { progress(1.0f); }, [](Scene&) {}});
    world.scenes().Load(0);
    auto load = world.scenes().LoadAsync(1);
    load->allowSceneActivation = false;
    // Gives the worker ample time to finish, so that only the lack of a Step can keep progress at
    // 0. Were progress read straight from the worker, the frame in which a scene appears would
    // depend on thread timing.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the worker is long done
    EXPECT_FLOAT_EQ(load->progress(), 0.0f);
    world.Step(0.016f);
    // The preparation reported 1.0, yet the load reads 0.9: the last tenth stands for the
    // activation, which is still held back.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_EQ(world.scenes().active()->name(), "boot");
}

TEST(Events, CallbacksDieWithOwner) {
    World world;
    Event<int> ev;
    int sum = 0;
    Node& n = world.CreateNode("n");
    ev.Subscribe(Ref<Object>(n), [&](int v) { sum += v; });
    ev.Invoke(2);
    world.DestroyImmediate(n);
    // Nobody is left to hear this, so sum stays 2 and the event counts as having no handlers.
    ev.Invoke(5);
    EXPECT_EQ(sum, 2);
    EXPECT_FALSE(ev.HasHandlers());
    struct Ping {
        int v;
    };
    // The bus picks handlers by the type of the message, here a local struct. The empty owner ties
    // the handler to no object.
    world.bus().Subscribe<Ping>({}, [&](const Ping& p) { sum += p.v; });
    world.bus().Publish(Ping{10});
    EXPECT_EQ(sum, 12);
}

#include "engine/assets/AssetStore.h"

TEST(Assets, LoadsCompleteOnALaterFrameAndDieWithOwner) {
    World world;
    auto& store = world.Service<AssetStore>();
    int built = 0;
    store.Provide<int>(
        "slow",
        [&built] {
            ++built;
            return std::make_shared<int>(7);
        },
        Work::Worker);
    // Asked about keys that have no provider yet, and may add one on the spot: the Map/ key gets
    // its provider here, while "nothing" matches no prefix and is answered with null.
    store.AddResolver([](const std::string& key, AssetStore& s) {
        if (key.starts_with("Map/"))
            s.Provide<std::string>(key, [key] { return std::make_shared<std::string>(key); });
    });
    Node& owner = world.CreateNode("owner");
    int got = 0;
    std::string map;
    bool missing = false, gone = false;
    // These two also check the order of the answers: the first assigns 7 and the second adds 7,
    // which makes 14. The other way round 7 would be left.
    store.LoadAsync<int>("slow", Ref<Object>(owner), [&](std::shared_ptr<int> v) { got = v ? *v : -1; });
    store.LoadAsync<int>("slow", Ref<Object>(owner), [&](std::shared_ptr<int> v) { got += v ? *v : -1; });
    store.LoadAsync<std::string>("Map/Map_3.prefab", {}, [&](auto v) { map = v ? *v : "none"; });
    store.LoadAsync<int>("nothing", {}, [&](auto v) { missing = !v; });
    Node& doomed = world.CreateNode("doomed");
    // Shares its key with two live requests, so the value is still built; only this answer is
    // dropped when its owner is destroyed.
    store.LoadAsync<int>("slow", Ref<Object>(doomed), [&](auto) { gone = true; });
    world.DestroyImmediate(doomed);
    EXPECT_EQ(got, 0) << "never inside the request";
    world.Step(0.016f);
    EXPECT_EQ(got, 14);
    EXPECT_EQ(built, 1) << "one build for two requests";
    EXPECT_EQ(map, "Map/Map_3.prefab");
    EXPECT_TRUE(missing);
    EXPECT_FALSE(gone);
    // Kept until released: a later load builds nothing; the wrong type reads as none.
    std::shared_ptr<std::string> wrong = std::make_shared<std::string>("unset");
    store.LoadAsync<int>("slow", {}, [&](auto v) { got = v ? *v : -1; });
    store.LoadAsync<std::string>("slow", {}, [&](auto v) { wrong = v; });
    world.Step(0.016f);
    EXPECT_EQ(got, 7);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(wrong, nullptr);
}

TEST(Assets, ATwoStepProviderPreparesOnAWorkerAndFinishesOnTheMainThread) {
    World world;
    auto& store = world.Service<AssetStore>();
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id preparedOn, finishedOn;
    int finishes = 0;
    // The two types are the result and the part handed between the steps. The worker makes the
    // number 6 and the main thread turns it into a string of six x's.
    store.Provide<std::string, int>(
        "sign",
        [&preparedOn] {
            preparedOn = std::this_thread::get_id();
            return std::make_shared<int>(6);
        },
        [&](std::shared_ptr<int> part) {
            finishedOn = std::this_thread::get_id();
            ++finishes;
            return std::make_shared<std::string>(std::string(static_cast<std::size_t>(*part), 'x'));
        });
    // The first step returns null, which ends the load. The second would have made a string
    // anyway, so a null answer shows that it was skipped.
    store.Provide<std::string, int>(
        "blank", [] { return std::shared_ptr<int>(); },
        [&finishes](std::shared_ptr<int>) {
            ++finishes;
            return std::make_shared<std::string>("made from nothing");
        });
    std::string sign = "unset";
    bool blankMissing = false;
    store.LoadAsync<std::string>("sign", {}, [&](auto v) { sign = v ? *v : "none"; });
    store.LoadAsync<std::string>("blank", {}, [&](auto v) { blankMissing = !v; });
    EXPECT_EQ(sign, "unset") << "never inside the request";
    // One Step has to deliver the worker's part and finish it, however the threads are timed;
    // preparedOn is read only after that.
    world.Step(0.016f);
    EXPECT_EQ(sign, "xxxxxx");
    EXPECT_NE(preparedOn, main);
    EXPECT_EQ(finishedOn, main);
    EXPECT_TRUE(blankMissing) << "nothing prepared, nothing finished";
    EXPECT_EQ(finishes, 1);
    // Loaded at once, both steps run on the caller.
    store.Release("sign");
    auto now = store.LoadNow<std::string>("sign");
    ASSERT_TRUE(now);
    EXPECT_EQ(*now, "xxxxxx");
    // The caller is the main thread, so preparedOn changes from the worker's id to this one.
    EXPECT_EQ(preparedOn, main);
    EXPECT_EQ(finishes, 2);
}

TEST(Assets, HeavyStepsRunAFewAFrameAndNoneIsLost) {
    World world;
    auto& store = world.Service<AssetStore>();
    // Icons drawn on the main thread, icons prepared on a worker and finished there, and light pictures.
    std::vector<std::string> made;
    store.AddResolver([&made](const std::string& key, AssetStore& s) {
        // Runs on the main thread for every kind of key. For finished/ keys the worker only makes
        // a number and this is called in the finishing step, so made needs no lock.
        auto make = [&made, key] {
            made.push_back(key);
            return std::make_shared<std::string>(key);
        };
        if (key.starts_with("drawn/"))
            s.Provide<std::string>(key, make, Work::Main, Cost::Heavy);
        else if (key.starts_with("finished/"))
            s.Provide<std::string, int>(
                key, [] { return std::make_shared<int>(1); }, [make](std::shared_ptr<int>) { return make(); },
                Cost::Heavy);
        else if (key.starts_with("light/"))
            s.Provide<std::string>(key, make);
    });
    Node& owner = world.CreateNode("owner");
    Node& doomed = world.CreateNode("doomed");
    // Entry 0 catches any callback that runs inside a request. The loop below opens a new entry
    // before each Step, so entry n holds the answers of Step n.
    std::vector<std::vector<std::string>> byFrame(1);
    auto ask = [&](const std::string& key, Node& by) {
        store.LoadAsync<std::string>(key, Ref<Object>(by), [&byFrame](std::shared_ptr<std::string> v) {
            byFrame.back().push_back(v ? *v : "none");
        });
    };
    // Ten requests for nine keys: seven heavy, two light, and drawn/a asked for a second time at
    // the end.
    for (const char* key : {"drawn/a", "drawn/b", "light/x", "finished/e", "drawn/c", "drawn/d", "finished/f",
                            "finished/g", "light/y", "drawn/a"})
        ask(key, owner);
    ask("drawn/gone", doomed);
    world.DestroyImmediate(doomed);
    // Twelve frames are enough for the seven heavy keys even at one heavy step a frame.
    for (int frame = 0; frame < 12; ++frame) {
        // Marks where this frame's work begins in made, so the count below takes in only the steps
        // of this one Step.
        const std::size_t before = made.size();
        byFrame.emplace_back();
        world.Step(0.016f);
        const auto heavy = std::count_if(made.begin() + static_cast<std::ptrdiff_t>(before), made.end(),
                                         [](const std::string& k) { return !k.starts_with("light/"); });
        EXPECT_LE(heavy, AssetStore::kHeavyPerFrame) << "frame " << frame;
    }
    EXPECT_EQ(store.pending(), 0u) << "nothing left waiting";
    EXPECT_EQ(byFrame[0], std::vector<std::string>{}) << "never inside the request";
    EXPECT_EQ(std::count_if(byFrame[1].begin(), byFrame[1].end(),
                            [](const std::string& k) { return k.starts_with("light/"); }),
              2)
        << "light loads do not wait behind heavy ones";
    std::vector<std::string> all;
    for (const auto& frame : byFrame) all.insert(all.end(), frame.begin(), frame.end());
    std::vector<std::string> drawn, others;
    // Splits the answers by kind but keeps their order. Drawn keys are compared as a list; the
    // finished ones wait on a worker too and are not held to an order here.
    for (const std::string& k : all) (k.starts_with("drawn/") ? drawn : others).push_back(k);
    EXPECT_EQ(drawn, (std::vector<std::string>{"drawn/a", "drawn/a", "drawn/b", "drawn/c", "drawn/d"}))
        << "each kind in the order asked, a key asked twice answered together";
    EXPECT_EQ(std::count(made.begin(), made.end(), "drawn/a"), 1);
    EXPECT_EQ(std::count(made.begin(), made.end(), "drawn/gone"), 0) << "no step for an owner that is gone";
    // Both requests for drawn/a count, and the one for drawn/gone is never answered.
    EXPECT_EQ(all.size(), 10u);
}

TEST(Assets, AFewHeavyLoadsArePreparedAtATimeAndNoneForAnOwnerGone) {
    World world;
    auto& store = world.Service<AssetStore>();
    // A panel of pictures, prepared on a worker and finished on the main thread.
    std::atomic<int> prepared = 0;
    int finished = 0, mostWaiting = 0;
    store.AddResolver([&](const std::string& key, AssetStore& s) {
        s.Provide<std::string, int>(
            key,
            [&prepared] {
                ++prepared;
                return std::make_shared<int>(1);
            },
            [&finished, key](std::shared_ptr<int>) {
                ++finished;
                return std::make_shared<std::string>(key);
            },
            Cost::Heavy);
    });
    Node& panel = world.CreateNode("panel");
    std::vector<std::string> shown;
    // Twenty has to stay above kHeavyAhead + 3 x kHeavyPerFrame. With larger constants picture 29
    // would already be prepared by the time the panel closes, and the exact counts below would no
    // longer hold.
    for (int i = 0; i < 20; ++i)
        store.LoadAsync<std::string>("picture " + std::to_string(10 + i), Ref<Object>(panel),
                                     [&shown](auto v) { shown.push_back(v ? *v : "none"); });
    for (int frame = 0; frame < 3; ++frame) {
        world.Step(0.016f);
        // Counts the pictures prepared but not yet finished, sampled after each frame; the highest
        // value is kept.
        mostWaiting = std::max(mostWaiting, prepared.load() - finished);
    }
    EXPECT_LE(mostWaiting, static_cast<int>(AssetStore::kHeavyAhead)) << "prepared ahead of their turn";
    ASSERT_EQ(shown.size(), 3u * AssetStore::kHeavyPerFrame);
    EXPECT_EQ(shown.front(), "picture 10") << "in the order asked";
    EXPECT_EQ(shown.back(), "picture " + std::to_string(10 + shown.size() - 1));
    // The panel closes: nothing more is made or finished.
    world.DestroyImmediate(panel);
    for (int frame = 0; frame < 5; ++frame) world.Step(0.016f);
    // kHeavyAhead pictures are prepared at first, and each one finished makes room for another, so
    // three frames add 3 x kHeavyPerFrame. The kHeavyAhead still waiting when the panel closes are
    // dropped without being finished.
    EXPECT_EQ(prepared.load(), static_cast<int>(AssetStore::kHeavyAhead) + 3 * AssetStore::kHeavyPerFrame);
    EXPECT_EQ(finished, 3 * AssetStore::kHeavyPerFrame);
    EXPECT_EQ(shown.size(), 3u * AssetStore::kHeavyPerFrame);
    EXPECT_EQ(store.pending(), 0u);
    // Asked for again, a picture left out is made then.
    std::string again;
    // The last key, 10 + 19, had not been started when its owner went. A dropped request must not
    // leave the key marked as missing or still in progress, so a new one without an owner builds
    // it.
    store.LoadAsync<std::string>("picture 29", {}, [&again](auto v) { again = v ? *v : "none"; });
    for (int frame = 0; frame < 3 && again.empty(); ++frame) world.Step(0.016f);
    EXPECT_EQ(again, "picture 29");
}

namespace eng {

TEST(Input, AFramesEventsAreSpentWhenItEnds) {
    World w;
    w.input().PushPointer({PointerEvent::Type::Down, {10, 10}});
    // Frame is used instead of Step so that the events can be read before EndFrame clears them.
    w.Frame(0.016f);
    EXPECT_EQ(w.input().events().size(), 1u);
    EXPECT_TRUE(w.input().pointerPressedThisFrame());
    w.EndFrame();
    EXPECT_TRUE(w.input().events().empty());
    EXPECT_FALSE(w.input().pointerPressedThisFrame());
    // Held is a state and lasts until the pointer goes up, whereas pressed belongs to a single
    // frame.
    EXPECT_TRUE(w.input().pointerHeld());  // the finger is still down
}

}  // namespace eng

namespace {
// Counts game updates and keeps each pause notice in order, so a repeated or lost notice shows up
// in heard.
struct PauseProbe : Component {
    std::vector<bool> heard;
    int updates = 0;
    void Update() override { ++updates; }
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};
}  // namespace

TEST(World, ACoverHoldsThePauseAndOnlyPausedHooksRunUnderIt) {
    World world;
    auto& probe = world.CreateNode("p").Add<PauseProbe>();
    world.Step(0.016f);
    int pausedHooks = 0;
    float seen = 0;
    // Adds up the paused time it sees: two frames of 0.25 must give 0.5, which shows that each
    // paused frame carries its own delta.
    world.AddHook(Phase::Paused, [&] {
        ++pausedHooks;
        seen += world.pausedDelta();
    });

    world.SetCovered(true);
    EXPECT_TRUE(world.paused());
    // The cover and the app's own pause are separate reasons to be paused. Taking one away while
    // the other remains must neither resume the game nor send another notice to components.
    world.SetPaused(true);   // the app also goes to the background...
    world.SetPaused(false);  // ...and comes back while still covered
    EXPECT_TRUE(world.paused()) << "only the cover's end resumes the game";
    // Both clocks are noted, since a paused frame must move neither game time nor unscaled time.
    // They are compared exactly because nothing at all may be added.
    const double time = world.clock().time(), real = world.clock().unscaledTime();
    const int updates = probe.updates;
    world.PausedFrame(0.25f);
    world.EndFrame();
    world.PausedFrame(0.25f);
    EXPECT_EQ(pausedHooks, 2);
    EXPECT_FLOAT_EQ(seen, 0.5f);
    EXPECT_EQ(probe.updates, updates) << "no game frame under the cover";
    EXPECT_EQ(world.clock().time(), time);
    EXPECT_EQ(world.clock().unscaledTime(), real);

    // With the app's own pause already lifted, the cover is the last reason left, so this is the
    // one moment at which components hear a resume.
    world.SetCovered(false);
    EXPECT_FALSE(world.paused());
    EXPECT_EQ(probe.heard, (std::vector<bool>{true, false})) << "one pause and one resume";
    world.Step(0.016f);
    EXPECT_EQ(pausedHooks, 2) << "paused hooks stay out of ordinary frames";
}
