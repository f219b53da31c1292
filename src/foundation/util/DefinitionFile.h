#pragma once
// Read-only definitions (topics, models, catalogue, settings assets) loaded from JSON files, one file
// per asset, named after the asset's type, with the records' fields under their own names.

#include <filesystem>
#include <stdexcept>
#include <string>

#include "foundation/util/JsonFields.h"

/// A definition file that cannot be used. The message is one line naming the file and the field,
/// such as `assets/data/TopicData.json: topics[2].topicID: expected a whole number, found string`; start-up
/// prints it and stops.
class DefinitionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace DefinitionFile {

/// The folder that holds the definition files and the settings assets: the game's `assets/data`
/// unless a tool or a test points it elsewhere.
std::filesystem::path& Folder();

/// The parsed document in `file`. Throws `DefinitionError` when it is missing or not valid JSON.
JsonFields::Json Parse(const std::filesystem::path& file);

/// A reader that throws `DefinitionError` for any member it cannot use, unknown members included.
JsonFields::Reader StrictReader(const std::filesystem::path& file);

}  // namespace DefinitionFile

/// An asset whose records must agree with each other (ids equal to positions and the like) has a
/// `CheckDefinition(const T&, const JsonFields::Reader&)` that reports each fault to the reader.
template <class T>
concept CheckedDefinition = requires(const T& value, const JsonFields::Reader& reader) {
    CheckDefinition(value, reader);
};

/// Reads the definition `T` from `file` into `value`. Absent fields keep their values; anything
/// else that is wrong throws `DefinitionError`.
template <class T>
void FillFromDefinitionFile(const std::filesystem::path& file, T& value) {
    const JsonFields::Reader reader = DefinitionFile::StrictReader(file);
    JsonFields::Read(reader, DefinitionFile::Parse(file), value);
    if constexpr (CheckedDefinition<T>) CheckDefinition(std::as_const(value), reader);
}

template <class T>
T LoadDefinitionFile(const std::filesystem::path& file) {
    T value{};
    FillFromDefinitionFile(file, value);
    return value;
}

/// Reads `<folder>/<T::kAssetName>.json`.
template <class T>
T LoadDefinition(const std::filesystem::path& folder = DefinitionFile::Folder()) {
    return LoadDefinitionFile<T>(folder / (std::string(T::kAssetName) + ".json"));
}
