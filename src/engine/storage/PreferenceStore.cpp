/*
 * Keeps the settings as one JSON object in memory, filled once from disk by the constructor.
 * Getters check the stored JSON type before converting and fall back on the caller's default;
 * setters replace whatever the key held, of any type. Nothing reaches the disk until the whole
 * object is handed over by a save.
 */
#include "engine/storage/PreferenceStore.h"

#include <cmath>
#include <limits>

#include <spdlog/spdlog.h>

#include "engine/storage/AtomicFile.h"

namespace eng {

PreferenceStore::PreferenceStore(const std::filesystem::path& dataFolder) : path_(dataFolder / kFileName) {
    if (!AtomicFile::Exists(path_)) return;
    auto text = AtomicFile::Read(path_);
    try {
        if (text) {
            auto parsed = nlohmann::ordered_json::parse(*text);
            if (parsed.is_object()) {
                values_ = std::move(parsed);
                return;
            }
        }
    } catch (const nlohmann::ordered_json::exception& e) {
        spdlog::error("Preferences \"{}\" are damaged ({}); using defaults", path_.string(), e.what());
        AtomicFile::SetAside(path_);
        return;
    }
    // Reached when the file gave no text, or valid JSON of another kind such as an array, which
    // parses without throwing. Moving it away keeps the next save from replacing it.
    spdlog::error("Preferences \"{}\" {}; using defaults", path_.string(),
                  text ? "are not a JSON object" : "cannot be read");
    AtomicFile::SetAside(path_);
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end() || !found->is_number_integer()) return defaultValue;
    auto value = found->get<long long>();
    // Checked in the wider type before narrowing: a stored 3000000000 gives the default, not a
    // wrapped number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(value);
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    auto found = values_.find(key);
    // A number written without a fraction or exponent, such as 2, parses as an integer and so
    // gives the default here.
    if (found == values_.end() || !found->is_number_float()) return defaultValue;
    auto value = found->get<float>();
    return std::isfinite(value) ? value : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end() || !found->is_string()) return defaultValue;
    return found->get<std::string>();
}

void PreferenceStore::SetInt(const std::string& key, int value) { values_[key] = value; }

void PreferenceStore::SetFloat(const std::string& key, float value) {
    // A value that is not finite cannot be written as JSON; it reads back as the default.
    if (std::isfinite(value)) {
        // A whole value is dumped with its fraction, 2 as 2.0, so it is still a float after
        // reloading.
        values_[key] = static_cast<double>(value);
    } else {
        // The key stays present, so HasKey is still true for it.
        values_[key] = nullptr;
    }
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) { values_[key] = value; }

bool PreferenceStore::HasKey(const std::string& key) const { return values_.contains(key); }

void PreferenceStore::DeleteKey(const std::string& key) { values_.erase(key); }

// The text is made here, on the calling thread, so later setters do not change a write that is
// still waiting.
AtomicFile::Ticket PreferenceStore::Save() const { return AtomicFile::WriteLater(path_, values_.dump()); }

}  // namespace eng
