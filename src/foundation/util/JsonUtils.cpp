/*
 * Moves JSON between files and memory, logging each step. Loading tolerates failure: ReadFile
 * returns nothing for a file it cannot use, and a bad member only reaches KeepMember, so the
 * record being filled keeps its values. Saving makes the text at once and leaves the disk work to
 * AtomicFile.
 */
#include "foundation/util/JsonUtils.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"

namespace Tovan::Utilities::JsonUtils {

std::filesystem::path PersistentDataPath() {
    eng::World* world = eng::World::Current();
    if (!world) throw std::logic_error("JsonUtils: there is no world, so no data folder");
    return world->dataDir();
}

std::optional<JsonFields::Json> ReadFile(const std::filesystem::path& path) {
    spdlog::info("LoadFromPersistentData: Load file \"{}\"", path.string());
    if (!eng::AtomicFile::Exists(path)) {
        spdlog::info("LoadFromPersistentData: File not found");
        return std::nullopt;
    }
    std::optional<std::string> text = eng::AtomicFile::Read(path);
    if (text) {
        spdlog::info("LoadFromPersistentData: File content: {}", *text);
        try {
            return JsonFields::Json::parse(*text);
        } catch (const JsonFields::Json::parse_error& e) {
            spdlog::error("LoadFromPersistentData: \"{}\" is not valid JSON ({}); keeping the values",
                          path.string(), e.what());
        }
    } else {
        spdlog::error("LoadFromPersistentData: \"{}\" cannot be read; keeping the values", path.string());
    }
    // Unreadable and unparsable files both get here, while a missing one has already returned;
    // moving the file away keeps the next save from overwriting it.
    eng::AtomicFile::SetAside(path);
    return std::nullopt;
}

eng::AtomicFile::Ticket WriteFile(const std::filesystem::path& path, const JsonFields::Json& json) {
    spdlog::info("SaveToPersistentData: Save to file \"{}\"", path.string());
    // The text is complete before it is queued, so later changes to the record do not reach the
    // pending write.
    std::string text = json.dump();
    spdlog::info("SaveToPersistentData: File content: {}", text);
    return eng::AtomicFile::WriteLater(path, std::move(text));
}

// Returning instead of throwing lets JsonFields::Read go on to the next member.
void KeepMember(const std::string& file, const std::string& member, const std::string& problem) {
    spdlog::warn("LoadFromPersistentData: {}: {}: {}; keeping its value", file,
                 member.empty() ? "the whole file" : member, problem);
}

}  // namespace Tovan::Utilities::JsonUtils
