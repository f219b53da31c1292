#pragma once
// One post of the photo feed, stored in the save record.

#include <string>

#include "foundation/util/JsonFields.h"

struct PostInfo {
    std::string imgName;  // file name of the photo in the data folder
    int like = 0;
    std::string caption;

    PostInfo() = default;
    PostInfo(std::string imgName, int like, std::string caption)
        : imgName(std::move(imgName)), like(like), caption(std::move(caption)) {}

    bool operator==(const PostInfo&) const = default;
};
JSON_FIELDS(PostInfo, imgName, like, caption)
