#pragma once
// Fills records from JSON files in the data folder and writes them back.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/storage/AtomicFile.h"
#include "foundation/util/JsonFields.h"

namespace Tovan::Utilities::JsonUtils {

/// The current world's data folder, where the player's files live.
std::filesystem::path PersistentDataPath();

/// The JSON in `path`, or nothing when the file is missing or damaged. Logs each step; a damaged file
/// is set aside under another name.
std::optional<JsonFields::Json> ReadFile(const std::filesystem::path& path);
/// Hands the replacement of `path` by `json` to the writer thread (`AtomicFile::WriteLater`); the
/// ticket tells whether it failed (logged; the old file stays).
eng::AtomicFile::Ticket WriteFile(const std::filesystem::path& path, const JsonFields::Json& json);
/// Logs a member that cannot be used and keeps its value.
void KeepMember(const std::string& file, const std::string& member, const std::string& problem);

/// Fills `obj` from `<path>`: members present overwrite the fields of the same name, absent ones keep
/// their values, a nested record or list present replaces the whole one. A member of the wrong type keeps its
/// value (logged). A missing or damaged file leaves `obj` as it was. True when the file was read.
template <class T>
bool LoadFromFile(T& obj, const std::filesystem::path& path) {
    std::optional<JsonFields::Json> json = ReadFile(path);
    if (!json) return false;
    const std::string file = path.filename().string();
    JsonFields::Reader reader{[&file](const std::string& member, const std::string& problem) {
        KeepMember(file, member, problem);
    }};
    reader.replaceNestedRecords = true;
    JsonFields::Read(reader, *json, obj);
    return true;
}

/// `LoadFromFile` on `<data folder>/<fileName>`.
template <class T>
bool LoadFromPersistentData(T& obj, const std::string& fileName) {
    return LoadFromFile(obj, PersistentDataPath() / fileName);
}

/// Writes every field of `obj` to `<data folder>/<fileName>` as one compact JSON line.
template <class T>
eng::AtomicFile::Ticket SaveToPersistentData(const T& obj, const std::string& fileName) {
    return WriteFile(PersistentDataPath() / fileName, JsonFields::Write(obj));
}

}  // namespace Tovan::Utilities::JsonUtils
