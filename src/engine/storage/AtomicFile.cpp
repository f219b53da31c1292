#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <signal.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>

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

void Tell(const fs::path& path, std::string_view content, Step step) {
    Watcher watcher;
    {
        std::lock_guard guard(watcherLock);
        watcher = TheWatcher();
    }
    if (watcher) watcher(path, content, step);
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

}  // namespace

bool Write(const fs::path& path, std::string_view content) {
    std::error_code ec;
    fs::path folder = path.parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);

    fs::path temp = TemporaryPath(path);
    Tell(path, content, Step::Begin);
    int fd = OpenNew(temp);
    if (fd < 0) {
        spdlog::error("Could not write \"{}\": {}", path.string(), ErrnoText());
        Tell(path, content, Step::Failed);
        return false;
    }
    bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
    std::string reason = ok ? "" : ErrnoText();
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = ErrnoText();
    }
    if (ok) Tell(path, content, Step::Flushed);
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        reason = ErrnoText();
    }
    if (!ok) {
        ::unlink(temp.c_str());
        spdlog::error("Could not write \"{}\": {}; the old file is kept", path.string(), reason);
        Tell(path, content, Step::Failed);
        return false;
    }
    Tell(path, content, Step::Renamed);
    // The rename itself is durable only once the folder's entry is on disk.
    if (!SyncFolder(folder))
        spdlog::warn("Could not flush the folder of \"{}\": {}", path.string(), ErrnoText());
    Tell(path, content, Step::Done);
    return true;
}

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
        if (pid > 0 && pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM))
            continue;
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
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

std::optional<fs::path> SetAside(const fs::path& path) {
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
