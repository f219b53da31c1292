// The desktop's local notifications: ids, cancels and the outbox, and the book of notifications still to
// come, which the next launch reads.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"
#include "platform/Notifications.h"
#include "platform/local/Outbox.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// Parses each line of the folder's outbox file. json::parse throws on a line that is not whole
// JSON, which fails the calling test, and an absent file gives an empty list. Call it once the
// Launch is gone, because nothing here waits for queued lines.
std::vector<json> Outbox(const TempFolder& folder) {
    std::vector<json> out;
    std::ifstream in(folder.path() / "outbox.jsonl", std::ios::binary);
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

// One run of the game over a data folder. The tests give each launch its own scope, so that the
// first has ended and written its files before the next one reads them.
struct Launch {
    explicit Launch(const TempFolder& folder) {
        world = std::make_unique<eng::World>(eng::World::Options{.dataDir = folder.path()});
        // Each launch starts at this same instant, whatever the real time is, so a test that needs
        // time to pass between launches has to move the clock itself.
        world->clock().PinWallClock(std::chrono::system_clock::from_time_t(1'900'000'000));
    }
    // As the game ends: what the world wrote as it went is on disk.
    ~Launch() {
        // The world has to end before the wait: members are destroyed only after this body, so
        // without the reset the wait would miss whatever the world still writes as it goes down.
        world.reset();
        eng::AtomicFile::WaitForWrites();
    }
    platform::Notifications& service() { return platform::Get<platform::Notifications>(*world); }
    platform::LocalNotification In(std::chrono::hours h) {
        // Cut to whole milliseconds, so the fire time carries no finer fraction of the clock's
        // reading.
        const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(world->clock().Now());
        return {"Title", "Text", "icon", "logo", now + h};
    }
    std::unique_ptr<eng::World> world;
};

TEST(LocalNotifications, BookingsGetDistinctIdsAndCancelsAreHonouredAcrossLaunches) {
    TempFolder folder;
    int first = 0, second = 0, past = 0;
    {
        Launch launch(folder);
        first = launch.service().Send(launch.In(24h), "default_channel");
        second = launch.service().Send(launch.In(48h), "default_channel");
        past = launch.service().Send(launch.In(1h), "default_channel");
        EXPECT_EQ(std::set<int>({first, second, past}).size(), 3u);
        launch.service().Cancel(second);
        launch.service().Cancel(second);  // once is enough
        launch.world->Step(1.0f / 60);
    }
    {
        Launch later(folder);
        // Two hours pass the third booking's one hour but not the first one's 24, so the first can
        // still be cancelled in this launch.
        later.world->clock().MoveWallClock(2h);  // the third has been shown meanwhile
        later.world->Step(1.0f / 60);
        later.service().Cancel(second);  // already withdrawn: nothing to write
        later.service().Cancel(past);    // already shown: nothing either
        later.service().Cancel(first);   // booked in the first launch: withdrawn now
        // The folder was empty at the start, so the ids so far are 1, 2 and 3 and this one is 4,
        // although the booking with id 3 has already been shown.
        const int next = later.service().Send(later.In(24h), "default_channel");
        EXPECT_GT(next, past) << "ids stay unique across launches";
    }
    std::vector<std::string> kinds;
    for (const json& line : Outbox(folder)) {
        ASSERT_EQ(line["service"], "notifications");
        kinds.push_back(line["name"].get<std::string>() + " " +
                        std::to_string(line["params"]["id"].get<int>()));
    }
    // Both launches append to one file. Only two of the five cancels leave a line: the repeat, and
    // those for bookings already withdrawn or shown, add nothing.
    EXPECT_EQ(kinds, (std::vector<std::string>{
                         "schedule " + std::to_string(first), "schedule " + std::to_string(second),
                         "schedule " + std::to_string(past), "cancel " + std::to_string(second),
                         "cancel " + std::to_string(first), "schedule 4"}));
    const json booked = Outbox(folder)[0]["params"];
    EXPECT_EQ(booked["title"], "Title");
    EXPECT_EQ(booked["text"], "Text");
    EXPECT_TRUE(booked["fireTime"].is_string());
}

TEST(LocalNotifications, ADamagedBookStartsANewOne) {
    TempFolder folder;
    std::ofstream(folder.path() / "notifications.json") << "{ not json";
    Launch launch(folder);
    EXPECT_EQ(launch.service().Send(launch.In(24h), "default_channel"), 1);
}

TEST(LocalNotifications, FieldsOfTheWrongKindReadAsAbsentAndIdsStayUnique) {
    TempFolder folder;
    {
        Launch launch(folder);
        EXPECT_EQ(launch.service().Send(launch.In(24h), "default_channel"), 1);
        launch.world->Step(1.0f / 60);
    }
    const std::filesystem::path file = folder.path() / "notifications.json";
    json book;
    // The temporary stream closes at the end of this statement, so the file is free to be
    // rewritten below.
    std::ifstream(file) >> book;
    // With the counter unreadable, the next id has to come from the bookings that are kept.
    book["nextId"] = "x";
    book["booked"][0]["title"] = 5;
    book["booked"].push_back({{"id", nullptr}, {"fireTime", 0}});
    // The fire time is copied from a good entry, so it gives no reason to drop this one; the id
    // does, being text. Read as the number 2, it would push the next id to 3 instead of 2.
    book["booked"].push_back({{"id", "2"}, {"title", {1, 2}}, {"fireTime", book["booked"][0]["fireTime"]}});
    std::ofstream(file, std::ios::trunc) << book.dump();
    {
        Launch later(folder);
        later.service().Cancel(1);  // kept despite its title: withdrawn
        EXPECT_EQ(later.service().Send(later.In(24h), "default_channel"), 2) << "after the highest id kept";
    }
    std::vector<std::string> kinds;
    for (const json& line : Outbox(folder))
        kinds.push_back(line["name"].get<std::string>() + " " +
                        std::to_string(line["params"]["id"].get<int>()));
    EXPECT_EQ(kinds, (std::vector<std::string>{"schedule 1", "cancel 1", "schedule 2"}));
}

// A book that could not be written (a full disk) is written once the disk takes it again, and not
// tried at every frame meanwhile.
TEST(LocalNotifications, ABookThatCouldNotBeWrittenIsWrittenLater) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "notifications.json";
    Launch launch(folder);
    // Atomic, so the count holds even when the watcher is called from a writing thread.
    std::atomic<int> tries = 0;
    // The watcher is shared by the whole process and refers to a local variable, so it is taken
    // off again before the test ends. That local is destroyed before the launch, whose end may
    // still write.
    eng::AtomicFile::SetWatcher(
        [&](const std::filesystem::path& p, std::string_view, eng::AtomicFile::Step s, std::uint64_t) {
            if (p.filename() == "notifications.json" && s == eng::AtomicFile::Step::Begin) ++tries;
        });
    eng::AtomicFile::SetDisk(eng::AtomicFile::Disk::Full);
    const int id = launch.service().Send(launch.In(24h), "default_channel");
    // Sixty frames are one second. The first write fails and no second try may fall within that
    // second.
    for (int i = 0; i < 60; ++i) launch.world->Step(1.0f / 60);
    eng::AtomicFile::WaitForWrites();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(tries, 1);
    eng::AtomicFile::SetDisk(eng::AtomicFile::Disk::Writable);
    // Six more seconds, long enough for the retry to come round without another booking to prompt
    // it.
    for (int i = 0; i < 6 * 60; ++i) launch.world->Step(1.0f / 60);
    eng::AtomicFile::WaitForWrites();
    eng::AtomicFile::SetWatcher({});
    json book;
    std::ifstream(file) >> book;
    ASSERT_EQ(book["booked"].size(), 1u);
    EXPECT_EQ(book["booked"][0]["id"], id);
}

}  // namespace
