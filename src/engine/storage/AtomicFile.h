#pragma once
// Whole-file reads and crash-safe whole-file writes, made by one writer thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <string_view>

namespace eng::AtomicFile {

/// What became of a write handed to the writer. Any thread may ask, or wait for it.
class Ticket {
  public:
    explicit Ticket(std::shared_future<bool> outcome) : outcome_(std::move(outcome)) {}
    /// The write is over: written, or failed (and logged).
    bool Finished() const;
    /// Over, and the new file is in place.
    bool Written() const { return Finished() && outcome_.get(); }
    /// Waits until the write is over; whether the new file is in place.
    bool Wait() const { return outcome_.get(); }

  private:
    std::shared_future<bool> outcome_;
};

/// Hands the replacement of `path` by `content` to the writer thread and returns at once. The writer
/// makes the writes in the order they were handed, of all files, one at a time, each so that a reader,
/// a kill or a power loss meets either the old file or the new one, never a mix: the text goes to a
/// temporary file in the same folder and is flushed to disk; with `keepAs`, the file as it is then
/// becomes that one (`Preserve`, or a flushed copy where the disk gives no second name); the temporary
/// file is renamed over `path`, and the folder is flushed too. Missing parent folders are created. On
/// failure (full disk, no permission) the old file is untouched, the reason is logged and the ticket
/// says so.
///
/// Until the write is over, `Read` and `Exists` of `path` see its bytes. A kill leaves of each file one
/// of the last three writes handed: the n-th write of a file is handed only once its (n-2)-th is over
/// (the caller waits for that, which it rarely has to: saves of one file come seconds apart), and while
/// the (n-1)-th still waits, not begun, the n-th takes its place at the end of the line (the (n-1)-th
/// is never written, and its ticket follows the n-th).
Ticket WriteLater(const std::filesystem::path& path, std::string content,
                  const std::filesystem::path& keepAs = {});

/// `WriteLater` and waits for it: whether `content` is in place.
bool Write(const std::filesystem::path& path, std::string_view content);

/// Returns once every write handed before the call is over.
void WaitForWrites();
/// Returns once every write of `path` handed before the call is over.
void WaitForWrites(const std::filesystem::path& path);

/// Replaces `to` with a second name for the file `from` as it is now, so that no byte is copied or
/// flushed: a later write of `from` puts a new file in its place and leaves `to` with the old one.
/// False, with `to` untouched, where the disk gives no second name (or no room for one).
bool Preserve(const std::filesystem::path& from, const std::filesystem::path& to);

/// The whole file as bytes, or nothing when it is missing or cannot be read; the bytes of the newest
/// write of it that is not over yet, if any.
std::optional<std::string> Read(const std::filesystem::path& path);

/// Whether the file is there or a write of it is not over yet.
bool Exists(const std::filesystem::path& path);

/// Removes what writes cut short left behind (`<name>.tmp-<process>-<n>`, from a process that was
/// killed or lost power mid-write) in `folder`, except a live process's own. Returns how many went.
int RemoveLeftovers(const std::filesystem::path& folder);

/// What the disk under every write does. A real one is `Writable`; a test stands in a full disk (a file
/// can be begun, but no byte goes: ENOSPC) or a read-only one (nothing can be created, renamed or
/// removed: EROFS), which no folder of a process running as root would give it. Any thread may ask.
enum class Disk { Writable, Full, ReadOnly };
void SetDisk(Disk disk);
Disk CurrentDisk();

/// What happens to one write, in order: it is handed to the writer (on the thread that hands it), the
/// temporary file is about to be made, it is on disk, it has replaced the file, the folder is flushed
/// (done); or the write failed; or, before it began, a newer write of the file took its place.
enum class Step { Handed, Begin, Flushed, Renamed, Done, Failed, Replaced };
/// Called at each step of every write while one is set (a test follows or interrupts the writes with
/// it): `Handed` and `Replaced` on the thread that hands a write, the others on the writer thread.
/// `content` is what is written; `write` numbers the writes of the process, in the order handed.
using Watcher = std::function<void(const std::filesystem::path& path, std::string_view content, Step step,
                                   std::uint64_t write)>;
void SetWatcher(Watcher watcher);

/// Moves a file that could not be used out of the way as `<name>.damaged-<local time stamp>`
/// (with a counter when that name is taken), so it is kept for inspection and never overwritten.
/// Returns the new path, or nothing when the move failed (logged). Writes of it still waiting are
/// over first.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path);

}  // namespace eng::AtomicFile
