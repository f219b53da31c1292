#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng::AtomicFile {

/// Replaces `path` with `content` so that a reader sees either the old file or the new one, never a
/// mix: the text goes to a temporary file in the same folder, is flushed to disk, renamed over
/// `path`, and the folder is flushed too. Missing parent folders are created. On failure (full disk,
/// no permission) the old file is untouched, the reason is logged and the result is false.
bool Write(const std::filesystem::path& path, std::string_view content);

/// The whole file as bytes, or nothing when it is missing or cannot be read.
std::optional<std::string> Read(const std::filesystem::path& path);

/// Moves a file that could not be used out of the way as `<name>.damaged-<local time stamp>`
/// (with a counter when that name is taken), so it is kept for inspection and never overwritten.
/// Returns the new path, or nothing when the move failed (logged).
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path);

}  // namespace eng::AtomicFile
