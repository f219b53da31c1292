#pragma once
// Small typed settings of the player (switches, one-time flags), kept in one JSON file.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/AtomicFile.h"

namespace eng {

/// Int, float and string values by key, read from `preferences.json` in the data folder when
/// created. Setters change memory only; `Save` writes the whole store to disk at once. A value read
/// as another type than it was stored with gives the default. A damaged file is set aside (logged)
/// and the store starts empty.
class PreferenceStore {
  public:
    static constexpr const char* kFileName = "preferences.json";

    explicit PreferenceStore(const std::filesystem::path& dataFolder);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);

    /// Hands the whole store to the writer thread (`AtomicFile::WriteLater`) and returns at once.
    AtomicFile::Ticket Save() const;

  private:
    std::filesystem::path path_;
    nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
};

}  // namespace eng
