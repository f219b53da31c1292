#pragma once
// SoundManager: the one sound service of the run. It plays the current map's music and one-shot effects
// named by sound id; any code asks for an effect through SoundManager::PlayOneShot without holding it.
// The music and sound switches live in the preference store ("MUSIC_KEY", "SOUND_KEY"; 1 on, the
// default) and mute by volume only. Effects load on first use and stay cached by id.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/defs/ClipName.h"
#include "foundation/sound/AudioClipData.h"

class SoundManager : public eng::Component {
  public:
    static constexpr const char* kMusicKey = "MUSIC_KEY";
    static constexpr const char* kSoundKey = "SOUND_KEY";

    /// The one live sound manager (empty before it is created and after its world is gone).
    static eng::Ref<SoundManager> Instance;

    /// The play requests. Subscribing and unsubscribing are lock-free and safe from any thread.
    class PlaySoundEvent {
      public:
        using Handler = std::function<void(ClipName)>;
        /// Returns an id for Unsubscribe.
        std::uint64_t Subscribe(Handler h);
        void Unsubscribe(std::uint64_t id);
        bool HasHandlers() const;
        void Invoke(ClipName id) const;
        void Clear();

      private:
        struct Entry {
            std::uint64_t id;
            Handler fn;
        };
        using List = std::vector<Entry>;
        std::atomic<std::shared_ptr<const List>> list_{std::make_shared<const List>()};
        std::atomic<std::uint64_t> next_{1};
    };
    static PlaySoundEvent OnPlaySound;

    // Set by the scene builder.
    eng::Ref<eng::AudioSource> music;
    eng::Ref<eng::AudioSource> sound;
    std::shared_ptr<AudioClipData> clipReferenceData;

    std::map<ClipName, std::shared_ptr<eng::AudioClip>> clipData;
    std::map<ClipName, std::string> clipReference;
    int volumeMusic = 1;
    int volumSound = 1;
    int bgIndex = 0;

    /// Plays an effect by id wherever it is asked from; dropped while no sound manager listens.
    static void PlayOneShot(ClipName id);
    /// Plays the music of map index + 1, unless that track already plays.
    void GetBgMusic(int index);
    /// (Re)starts the music with the track of `bgIndex`.
    void PlayMusic();
    /// Starts making the music of map index + 1 without playing it, so that it is ready when asked for.
    void PrepareMusic(int index);
    /// Plays an effect: from the cache, or once it has loaded.
    void PlaySound(ClipName id);
    void ChangeStatusMusic();
    void ChangeStatusSound();
    static bool IsMusicOn();
    static bool IsSoundOn();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void BuildReferenceTable();
    /// Starts making the music track at `at` of the sound asset, once.
    void LoadTrack(std::size_t at);
    bool kept_ = false;
    std::uint64_t subscription_ = 0;
    std::set<ClipName> failed_;                         // loads that failed: not retried
    bool musicWanted_ = false;                          // a track was asked for before it finished loading
    std::set<std::size_t> tracksAsked_, tracksFailed_;  // music tracks being made or made; that failed
};

/// Plays its sound whenever the button on its object is pressed.
class ButtonSound : public eng::Component {
  public:
    ClipName clipName = ClipName::ButtonClick;
    void OnClick();

  protected:
    void Start() override;
};
