// The invitations back to the game: a year of them booked once per save record, 4 s after the first
// start, and the reminders rebooked in place of the last set. Texts as players read them.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "foundation/flow/GameManager.h"
#include "progression/notifications/AndroidNotificationsManager.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

/// Keeps what the game books and withdraws.
class Recorder final : public platform::Notifications {
  public:
    struct Booked {
        int id;
        platform::LocalNotification n;
        std::string channel;
    };
    // These point at vectors owned by the fixture, because the world owns the recorder. What was
    // booked can still be read after that world is gone.
    std::vector<Booked>* booked;
    std::vector<int>* cancelled;
    std::vector<std::string>* channels;
    Recorder(std::vector<Booked>& b, std::vector<int>& c, std::vector<std::string>& ch)
        : booked(&b), cancelled(&c), channels(&ch) {}
    void RegisterChannel(const platform::NotificationChannel& c) override { channels->push_back(c.id); }
    // The id is stored before the counter moves on, so the first booking is 100 and the stored id
    // equals the returned one. A new recorder starts from 100 again.
    int Send(const platform::LocalNotification& n, const std::string& channel) override {
        booked->push_back({next, n, channel});
        return next++;
    }
    void Cancel(int id) override { cancelled->push_back(id); }
    int next = 100;
};

class NotificationsManagerTest : public ::testing::Test {
  protected:
    TempFolder folder;
    LogCapture log;
    std::vector<Recorder::Booked> booked;
    std::vector<int> cancelled;
    std::vector<std::string> channels;
    // Declared last and therefore destroyed first, while the vectors and the folder it uses still
    // exist.
    std::unique_ptr<eng::World> world;

    // Starts the game afresh over the same folder. The save record written by one launch is
    // therefore found by the next, which is how the second launch is told apart from the first.
    void Launch() {
        world = std::make_unique<eng::World>(eng::World::Options{.seed = 1, .dataDir = folder.path()});
        world->clock().PinWallClock(std::chrono::system_clock::from_time_t(1'900'000'000));
        // The service is installed before the scene loads, so it is in place when the
        // notifications manager is created.
        platform::Install<platform::Notifications>(*world,
                                                   std::make_unique<Recorder>(booked, cancelled, channels));
        world->scenes().Register(
            0, {"Boot", {}, [](eng::Scene& s) {
                    s.CreateNode("GameManager").Add<GameManager>();
                    s.CreateNode("AndroidNotificationsManager").Add<AndroidNotificationsManager>();
                }});
        world->scenes().Load(0);
    }
    // Steps of 0.02 s make 50 to the second. Adding 0.5 rounds to the nearest count, so 3.9 s
    // gives 195 steps even if the float product falls slightly short.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 50 + 0.5f); ++i) world->Step(0.02f);
    }
    eng::DateTime Now() const {
        return std::chrono::time_point_cast<std::chrono::milliseconds>(world->clock().Now());
    }
};

TEST_F(NotificationsManagerTest, AFirstLaunchBooksAYearOfDaysAndASecondNone) {
    Launch();
    Seconds(3.9f);
    EXPECT_TRUE(booked.empty()) << "not before 4 s";
    // Brings the total to 4.1 s, just past the delay.
    Seconds(0.2f);
    // The bookings run from day 1 to day 364 after the launch, so the first fires 86,400 s from
    // now and the last 364 times that. The tolerance of one second covers the short time between
    // the booking and the reading of the clock.
    ASSERT_EQ(booked.size(), 364u);
    EXPECT_EQ(channels, std::vector<std::string>{"default_channel"});
    const auto booking = Now();
    EXPECT_NEAR(std::chrono::duration<double>(booked.front().n.fireTime - booking).count(), 86'400, 1);
    EXPECT_NEAR(std::chrono::duration<double>(booked.back().n.fireTime - booking).count(), 364 * 86'400.0, 1);
    for (const auto& b : booked) {
        EXPECT_EQ(b.channel, "default_channel");
        EXPECT_EQ(b.n.smallIcon, "icon");
        EXPECT_EQ(b.n.largeIcon, "logo");
    }
    EXPECT_TRUE(GameManager::Instance->userData.activeDailyNoti);

    booked.clear();
    // The old world is destroyed before the new one is built. Without this, Launch would construct
    // the second world while the first was still alive, since an assignment to the pointer
    // releases the old object last.
    world.reset();
    Launch();
    Seconds(5);
    EXPECT_TRUE(booked.empty()) << "the record says the year is booked";
}

TEST_F(NotificationsManagerTest, RemindersReplaceTheLastSet) {
    Launch();
    // Long enough for the managers to start, but well before 4 s, so no daily invitations mix with
    // the reminders and the last booking is a reminder.
    Seconds(0.1f);
    auto& manager = *AndroidNotificationsManager::Instance;
    manager.SetupRemindNoti();
    // A copy, because the next call rewrites the list in the save.
    const std::vector<int> first = GameManager::Instance->userData.listRemindNoti;
    ASSERT_EQ(first.size(), 12u);
    EXPECT_NEAR(std::chrono::duration<double>(booked.back().n.fireTime - Now()).count(), 30 * 86'400.0, 1);
    manager.SetupRemindNoti();
    // The whole first set is withdrawn, in its own order. Ids count up from 100, so the first set
    // is 100 to 111 and the second 112 to 123, and the two lists cannot be equal.
    EXPECT_EQ(cancelled, first);
    EXPECT_EQ(GameManager::Instance->userData.listRemindNoti.size(), 12u);
    EXPECT_NE(GameManager::Instance->userData.listRemindNoti, first);
}

TEST(NotificationTexts, ReadWithApostrophesAndTheirArticles) {
    // The parameter is generic so one check serves both lists, whatever their types are.
    auto check = [](const auto& list) {
        for (const auto& i : list)
            for (std::string text : {std::string(i.title), std::string(i.text)}) {
                // These three bytes are the UTF-8 form of the replacement character, which appears
                // where a text was converted badly.
                EXPECT_EQ(text.find("\xEF\xBF\xBD"), std::string::npos) << text;
                EXPECT_EQ(text.find("rewardTime"), std::string::npos) << text;
            }
    };
    check(AndroidNotificationsManager::kDaily);
    check(AndroidNotificationsManager::kReminders);
    // Compared character by character, so the space at the end and the double space in the
    // reminder below count too.
    EXPECT_STREQ(AndroidNotificationsManager::kDaily[0].text,
                 "Time's running out! Finish your dream of being a fashion icon ");
    EXPECT_STREQ(AndroidNotificationsManager::kReminders[3].text,
                 "Open app  and become a celebrity in this game");
}

}  // namespace
