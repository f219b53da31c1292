#pragma once
// Audio: the world's mixer service and its sources. With a sound device it plays through the mixer;
// without one (no device, tests, the playtest tool) it plays silently but keeps time, so that a source
// reports playing for as long as its clip would sound.
//
//     auto& music = node.Add<AudioSource>();
//     music.loop = true;
//     music.clip = track;
//     music.Play();
//     effects.PlayOneShot(click);   // overlaps whatever the source plays

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace eng {

class World;
class AudioSource;

class Audio {
  public:
    /// Whether worlds made from now on try to open the sound device. The game's window turns it on.
    static void UseDevice(bool on);

    explicit Audio(World& world);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// True when sound reaches a device; false when the game plays silently.
    bool hasDevice() const { return device_; }
    /// The app went to the background or came back.
    void SetPaused(bool paused);

  private:
    friend class AudioSource;
    struct Voice {
        int channel = -1;  // mixer channel; -1 when silent
        std::shared_ptr<AudioClip> clip;
        double startedAt = 0;  // real time, for silent play
        bool loop = false;
        float volumeScale = 1;
    };
    int Start(const std::shared_ptr<AudioClip>& clip, bool loop, float volume);
    void Stop(int channel);
    bool Playing(const Voice& v) const;
    void SetVolume(int channel, float volume);
    void* ChunkFor(const std::shared_ptr<AudioClip>& clip);

    World& world_;
    bool device_ = false;
    struct ChunkEntry {
        std::shared_ptr<AudioClip> clip;
        void* chunk;
    };
    std::vector<ChunkEntry> chunks_;
};

class AudioSource : public Component {
  public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    /// 0 to 1; applies at once to what this source plays.
    void SetVolume(float v);
    /// (Re)starts `clip` from the beginning.
    void Play();
    void Stop();
    /// Plays `c` once, overlapping the source's clip and other one-shots, at the source's volume.
    void PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1);
    /// Whether the source's own clip is sounding (one-shots not counted).
    bool isPlaying() const;

  protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    Audio& audio() const;
    void Prune();

    float volume_ = 1;
    Audio::Voice main_;
    std::vector<Audio::Voice> shots_;
};

}  // namespace eng
