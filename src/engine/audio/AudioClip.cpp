/*
 * Builds clips in the mixer's sample layout from float sound, or with a length alone.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

std::int16_t ToPcm(float v) {
    // Clamping would let NaN through, so non-finite samples become silence first. After that 0.5
    // gives 16384 and -1 gives -32767.
    if (!std::isfinite(v)) v = 0;
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromMono(std::string name, const std::vector<float>& mono) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->samples.reserve(mono.size() * 2);
    for (float v : mono) {
        auto s = ToPcm(v);
        clip->samples.push_back(s);
        clip->samples.push_back(s);
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromStereo(std::string name, const std::vector<float>& stereo) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    // Clears the lowest bit: five floats reserve room for four, and the loop likewise leaves out
    // the unpaired last one.
    clip->samples.reserve(stereo.size() & ~std::size_t{1});
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        clip->samples.push_back(ToPcm(stereo[i]));
        clip->samples.push_back(ToPcm(stereo[i + 1]));
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Timed(std::string name, std::size_t frames) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    // With samples empty, frames() falls back to this count, so 44100 gives a length of one
    // second.
    clip->timedFrames = frames;
    return clip;
}

}  // namespace eng
