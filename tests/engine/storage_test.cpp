#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/DateText.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SavePackage.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using namespace eng;
using Json = SavePackage::Json;

namespace {

std::string Big(size_t n) { return std::string(n, 'x'); }

}  // namespace

TEST(AtomicFile, ReplacesWholeAndLeavesNoTemporaryFile) {
    TempFolder dir;
    ASSERT_TRUE(AtomicFile::Write(dir / "sub/a.json", "first"));
    ASSERT_TRUE(AtomicFile::Write(dir / "sub/a.json", "second"));
    EXPECT_EQ(AtomicFile::Read(dir / "sub/a.json"), "second");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "sub"), {}), 1);
    EXPECT_EQ(AtomicFile::Read(dir / "missing"), std::nullopt);
}

TEST(AtomicFile, FullDiskKeepsTheOldFile) {
    TempFolder dir;
    ASSERT_TRUE(AtomicFile::Write(dir / "a.json", "old"));
    LogCapture log;
    {
        FileSizeLimit full(16);
        EXPECT_FALSE(AtomicFile::Write(dir / "a.json", Big(4096)));
    }
    EXPECT_EQ(AtomicFile::Read(dir / "a.json"), "old");
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"a.json"});
    EXPECT_TRUE(log.Has("the old file is kept"));
}

// A full disk lets the temporary file be made but takes no byte; a read-only one makes nothing at all.
// Either way the old file stays, nothing is left behind, and the steps say the write failed.
TEST(AtomicFile, AFullOrReadOnlyDiskKeepsTheOldFileAndLeavesNothing) {
    using Step = AtomicFile::Step;
    struct Case {
        AtomicFile::Disk disk;
        const char* reason;
    };
    for (Case c : {Case{AtomicFile::Disk::Full, "No space left on device"},
                   Case{AtomicFile::Disk::ReadOnly, "Read-only file system"}}) {
        SCOPED_TRACE(c.reason);
        TempFolder dir;
        ASSERT_TRUE(AtomicFile::Write(dir / "a.json", "old"));
        std::vector<Step> steps;
        AtomicFile::SetWatcher([&](const std::filesystem::path&, std::string_view, Step s, std::uint64_t) {
            steps.push_back(s);
        });
        LogCapture log;
        AtomicFile::SetDisk(c.disk);
        EXPECT_FALSE(AtomicFile::Write(dir / "a.json", "new"));
        if (c.disk == AtomicFile::Disk::ReadOnly) {
            EXPECT_FALSE(AtomicFile::SetAside(dir / "a.json"));
        }
        AtomicFile::SetDisk(AtomicFile::Disk::Writable);
        EXPECT_EQ(AtomicFile::Read(dir / "a.json"), "old");
        EXPECT_EQ(dir.Files(), std::vector<std::string>{"a.json"});
        EXPECT_TRUE(log.Has(c.reason));
        EXPECT_EQ(steps, (std::vector<Step>{Step::Handed, Step::Begin, Step::Failed}));
        steps.clear();
        EXPECT_TRUE(AtomicFile::Write(dir / "a.json", "new"));
        EXPECT_EQ(steps,
                  (std::vector<Step>{Step::Handed, Step::Begin, Step::Flushed, Step::Renamed, Step::Done}));
        AtomicFile::SetWatcher({});
    }
}

// Holds the writer at the beginning of one file's writes until let go, so that the writes handed
// meanwhile wait in line; records which writes were done, in order.
class HeldWriter {
  public:
    explicit HeldWriter(std::string held) : held_(std::move(held)) {
        AtomicFile::SetWatcher([this](const std::filesystem::path& p, std::string_view content,
                                      AtomicFile::Step step, std::uint64_t) {
            std::unique_lock guard(lock_);
            if (step == AtomicFile::Step::Begin && p.filename() == held_) {
                holding_ = true;
                changed_.notify_all();
                changed_.wait(guard, [this] { return !held_.size(); });
            }
            if (step == AtomicFile::Step::Done)
                done_.push_back(p.filename().string() + "=" + std::string(content));
            if (step == AtomicFile::Step::Replaced) done_.push_back(std::string(content) + " replaced");
        });
    }
    ~HeldWriter() {
        LetGo();
        AtomicFile::WaitForWrites();
        AtomicFile::SetWatcher({});
    }
    void WaitUntilHolding() {
        std::unique_lock guard(lock_);
        changed_.wait(guard, [this] { return holding_; });
    }
    void LetGo() {
        std::lock_guard guard(lock_);
        held_.clear();
        changed_.notify_all();
    }
    std::vector<std::string> Done() {
        std::lock_guard guard(lock_);
        return done_;
    }

  private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::string held_;
    bool holding_ = false;
    std::vector<std::string> done_;
};

// Runs `f` on a thread of its own and tells whether it has returned.
class Aside {
  public:
    explicit Aside(std::function<void()> f)
        : thread_([this, f] {
              f();
              over_ = true;
          }) {}
    ~Aside() { thread_.join(); }
    bool Over() const { return over_; }
    bool OverWithin(std::chrono::milliseconds wait) const {
        for (auto end = std::chrono::steady_clock::now() + wait;
             !over_ && std::chrono::steady_clock::now() < end;)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return over_;
    }

  private:
    std::atomic<bool> over_{false};
    std::thread thread_;
};

// Writes are made one at a time in the order they were handed, of all files. While the writer is busy,
// a read sees the newest bytes handed and a waiting write of a file gives way to a newer one of it.
TEST(AtomicFile, WritesKeepTheirOrderAndReadsSeeTheNewestBytes) {
    TempFolder dir;
    HeldWriter writer("gate");
    AtomicFile::WriteLater(dir / "gate", "g");
    writer.WaitUntilHolding();
    const auto a1 = AtomicFile::WriteLater(dir / "a", "a1");
    AtomicFile::WriteLater(dir / "b", "b1");
    const auto a2 = AtomicFile::WriteLater(dir / "a", "a2");
    AtomicFile::WriteLater(dir / "c", "c1");
    EXPECT_EQ(AtomicFile::Read(dir / "a"), "a2");
    EXPECT_EQ(AtomicFile::Read(dir.path() / "sub/../a"), "a2") << "however the name is spelled";
    EXPECT_TRUE(AtomicFile::Exists(dir / "b"));
    EXPECT_FALSE(std::filesystem::exists(dir / "b")) << "nothing is written yet";
    EXPECT_FALSE(a1.Finished());
    Aside flush([] { AtomicFile::WaitForWrites(); });
    EXPECT_FALSE(flush.OverWithin(std::chrono::milliseconds(50))) << "a flush waits for the writer";
    writer.LetGo();
    EXPECT_TRUE(flush.OverWithin(std::chrono::seconds(10)));
    EXPECT_TRUE(a1.Written() && a2.Written()) << "the write that gave way is over with the one after it";
    EXPECT_EQ(writer.Done(), (std::vector<std::string>{"a1 replaced", "gate=g", "b=b1", "a=a2", "c=c1"}));
    EXPECT_EQ(dir.Files(), (std::vector<std::string>{"a", "b", "c", "gate"}));
}

// Of one file at most two writes are unfinished: a third waits for the first to be over, and none is
// left out.
TEST(AtomicFile, AThirdUnfinishedWriteOfAFileWaitsForTheFirst) {
    TempFolder dir;
    HeldWriter writer("a");
    AtomicFile::WriteLater(dir / "a", "a1");
    writer.WaitUntilHolding();
    AtomicFile::WriteLater(dir / "a", "a2");
    AtomicFile::WriteLater(dir / "b", "b1");
    Aside third([&] { AtomicFile::WriteLater(dir / "a", "a3"); });
    EXPECT_FALSE(third.OverWithin(std::chrono::milliseconds(50)));
    writer.LetGo();
    EXPECT_TRUE(third.OverWithin(std::chrono::seconds(10)));
    AtomicFile::WaitForWrites();
    EXPECT_EQ(writer.Done(), (std::vector<std::string>{"a=a1", "a=a2", "b=b1", "a=a3"}));
}

// However far the writer falls behind, at every step of every write (where a kill may fall) the file on
// disk is one of the last three handed: the newest, the one before or the one before that.
TEST(AtomicFile, AKillAtAnyStepFindsOneOfTheLastThreeSaves) {
    TempFolder dir;
    const auto file = dir / "s.json";
    std::mutex lock;
    std::vector<std::string> handed{""};  // no file yet
    std::vector<std::string> strays;
    AtomicFile::SetWatcher(
        [&](const std::filesystem::path& p, std::string_view content, AtomicFile::Step step, std::uint64_t) {
            if (p != file) return;
            std::lock_guard guard(lock);
            if (step == AtomicFile::Step::Handed) handed.emplace_back(content);
            std::ifstream in(file, std::ios::binary);
            const std::string onDisk(std::istreambuf_iterator<char>(in), {});
            if (std::find(handed.end() - std::min<std::ptrdiff_t>(3, handed.size()), handed.end(), onDisk) ==
                handed.end())
                strays.push_back(onDisk + " after " + handed.back());
        });
    for (int i = 1; i <= 40; ++i) {
        // Other files, one of them large, keep the writer busy.
        AtomicFile::WriteLater(dir / "photo", std::string(i % 7 == 0 ? 4 << 20 : 10, 'p'));
        AtomicFile::WriteLater(file, "save " + std::to_string(i), dir / "s.json.bak");
    }
    AtomicFile::WaitForWrites();
    AtomicFile::SetWatcher({});
    EXPECT_EQ(strays, std::vector<std::string>{});
    EXPECT_EQ(dir.Read("s.json"), "save 40");
}

// A process that ends in order with writes still waiting makes them all first.
TEST(AtomicFile, AnEndWithWritesWaitingLosesNone) {
    if (const char* folder = std::getenv("LUMEVIA_WRITES_BEFORE_EXIT")) {
        for (int i = 0; i < 20; ++i)
            AtomicFile::WriteLater(std::filesystem::path(folder) / std::to_string(i % 5), std::to_string(i));
        std::exit(0);
    }
    TempFolder dir;
    const pid_t child = fork();
    if (child == 0) {
        // A fresh process, so that its writer starts from nothing.
        setenv("LUMEVIA_WRITES_BEFORE_EXIT", dir.path().c_str(), 1);
        execl("/proc/self/exe", "storage_test", "--gtest_filter=AtomicFile.AnEndWithWritesWaitingLosesNone",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dir.Read(std::to_string(i)), std::to_string(15 + i));
    EXPECT_EQ(dir.Files().size(), 5u) << "no temporary file left";
}

// What a killed writer left is removed at the next launch; a live writer's file and names that only look
// alike are not.
// The backup of a save is the old file under a second name: nothing is copied, and the write that
// follows gives the main name a file of its own.
TEST(AtomicFile, PreserveNamesTheFileAsItIsAndAWriteLeavesThatName) {
    TempFolder dir;
    const auto a = dir.path() / "a", b = dir.path() / "b";
    ASSERT_TRUE(AtomicFile::Write(a, "one"));
    ASSERT_TRUE(AtomicFile::Write(b, "older"));
    struct stat before {};
    ASSERT_EQ(::stat(a.c_str(), &before), 0);
    ASSERT_TRUE(AtomicFile::Preserve(a, b));
    struct stat named {};
    ASSERT_EQ(::stat(b.c_str(), &named), 0);
    EXPECT_EQ(named.st_ino, before.st_ino) << "the same file, not a copy";
    ASSERT_TRUE(AtomicFile::Write(a, "two"));
    EXPECT_EQ(dir.Read("a"), "two");
    EXPECT_EQ(dir.Read("b"), "one");
    for (AtomicFile::Disk disk : {AtomicFile::Disk::Full, AtomicFile::Disk::ReadOnly}) {
        AtomicFile::SetDisk(disk);
        EXPECT_FALSE(AtomicFile::Preserve(a, b));
        AtomicFile::SetDisk(AtomicFile::Disk::Writable);
        EXPECT_EQ(dir.Read("b"), "one");
    }
    EXPECT_FALSE(AtomicFile::Preserve(dir.path() / "missing", b));
    EXPECT_EQ(dir.Read("b"), "one");
    EXPECT_EQ(dir.Files(), (std::vector<std::string>{"a", "b"})) << "no temporary name left";
}

TEST(AtomicFile, RemoveLeftoversTakesOnlyWhatDeadWritersLeft) {
    TempFolder dir;
    const pid_t dead = fork();
    if (dead == 0) _exit(0);
    waitpid(dead, nullptr, 0);
    const std::string ours = std::to_string(getpid());
    for (const std::string& name : std::vector<std::string>{
             "a.json", "a.json.tmp-" + std::to_string(dead) + "-0", "screenshot_1.png.tmp-" + ours + "-7",
             "a.json.tmp-1-0", "notes.tmp-x", "b.tmp-12-", "c.tmp-12-3-4", ".tmp-12-3"})
        dir.Write(name, "x");
    EXPECT_EQ(AtomicFile::RemoveLeftovers(dir.path()), 2);
    EXPECT_EQ(dir.Files(), (std::vector<std::string>{".tmp-12-3", "a.json", "a.json.tmp-1-0", "b.tmp-12-",
                                                     "c.tmp-12-3-4", "notes.tmp-x"}));
}

// A writer's number taken again by a process started after the leftover's last change is not its writer.
TEST(AtomicFile, RemoveLeftoversSeesThroughAReusedProcessNumber) {
    TempFolder dir;
    const pid_t later = fork();
    if (later == 0) {
        pause();
        _exit(0);
    }
    const std::string old = "a.json.tmp-" + std::to_string(later) + "-0";
    const std::string fresh = "b.json.tmp-" + std::to_string(later) + "-0";
    dir.Write(old, "x");
    dir.Write(fresh, "x");
    const timeval hourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    ASSERT_EQ(utimes((dir / old).c_str(), hourAgo), 0);
    EXPECT_EQ(AtomicFile::RemoveLeftovers(dir.path()), 1);
    EXPECT_EQ(dir.Files(), (std::vector<std::string>{fresh})) << "one it may be writing stays";
    kill(later, SIGKILL);
    waitpid(later, nullptr, 0);
}

TEST(AtomicFile, SetAsideNeverOverwritesAnEarlierOne) {
    TempFolder dir;
    dir.Write("a.json", "one");
    auto first = AtomicFile::SetAside(dir / "a.json");
    dir.Write("a.json", "two");
    auto second = AtomicFile::SetAside(dir / "a.json");
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(AtomicFile::Read(*first), "one");
    EXPECT_EQ(AtomicFile::Read(*second), "two");
    EXPECT_FALSE(std::filesystem::exists(dir / "a.json"));
}

TEST(SavePackage, KeepsOtherKeysAndThePreviousGoodFileAsBackup) {
    TempFolder dir;
    SavePackage package(dir.path());
    EXPECT_EQ(package.Load("s.json", "k"), std::nullopt);
    ASSERT_TRUE(package.Save("s.json", "k", Json{{"v", 1}}).Wait());
    ASSERT_TRUE(package.Save("s.json", "other", Json("x")).Wait());
    ASSERT_TRUE(package.Save("s.json", "k", Json{{"v", 2}}).Wait());
    EXPECT_EQ(package.Load("s.json", "k"), (Json{{"v", 2}}));
    EXPECT_EQ(package.Load("s.json", "other"), Json("x"));
    // The backup holds the file as it was before the last save.
    auto backup = Json::parse(dir.Read("s.json.bak"));
    EXPECT_EQ(backup["k"], (Json{{"v", 1}}));
    EXPECT_EQ(backup["other"], Json("x"));
}

TEST(SavePackage, DamagedFileIsSetAsideAndTheBackupUsed) {
    for (const char* damage : {"{\"k\": {\"v\": 2", "", "[1, 2]", "\x01\x02garbage"}) {
        SCOPED_TRACE(damage);
        TempFolder dir;
        SavePackage package(dir.path());
        ASSERT_TRUE(package.Save("s.json", "k", Json{{"v", 1}}).Wait());
        ASSERT_TRUE(package.Save("s.json", "k", Json{{"v", 2}}).Wait());
        dir.Write("s.json", damage);
        LogCapture log;
        EXPECT_EQ(package.Load("s.json", "k"), (Json{{"v", 1}}));
        EXPECT_TRUE(log.Has("error: Save file")) << "the reason is logged";
        auto aside = dir.Files("s.json.damaged-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(dir.Read(aside[0]), damage);
        // Going on saves over neither the damaged copy nor loses the recovered state.
        ASSERT_TRUE(package.Save("s.json", "more", Json(true)).Wait());
        EXPECT_EQ(dir.Read(aside[0]), damage);
        EXPECT_EQ(package.Load("s.json", "k"), (Json{{"v", 1}}));
        EXPECT_EQ(package.Load("s.json", "more"), Json(true));
    }
}

TEST(SavePackage, DamagedFileAndBackupGiveNothingAndBothAreKept) {
    TempFolder dir;
    SavePackage package(dir.path());
    dir.Write("s.json", "nope");
    dir.Write("s.json.bak", "{broken");
    LogCapture log;
    EXPECT_EQ(package.Load("s.json", "k"), std::nullopt);
    EXPECT_TRUE(log.Has("starting from defaults"));
    EXPECT_EQ(dir.Files("s.json.damaged-").size(), 1u);
    EXPECT_EQ(dir.Files("s.json.bak.damaged-").size(), 1u);
}

TEST(SavePackage, FullDiskOrKillMidSaveLosesNothingSaved) {
    TempFolder dir;
    SavePackage package(dir.path());
    ASSERT_TRUE(package.Save("s.json", "k", Json("kept")).Wait());
    {
        FileSizeLimit full(64);
        EXPECT_FALSE(package.Save("s.json", "k", Json(Big(4096))).Wait());
    }
    EXPECT_EQ(package.Load("s.json", "k"), Json("kept"));
    // A kill leaves at most a half-written temporary file, which nothing reads.
    dir.Write("s.json.tmp-1-0", "{\"k\": \"half");
    EXPECT_EQ(package.Load("s.json", "k"), Json("kept"));
    ASSERT_TRUE(package.Save("s.json", "k", Json("next")).Wait());
    EXPECT_EQ(package.Load("s.json", "k"), Json("next"));
}

// A save that fails on a full or read-only disk loses nothing on disk, and the next save that can be
// written keeps the one before it as its backup.
TEST(SavePackage, AFullOrReadOnlyDiskKeepsTheLastSaveAndItsBackup) {
    for (AtomicFile::Disk disk : {AtomicFile::Disk::Full, AtomicFile::Disk::ReadOnly}) {
        TempFolder dir;
        SavePackage package(dir.path());
        ASSERT_TRUE(package.Save("s.json", "k", Json(1)).Wait());
        ASSERT_TRUE(package.Save("s.json", "k", Json(2)).Wait());
        AtomicFile::SetDisk(disk);
        EXPECT_FALSE(package.Save("s.json", "k", Json(3)).Wait());
        EXPECT_EQ(package.Load("s.json", "k"), Json(2));
        AtomicFile::SetDisk(AtomicFile::Disk::Writable);
        EXPECT_EQ(Json::parse(dir.Read("s.json.bak"))["k"], Json(1));
        ASSERT_TRUE(package.Save("s.json", "k", Json(4)).Wait());
        EXPECT_EQ(package.Load("s.json", "k"), Json(4));
        EXPECT_EQ(Json::parse(dir.Read("s.json.bak"))["k"], Json(2));
        EXPECT_EQ(dir.Files(), (std::vector<std::string>{"s.json", "s.json.bak"}));
    }
}

TEST(PreferenceStore, TypedValuesRoundTripAndOtherTypesGiveTheDefault) {
    TempFolder dir;
    {
        PreferenceStore prefs(dir.path());
        prefs.SetInt("MUSIC_KEY", 0);
        prefs.SetFloat("volume", 0.25f);
        prefs.SetString("name", "Ada");
        prefs.SetFloat("bad", std::numeric_limits<float>::infinity());
        ASSERT_TRUE(prefs.Save().Wait());
    }
    PreferenceStore prefs(dir.path());
    EXPECT_EQ(prefs.GetInt("MUSIC_KEY", 1), 0);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.25f);
    EXPECT_EQ(prefs.GetString("name"), "Ada");
    EXPECT_EQ(prefs.GetInt("SOUND_KEY", 1), 1);
    EXPECT_EQ(prefs.GetInt("name", 7), 7);
    EXPECT_EQ(prefs.GetString("MUSIC_KEY", "d"), "d");
    EXPECT_EQ(prefs.GetFloat("bad", 0.5f), 0.5f);
    prefs.DeleteKey("name");
    EXPECT_FALSE(prefs.HasKey("name"));
}

TEST(PreferenceStore, DamagedFileLeavesTheDefaultsAndIsKept) {
    for (const char* damage : {"{\"MUSIC_KEY\": 0", "42"}) {
        TempFolder dir;
        dir.Write(PreferenceStore::kFileName, damage);
        LogCapture log;
        PreferenceStore prefs(dir.path());
        EXPECT_EQ(prefs.GetInt("MUSIC_KEY", 1), 1);
        EXPECT_TRUE(log.Has("using defaults"));
        EXPECT_EQ(dir.Files("preferences.json.damaged-").size(), 1u);
    }
}

class DateTextTest : public ::testing::Test {
  protected:
    // Central European time, whose summer time starts on 2027-03-28.
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        previous_ = tz ? tz : "";
        hadTz_ = tz != nullptr;
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }
    void TearDown() override {
        if (hadTz_)
            setenv("TZ", previous_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::string previous_;
    bool hadTz_ = false;
};

TEST_F(DateTextTest, WritesLocalTimeWithItsOffsetAndReadsItBack) {
    struct Case {
        const char* utc;
        const char* local;
    };
    for (Case c : {Case{"2027-01-15T10:00:00Z", "2027-01-15T11:00:00.000+01:00"},
                   Case{"2027-03-28T10:00:00.250Z", "2027-03-28T12:00:00.250+02:00"}}) {
        auto moment = ParseDateTime(c.utc);
        ASSERT_TRUE(moment) << c.utc;
        EXPECT_EQ(FormatDateTime(*moment), c.local);
        EXPECT_EQ(ParseDateTime(c.local), moment);
    }
    // Without an offset the text is local time.
    EXPECT_EQ(ParseDateTime("2027-01-15T11:00:00"), ParseDateTime("2027-01-15T10:00:00Z"));
    EXPECT_EQ(ParseDateTime("2027-01-15T12:00:00+0200"), ParseDateTime("2027-01-15T10:00:00Z"));
}

TEST_F(DateTextTest, RefusesWhatIsNotAMoment) {
    for (const char* bad :
         {"", "2027-02-30T10:00:00", "2027-03-28 10:00:00", "2027-03-28T24:00:00", "2027-03-28T10:00:00+2",
          "2027-03-28T10:00:00.", "2027-03-28T10:00:00Zjunk", "27-03-28T10:00:00"})
        EXPECT_EQ(ParseDateTime(bad), std::nullopt) << bad;
}
