/*
 * Checks the sound manager's saved switches, its effect and music loading, and the button that
 * flips between on and off. Each test builds a manager in a fresh world with its own data folder,
 * then steps frames by hand, because store loads and the button's flip take frames to complete.
 * Factories in the asset store count their calls, which shows that clips are fetched on demand and
 * then kept. Static calls such as PlayOneShot act on the manager that the scene holds.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/sound/OnOffButton.h"
#include "foundation/sound/SoundManager.h"
#include "support/TempFolder.h"

namespace {

// Fills the clip with one constant sample, 44100 per second of length: 0.1 s gives 4410 samples.
// The tests look at names and identity, never at the sound itself.
std::shared_ptr<eng::AudioClip> Tone(const std::string& name, float seconds) {
    return eng::AudioClip::FromMono(name,
                                    std::vector<float>(static_cast<std::size_t>(seconds * 44100), 0.2f));
}

class SoundTest : public ::testing::Test {
  protected:
    // Members are built in declaration order, so folder must stay declared above world, which
    // takes its path here. The reverse order on destruction keeps the folder until the world is
    // gone.
    SoundTest() : world({.seed = 1, .dataDir = folder.path()}) {}

    /// A sound manager as the scene builder makes it: two sources and a sound asset.
    SoundManager& Make(std::shared_ptr<AudioClipData> data) {
        auto& node = world.CreateNode("SoundManager");
        auto& m = node.Add<SoundManager>();
        m.music = &node.AddChild("Music").Add<eng::AudioSource>();
        m.music->loop = true;
        m.sound = &node.AddChild("Sound").Add<eng::AudioSource>();
        m.clipReferenceData = std::move(data);
        // The sources and data are assigned after Add, so the manager sets itself up from them
        // during this step. Callers get it with its clip table and volumes ready.
        world.Step(0.016f);
        return m;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.016f);
    }

    TempFolder folder;
    eng::World world;
};

TEST_F(SoundTest, SwitchesFlipOnDiskAndStartMutedPerChannel) {
    {
        // Writes the sound switch as off before a manager exists. The music key is left out, so
        // music falls back to 1.
        eng::PreferenceStore stored(folder.path());
        stored.SetInt(SoundManager::kSoundKey, 0);
        stored.Save();
    }
    auto& m = Make(std::make_shared<AudioClipData>());
    EXPECT_EQ(m.volumeMusic, 1);
    EXPECT_EQ(m.volumSound, 0);
    EXPECT_EQ(m.sound->volume(), 0.0f);
    EXPECT_EQ(m.music->volume(), 1.0f);

    m.ChangeStatusMusic();
    // A new store reads what is on disk rather than a value held in memory. The fallback is the
    // opposite of the expected value, so a key that was never written fails the check.
    EXPECT_EQ(eng::PreferenceStore(folder.path()).GetInt(SoundManager::kMusicKey, 1), 0);
    EXPECT_EQ(m.music->volume(), 0.0f);
    m.ChangeStatusMusic();
    EXPECT_EQ(eng::PreferenceStore(folder.path()).GetInt(SoundManager::kMusicKey, 0), 1);
    EXPECT_TRUE(SoundManager::IsMusicOn());
    EXPECT_FALSE(SoundManager::IsSoundOn());
}

TEST_F(SoundTest, EffectsLoadOncePerIdAndPlayFromTheCache) {
    int loads = 0;
    auto& store = world.Service<eng::AssetStore>();
    // The comma operator counts the call and then returns the clip.
    store.Provide<eng::AudioClip>("Sound/a", [&] { return ++loads, Tone("a", 0.1f); });
    store.Provide<eng::AudioClip>("Sound/b", [&] { return ++loads, Tone("b", 0.1f); });
    auto data = std::make_shared<AudioClipData>();
    // The third entry repeats Top1, which ends the building of the table: Top1 keeps "Sound/a",
    // Lose is in, and TimeUp is left out although its own id appears once.
    data->clipList = {{ClipName::Top1, "Sound/a"},
                      {ClipName::Lose, "Sound/b"},
                      {ClipName::Top1, "Sound/b"},
                      {ClipName::TimeUp, "Sound/a"}};
    auto& m = Make(data);
    // The table stops at the id listed twice.
    EXPECT_EQ(m.clipReference.size(), 2u);
    EXPECT_FALSE(m.clipReference.contains(ClipName::TimeUp));

    // Two loads are pending together, and each must be stored under the id that asked for it,
    // whichever finishes first.
    SoundManager::PlayOneShot(ClipName::Top1);
    SoundManager::PlayOneShot(ClipName::Lose);
    EXPECT_TRUE(m.clipData.empty());  // loads complete on a later frame
    Frames(2);
    ASSERT_EQ(m.clipData.size(), 2u);
    EXPECT_EQ(m.clipData[ClipName::Top1]->name, "a");
    EXPECT_EQ(m.clipData[ClipName::Lose]->name, "b");
    SoundManager::PlayOneShot(ClipName::Top1);
    Frames(2);
    EXPECT_EQ(loads, 2);
    // An id without an entry plays nothing and loads nothing.
    SoundManager::PlayOneShot(ClipName::Wow);
    Frames(2);
    EXPECT_EQ(loads, 2);
}

TEST_F(SoundTest, AFailedLoadIsNotRetried) {
    int asks = 0;
    world.Service<eng::AssetStore>().Provide<eng::AudioClip>(
        "Sound/broken", [&]() -> std::shared_ptr<eng::AudioClip> { return ++asks, nullptr; });
    auto data = std::make_shared<AudioClipData>();
    data->clipList = {{ClipName::AddRuby, "Sound/broken"}};
    Make(data);
    // The two frames in each round let the failed load come back before the next play, so the
    // later rounds test that the failure is remembered and not that a pending load is shared.
    for (int i = 0; i < 3; ++i) {
        SoundManager::PlayOneShot(ClipName::AddRuby);
        Frames(2);
    }
    EXPECT_EQ(asks, 1);
}

TEST_F(SoundTest, MusicRestartsOnlyForANewIndexAndClampsToTheLastTrack) {
    auto data = std::make_shared<AudioClipData>();
    auto one = Tone("one", 5), two = Tone("two", 5);
    // These clips are ready objects rather than store keys, so GetBgMusic can start them without a
    // frame in between.
    data->bgClips = {one, two};
    auto& m = Make(data);
    m.GetBgMusic(0);
    ASSERT_TRUE(m.music->isPlaying());
    EXPECT_EQ(m.music->clip, one);
    Frames(30);
    m.GetBgMusic(0);  // already playing: the track runs on
    EXPECT_EQ(m.music->clip, one);
    // With two tracks, index 7 plays track 1, while bgIndex keeps the 7 that was asked for. A
    // repeated request is therefore compared with the requested index, not the clamped one.
    m.GetBgMusic(7);  // past the list: the last track
    EXPECT_EQ(m.bgIndex, 7);
    EXPECT_EQ(m.music->clip, two);
    // A new index restarts even when it is the same clip.
    data->bgClips = {one, one};
    m.GetBgMusic(0);
    EXPECT_EQ(m.music->clip, one);
    EXPECT_TRUE(m.music->isPlaying());
}

TEST_F(SoundTest, AMapsTrackIsMadeOnlyWhenItsMusicIsFirstAskedFor) {
    std::map<std::string, int> made;
    auto& store = world.Service<eng::AssetStore>();
    for (const char* key : {"Music/map1", "Music/map2"})
        store.Provide<eng::AudioClip>(key, [&made, key] { return ++made[key], Tone(key, 5); });
    store.Provide<eng::AudioClip>(
        "Music/map3", [&made]() -> std::shared_ptr<eng::AudioClip> { return ++made["Music/map3"], nullptr; });
    auto data = std::make_shared<AudioClipData>();
    data->bgAudioClips = {"Music/map1", "Music/map2", "Music/map3"};
    auto& m = Make(data);
    Frames(3);
    EXPECT_TRUE(made.empty()) << "nothing is made before it is asked for";
    // Prepared while the boot scene shows: made, not played, and ready when the home scene asks.
    m.PrepareMusic(1);
    Frames(3);
    EXPECT_EQ(made, (std::map<std::string, int>{{"Music/map2", 1}}));
    EXPECT_FALSE(m.music->isPlaying());
    // The prepared track starts within the call; no frame is stepped before the check.
    m.GetBgMusic(1);
    ASSERT_TRUE(m.music->isPlaying());
    EXPECT_EQ(m.music->clip->name, "Music/map2");
    // Another map's track is made when asked for, and starts once it arrives.
    m.GetBgMusic(0);
    // While the new track loads, the old one stays in place, so there is no gap in the music.
    EXPECT_EQ(m.music->clip->name, "Music/map2");
    Frames(3);
    EXPECT_EQ(m.music->clip->name, "Music/map1");
    // Both tracks are held by now, so switching there and back must not run either factory again.
    m.GetBgMusic(1);
    m.GetBgMusic(0);
    Frames(3);
    EXPECT_EQ(made["Music/map1"], 1);
    EXPECT_EQ(made["Music/map2"], 1) << "kept once made";
    EXPECT_EQ(m.music->clip->name, "Music/map1");
    // A track that cannot be made is asked for once, and what played plays on.
    m.GetBgMusic(2);
    Frames(3);
    m.GetBgMusic(2);
    Frames(3);
    EXPECT_EQ(made["Music/map3"], 1);
    EXPECT_EQ(m.music->clip->name, "Music/map1");
}

// A duplicate removes its component but leaves its node alive and active, so whatever else is on
// that node survives.
TEST_F(SoundTest, ASecondSoundManagerRemovesItself) {
    auto& first = Make(std::make_shared<AudioClipData>());
    auto& node = world.CreateNode("Another");
    node.Add<SoundManager>();
    Frames(1);
    EXPECT_EQ(SoundManager::Instance.Get(), &first);
    EXPECT_EQ(node.Get<SoundManager>(), nullptr);
    EXPECT_TRUE(node.activeSelf());
}

TEST_F(SoundTest, OnOffButtonIgnoresTapsWhileItFlips) {
    auto& canvas = world.CreateNode("Canvas");
    canvas.Add<eng::ui::Canvas>();
    auto& sw = canvas.AddChild("btnMusic");
    auto& bar = sw.AddChild("offUI").Add<eng::ui::RectTransform>();
    auto& onOff = sw.Add<OnOffButton>();
    onOff.offUI = &bar;
    onOff.clickBtn = &sw.Add<eng::ui::Button>();
    int ons = 0, offs = 0;
    onOff.onClickOn.Subscribe(nullptr, [&] { ++ons; });
    onOff.onClickOff.Subscribe(nullptr, [&] { ++offs; });
    Frames(1);
    // Restoring a saved state sets the bar to its full width of 100 at once, without the animation
    // that a tap starts.
    onOff.LoadSavedState(true);
    EXPECT_FLOAT_EQ(bar.size().x, 100);
    onOff.OnClick();
    // Five frames are 0.08 s, which is still inside the flip. The 20 frames after the ignored tap
    // add 0.32 s and let it end.
    Frames(5);
    onOff.OnClick();  // mid-flip: nothing
    EXPECT_TRUE(onOff.isChangeState);
    Frames(20);
    EXPECT_FALSE(onOff.isChangeState);
    EXPECT_FALSE(onOff.buttonState);
    EXPECT_FLOAT_EQ(bar.size().x, 40);
    // A second accepted tap would have flipped the button back and raised the on event; one off
    // and no on show that it was dropped, not queued.
    EXPECT_EQ(offs, 1);
    EXPECT_EQ(ons, 0);
    onOff.OnClick();
    Frames(20);
    EXPECT_EQ(ons, 1);
    EXPECT_FLOAT_EQ(bar.size().x, 100);
}

}  // namespace
