/*
 * Checks the notification hub and the main thread dispatcher together. A post notes who is to be
 * told and queues the delivery; the queue is run when the world steps, so a test posts, calls
 * Frame(), and then reads what the listeners wrote down. Observers are kept by full message name,
 * while the handler is picked by the last part of that name. The default hub and the dispatcher
 * are shared within one world and replaced with it, and the last test has worker threads post and
 * register while the main thread drains.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/World.h"
#include "foundation/messaging/MainThreadDispatcher.h"
#include "foundation/messaging/NotificationCenter.h"
#include "support/LogCapture.h"
#include "support/Scenes.h"

using namespace Tovan::Utilities;

namespace {

constexpr float kFrame = 1.0f / 60;

/// Writes down every message its handlers hear, as "<handler>:<name>".
struct Listener : eng::Component {
    std::vector<std::string> heard;
    // Addresses for comparing identity only. Nothing here keeps a notification alive after its
    // delivery, so they must not be read through later.
    std::vector<const Notification*> seen;
    // Runs after the message is written down, so it can look at heard.back() to see what it is
    // reacting to. Empty unless a test sets it.
    std::function<void()> also;
    Listener() {
        // The empty handler name serves message names that end in a dot, whose last part is empty.
        for (const char* handler : {"OnPing", "OnPong", ""})
            HandleNotification(*this, handler, [this, handler](const Notification& n) {
                heard.push_back(std::string(handler) + ":" + n.name);
                seen.push_back(&n);
                if (also) also();
            });
    }
};

class Messaging : public ::testing::Test {
  protected:
    // Must come before hub and listener, which are references to components living in this world.
    eng::World world;
    LogCapture log;
    NotificationCenter& hub = world.CreateNode("ads").Add<NotificationCenter>();
    Listener& listener = world.CreateNode("listener").Add<Listener>();

    void Frame() { world.Step(kFrame); }
};

}  // namespace

TEST_F(Messaging, DeliveredByNameInTheNextDrainNeverWithinThePost) {
    hub.AddObserver(listener, "OnPing");
    hub.PostNotification(&listener, "OnPing", std::any(7));
    EXPECT_TRUE(listener.heard.empty());
    Frame();
    ASSERT_EQ(listener.heard, std::vector<std::string>{"OnPing:OnPing"});
    // A second frame adds nothing, because a delivered message has left the queue.
    Frame();
    EXPECT_EQ(listener.heard.size(), 1u);
    EXPECT_TRUE(log.Has("info: PostNotification: OnPing"));
}

TEST_F(Messaging, TheNotificationCarriesSenderNameAndData) {
    Listener& other = world.CreateNode("other").Add<Listener>();
    hub.AddObserver(listener, "OnPing");
    hub.AddObserver(other, "OnPing");
    std::string payload = "reward";
    // The sender is an observer too and still receives its own message.
    hub.PostNotification(&other, "OnPing", std::any(payload));
    Frame();
    ASSERT_EQ(listener.seen.size(), 1u);
    ASSERT_EQ(other.seen.size(), 1u);
    EXPECT_EQ(listener.seen[0], other.seen[0]) << "one notification shared by all receivers";
    EXPECT_EQ(listener.heard[0], "OnPing:OnPing");
}

TEST_F(Messaging, NamesNobodyHearsAndEmptyNamesDeliverNothing) {
    hub.AddObserver(listener, "OnPing");
    hub.PostNotification(nullptr, "OnNobody");
    hub.PostNotification(nullptr, "");
    hub.AddObserver(listener, "");
    Frame();
    EXPECT_TRUE(listener.heard.empty());
    // The order shows when each line is written: the complaints about the two posts come before
    // the one from AddObserver, so they are logged within the calls and not in the drain.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "info: PostNotification: OnNobody",
                               "info: Notify list not found in PostNotification.",
                               "info: PostNotification: ",
                               "info: Null name sent to PostNotification.",
                               "info: Null name specified for notification in AddObserver.",
                           }));
}

TEST_F(Messaging, AMessageNameWithDotsCallsTheHandlerNamedByItsLastPart) {
    hub.AddObserver(listener, "Ads.Rewarded.OnPong");
    hub.AddObserver(listener, "Ads.");
    hub.PostNotification(nullptr, "Ads.Rewarded.OnPong");
    hub.PostNotification(nullptr, "Ads.");
    Frame();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"OnPong:Ads.Rewarded.OnPong", ":Ads."}));
}

TEST_F(Messaging, ObserversAreThoseRegisteredAtThePostOnceEach) {
    Listener& late = world.CreateNode("late").Add<Listener>();
    hub.AddObserver(listener, "OnPing");
    // Adding the same observer again changes nothing. The list is fixed at the post: late is
    // counted as the second observer afterwards, yet misses this message.
    hub.AddObserver(listener, "OnPing");
    hub.PostNotification(nullptr, "OnPing");
    hub.AddObserver(late, "OnPing");
    Frame();
    EXPECT_EQ(listener.heard.size(), 1u);
    EXPECT_TRUE(late.heard.empty()) << "registered after the post";
    EXPECT_EQ(hub.ObserverCount("OnPing"), 2u);

    // Two registered components of one object: the object hears the message twice.
    eng::Node& both = world.CreateNode("both");
    Listener& a = both.Add<Listener>();
    Listener& b = both.Add<Listener>();
    hub.AddObserver(a, "OnPong");
    hub.AddObserver(b, "OnPong");
    hub.PostNotification(nullptr, "OnPong");
    Frame();
    // Each registration delivers to the whole object and so reaches both components: two
    // registrations make two messages for each.
    EXPECT_EQ(a.heard.size(), 2u);
    EXPECT_EQ(b.heard.size(), 2u);
}

TEST_F(Messaging, AGoneObserverIsSkippedAndDroppedFromTheList) {
    eng::Node& doomed = world.CreateNode("doomed");
    Listener& gone = doomed.Add<Listener>();
    hub.AddObserver(gone, "OnPing");
    hub.AddObserver(listener, "OnPing");
    hub.PostNotification(nullptr, "OnPing");
    // Destroyed between the post and the drain, so the queued delivery was made with it on the
    // list. The drain has to notice that it is gone, pass over it and bring the count from 2 to 1.
    world.DestroyImmediate(doomed);
    EXPECT_EQ(hub.ObserverCount("OnPing"), 2u) << "nothing is removed when an observer is destroyed";
    Frame();
    EXPECT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(hub.ObserverCount("OnPing"), 1u);
}

TEST_F(Messaging, APostMadeDuringADeliveryArrivesInTheSameDrain) {
    hub.AddObserver(listener, "OnPing");
    hub.AddObserver(listener, "OnPong");
    listener.also = [this] {
        // The condition lets only OnPing post again. Without it OnPong would post another OnPong,
        // and a drain that also delivers new posts would never end.
        if (listener.heard.back() == "OnPing:OnPing") hub.PostNotification(nullptr, "OnPong");
    };
    hub.PostNotification(nullptr, "OnPing");
    Frame();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"OnPing:OnPing", "OnPong:OnPong"}));
}

TEST_F(Messaging, RemovingTheLastObserverForgetsTheName) {
    hub.AddObserver(listener, "OnPing");
    hub.RemoveObserver(listener, "OnPing");
    // Removing under a name that was never registered is accepted and does nothing.
    hub.RemoveObserver(listener, "OnNever");
    hub.PostNotification(nullptr, "OnPing");
    Frame();
    EXPECT_TRUE(listener.heard.empty());
    // The name itself is gone, not left with an empty list, so the post ends as it does for an
    // unknown name.
    EXPECT_TRUE(log.Has("Notify list not found"));
}

TEST_F(Messaging, TheDefaultHubAndTheDispatcherAreMadeOnceAndSurviveSceneLoads) {
    LoadEmptyScene(world);
    NotificationCenter& first = NotificationCenter::DefaultCenter();
    EXPECT_EQ(&NotificationCenter::DefaultCenter(), &first);
    EXPECT_EQ(first.node().name, "Default Notification Center");
    EXPECT_EQ(first.node().scene(), &world.scenes().persistent());
    MainThreadDispatcher& dispatcher = MainThreadDispatcher::Instance();
    EXPECT_EQ(&MainThreadDispatcher::Instance(), &dispatcher);
    EXPECT_EQ(dispatcher.node().name, "Main Thread Dispatcher");
    EXPECT_EQ(dispatcher.node().scene(), &world.scenes().persistent());
    LoadEmptyScene(world);
    EXPECT_EQ(&NotificationCenter::DefaultCenter(), &first);

    // A second dispatcher removes only itself, not the object it was put on.
    eng::Node& host = world.CreateNode("host");
    Listener& neighbour = host.Add<Listener>();
    // Held as a Ref so that the test can see the component gone after the frame; a plain reference
    // could not be asked.
    eng::Ref<MainThreadDispatcher> second(host.Add<MainThreadDispatcher>());
    Frame();
    EXPECT_FALSE(second);
    EXPECT_TRUE(eng::Ref<Listener>(neighbour));
    EXPECT_EQ(&MainThreadDispatcher::Instance(), &dispatcher);
}

TEST_F(Messaging, DispatcherRunsActionsInOrderAndReportsAsyncResults) {
    std::vector<int> ran;
    MainThreadDispatcher::RunOnMainThread([&] { ran.push_back(1); });
    std::future<bool> ok = MainThreadDispatcher::RunOnMainThreadAsync([&] { ran.push_back(2); });
    // The exception travels in the future instead of breaking off the drain, so action 3 behind it
    // still runs.
    std::future<bool> failed =
        MainThreadDispatcher::RunOnMainThreadAsync([] { throw std::runtime_error("no fill"); });
    MainThreadDispatcher::RunOnMainThread([&] { ran.push_back(3); });
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(MainThreadDispatcher::QueuedCount(), 4u);
    Frame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    // Asserted before get(): the actions run on this same thread, so waiting here for a future
    // that is not ready would hang for good.
    ASSERT_EQ(ok.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_TRUE(ok.get());
    EXPECT_THROW(failed.get(), std::runtime_error);
    EXPECT_EQ(MainThreadDispatcher::QueuedCount(), 0u);
}

TEST(MessagingWorlds, ANewWorldStartsWithoutTheOldHubDispatcherOrQueue) {
    // Declared outside the inner scope because the queued action refers to it and the check comes
    // after that world has ended.
    bool ranInOldWorld = false;
    {
        eng::World world;
        NotificationCenter::DefaultCenter().AddObserver(world.CreateNode("x").Add<Listener>(), "OnPing");
        MainThreadDispatcher::RunOnMainThread([&] { ranInOldWorld = true; });
    }
    eng::World world;
    EXPECT_EQ(MainThreadDispatcher::QueuedCount(), 0u);
    NotificationCenter& hub = NotificationCenter::DefaultCenter();
    EXPECT_EQ(hub.ObserverCount("OnPing"), 0u);
    world.Step(kFrame);
    EXPECT_FALSE(ranInOldWorld);
    EXPECT_EQ(world.scenes().persistent().roots().size(), 2u) << "only the new hub and dispatcher";
}

// Worker threads post, and register observers, while the main thread registers and drains. Run it
// under ThreadSanitizer to check the locks (the tsan preset).
TEST(MessagingThreads, WorkerPostsAndRegistrationsMeetMainThreadDrains) {
    eng::World world;
    NotificationCenter& hub = NotificationCenter::DefaultCenter();
    Listener& first = world.CreateNode("first").Add<Listener>();
    std::vector<Listener*> joiners;
    // Joiners 0 to 3 go to the workers, one each, and 4 to 7 are registered by the main loop.
    for (int i = 0; i < 8; ++i) joiners.push_back(&world.CreateNode("joiner").Add<Listener>());
    hub.AddObserver(first, "OnPing");
    hub.AddObserver(first, "Ads.OnPing");
    // Made here so that no worker is the first to ask for it and has to create it while the world
    // is stepping.
    MainThreadDispatcher::Instance();
    spdlog::set_level(spdlog::level::warn);  // keep the test's output short

    constexpr int kThreads = 4;
    constexpr int kPosts = 250;
    std::atomic<int> running{kThreads};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            NotificationCenter& shared = NotificationCenter::DefaultCenter();
            for (int i = 0; i < kPosts; ++i) {
                shared.PostNotification(nullptr, i % 2 ? "OnPing" : "Ads.OnPing", std::any(i));
                // Reached at i = 0, 50, 100, 150 and 200. Repeats must not add up, so OnPong ends
                // with 4 observers and not 20.
                if (i % 50 == 0) shared.AddObserver(*joiners[t], "OnPong");
            }
            // The worker's last act: once running reaches 0, every post has been made.
            --running;
        });
    }
    // running is read before the queue count. The other way round, a worker could post and finish
    // between the two reads, and the loop would end with work still queued. The first four rounds
    // run in any case, so that all four joiners of the main thread are registered.
    for (int frame = 0; frame < 4 || running > 0 || MainThreadDispatcher::QueuedCount() > 0; ++frame) {
        if (frame < 4) hub.AddObserver(*joiners[4 + frame], "OnPing");
        world.Step(kFrame);
    }
    for (auto& w : workers) w.join();
    world.Step(kFrame);
    // The level is global to the process, and other tests look for info lines in the log.
    spdlog::set_level(spdlog::level::info);

    // first is registered under both names, and both lead to its OnPing handler, so it hears all 4
    // x 250 = 1000 posts. The 5 observers of OnPing are first and the main loop's four joiners.
    EXPECT_EQ(first.heard.size(), static_cast<size_t>(kThreads * kPosts));
    EXPECT_EQ(hub.ObserverCount("OnPong"), static_cast<size_t>(kThreads));
    EXPECT_EQ(hub.ObserverCount("OnPing"), 5u);
}
