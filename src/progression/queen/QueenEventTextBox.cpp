/*
 * Checks the queen's lines once loaded and rejects lists that are empty or too long to voice.
 */
#include "progression/queen/QueenEventTextBox.h"

#include <fmt/format.h>

namespace {
// Has to match the number of clips QueenEventManager lists, since a line's index picks its clip.
constexpr std::size_t kVoices = 7;  // the queen's clips
}

void CheckDefinition(const QueenEventTextBox& data, const JsonFields::Reader& reader) {
    const std::pair<const char*, const std::vector<std::string>*> voiced[] = {{"winText", &data.winText},
                                                                              {"visitText", &data.visitText}};
    for (const auto& [name, lines] : voiced) {
        if (lines->empty()) reader.reject(name, "has no line");
        // Seven lines pass; an eighth would have index 7, for which there is no clip.
        if (lines->size() > kVoices)
            reader.reject(name,
                          fmt::format("has {} lines, at most {} can be voiced", lines->size(), kVoices));
    }
    if (data.congratText.empty()) reader.reject("congratText", "has no line");
}
