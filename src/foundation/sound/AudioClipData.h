#pragma once
// The sound asset: which stored clip plays for which sound id, and the background music of each map
// (entry i is the music of map i + 1). Clips are addressed by asset keys ("Sound/click", "Music/map1").

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "foundation/defs/ClipName.h"
#include "foundation/util/JsonFields.h"

struct AudioClipReference {
    ClipName clipName = ClipName::ButtonClick;
    std::string clipReference;
};
JSON_FIELDS(AudioClipReference, clipName, clipReference)

struct AudioClipData {
    static constexpr const char* kAssetName = "AudioClipData";
    std::vector<AudioClipReference> clipList;
    /// The music tracks' asset keys, as stored.
    std::vector<std::string> bgAudioClips;
    /// The tracks themselves, each made the first time its map's music is asked for (an empty entry is
    /// not asked for yet or still on its way).
    std::vector<std::shared_ptr<eng::AudioClip>> bgClips;
};
JSON_FIELDS(AudioClipData, clipList, bgAudioClips)
