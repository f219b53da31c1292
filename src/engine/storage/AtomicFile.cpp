#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

namespace eng::AtomicFile {
namespace fs = std::filesystem;

namespace {

std::string ErrnoText() { return std::strerror(errno); }

bool WriteAll(int fd, std::string_view content) {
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

// A name no other writer in this process or another one picks at the same time.
fs::path TemporaryPath(const fs::path& path) {
    static std::atomic<unsigned> counter{0};
    return fs::path(path).concat(".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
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
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        spdlog::error("Could not write \"{}\": {}", path.string(), ErrnoText());
        return false;
    }
    bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
    std::string reason = ok ? "" : ErrnoText();
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = ErrnoText();
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        reason = ErrnoText();
    }
    if (!ok) {
        ::unlink(temp.c_str());
        spdlog::error("Could not write \"{}\": {}; the old file is kept", path.string(), reason);
        return false;
    }
    // The rename itself is durable only once the folder's entry is on disk.
    if (!SyncFolder(folder))
        spdlog::warn("Could not flush the folder of \"{}\": {}", path.string(), ErrnoText());
    return true;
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
    fs::rename(path, target, ec);
    if (ec) {
        spdlog::error("Could not set \"{}\" aside: {}", path.string(), ec.message());
        return std::nullopt;
    }
    spdlog::warn("Set the unreadable file \"{}\" aside as \"{}\"", path.string(), target.string());
    return target;
}

}  // namespace eng::AtomicFile
