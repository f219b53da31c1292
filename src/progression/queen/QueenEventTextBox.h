#pragma once
// The queen's lines. Line i of `winText` and `visitText` is voiced by the i-th of the seven queen clips,
// so each holds at most seven; the final line at the last rank is always voiced by the seventh.

#include <string>
#include <vector>

#include "foundation/util/JsonFields.h"

struct QueenEventTextBox {
    static constexpr const char* kAssetName = "QueenEventTextBox";
    /// Said when the player comes without new stars.
    std::vector<std::string> winText;
    /// Said when she arrives on her new stand.
    std::vector<std::string> visitText;
    /// Said at the last rank.
    std::vector<std::string> congratText;
};
JSON_FIELDS(QueenEventTextBox, winText, visitText, congratText)

/// Every list holds a line, and the voiced ones at most seven.
void CheckDefinition(const QueenEventTextBox& data, const JsonFields::Reader& reader);
