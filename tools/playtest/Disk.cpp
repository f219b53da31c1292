// The playtest's commands about the disk: a full or read-only data folder, a journal of the saves, kills
// in the middle of a write, and what the next launch found.

#include <fmt/format.h>
#include <signal.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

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

// Follows every write of the game: the record's steps go to the journal, and any step may end the
// process as a kill would.
struct WriteWatch {
    std::mutex lock;
    std::FILE* journal = nullptr;
    long long saves = 0;
    double killChance = 0;
    std::string killOnly;  // part of the names of the files whose writes may be killed; empty: any
    std::mt19937_64 random;

    void Seen(const fs::path& path, std::string_view content, eng::AtomicFile::Step step) {
        using Step = eng::AtomicFile::Step;
        std::lock_guard guard(lock);
        if (journal && path.filename() == kRecordFile) {
            nlohmann::json line;
            if (step == Step::Begin) {
                line = {{"step", "begin"}, {"n", ++saves}, {"text", std::string(content)}};
            } else if (step == Step::Done || step == Step::Failed) {
                line = {{"step", step == Step::Done ? "done" : "failed"}, {"n", saves}};
            }
            if (!line.is_null()) {
                const std::string text =
                    line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
                std::fwrite(text.data(), 1, text.size(), journal);
                std::fflush(journal);
            }
        }
        if (killChance > 0 && step != Step::Done && step != Step::Failed &&
            path.filename().string().find(killOnly) != std::string::npos &&
            std::uniform_real_distribution<double>(0, 1)(random) < killChance) {
            static const char* names[] = {"begun", "flushed", "renamed"};
            std::fprintf(stderr, "killed: in the write of %s, %s\n", path.filename().c_str(),
                         names[static_cast<int>(step)]);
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
    eng::AtomicFile::SetWatcher([](const fs::path& path, std::string_view content,
                                   eng::AtomicFile::Step step) { Watch().Seen(path, content, step); });
}

// One save of the record as the journal tells it.
struct JournaledSave {
    std::string text;
    bool done = false, failed = false;
};

std::vector<JournaledSave> ReadJournal(const fs::path& file) {
    std::vector<JournaledSave> saves;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // The last line of a killed run may be cut short: what it began is not known to be written.
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) continue;
        const std::string step = j.value("step", "");
        if (step == "begin") {
            saves.push_back({j.value("text", ""), false, false});
        } else if (!saves.empty()) {
            (step == "done" ? saves.back().done : saves.back().failed) = true;
        }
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
        // disk full|readonly|writable: every write of the game from now on meets such a disk.
        using Disk = eng::AtomicFile::Disk;
        if (a.size() != 2 || (a[1] != "full" && a[1] != "readonly" && a[1] != "writable"))
            throw Failure{"disk takes full, readonly or writable"};
        eng::AtomicFile::SetDisk(a[1] == "full"       ? Disk::Full
                                 : a[1] == "readonly" ? Disk::ReadOnly
                                                      : Disk::Writable);
        Tick();
    } else if (c == "journal") {
        // journal FILE: each save of the record is appended to FILE as it begins, and when it is done or
        // has failed.
        if (a.size() != 2) throw Failure{"journal takes FILE"};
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
        // recovered JOURNAL: waits for the record to be loaded, and fails unless it is the save being
        // written when the last run ended, its last save or the one before.
        if (a.size() != 2) throw Failure{"recovered takes JOURNAL"};
        GameManager* game = nullptr;
        for (int i = 0; i < 600 && !((game = GameManager::Instance.Get()) && game->hasUserData); ++i) Tick();
        if (!game || !game->hasUserData) throw Failure{"the record was not loaded within 10 s"};
        std::string loaded = JsonFields::Write(game->userData).dump();
        const std::vector<JournaledSave> saves = ReadJournal(a[1]);
        std::vector<const JournaledSave*> written;
        for (const JournaledSave& s : saves)
            if (s.done) written.push_back(&s);
        const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(world().clock().Now());
        auto is = [&](const JournaledSave* s) {
            return s && LoadedFrom(s->text, game->saveLimits, now) == loaded;
        };
        const JournaledSave* last = written.empty() ? nullptr : written.back();
        const JournaledSave* before = written.size() < 2 ? nullptr : written[written.size() - 2];
        const JournaledSave* unfinished =
            !saves.empty() && !saves.back().done && !saves.back().failed ? &saves.back() : nullptr;
        std::string found;
        // A record saved again unchanged counts as the last save.
        if (is(last))
            found = "the last save";
        else if (is(unfinished))
            found = "the save being written";
        else if (is(before))
            found = "the last-but-one save";
        else if (written.empty())
            found = "nothing saved yet";
        else
            throw Failure{fmt::format("the launch has none of the last saves ({} of {} written; {})",
                                      written.size(), saves.size(),
                                      unfinished ? "one was being written" : "none was being written")};
        std::printf("recovered: %s (%zu saves written)\n", found.c_str(), written.size());
        std::fflush(stdout);
    } else if (c == "intact") {
        // intact: every file of the data folder is whole: none was set aside as damaged or left half
        // written, each JSON file reads, every outbox line reads, every post's photo is there and
        // decodes; and no routine ended by an exception.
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
