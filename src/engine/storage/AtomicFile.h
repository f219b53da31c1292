#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng::AtomicFile {

/// Replaces `path` with `content` so that a reader sees either the old file or the new one, never a
/// mix: the text goes to a temporary file in the same folder, is flushed to disk, renamed over
/// `path`, and the folder is flushed too. Missing parent folders are created. On failure (full disk,
/// no permission) the old file is untouched, the reason is logged and the result is false.
bool Write(const std::filesystem::path& path, std::string_view content);

/// Replaces `to` with a second name for the file `from` as it is now, so that no byte is copied or
/// flushed: a later `Write` of `from` puts a new file in its place and leaves `to` with the old one.
/// False, with `to` untouched, where the disk gives no second name (or no room for one).
bool Preserve(const std::filesystem::path& from, const std::filesystem::path& to);

/// The whole file as bytes, or nothing when it is missing or cannot be read.
std::optional<std::string> Read(const std::filesystem::path& path);

/// Removes what writes cut short left behind (`<name>.tmp-<process>-<n>`, from a process that was
/// killed or lost power mid-write) in `folder`, except a live process's own. Returns how many went.
int RemoveLeftovers(const std::filesystem::path& folder);

/// What the disk under every write does. A real one is `Writable`; a test stands in a full disk (a file
/// can be begun, but no byte goes: ENOSPC) or a read-only one (nothing can be created, renamed or
/// removed: EROFS), which no folder of a process running as root would give it. Any thread may ask.
enum class Disk { Writable, Full, ReadOnly };
void SetDisk(Disk disk);
Disk CurrentDisk();

/// The steps of one `Write`, in order: the temporary file is about to be made, it is on disk, it has
/// replaced the file, the folder is flushed (done); or the write failed.
enum class Step { Begin, Flushed, Renamed, Done, Failed };
/// Called at each step of every write, on the writing thread, while one is set (a test follows or
/// interrupts the writes with it). `content` is what is written.
using Watcher = std::function<void(const std::filesystem::path& path, std::string_view content, Step step)>;
void SetWatcher(Watcher watcher);

/// Moves a file that could not be used out of the way as `<name>.damaged-<local time stamp>`
/// (with a counter when that name is taken), so it is kept for inspection and never overwritten.
/// Returns the new path, or nothing when the move failed (logged).
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path);

}  // namespace eng::AtomicFile
