#pragma once
// Outbox: on the desktop, what the game hands to an outside service (analytics, ads, the device...) is
// written down instead, one JSON line a hand-over, to "outbox.jsonl" in the data folder:
//
//     {"service": "analytics", "name": "level_start", "params": {"level": "..."}}
//
// A worker thread appends the lines in the order they were posted, so posting costs the caller only a
// copy. Flush waits for them; the outbox flushes when the world ends, so a normal quit loses nothing.
// When a line would take the file past 8 MB, the file becomes "outbox.jsonl.1" (replacing the one before)
// and a new one starts. A failed write is logged and that line dropped; a line left unfinished by an
// earlier run that was killed is dropped when the file is opened again.
// Reach it as world.Service<platform::local::Outbox>(). Post and Flush may be called from any thread.

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace eng {
class World;
}

namespace platform::local {

class Outbox {
  public:
    static constexpr std::uintmax_t kRotateBytes = 8u * 1024u * 1024u;

    explicit Outbox(eng::World& world);
    /// Writes every line still queued.
    ~Outbox();
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;

    /// Queues one line. `params` is an object, written in its own order; null is written as {}.
    void Post(std::string_view service, std::string_view name,
              const nlohmann::ordered_json& params = nlohmann::ordered_json::object());
    /// Returns once every line posted before the call is in the file (or has failed).
    void Flush();

    const std::filesystem::path& file() const { return file_; }
    const std::filesystem::path& previousFile() const { return previous_; }

  private:
    void Run();
    void Write(const std::vector<std::string>& lines);
    bool Open();
    void Rotate();

    std::filesystem::path file_, previous_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::vector<std::string> queue_;
    bool writing_ = false;
    bool stop_ = false;
    std::thread worker_;
    // Worker thread only.
    std::FILE* out_ = nullptr;
    std::uintmax_t size_ = 0;
    bool openFailed_ = false;
    bool writeFailed_ = false;
};

/// One outbox line without its newline, spaced as above. Invalid UTF-8 in texts becomes U+FFFD.
std::string OutboxLine(std::string_view service, std::string_view name, const nlohmann::ordered_json& params);

}  // namespace platform::local
