/*
 * Loads definition files strictly: Parse turns a file into JSON, StrictReader refuses bad members,
 * and both fail by throwing a DefinitionError that starts with the file's path.
 */
#include "foundation/util/DefinitionFile.h"

#include "engine/assets/AssetFolder.h"
#include "engine/storage/AtomicFile.h"

namespace DefinitionFile {

std::filesystem::path& Folder() {
    // Built on the first call only; assigning through the returned reference redirects later
    // default-folder loads.
    static std::filesystem::path folder = eng::AssetFolder() / "data";
    return folder;
}

namespace {
std::string Shown(const std::filesystem::path& file) { return file.generic_string(); }
}  // namespace

JsonFields::Json Parse(const std::filesystem::path& file) {
    auto text = eng::AtomicFile::Read(file);
    if (!text) throw DefinitionError(Shown(file) + ": the file is missing or cannot be read");
    try {
        return JsonFields::Json::parse(*text);
    } catch (const JsonFields::Json::parse_error& e) {
        // Keep the library's position and reason, without its error code.
        std::string what = e.what();
        auto code = what.find("] ");
        throw DefinitionError(
            Shown(file) + ": not valid JSON: " + (code == std::string::npos ? what : what.substr(code + 2)));
    }
}

JsonFields::Reader StrictReader(const std::filesystem::path& file) {
    std::string name = Shown(file);
    // The lambda holds its own copy of the name because the reader outlives this call.
    return JsonFields::Reader{
        [name](const std::string& path, const std::string& problem) {
            throw DefinitionError(name + ": " + (path.empty() ? "the whole file" : path) + ": " + problem);
        },
        true};
}

}  // namespace DefinitionFile
