#pragma once
// The queen road. Only the ranks drive the game; the road's look comes from its own templates.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "foundation/util/JsonFields.h"

struct Rank {
    int rank = 0;
    int star = 0;
    std::string nameTagPath;  // the rank's name-tag picture
};
JSON_FIELDS(Rank, rank, star, nameTagPath)

struct QueenEventData {
    static constexpr const char* kAssetName = "QueenEventData";
    std::string startPointPath;
    std::string middelPointPath;
    std::string lastPointPath;
    glm::vec3 spawnPosRate{0.0f, -0.081f, 1.52f};
    glm::vec3 spawnPosConnect{0.0f, 0.0f, 5.521f};
    glm::vec3 addPos{0.0f};
    float rotateValue = 2.5f;
    std::vector<Rank> rank;
};
JSON_FIELDS(QueenEventData, startPointPath, middelPointPath, lastPointPath, spawnPosRate, spawnPosConnect,
            addPos, rotateValue, rank)

/// The road needs at least six ranks: the first-visit name tag and one for each hundred.
void CheckDefinition(const QueenEventData& data, const JsonFields::Reader& reader);
