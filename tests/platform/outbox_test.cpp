/*
 * Checks the queue that appends platform requests to outbox.jsonl, one JSON object a line, and the
 * desktop device service that posts to it. Posting only queues a line, so the tests read the file
 * back after a Flush or after the world has ended. They cover the text of a line, order within and
 * across threads, rotation to a single previous file, and what becomes of lines when the disk
 * refuses them or a run was cut off. The device tests follow a request from the service to its
 * line, and the pause that a settings screen brings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"
#include "platform/Device.h"
#include "platform/local/Outbox.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using nlohmann::json;
using platform::local::Outbox;
using platform::local::OutboxLine;

// Gives the lines without their newline. An unfinished last piece is returned like any other line,
// and a file that cannot be opened gives an empty list.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

/// The "n" of each line, which the tests post as the line's number.
std::vector<int> Numbers(const std::filesystem::path& file) {
    std::vector<int> out;
    // Parsing throws on a blank or cut line, so a torn line fails the test instead of being passed
    // over.
    for (const std::string& line : Lines(file)) out.push_back(json::parse(line)["params"]["n"].get<int>());
    return out;
}

// The world is built directly in the caller's variable, so returning it by value needs no move.
eng::World WorldIn(const TempFolder& folder) {
    return eng::World(eng::World::Options{.dataDir = folder.path()});
}

// Compares exact text, so spacing and member order count. A plain dump() of the library would
// leave out the spaces after colons and commas and sort the members by name. Null parameters and
// an empty object both come out as {}.
TEST(Outbox, LinesAreSpacedJsonWithServiceNameAndParams) {
    struct Case {
        std::string service, name;
        json params;
        std::string line;
    } cases[] = {
        {"analytics",
         "level_start",
         {{"level", "Gala"}},
         R"({"service": "analytics", "name": "level_start", "params": {"level": "Gala"}})"},
        {"review", "request", json::object(), R"({"service": "review", "name": "request", "params": {}})"},
        {"review", "request", nullptr, R"({"service": "review", "name": "request", "params": {}})"},
        {"ads",
         "show",
         {{"a", {1, 2}}, {"b", {{"c", true}}}},
         R"({"service": "ads", "name": "show", "params": {"a": [1, 2], "b": {"c": true}}})"},
        // Texts are escaped, never cut short or left raw.
        {"device",
         "open_url",
         {{"url", "a\"b\nc"}},
         R"({"service": "device", "name": "open_url", "params": {"url": "a\"b\nc"}})"},
        // Not an object: kept, under "value".
        {"analytics", "x", 5, R"({"service": "analytics", "name": "x", "params": {"value": 5}})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OutboxLine(c.service, c.name, c.params), c.line);
        EXPECT_TRUE(json::accept(OutboxLine(c.service, c.name, c.params)));
    }
    // Broken UTF-8 from a caller still gives a line that parses.
    const std::string broken = OutboxLine("analytics", "bad\xff", {{"k\xfe", "v\xc3"}});
    // The library's dump() throws on broken UTF-8 by default. Here the byte FF becomes the
    // replacement character U+FFFD, which is EF BF BD in UTF-8, and the rest of the name stays.
    json parsed = json::parse(broken);
    EXPECT_EQ(parsed["name"], "bad\xEF\xBF\xBD");
}

TEST(Outbox, EveryLineReachesTheFileInOrderOnANormalQuit) {
    TempFolder folder;
    {
        eng::World world = WorldIn(folder);
        Outbox& outbox = world.Service<Outbox>();
        EXPECT_EQ(outbox.file(), folder / "outbox.jsonl");
        for (int i = 0; i < 2000; ++i) outbox.Post("analytics", "tick", {{"n", i}});
        // No flush: the world's end writes what is still queued.
    }
    const std::vector<int> numbers = Numbers(folder / "outbox.jsonl");
    // Asserted, not just expected, because the loop below indexes up to 1999.
    ASSERT_EQ(numbers.size(), 2000u);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(numbers[i], i);

    // A later run appends to the file.
    {
        eng::World world = WorldIn(folder);
        world.Service<Outbox>().Post("analytics", "tick", {{"n", 2000}});
    }
    EXPECT_EQ(Numbers(folder / "outbox.jsonl").size(), 2001u);
}

TEST(Outbox, PostsFromOtherThreadsAreNotLost) {
    TempFolder folder;
    eng::World world = WorldIn(folder);
    Outbox& outbox = world.Service<Outbox>();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&outbox, t] {
            // The thread and its own count share one number: the seventh thread-local step of
            // thread 2 is 2007. Counts stay below 250, so dividing by 1000 gives the thread and
            // the remainder its count.
            for (int i = 0; i < 250; ++i) outbox.Post("analytics", "tick", {{"n", t * 1000 + i}});
        });
    // All posts must be queued before the flush, or the file could be read before the last ones
    // arrive.
    for (auto& th : threads) th.join();
    outbox.Flush();
    std::vector<int> numbers = Numbers(outbox.file());
    ASSERT_EQ(numbers.size(), 1000u);
    // Each thread's lines keep their order.
    std::vector<int> last(4, -1);
    for (int n : numbers) {
        // Starting from -1 lets count 0 pass. A strict rise within 0 to 249 allows a thread at
        // most 250 lines, so together with the total of 1000 it also proves that none is lost or
        // doubled.
        EXPECT_GT(n % 1000, last[n / 1000]);
        last[n / 1000] = n % 1000;
    }
}

TEST(Outbox, RotatesAt8MegabytesKeepingOnePreviousFile) {
    TempFolder folder;
    eng::World world = WorldIn(folder);
    Outbox& outbox = world.Service<Outbox>();
    const std::string filler(64 * 1024, 'x');
    // The one added is the newline. The size is taken with a one-digit n; lines with three digits
    // are two bytes longer, which the room left over after the last whole line takes up.
    const std::size_t lineBytes = OutboxLine("analytics", "big", {{"n", 0}, {"pad", filler}}).size() + 1;
    const int perFile = static_cast<int>(Outbox::kRotateBytes / lineBytes);
    const int total = perFile * 2 + 10;  // two rotations: the first previous file is replaced
    for (int i = 0; i < total; ++i) outbox.Post("analytics", "big", {{"n", i}, {"pad", filler}});
    outbox.Flush();

    EXPECT_EQ(folder.Files("outbox"), (std::vector<std::string>{"outbox.jsonl", "outbox.jsonl.1"}));
    EXPECT_LE(std::filesystem::file_size(outbox.file()), Outbox::kRotateBytes);
    EXPECT_LE(std::filesystem::file_size(outbox.previousFile()), Outbox::kRotateBytes);
    const std::vector<int> previous = Numbers(outbox.previousFile());
    const std::vector<int> current = Numbers(outbox.file());
    // Each file is as full as whole lines allow; together they hold the latest lines, none lost or cut.
    ASSERT_EQ(previous.size(), static_cast<std::size_t>(perFile));
    ASSERT_EQ(current.size(), 10u);
    // The previous file starting at perFile shows that it is the second batch, not the first.
    EXPECT_EQ(previous.front(), perFile);
    EXPECT_EQ(previous.back() + 1, current.front());
    EXPECT_EQ(current.back(), total - 1);
}

TEST(Outbox, AFileLeftNearlyFullByAnEarlierRunRotatesOnTheFirstLine) {
    TempFolder folder;
    // Filled with newlines so that the file ends in a finished line; an unfinished tail would be
    // dropped and the size checked below would differ. Ten bytes are too few for the line posted,
    // so the old file is moved aside unchanged.
    folder.Write("outbox.jsonl", std::string(Outbox::kRotateBytes - 10, '\n'));
    eng::World world = WorldIn(folder);
    Outbox& outbox = world.Service<Outbox>();
    outbox.Post("analytics", "tick", {{"n", 1}});
    outbox.Flush();
    EXPECT_EQ(std::filesystem::file_size(outbox.previousFile()), Outbox::kRotateBytes - 10);
    EXPECT_EQ(Numbers(outbox.file()), std::vector<int>{1});
}

TEST(Outbox, AnUnwritableFolderIsLoggedOnceAndNeverBlocks) {
    TempFolder folder;
    folder.Write("blocked", "a file where the data folder should be");
    // Set up before the world, so that messages from the world's start are caught as well.
    LogCapture log;
    // The data folder's path names a plain file, so no outbox can be opened beneath it. Three
    // posts meet that failure and give one message.
    eng::World world(eng::World::Options{.dataDir = folder / "blocked"});
    Outbox& outbox = world.Service<Outbox>();
    for (int i = 0; i < 3; ++i) outbox.Post("analytics", "tick", {{"n", i}});
    outbox.Flush();
    EXPECT_EQ(log.Count("Outbox: cannot open"), 1u);
}

// A run killed in the middle of a line leaves it unfinished; the next run's first line must not run into it.
TEST(Outbox, AnUnfinishedLastLineOfAKilledRunIsDropped) {
    const std::string whole = OutboxLine("analytics", "tick", {{"n", 1}}) + "\n";
    for (const std::string& before : {whole + "{\"service\": \"analy", std::string("{\"service\"")}) {
        TempFolder folder;
        folder.Write("outbox.jsonl", before);
        eng::World world = WorldIn(folder);
        Outbox& outbox = world.Service<Outbox>();
        outbox.Post("analytics", "tick", {{"n", 2}});
        outbox.Flush();
        EXPECT_EQ(Numbers(outbox.file()),
                  (before.starts_with(whole) ? std::vector<int>{1, 2} : std::vector<int>{2}));
    }
}

// A full or read-only disk drops lines, logs it once a streak, and never leaves half a line; lines go again
// once the disk takes them.
TEST(Outbox, AFullOrReadOnlyDiskDropsLinesWhole) {
    for (eng::AtomicFile::Disk disk : {eng::AtomicFile::Disk::Full, eng::AtomicFile::Disk::ReadOnly}) {
        TempFolder folder;
        eng::World world = WorldIn(folder);
        Outbox& outbox = world.Service<Outbox>();
        LogCapture log;
        if (disk == eng::AtomicFile::Disk::Full) {  // a full disk comes while the file is open
            outbox.Post("analytics", "tick", {{"n", 1}});
            outbox.Flush();
        }
        eng::AtomicFile::SetDisk(disk);
        for (int n = 2; n < 5; ++n) outbox.Post("analytics", "tick", {{"n", n}});
        outbox.Flush();
        eng::AtomicFile::SetDisk(eng::AtomicFile::Disk::Writable);
        outbox.Post("analytics", "tick", {{"n", 5}});
        outbox.Flush();
        EXPECT_EQ(Numbers(outbox.file()),
                  (disk == eng::AtomicFile::Disk::Full ? std::vector<int>{1, 5} : std::vector<int>{5}));
        // A refusal is reported either for a line or for the opening, so the two counts are added:
        // three lost lines, one message.
        EXPECT_EQ(log.Count("Outbox: a line to") + log.Count("Outbox: cannot open"), 1u);
    }
}

TEST(LocalDevice, WritesEachRequestToTheOutboxAndRunsNothing) {
    TempFolder folder;
    LogCapture log;
    eng::World world = WorldIn(folder);
    platform::Device& device = platform::Get<platform::Device>(world);
    // Both calls must give the same object, not a new device for each request.
    EXPECT_EQ(&device, &platform::Get<platform::Device>(world));
    device.OpenSettings("android.settings.WIFI_SETTINGS");
    // Pasted into a shell command, the quote would end the argument and touch would create the
    // file "ran". Its absence at the end shows that the text was only recorded.
    const std::string hostile = "https://example.com/\"; touch " + (folder / "ran").string() + " #$(id)";
    device.OpenUrl(hostile);
    world.Service<Outbox>().Flush();

    const std::vector<std::string> lines = Lines(folder / "outbox.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(
        lines[0],
        R"({"service": "device", "name": "open_settings", "params": {"action": "android.settings.WIFI_SETTINGS"}})");
    // Parsed rather than compared as text, so the quote in the address is unescaped and must come
    // back exactly as given.
    json url = json::parse(lines[1]);
    EXPECT_EQ(url["service"], "device");
    EXPECT_EQ(url["name"], "open_url");
    EXPECT_EQ(url["params"]["url"], hostile);
    EXPECT_FALSE(std::filesystem::exists(folder / "ran"));
    EXPECT_TRUE(log.Has("android.settings.WIFI_SETTINGS"));
    EXPECT_TRUE(log.Has(hostile));
}

TEST(LocalDevice, ASettingsScreenSendsTheAppToTheBackgroundUntilThePlayerComesBack) {
    TempFolder folder;
    eng::World world = WorldIn(folder);
    platform::Get<platform::Device>(world).OpenSettings("android.settings.WIFI_SETTINGS");
    EXPECT_TRUE(world.paused());
    int frames = 0;
    // The limit of 600 frames, ten seconds, makes the test fail rather than hang if the app never
    // comes back.
    while (world.paused() && frames < 600) {
        world.PausedFrame(1 / 60.0f);  // what the frame loop runs while the app is away
        ++frames;
    }
    EXPECT_FALSE(world.paused());
    EXPECT_GT(frames, 1) << "not at once";
    // The app in the background already: it stays there.
    world.SetPaused(true);
    platform::Get<platform::Device>(world).OpenSettings("android.settings.WIFI_SETTINGS");
    // The same 600 frames within which the app had to return above. A pause that was there before
    // the settings screen must outlast them.
    for (int i = 0; i < 600; ++i) world.PausedFrame(1 / 60.0f);
    EXPECT_TRUE(world.paused());
}

}  // namespace
