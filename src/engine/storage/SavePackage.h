#pragma once
// Keyed JSON documents on disk that survive a kill, a full disk or a damaged file.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/AtomicFile.h"

namespace eng {

/// Stores JSON values under keys in files of one folder. Each file is one JSON object of key to
/// value, written whole and atomically by the writer thread (`AtomicFile::WriteLater`); loads see the
/// saves it has not made yet.
///
/// Every save keeps the file it replaces as `<file>.bak`. When a file cannot be read or parsed
/// it is set aside as `<file>.damaged-<time stamp>` (never overwritten, logged) and the backup is
/// used in its place; later saves start from what was recovered. A missing file is not an error.
class SavePackage {
  public:
    using Json = nlohmann::ordered_json;

    explicit SavePackage(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return folder_; }

    /// Whether a stored value can be used at all. A file whose value under the key cannot is
    /// unreadable like a damaged one: it is set aside and its backup is asked instead.
    using Usable = std::function<bool(const Json&)>;

    /// The value under `key` in `file`, or nothing when neither the file nor its backup holds one
    /// (that `usable`, when given, accepts).
    std::optional<Json> Load(const std::string& file, const std::string& key, const Usable& usable = {});

    /// Stores `value` under `key` in `file`, keeping the file's other keys, and returns at once; the
    /// ticket tells when the write is over and whether it failed (logged), in which case what was on
    /// disk before is unchanged.
    AtomicFile::Ticket Save(const std::string& file, const std::string& key, Json value);

    /// The backup kept next to `file`.
    static std::string BackupName(const std::string& file) { return file + ".bak"; }

  private:
    struct Document {
        Json root = Json::object();
        bool fromMainFile = false;  // root is what the main file holds, so it may become the backup
    };
    Document Read(const std::string& file, const std::string& key = {}, const Usable& usable = {});

    std::filesystem::path folder_;
};

}  // namespace eng
