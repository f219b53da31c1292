#include "engine/storage/SavePackage.h"

#include <spdlog/spdlog.h>

#include "engine/storage/AtomicFile.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

// The parsed object in `path`, or nothing when the file is missing. A file that is there but cannot be
// used (or whose value under `key` `usable` refuses) is set aside, and `damaged` tells the caller so.
std::optional<SavePackage::Json> ReadObject(const fs::path& path, bool& damaged, const std::string& key,
                                            const SavePackage::Usable& usable) {
    damaged = false;
    if (!AtomicFile::Exists(path)) return std::nullopt;
    auto content = AtomicFile::Read(path);
    std::string problem = "cannot be read";
    if (content) {
        try {
            auto root = SavePackage::Json::parse(*content);
            auto value = root.is_object() ? root.find(key) : root.end();
            if (root.is_object() && (!usable || value == root.end() || usable(*value))) return root;
            problem = root.is_object() ? "its \"" + key + "\" cannot be used" : "is not a JSON object";
        } catch (const SavePackage::Json::exception& e) {
            problem = e.what();
        }
    }
    spdlog::error("Save file \"{}\" is damaged ({})", path.string(), problem);
    damaged = true;
    AtomicFile::SetAside(path);
    return std::nullopt;
}

}  // namespace

SavePackage::SavePackage(fs::path folder) : folder_(std::move(folder)) {}

SavePackage::Document SavePackage::Read(const std::string& file, const std::string& key,
                                        const Usable& usable) {
    Document doc;
    bool damaged = false;
    if (auto root = ReadObject(folder_ / file, damaged, key, usable)) {
        doc.root = std::move(*root);
        doc.fromMainFile = true;
        return doc;
    }
    // The main file is gone or damaged: fall back on the copy of the last good one.
    bool backupDamaged = false;
    fs::path backup = folder_ / BackupName(file);
    if (auto root = ReadObject(backup, backupDamaged, key, usable)) {
        spdlog::warn("Using the backup \"{}\"", backup.string());
        doc.root = std::move(*root);
    } else if (damaged) {
        spdlog::warn("No usable backup for \"{}\"; starting from defaults", file);
    }
    return doc;
}

std::optional<SavePackage::Json> SavePackage::Load(const std::string& file, const std::string& key,
                                                   const Usable& usable) {
    Document doc = Read(file, key, usable);
    auto found = doc.root.find(key);
    if (found == doc.root.end()) return std::nullopt;
    return *found;
}

AtomicFile::Ticket SavePackage::Save(const std::string& file, const std::string& key, Json value) {
    Document doc = Read(file);
    doc.root[key] = std::move(value);
    // The file the new one replaces becomes the backup, when it was good: the writer gives it the second
    // name just before the new file takes the first. A damaged one was set aside and the backup kept.
    return AtomicFile::WriteLater(folder_ / file, doc.root.dump(),
                                  doc.fromMainFile ? folder_ / BackupName(file) : fs::path());
}

}  // namespace eng
