/*
 * Checks audio sources and clip conversion with no sound device, where a source must keep track of
 * its clip's time by itself. Stepping the world moves that time on, so a clip ends after enough
 * frames rather than after real seconds. Conversion turns float samples into interleaved 16-bit
 * stereo.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"

namespace eng {

TEST(Audio, SilentSourceKeepsTimeOfItsClip) {
    World world;
    auto& src = world.CreateNode("speaker").Add<AudioSource>();
    world.Step(0.016f);
    ASSERT_FALSE(world.Service<Audio>().hasDevice());
    src.clip = AudioClip::FromMono("beep", std::vector<float>(AudioClip::kSampleRate / 2, 0.5f));  // 0.5 s
    EXPECT_FLOAT_EQ(src.clip->length(), 0.5f);
    src.Play();
    EXPECT_TRUE(src.isPlaying());
    for (int i = 0; i < 20; ++i) world.Step(0.02f);  // 0.4 s
    EXPECT_TRUE(src.isPlaying());
    // Total time goes from 0.4 s to 0.6 s, past the clip's 0.5 s.
    for (int i = 0; i < 10; ++i) world.Step(0.02f);
    EXPECT_FALSE(src.isPlaying());

    src.loop = true;
    src.Play();
    for (int i = 0; i < 100; ++i) world.Step(0.02f);
    EXPECT_TRUE(src.isPlaying());
    src.Stop();
    EXPECT_FALSE(src.isPlaying());

    // A one-shot does not count as the source's own clip.
    src.PlayOneShot(AudioClip::FromMono("click", std::vector<float>(100, 0.1f)));
    EXPECT_FALSE(src.isPlaying());
}

TEST(Audio, ClipConversionClampsAndInterleaves) {
    auto clip = AudioClip::FromStereo("s", {2.0f, -2.0f, 0.0f, 0.5f, 0.25f});
    ASSERT_EQ(clip->samples.size(), 4u);  // the odd sample is dropped
    EXPECT_EQ(clip->samples[0], 32767);
    EXPECT_EQ(clip->samples[1], -32767);
    // 0.5 x 32767 = 16383.5, which rounds up.
    EXPECT_EQ(clip->samples[3], 16384);
    // Each mono value is written to both channels, so two values give four samples. A NaN becomes
    // silence.
    auto mono = AudioClip::FromMono("m", {0.5f, std::numeric_limits<float>::quiet_NaN()});
    ASSERT_EQ(mono->samples.size(), 4u);
    EXPECT_EQ(mono->samples[0], mono->samples[1]);
    EXPECT_EQ(mono->samples[2], 0);
}

TEST(Audio, VolumeIsClampedAndDisabledSourceStops) {
    World world;
    auto& node = world.CreateNode("speaker");
    auto& src = node.Add<AudioSource>();
    world.Step(0.016f);
    src.SetVolume(3.0f);
    EXPECT_EQ(src.volume(), 1.0f);
    src.SetVolume(-1.0f);
    EXPECT_EQ(src.volume(), 0.0f);
    src.clip = AudioClip::FromMono("tone", std::vector<float>(AudioClip::kSampleRate, 0.2f));
    // Looping, and with no Step before the node is switched off, the tone cannot have ended by
    // itself.
    src.loop = true;
    src.Play();
    node.SetActive(false);
    EXPECT_FALSE(src.isPlaying());
}

}  // namespace eng
