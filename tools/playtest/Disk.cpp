// The playtest's commands about the disk: a full or read-only data folder, a journal of the saves, kills
// in the middle of a write, and what the next launch found.

#include <fmt/format.h>
#include <signal.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>

#include "Driver.h"
#include "engine/core/Routine.h"
#include "engine/render/Image.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/SavePackage.h"
#include "foundation/flow/GameManager.h"
#include "foundation/save/UserData.h"
#include "foundation/util/JsonFields.h"

namespace playtest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRecordFile = "userData.json";

// Follows every write of the game: the record's steps go to the journal, and any step inside a write
// may end the process as a kill would.
struct WriteWatch {
    std::mutex lock;
    std::FILE* journal = nullptr;
    double killChance = 0;
    std::string killOnly;  // part of the names of the files whose writes may be killed; empty: any
    std::mt19937_64 random;

    void Seen(const fs::path& path, std::string_view content, eng::AtomicFile::Step step,
              std::uint64_t write) {
        using Step = eng::AtomicFile::Step;
        std::lock_guard guard(lock);
        // The game hands a save over, the writer begins it and it is done or has failed; or it gives way
        // to a newer one before it began and is never written.
        const char* name = step == Step::Handed     ? "handed"
                           : step == Step::Begin    ? "begun"
                           : step == Step::Done     ? "done"
                           : step == Step::Failed   ? "failed"
                           : step == Step::Replaced ? "replaced"
                                                    : nullptr;
        if (journal && name && path.filename() == kRecordFile) {
            nlohmann::json line = {{"step", name}, {"n", write}};
            if (step == Step::Handed) line["text"] = std::string(content);
            const std::string text =
                line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
            std::fwrite(text.data(), 1, text.size(), journal);
            std::fflush(journal);
        }
        const bool inside = step == Step::Begin || step == Step::Flushed || step == Step::Renamed;
        if (killChance > 0 && inside && path.filename().string().find(killOnly) != std::string::npos &&
            std::uniform_real_distribution<double>(0, 1)(random) < killChance) {
            std::fprintf(stderr, "killed: in the write of %s, %s\n", path.filename().c_str(),
                         step == Step::Begin     ? "begun"
                         : step == Step::Flushed ? "flushed"
                                                 : "renamed");
            std::fflush(stderr);
            ::raise(SIGKILL);
        }
    }
};

WriteWatch& Watch() {
    static WriteWatch watch;
    return watch;
}

void StartWatching() {
    eng::AtomicFile::SetWatcher([](const fs::path& path, std::string_view content, eng::AtomicFile::Step step,
                                   std::uint64_t write) { Watch().Seen(path, content, step, write); });
}

// One save of the record as the journal tells it: made by the game, and what became of it.
struct JournaledSave {
    std::uint64_t n = 0;
    std::string text;
    bool done = false, failed = false;
};

std::vector<JournaledSave> ReadJournal(const fs::path& file) {
    std::vector<JournaledSave> saves;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // The last line of a killed run may be cut short: what it tells is not known to have happened.
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) continue;
        const std::string step = j.value("step", "");
        const auto n = j.value("n", std::uint64_t{0});
        if (step == "handed") {
            saves.push_back({n, j.value("text", ""), false, false});
            continue;
        }
        // Each run numbers its writes from 1: a step is of the latest save handed with its number.
        const auto save =
            std::find_if(saves.rbegin(), saves.rend(), [n](const JournaledSave& s) { return s.n == n; });
        if (save == saves.rend()) continue;
        if (step == "done") save->done = true;
        if (step == "failed") save->failed = true;
    }
    return saves;
}

// The record that a launch on a folder holding only `fileText` as its record would load, as JSON.
std::string LoadedFrom(const std::string& fileText, const UserData::Limits& limits, eng::DateTime now) {
    const fs::path folder = fs::temp_directory_path() / fmt::format("lumevia-recovered-{}", ::getpid());
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    std::ofstream(folder / kRecordFile, std::ios::binary) << fileText;
    eng::SavePackage package(folder);
    std::string loaded = JsonFields::Write(LoadUserData(package, now, limits)).dump();
    fs::remove_all(folder, ec);
    return loaded;
}

}  // namespace

bool Driver::DiskCommand(const std::vector<std::string>& a) {
    const std::string& c = a[0];
    if (c == "disk") {
        // disk full|readonly|writable: every write of the game from now on meets such a disk; those
        // handed before meet the disk they were handed to.
        using Disk = eng::AtomicFile::Disk;
        if (a.size() != 2 || (a[1] != "full" && a[1] != "readonly" && a[1] != "writable"))
            throw Failure{"disk takes full, readonly or writable"};
        eng::AtomicFile::WaitForWrites();
        eng::AtomicFile::SetDisk(a[1] == "full"       ? Disk::Full
                                 : a[1] == "readonly" ? Disk::ReadOnly
                                                      : Disk::Writable);
        Tick();
    } else if (c == "journal") {
        // journal FILE: each save of the record is appended to FILE as the game hands it to the writer
        // (with its text), as the writer begins it, when it is done or has failed, and when it gave way to
        // a newer one before it began.
        if (a.size() != 2) throw Failure{"journal takes FILE"};
        eng::AtomicFile::WaitForWrites();
        std::lock_guard guard(Watch().lock);
        if (Watch().journal) std::fclose(Watch().journal);
        Watch().journal = std::fopen(a[1].c_str(), "ab");
        if (!Watch().journal) throw Failure{fmt::format("cannot write {}", a[1])};
        StartWatching();
    } else if (c == "killwrites") {
        // killwrites CHANCE [NAME]: at each step of each write (begun, flushed, renamed) of a file whose
        // name holds NAME, the process is killed with this chance.
        if (a.size() != 2 && a.size() != 3) throw Failure{"killwrites takes CHANCE [NAME]"};
        const double chance = std::stod(a[1]);
        std::lock_guard guard(Watch().lock);
        Watch().killChance = chance;
        Watch().killOnly = a.size() == 3 ? a[2] : "";
        Watch().random.seed(options_.seed * 104'729u + 3);
        StartWatching();
    } else if (c == "recovered") {
        // recovered JOURNAL: waits for the record to be loaded, and fails unless it is one of the last
        // saves the game made in the last run: the newest, or the one before it, or, when the newest was
        // not written yet, the one before that too. Saves the disk refused do not count.
        if (a.size() != 2) throw Failure{"recovered takes JOURNAL"};
        GameManager* game = nullptr;
        for (int i = 0; i < 600 && !((game = GameManager::Instance.Get()) && game->hasUserData); ++i) Tick();
        if (!game || !game->hasUserData) throw Failure{"the record was not loaded within 10 s"};
        eng::AtomicFile::WaitForWrites();
        std::string loaded = JsonFields::Write(game->userData).dump();
        const std::vector<JournaledSave> saves = ReadJournal(a[1]);
        std::vector<const JournaledSave*> made;
        for (const JournaledSave& s : saves)
            if (!s.failed) made.push_back(&s);
        const auto written = std::count_if(made.begin(), made.end(), [](auto* s) { return s->done; });
        const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(world().clock().Now());
        auto is = [&](const JournaledSave* s) {
            return s && LoadedFrom(s->text, game->saveLimits, now) == loaded;
        };
        // The newest save the game made, and those before it.
        auto back = [&](std::size_t k) { return k < made.size() ? made[made.size() - 1 - k] : nullptr; };
        const bool newestWritten = back(0) && back(0)->done;
        std::string found;
        // A record saved again unchanged counts as the newer save.
        if (is(back(0)))
            found = newestWritten ? "the last save" : "the save being written";
        else if (is(back(1)))
            found = newestWritten ? "the last-but-one save" : "the last save";
        else if (!newestWritten && is(back(2)))
            found = "the last-but-one save";
        else if (written == 0)
            found = "nothing saved yet";
        else
            throw Failure{
                fmt::format("the launch has none of the last saves ({} of {} written; the newest {})",
                            written, made.size(), newestWritten ? "written" : "not written yet")};
        std::printf("recovered: %s (%zu saves written)\n", found.c_str(), static_cast<std::size_t>(written));
        std::fflush(stdout);
    } else if (c == "intact") {
        // intact: every file of the data folder is whole: none was set aside as damaged or left half
        // written, each JSON file reads, every outbox line reads, every post's photo is there and
        // decodes; and no routine ended by an exception.
        eng::AtomicFile::WaitForWrites();
        int files = 0, lines = 0, photos = 0;
        for (const auto& entry : fs::directory_iterator(options_.dataDir)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".damaged-") != std::string::npos || name.find(".tmp-") != std::string::npos)
                throw Failure{fmt::format("the data folder holds {}", name)};
            ++files;
            if (entry.path().extension() == ".json" || name.ends_with(".json.bak")) {
                const auto text = eng::AtomicFile::Read(entry.path());
                if (!text || !nlohmann::json::parse(*text, nullptr, false).is_object())
                    throw Failure{fmt::format("{} is not a JSON object", name)};
            }
            if (name.starts_with("outbox.jsonl")) {
                std::ifstream in(entry.path());
                int number = 0;
                for (std::string line; std::getline(in, line); ++lines)
                    if (++number, nlohmann::json::parse(line, nullptr, false).is_discarded())
                        throw Failure{fmt::format("{} line {} does not read: {}", name, number, line)};
            }
        }
        if (GameManager* game = GameManager::Instance.Get())
            for (const PostInfo& post : game->userData.PostInfos) {
                if (!eng::Image::Load(options_.dataDir / post.imgName))
                    throw Failure{
                        fmt::format("the post's photo {} is missing or does not decode", post.imgName)};
                ++photos;
            }
        if (eng::RoutineFailures() != 0)
            throw Failure{fmt::format("{} routine(s) ended by an exception", eng::RoutineFailures())};
        std::printf("intact: %d files, %d outbox lines, %d photos\n", files, lines, photos);
        std::fflush(stdout);
    } else {
        return false;
    }
    return true;
}

}  // namespace playtest
