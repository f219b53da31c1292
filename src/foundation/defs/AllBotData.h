/*
 * Declares two independent stored tables, one listing opponents' looks and animations, the other
 * listing model paths with a default. Both are plain data, with no lookups or checks.
 */
#pragma once
// Opponent and user-model tables that the editor keeps; the game does not read them.

#include <string>
#include <vector>

#include "foundation/util/JsonFields.h"

struct BotData {
    std::string name;
    std::string skinMat;
    std::string emotionMat;
    std::string shirtMat;
    std::string skirtMat;
    std::string hairPath;
    std::string shoePath;
    std::string idleAnim;
    std::string walkAnim;
    std::string winAnim;
    // The only number here; it starts at 0 so that a default-built record holds a defined value.
    int effectIndex = 0;
};
JSON_FIELDS(BotData, name, skinMat, emotionMat, shirtMat, skirtMat, hairPath, shoePath, idleAnim, walkAnim,
            winAnim, effectIndex)

struct AllBotData {
    static constexpr const char* kAssetName = "AllBotData";
    std::vector<BotData> botSet;
};
JSON_FIELDS(AllBotData, botSet)

struct UserModelData {
    static constexpr const char* kAssetName = "UserModelData";
    std::vector<std::string> modelPath;
    // Held apart from `modelPath`; nothing here requires it to be in that list.
    std::string defaultModelPath;
};
JSON_FIELDS(UserModelData, modelPath, defaultModelPath)
