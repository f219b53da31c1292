#pragma once
// AudioClip: sound in memory as interleaved 16-bit stereo at 44.1 kHz, the mixer's own format, so a
// clip plays without conversion. Clips are made by the game's sound synthesis (off the main thread) and
// shared by pointer.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct AudioClip {
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    std::string name;
    std::vector<std::int16_t> samples;  // interleaved left, right
    /// A clip made only to be timed (for a world that plays silently) holds no samples, just its length.
    std::size_t timedFrames = 0;

    /// Length in seconds.
    float length() const { return static_cast<float>(frames()) / kSampleRate; }
    std::size_t frames() const { return samples.empty() ? timedFrames : samples.size() / kChannels; }
    /// A clip from mono float samples in [-1, 1] (clamped), copied to both channels.
    static std::shared_ptr<AudioClip> FromMono(std::string name, const std::vector<float>& mono);
    /// A clip from interleaved stereo float samples in [-1, 1] (clamped).
    static std::shared_ptr<AudioClip> FromStereo(std::string name, const std::vector<float>& stereo);
    /// A clip of `frames` frames that nobody will hear: it keeps time, it holds no sound.
    static std::shared_ptr<AudioClip> Timed(std::string name, std::size_t frames);
};

}  // namespace eng
