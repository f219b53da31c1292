#pragma once
// The playable models. A model's id is its position in `modelData`.

#include <string>
#include <vector>

#include "foundation/defs/Enums.h"
#include "foundation/util/JsonFields.h"

/// One playable model: its pictures, price kind and the asset keys of its look. `hairPath` and
/// `shoePath` are stored without the ".prefab" ending.
struct ModelData {
    int modelID = 0;
    std::string modelName;  // also an opponent's name
    std::string modelUiImg;
    std::string modelAvatar;  // the photo feed's avatar
    PayType payType{};
    std::string skinMat;
    std::string skinMatNoUnterwear;
    std::string skinFace;
    std::string emotionMat;
    std::string emotionMatClose;
    std::string shirtMat;
    std::string skirtMat;
    std::string hairPath;
    std::string shoePath;
    std::string modelWalkAnim;
    std::string modelWinAnim;
};
JSON_FIELDS(ModelData, modelID, modelName, modelUiImg, modelAvatar, payType, skinMat, skinMatNoUnterwear,
            skinFace, emotionMat, emotionMatClose, shirtMat, skirtMat, hairPath, shoePath, modelWalkAnim,
            modelWinAnim)

struct AllModelData {
    static constexpr const char* kAssetName = "AllModelData";
    std::vector<ModelData> modelData;
    std::vector<int> fixedSuggestModelID;  // offered first after battles
};
JSON_FIELDS(AllModelData, modelData, fixedSuggestModelID)

/// Each model's id is its position; the suggested ids are models.
void CheckDefinition(const AllModelData& data, const JsonFields::Reader& reader);
