#pragma once
// AnimationClip: keyed local transforms of bones, by bone name, plus named events at times. Times are in
// seconds from the clip's start. A clip is shared, read-only data: hold it as shared_ptr<const
// AnimationClip>. Positions and scales are sampled linearly between keys, rotations by the short slerp;
// before the first key and after the last the end keys hold. A channel without keys leaves the bone's rest
// value.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace eng {

template <class T>
struct Keyframe {
    float time;
    T value;
};

/// One bone's local transform.
struct BonePose {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
};

struct BoneTrack {
    std::string bone;
    std::vector<Keyframe<glm::vec3>> position;  // by rising time
    std::vector<Keyframe<glm::quat>> rotation;
    std::vector<Keyframe<glm::vec3>> scale;
    /// Overwrites the channels this track has keys for in `pose`, at `time` seconds.
    void Sample(float time, BonePose& pose) const;
};

/// A moment in a clip that the animator reports to its event callback when its playback passes it.
struct AnimationEvent {
    float time = 0;
    std::string name;
};

class AnimationClip {
  public:
    AnimationClip() = default;
    AnimationClip(std::string clipName, float clipLength, bool looping)
        : name(std::move(clipName)), length(clipLength), loop(looping) {}

    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<BoneTrack> tracks;
    std::vector<AnimationEvent> events;  // by rising time

    /// The track of `bone`, made on first use.
    BoneTrack& Track(const std::string& bone);
    const BoneTrack* FindTrack(const std::string& bone) const;
    /// Adds an event, keeping the list in time order.
    void AddEvent(float time, std::string eventName);
    /// Where playback `seconds` after the start falls in the clip: wrapped for a looping clip, held at
    /// the ends for one that does not loop.
    float ClipTime(double seconds, bool looping) const;
};

}  // namespace eng
