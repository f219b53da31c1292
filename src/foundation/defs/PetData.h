#pragma once
// Pet ids to pet template keys.
//
// `pets` is stored as a JSON object whose keys are the pet ids: {"0": "Pet/pet_0"}.

#include <map>
#include <string>

#include "foundation/util/JsonFields.h"

struct PetData {
    static constexpr const char* kAssetName = "PetData";
    std::map<int, std::string> pets;
};
JSON_FIELDS(PetData, pets)
