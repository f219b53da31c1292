#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <deque>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <unordered_map>
#include <vector>

namespace eng::AtomicFile {
namespace fs = std::filesystem;

namespace {

std::string ErrnoText() { return std::strerror(errno); }

std::atomic<Disk> disk{Disk::Writable};

std::mutex watcherLock;
Watcher& TheWatcher() {
    static Watcher watcher;
    return watcher;
}

void Tell(const fs::path& path, std::string_view content, Step step, std::uint64_t write) {
    Watcher watcher;
    {
        std::lock_guard guard(watcherLock);
        watcher = TheWatcher();
    }
    if (watcher) watcher(path, content, step, write);
}

// open(2) for a new file, as the disk lets it.
int OpenNew(const fs::path& path) {
    if (disk.load() == Disk::ReadOnly) {
        errno = EROFS;
        return -1;
    }
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}

bool WriteAll(int fd, std::string_view content) {
    if (disk.load() == Disk::Full && !content.empty()) {
        errno = ENOSPC;
        return false;
    }
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// A name no other writer in this process or another one picks at the same time.
fs::path TemporaryPath(const fs::path& path) {
    static std::atomic<unsigned> counter{0};
    return fs::path(path).concat(std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" +
                                 std::to_string(counter++));
}

bool SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string LocalStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::optional<std::string> ReadDisk(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

std::atomic<std::uint64_t> writeCount{0};

// One whole write, on the writer thread: the steps the header tells, in that order.
bool WriteNow(const fs::path& path, std::string_view content, const fs::path& keepAs, std::uint64_t write) {
    std::error_code ec;
    fs::path folder = path.parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);

    fs::path temp = TemporaryPath(path);
    Tell(path, content, Step::Begin, write);
    int fd = OpenNew(temp);
    if (fd < 0) {
        spdlog::error("Could not write \"{}\": {}", path.string(), ErrnoText());
        Tell(path, content, Step::Failed, write);
        return false;
    }
    bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
    std::string reason = ok ? "" : ErrnoText();
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = ErrnoText();
    }
    if (ok) Tell(path, content, Step::Flushed, write);
    // The file as it is now becomes the backup: a second name for it where the disk allows (the rename
    // below gives the main name the new file), else a copy, itself written whole and flushed.
    if (ok && !keepAs.empty() && fs::exists(path, ec) && !Preserve(path, keepAs)) {
        const std::optional<std::string> old = ReadDisk(path);
        if (!old || !WriteNow(keepAs, *old, {}, ++writeCount))
            spdlog::warn("Could not refresh the backup of \"{}\"", path.string());
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        reason = ErrnoText();
    }
    if (!ok) {
        ::unlink(temp.c_str());
        spdlog::error("Could not write \"{}\": {}; the old file is kept", path.string(), reason);
        Tell(path, content, Step::Failed, write);
        return false;
    }
    Tell(path, content, Step::Renamed, write);
    // The rename itself is durable only once the folder's entry is on disk.
    if (!SyncFolder(folder))
        spdlog::warn("Could not flush the folder of \"{}\": {}", path.string(), ErrnoText());
    Tell(path, content, Step::Done, write);
    return true;
}

// The one writer thread and its line of writes. The thread starts with the first write and, when the
// process ends in order, makes every write still waiting before it goes.
class Writer {
  public:
    ~Writer() {
        {
            std::lock_guard guard(lock_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    Ticket Hand(const fs::path& path, std::string content, const fs::path& keepAs) {
        auto job = std::make_shared<Job>();
        job->path = path;
        job->key = Key(path);
        job->content = std::move(content);
        job->keepAs = keepAs;
        std::promise<bool> promise;
        Ticket ticket(promise.get_future().share());
        std::unique_lock guard(lock_);
        // The n-th write of a file is handed once the (n-2)-th is over: until this one is, the file on
        // disk is then the (n-2)-th, the (n-1)-th or this one.
        over_.wait(guard, [&] {
            const auto it = files_.find(job->key);
            return it == files_.end() || it->second.over + 2 >= it->second.handed + 1;
        });
        File& file = files_[job->key];
        job->ordinal = ++file.handed;
        job->write = ++writeCount;
        job->first = job->write;
        const auto waiting = std::find_if(waiting_.begin(), waiting_.end(),
                                          [&](const auto& other) { return other->key == job->key; });
        if (waiting != waiting_.end()) {
            // The (n-1)-th, not begun: it is never written, and this one, at the end of the line, stands
            // for it. Until this one is over the file on disk stays the (n-2)-th.
            std::shared_ptr<Job> replaced = *waiting;
            waiting_.erase(waiting);
            job->first = replaced->first;
            job->promises = std::move(replaced->promises);
            Tell(replaced->path, replaced->content, Step::Replaced, replaced->write);
        }
        job->promises.push_back(std::move(promise));
        Tell(job->path, job->content, Step::Handed, job->write);
        waiting_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        guard.unlock();
        wake_.notify_one();
        return ticket;
    }

    // Waits until no write that `stillOpen` picks is waiting or being written.
    template <class Picks>
    void WaitUntilNone(Picks stillOpen) {
        std::unique_lock guard(lock_);
        over_.wait(guard, [&] {
            if (current_ && stillOpen(*current_)) return false;
            for (const auto& waiting : waiting_)
                if (stillOpen(*waiting)) return false;
            return true;
        });
    }

    void WaitForAll() {
        const std::uint64_t mark = writeCount.load();
        WaitUntilNone([mark](const Job& job) { return job.first <= mark; });
    }
    void WaitFor(const fs::path& path) {
        const std::string key = Key(path);
        WaitUntilNone([&key](const Job& job) { return job.key == key; });
    }

    // The bytes of the newest unfinished write of `path`.
    std::optional<std::string> Pending(const fs::path& path) {
        const std::string key = Key(path);
        std::lock_guard guard(lock_);
        for (auto it = waiting_.rbegin(); it != waiting_.rend(); ++it)
            if ((*it)->key == key) return (*it)->content;
        if (current_ && current_->key == key) return current_->content;
        return std::nullopt;
    }

  private:
    struct Job {
        fs::path path, keepAs;
        std::string key;
        std::string content;
        std::uint64_t write = 0;
        std::uint64_t first = 0;    // the oldest write this one stands for
        std::uint64_t ordinal = 0;  // of the writes of its file
        std::vector<std::promise<bool>> promises;
    };
    // The writes of one file handed and over, counted; kept while one is not over.
    struct File {
        std::uint64_t handed = 0, over = 0;
    };

    // One name for a file however it is spelled.
    static std::string Key(const fs::path& path) {
        std::error_code ec;
        fs::path absolute = fs::absolute(path, ec);
        return (ec ? path : absolute).lexically_normal().string();
    }

    void Run() {
        std::unique_lock guard(lock_);
        for (;;) {
            wake_.wait(guard, [this] { return stop_ || !waiting_.empty(); });
            if (waiting_.empty()) return;  // stopping, and everything is written
            current_ = std::move(waiting_.front());
            waiting_.pop_front();
            guard.unlock();
            // The job's fields are not changed while it is current: readers copy its bytes meanwhile.
            const bool written =
                WriteNow(current_->path, current_->content, current_->keepAs, current_->write);
            guard.lock();
            // Out of the line before its tickets tell the outcome, so that a read after a failed write
            // sees the disk and not the bytes that were not written.
            const std::shared_ptr<Job> over = std::move(current_);
            File& file = files_[over->key];
            file.over = over->ordinal;
            if (file.over == file.handed) files_.erase(over->key);
            for (auto& promise : over->promises) promise.set_value(written);
            over_.notify_all();
        }
    }

    std::mutex lock_;
    std::condition_variable wake_, over_;
    std::deque<std::shared_ptr<Job>> waiting_;
    std::shared_ptr<Job> current_;
    std::unordered_map<std::string, File> files_;
    bool stop_ = false;
    std::thread thread_;
};

Writer& TheWriter() {
    // What the writer uses as it finishes at the end of the process goes after it.
    spdlog::default_logger_raw();
    TheWatcher();
    static Writer writer;
    return writer;
}

/// When the process `pid` started, in seconds since the epoch; nothing where the system does not say.
std::optional<double> ProcessStart(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return std::nullopt;
    const auto close = line.rfind(')');  // the program's name may hold spaces and brackets
    if (close == std::string::npos || close + 2 > line.size()) return std::nullopt;
    std::istringstream fields(line.substr(close + 2));
    std::string skipped;
    for (int field = 3; field < 22; ++field) fields >> skipped;
    unsigned long long ticks = 0;  // the 22nd field: clock ticks from the boot to the start
    if (!(fields >> ticks)) return std::nullopt;
    std::ifstream all("/proc/stat");
    std::string key;
    double boot = -1;
    while (all >> key) {
        if (key == "btime") {
            all >> boot;
            break;
        }
        all.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    const long hz = ::sysconf(_SC_CLK_TCK);
    if (boot < 0 || hz <= 0) return std::nullopt;
    return boot + static_cast<double>(ticks) / static_cast<double>(hz);
}

/// Whether the process `pid` may still be writing `file`: it lives and did not start after the file's
/// last change (a process started later took the number of a writer that died).
bool MayBeWriting(long pid, const fs::path& file) {
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return true;
    const std::optional<double> start = ProcessStart(pid);
    return !start || *start <= static_cast<double>(st.st_mtime) + 1;  // the times are whole seconds
}

}  // namespace

bool Ticket::Finished() const {
    return outcome_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

Ticket WriteLater(const fs::path& path, std::string content, const fs::path& keepAs) {
    return TheWriter().Hand(path, std::move(content), keepAs);
}

bool Write(const fs::path& path, std::string_view content) {
    return WriteLater(path, std::string(content)).Wait();
}

void WaitForWrites() { TheWriter().WaitForAll(); }
void WaitForWrites(const fs::path& path) { TheWriter().WaitFor(path); }

bool Preserve(const fs::path& from, const fs::path& to) {
    if (disk.load() != Disk::Writable) return false;
    // Named under a temporary name first, so that `to` is at every moment a whole file: the old one or
    // this; a kill in between leaves a leftover that RemoveLeftovers takes.
    const fs::path temp = TemporaryPath(to);
    if (::link(from.c_str(), temp.c_str()) != 0) return false;
    if (::rename(temp.c_str(), to.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

int RemoveLeftovers(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // <name>.tmp-<process>-<n>, digits only after the mark.
        const auto mark = name.rfind(kTemporaryMark);
        if (mark == std::string::npos || mark == 0) continue;
        const std::string_view rest = std::string_view(name).substr(mark + kTemporaryMark.size());
        const auto dash = rest.find('-');
        if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) continue;
        if (rest.find_first_not_of("0123456789-") != std::string_view::npos ||
            rest.find('-', dash + 1) != std::string_view::npos)
            continue;
        long pid = 0;
        std::from_chars(rest.data(), rest.data() + dash, pid);
        // Another live process may be writing it now; a dead one never finishes.
        if (pid > 0 && pid != ::getpid() && MayBeWriting(pid, entry.path())) continue;
        if (disk.load() != Disk::ReadOnly && fs::remove(entry.path(), ec)) {
            ++removed;
        } else {
            spdlog::warn("Could not remove the unfinished \"{}\"", entry.path().string());
        }
    }
    if (removed > 0) spdlog::warn("Removed {} unfinished write(s) from \"{}\"", removed, folder.string());
    return removed;
}

void SetDisk(Disk d) { disk.store(d); }
Disk CurrentDisk() { return disk.load(); }

void SetWatcher(Watcher watcher) {
    std::lock_guard guard(watcherLock);
    TheWatcher() = std::move(watcher);
}

std::optional<std::string> Read(const fs::path& path) {
    if (auto pending = TheWriter().Pending(path)) return pending;
    return ReadDisk(path);
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return TheWriter().Pending(path) || fs::exists(path, ec);
}

std::optional<fs::path> SetAside(const fs::path& path) {
    WaitForWrites(path);
    std::string stem = path.string() + ".damaged-" + LocalStamp();
    fs::path target = stem;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec); ++n) target = stem + "-" + std::to_string(n);
    if (disk.load() == Disk::ReadOnly)
        ec = std::make_error_code(std::errc::read_only_file_system);
    else
        fs::rename(path, target, ec);
    if (ec) {
        spdlog::error("Could not set \"{}\" aside: {}", path.string(), ec.message());
        return std::nullopt;
    }
    spdlog::warn("Set the unreadable file \"{}\" aside as \"{}\"", path.string(), target.string());
    return target;
}

}  // namespace eng::AtomicFile
