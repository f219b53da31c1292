/*
 * Checks how recipes become clips: note names to frequencies, the provided recipes loaded through
 * an asset store, timed synthesis against heard, the music's loop point and the errors of recipes
 * it refuses. The store tests call ProvideSounds first, since it registers the recipes and returns
 * the keys that LoadNow then loads. Heard and timed clips live in two worlds because both sets use
 * the same keys. The last two tests pass JSON straight to the synthesis functions and need no
 * world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "art/sound/SoundLibrary.h"
#include "art/sound/Synth.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"

namespace art {

TEST(Synth, NoteNames) {
    struct Case {
        const char* name;
        float hz;
    } cases[] = {{"A4", 440.0f}, {"A5", 880.0f}, {"C4", 261.63f}, {"C#5", 554.37f}, {"Bb3", 233.08f},
                 {"x4", 0},      {"A", 0},       {"A4z", 0},      {".", 0}};
    // A name that is no note gives 0 and does not throw: an unknown letter, a missing octave,
    // trailing text or a lone dot.
    for (auto& c : cases) EXPECT_NEAR(NoteFrequency(c.name), c.hz, 0.05f) << c.name;
}

TEST(Synth, EveryRecipeRendersWithinRangeAndEndsQuietly) {
    eng::World world;
    auto& store = world.Service<eng::AssetStore>();
    auto keys = ProvideSounds(store, LUMEVIA_ASSET_DIR);
    ASSERT_GT(keys.size(), 30u);
    for (const auto& key : keys) {
        auto clip = store.LoadNow<eng::AudioClip>(key);
        ASSERT_TRUE(clip) << key;
        ASSERT_GT(clip->frames(), 100u) << key;
        int peak = 0;
        for (auto s : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 1000) << key << " is nearly silent";
        EXPECT_LT(peak, 32767) << key << " clips";
        // Only keys under Sound/ must end near zero; a looping track may end anywhere on the wave,
        // as long as its start carries on from there.
        if (key.starts_with("Sound/")) {
            EXPECT_LT(std::abs(clip->samples.back()), 200) << key << " ends with a click";
        }
    }
}

// A world that plays silently gets timed clips: each as long as the heard one, holding no samples.
TEST(Synth, TimedClipsKeepTheHeardLengthWithoutSamples) {
    eng::World heardWorld, timedWorld;
    auto& heard = heardWorld.Service<eng::AssetStore>();
    auto& timed = timedWorld.Service<eng::AssetStore>();
    const auto keys = ProvideSounds(heard, LUMEVIA_ASSET_DIR);
    // Equal key lists, order included, let one loop over keys load from both stores.
    ASSERT_EQ(ProvideSounds(timed, LUMEVIA_ASSET_DIR, Synthesis::Timed), keys);
    for (const auto& key : keys) {
        auto a = heard.LoadNow<eng::AudioClip>(key), b = timed.LoadNow<eng::AudioClip>(key);
        ASSERT_TRUE(a && b) << key;
        EXPECT_EQ(b->frames(), a->frames()) << key;
        EXPECT_EQ(b->name, a->name) << key;
        EXPECT_TRUE(b->samples.empty()) << key;
    }
}

TEST(Synth, MusicLoopsWithoutAJump) {
    auto clip = SynthesizeMusic(nlohmann::json::parse(R"({"bpm": 120, "chords": ["C", "G"],
        "drums": {"kick": "x...x...x...x..."}, "bass": "x.x.x.x.x.x.x.x.", "tune": ["C5 . . . E5 . . . G5 . . . C6 . . ."]})"));
    // Two bars of 120 bpm are 4 s exactly.
    EXPECT_NEAR(clip->length(), 4.0f, 0.001f);
    // Across the loop point the wave moves no more than it does elsewhere.
    auto& s = clip->samples;
    // Samples interleave two channels, so s[0] and s[size - 2] are the first and last of the same
    // channel.
    int jump = std::abs(s[0] - s[s.size() - 2]);
    int typical = 0;
    // Despite its name this is the largest step between neighbours in that channel, so the seam
    // may equal the steepest move in the track but not exceed it.
    for (std::size_t i = 2; i < s.size(); i += 2) typical = std::max(typical, std::abs(s[i] - s[i - 2]));
    EXPECT_LE(jump, typical);
}

TEST(Synth, BadRecipesNameTheirField) {
    // A timed clip's recipe fails just as a heard one's does.
    for (Synthesis how : {Synthesis::Heard, Synthesis::Timed}) {
        // Returns the exception's text, so rfind(field, 0) == 0 below means the message starts
        // with the field's name.
        auto message = [how](const char* text, bool music) {
            try {
                auto j = nlohmann::json::parse(text);
                music ? SynthesizeMusic(j, how) : SynthesizeEffect(j, how);
            } catch (const std::invalid_argument& e) {
                return std::string(e.what());
            }
            // Starts with none of the field names, so a recipe that is accepted fails its check.
            return std::string("no error");
        };
        EXPECT_EQ(message(R"({"voices": [{"wave": "kazoo"}]})", false).rfind("wave", 0), 0u);
        EXPECT_EQ(message(R"({"voices": [{"freq": "high"}]})", false).rfind("freq", 0), 0u);
        EXPECT_EQ(message(R"({"voices": [], "gain": "loud"})", false).rfind("gain", 0), 0u);
        EXPECT_EQ(message(R"({"chords": ["Hm"]})", true).rfind("chords", 0), 0u);
        EXPECT_EQ(message(R"({"bpm": 1000, "chords": ["C"]})", true).rfind("bpm", 0), 0u);
        EXPECT_EQ(message(R"({"chords": ["C"], "gain": "loud"})", true).rfind("gain", 0), 0u);
    }
}

}  // namespace art
