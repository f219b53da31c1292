// Analytics calls, checkpoints once per installation, and the revenue event.

#include "ServicesFixture.h"
#include "engine/storage/Preferences.h"
#include "services/analytics/AnalyticsRevenueAds.h"
#include "services/analytics/GAManager.h"
#include "services/analytics/LogFirebaseManager.h"
#include "services/firebase/FirebaseManager.h"

namespace {

using Tovan::Firebase::FirebaseManager;
using Tovan::Firebase::Analytics::CheckpointName;
using Tovan::Firebase::Analytics::GAManager;

// Drives the static analytics calls in a fresh world and reads back the lines they left in the
// "analytics" outbox. The readiness flag decides whether guarded calls get through, so SetUp
// raises it once the world exists and single tests lower it to see what is dropped. Checkpoints
// add a second gate, a key in the preferences that marks each one as reached. The last test sends
// the revenue event from another thread with the flag down.
class AnalyticsTest : public ServicesTest {
  protected:
    void SetUp() override {
        MakeWorld();
        FirebaseManager::IsInitialized = true;
    }
    // The flag is static and outlives the world, so leaving it raised would let a later test in
    // the same process start with the platform ready.
    void TearDown() override {
        FirebaseManager::IsInitialized = false;
        ServicesTest::TearDown();
    }
    // Each call creates another manager. Tests that want the one in charge go through
    // LogFirebaseManager::instance instead.
    LogFirebaseManager& Checkpoints() {
        return world->CreateNode("LogFirebaseManager").Add<LogFirebaseManager>();
    }
};

TEST(CheckpointName, PadsEachNumberToTwoDigitsAndCutsNone) {
    EXPECT_EQ(CheckpointName(1, 9), "checkpoint_01_09");
    EXPECT_EQ(CheckpointName(1, 10), "checkpoint_01_10");
    // Two digits is a minimum width: 0 becomes "00", while 123 keeps its third digit.
    EXPECT_EQ(CheckpointName(0, 123), "checkpoint_00_123");
}

TEST_F(AnalyticsTest, EventsReachTheOutboxInOrderWithTheirParametersInOrder) {
    GAManager::LogEvent("level_start", "level", std::string("Gala"));
    GAManager::LogEvent("level_end",
                        {{"level", std::string("Gala")}, {"score", std::int64_t{7}}, {"a", 0.5}});
    GAManager::LogEvent("count", "n", 3);
    GAManager::VirtualCurrencyEarn("ruby", 40, "win");
    GAManager::VirtualCurrencySpent("ruby", 10, "hat");
    // With a single number the first part of the name is zero, so 5 gives "checkpoint_00_05".
    GAManager::Checkpoint(5);
    GAManager::SetUserProperty("user_sound_on", true);
    const auto lines = Outbox("analytics");
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0]["params"], (nlohmann::ordered_json{{"level", "Gala"}}));
    // Comparing the dumped text pins the order of the parameters and the form of the numbers as
    // well as their values.
    EXPECT_EQ(lines[1]["params"].dump(), R"({"level":"Gala","score":7,"a":0.5})");
    EXPECT_EQ(lines[2]["params"]["n"], 3);
    EXPECT_EQ(lines[3]["name"], "earn_virtual_currency");
    // The amount goes in as the integer 40 and comes out as 40.0.
    EXPECT_EQ(lines[3]["params"].dump(), R"({"virtual_currency_name":"ruby","value":40.0,"source":"win"})");
    EXPECT_EQ(lines[4]["params"].dump(),
              R"({"virtual_currency_name":"ruby","value":10.0,"item_name":"hat"})");
    EXPECT_EQ(lines[5]["name"], "checkpoint_00_05");
    EXPECT_EQ(lines[6]["params"].dump(), R"({"name":"user_sound_on","value":"True"})");
}

TEST_F(AnalyticsTest, GuardedCallsAreDroppedUntilThePlatformIsReady) {
    FirebaseManager::IsInitialized = false;
    GAManager::LogEvent("guarded");
    GAManager::LogEvent("guarded", {{"a", std::string("b")}});
    GAManager::Checkpoint(1, 2);
    GAManager::VirtualCurrencyEarn("ruby", 1, "x");
    GAManager::SetUserProperty("user_level", 3);
    // The forms that take one named parameter do not look at the flag, so these four go out, while
    // the five calls above leave nothing.
    GAManager::LogEvent("one_text", "p", std::string("v"));
    GAManager::LogEvent("one_int", "p", 1);
    GAManager::LogEvent("one_long", "p", std::int64_t{1});
    GAManager::LogEvent("one_double", "p", 1.5);
    EXPECT_EQ(OutboxNames("analytics"),
              (std::vector<std::string>{"one_text", "one_int", "one_long", "one_double"}));
}

TEST_F(AnalyticsTest, ACheckpointIsSentOncePerInstallationEvenIfItWasDropped) {
    Checkpoints().LogCheckPoint(1, 2);
    LogFirebaseManager::instance->LogCheckPoint(1, 2);
    FirebaseManager::IsInitialized = false;
    LogFirebaseManager::instance->LogCheckPoint(1, 9);  // dropped, yet marked as reached
    EXPECT_EQ(OutboxNames("analytics"), std::vector<std::string>{"checkpoint_01_02"});
    // The key holds the plain numbers, "1_9", not the padded form "01_09" of the event name.
    EXPECT_EQ(world->Service<eng::Preferences>().GetInt("CHECK_POINT_1_9"), 1);

    // The next launch: the keys were kept on disk.
    world.reset();
    MakeWorld();
    FirebaseManager::IsInitialized = true;
    Checkpoints().LogCheckPoint(1, 2);
    LogFirebaseManager::instance->LogCheckPoint(1, 9);
    LogFirebaseManager::instance->LogCheckPoint(1, 10);
    // The outbox is kept between launches too: its first entry comes from the earlier launch, so
    // only 1_10 was sent in this one.
    EXPECT_EQ(OutboxNames("analytics"), (std::vector<std::string>{"checkpoint_01_02", "checkpoint_01_10"}));
}

TEST_F(AnalyticsTest, ALaterCheckpointManagerRemovesItself) {
    LogFirebaseManager& first = Checkpoints();
    LogFirebaseManager& second = Checkpoints();
    // A frame has to run before the lookup, so that the removal of the second manager has taken
    // effect.
    Frames(1);
    EXPECT_EQ(LogFirebaseManager::instance.Get(), &first);
    EXPECT_EQ(world->FindComponent<LogFirebaseManager>(), &first);
    (void)second;
}

TEST_F(AnalyticsTest, TheRevenueEventIsUnguardedAndHasItsEightParameters) {
    FirebaseManager::IsInitialized = false;
    GAManager::Platform();  // as the main thread does before the adapter's callbacks come
    std::thread([] {
        // The values are positional: country, network, unit, placement, revenue, format. The event
        // has its own order and adds the platform and the currency.
        AnalyticsRevenueAds::SendEvent({"VN", "network", "unit-1", "Home", 0.0125, "INTER"});
    }).join();
    const auto lines = Outbox("analytics");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "ad_impression_tovan");
    EXPECT_EQ(lines[0]["params"].dump(),
              R"({"ad_platform":"applovin","ad_source":"network","ad_unit_name":"unit-1","currency":"USD",)"
              R"("value":0.0125,"placement":"Home","country_code":"VN","ad_format":"INTER"})");
}

}  // namespace
