// The game's own sounds, as the sound asset names them: every sound id has a clip of its own, every
// map its own music, and none of them is silent, clips, starts late or clicks where it ends or loops.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "art/maps/Runway.h"
#include "art/sound/SoundLibrary.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"

namespace art {
namespace {

constexpr int kSoundIds = 44;  // ButtonClick 0 .. Capture_Screen 43

nlohmann::json Data(const char* file) {
    std::ifstream in(std::string(LUMEVIA_ASSET_DIR) + "/data/" + file);
    return nlohmann::json::parse(in);
}

class SoundContent : public ::testing::Test {
  protected:
    void SetUp() override {
        auto keys = ProvideSounds(world.Service<eng::AssetStore>(), LUMEVIA_ASSET_DIR);
        provided.insert(keys.begin(), keys.end());
        audio = Data("AudioClipData.json");
    }
    std::shared_ptr<eng::AudioClip> Load(const std::string& key) {
        return world.Service<eng::AssetStore>().LoadNow<eng::AudioClip>(key);
    }

    eng::World world;
    std::set<std::string> provided;
    nlohmann::json audio;
};

/// How far the wave moves from one sample to the next, on average, over the 20 ms each side of the
/// loop point: the seam itself should move no more than three times that, or it is heard as a click.
int StepNearSeam(const std::vector<std::int16_t>& s, std::size_t channel) {
    const std::size_t frames = s.size() / 2, window = eng::AudioClip::kSampleRate / 50;
    long total = 0;
    for (std::size_t f = 1; f < window; ++f) {
        total += std::abs(s[2 * f + channel] - s[2 * (f - 1) + channel]);
        total += std::abs(s[2 * (frames - f) + channel] - s[2 * (frames - f - 1) + channel]);
    }
    return static_cast<int>(total / static_cast<long>(2 * (window - 1)));
}

TEST_F(SoundContent, EverySoundIdPlaysAClipOfItsOwn) {
    std::map<int, std::string> byId;
    std::set<std::string> refs;
    for (const auto& entry : audio["clipList"]) {
        const int id = entry["clipName"].get<int>();
        const std::string ref = entry["clipReference"].get<std::string>();
        EXPECT_TRUE(byId.emplace(id, ref).second) << "sound id " << id << " is listed twice";
        EXPECT_TRUE(refs.insert(ref).second) << ref << " plays for two sound ids";
        EXPECT_TRUE(provided.count(ref))
            << "sound id " << id << " names " << ref << ", which no recipe makes";
    }
    for (int id = 0; id < kSoundIds; ++id) EXPECT_TRUE(byId.count(id)) << "sound id " << id << " has no clip";
    EXPECT_EQ(byId.size(), static_cast<std::size_t>(kSoundIds));
}

TEST_F(SoundContent, EveryEffectIsHeardAtOnceWithinRangeAndStopsCleanly) {
    for (const auto& entry : audio["clipList"]) {
        const std::string key = entry["clipReference"].get<std::string>();
        auto clip = Load(key);
        ASSERT_TRUE(clip) << key;
        const auto& s = clip->samples;
        int peak = 0;
        for (auto v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 3000) << key << " is too quiet to hear over the music";
        // The soft limiter keeps every sample below full scale; a run of them near it is clipping.
        const auto nearFull =
            std::count_if(s.begin(), s.end(), [](std::int16_t v) { return std::abs(v) > 32000; });
        EXPECT_LT(nearFull, 8) << key << " clips";
        // A tap's answer starts within 40 ms.
        std::size_t first = 0;
        while (first < s.size() && std::abs(static_cast<int>(s[first])) < peak / 20) ++first;
        EXPECT_LT(static_cast<float>(first / 2) / static_cast<float>(eng::AudioClip::kSampleRate), 0.04f)
            << key << " starts late";
        // It fades out rather than stopping on a sample far from zero.
        EXPECT_LT(std::abs(s[s.size() - 1]), 200) << key;
        EXPECT_LT(std::abs(s[s.size() - 2]), 200) << key;
    }
}

TEST_F(SoundContent, EveryMapHasItsOwnSeamlessMusicLoop) {
    std::vector<std::string> tracks = audio["bgAudioClips"].get<std::vector<std::string>>();
    const auto maps = Data("CustomizeData.json")["mapItems"].size() - 1;  // id 0 is none
    ASSERT_EQ(tracks.size(), maps) << "one track a map";
    ASSERT_EQ(tracks.size(), static_cast<std::size_t>(maps::kMapCount));
    EXPECT_EQ(std::set<std::string>(tracks.begin(), tracks.end()).size(), tracks.size()) << "a track a map";
    std::set<std::size_t> lengths;
    for (const auto& key : tracks) {
        auto clip = Load(key);
        ASSERT_TRUE(clip) << key;
        const auto& s = clip->samples;
        ASSERT_GT(clip->length(), 6.0f) << key << " is too short a loop";
        lengths.insert(s.size());
        for (std::size_t ch = 0; ch < 2; ++ch) {
            const int jump = std::abs(s[ch] - s[s.size() - 2 + ch]);
            EXPECT_LE(jump, 3 * StepNearSeam(s, ch) + 32)
                << key << " clicks at its loop point, channel " << ch;
        }
        int peak = 0;
        for (auto v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 8000) << key << " is too quiet";
        const auto nearFull =
            std::count_if(s.begin(), s.end(), [](std::int16_t v) { return std::abs(v) > 32000; });
        EXPECT_LT(nearFull, static_cast<long>(s.size() / 10000)) << key << " clips";
        // No hole in the beat: every quarter second carries sound.
        const std::size_t window = static_cast<std::size_t>(eng::AudioClip::kSampleRate / 4) * 2;
        for (std::size_t at = 0; at + window <= s.size(); at += window) {
            int loud = 0;
            for (std::size_t i = at; i < at + window; ++i)
                loud = std::max(loud, std::abs(static_cast<int>(s[i])));
            EXPECT_GT(loud, peak / 20)
                << key << " falls silent at " << at / 2 / eng::AudioClip::kSampleRate << " s";
        }
    }
    EXPECT_GT(lengths.size(), 1u) << "the maps' tracks are not all the same loop";
}

}  // namespace
}  // namespace art
