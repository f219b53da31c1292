/*
 * Samples keyframed bone tracks at a given time and keeps the clip's events in time order.
 * ClipTime turns running seconds into a time within the clip, which suits BoneTrack::Sample; that
 * overwrites just the parts of the pose that have keys.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Needs at least one key and keys sorted by time. Times outside the keys hold the first or last
// value.
template <class T, class Mix>
T SampleKeys(const std::vector<Keyframe<T>>& keys, float time, Mix mix) {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The early returns ensure that next is neither the first key nor the end, so the key before
    // it exists. With keys at 0, 1 and 3, time 2 falls between 1 and 3 and u is 0.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe<T>& k) { return t < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    const float u = span > 0 ? (time - prev->time) / span : 1.0f;
    return mix(prev->value, next->value, u);
}

glm::vec3 MixVec(const glm::vec3& a, const glm::vec3& b, float u) { return glm::mix(a, b, u); }
glm::quat MixQuat(const glm::quat& a, const glm::quat& b, float u) { return glm::slerp(a, b, u); }

}  // namespace

void BoneTrack::Sample(float time, BonePose& pose) const {
    if (!position.empty()) pose.position = SampleKeys(position, time, MixVec);
    // Normalizing keeps the rotation at unit length even when a stored key is slightly off.
    if (!rotation.empty()) pose.rotation = glm::normalize(SampleKeys(rotation, time, MixQuat));
    if (!scale.empty()) pose.scale = SampleKeys(scale, time, MixVec);
}

BoneTrack& AnimationClip::Track(const std::string& bone) {
    for (BoneTrack& t : tracks)
        if (t.bone == bone) return t;
    tracks.push_back({bone, {}, {}, {}});
    return tracks.back();
}

const BoneTrack* AnimationClip::FindTrack(const std::string& bone) const {
    for (const BoneTrack& t : tracks)
        if (t.bone == bone) return &t;
    return nullptr;
}

void AnimationClip::AddEvent(float time, std::string eventName) {
    // The upper bound places a new event after those with the same time, so they stay in the order
    // they were added.
    auto pos = std::upper_bound(events.begin(), events.end(), time,
                                [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(pos, {time, std::move(eventName)});
}

float AnimationClip::ClipTime(double seconds, bool looping) const {
    if (length <= 0) return 0;
    if (looping) {
        const double wrapped = std::fmod(seconds, static_cast<double>(length));
        // The remainder keeps the sign of its input: with length 2, -0.5 s gives -0.5 and is
        // shifted to 1.5. Exactly 2 s wraps to 0, while a clip that does not loop stays at 2.
        return static_cast<float>(wrapped < 0 ? wrapped + length : wrapped);
    }
    return static_cast<float>(std::clamp(seconds, 0.0, static_cast<double>(length)));
}

}  // namespace eng
