/*
 * Plays clips through SDL_mixer when a device could be opened, and otherwise only keeps time by
 * the world's clock. Each source holds Voice records for its main clip and its one-shots, and asks
 * the world's Audio to start, stop and check them. The mixer hands finished channels to new
 * sounds, so a voice's channel number is trusted only while its own chunk is on it. Worlds share
 * one opened device, counted in g_openCount.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/World.h"

namespace eng {
namespace {

std::atomic<bool> g_useDevice{false};
int g_openCount = 0;  // worlds sharing the opened device

constexpr int kMixChannels = 32;

// MIX_MAX_VOLUME is 128, so 0.5 gives 64.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

void Audio::UseDevice(bool on) { g_useDevice = on; }

// Only the first world opens the device; later ones just raise the count. Each failure undoes what
// was opened so far and leaves device_ false, which makes every later call take the silent path.
Audio::Audio(World& world) : world_(world) {
    if (!g_useDevice) return;
    if (g_openCount == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            spdlog::warn("Audio: no sound system ({}); playing silently", SDL_GetError());
            return;
        }
        if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, AudioClip::kChannels, 1024) != 0) {
            spdlog::warn("Audio: no sound device ({}); playing silently", Mix_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        int freq = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &channels);
        // Samples reach the mixer raw, so another rate or layout would play them at the wrong
        // speed or as noise.
        if (freq != AudioClip::kSampleRate || channels != AudioClip::kChannels || format != AUDIO_S16SYS) {
            spdlog::warn("Audio: the device wants another format; playing silently");
            Mix_CloseAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        Mix_AllocateChannels(kMixChannels);
    }
    ++g_openCount;
    device_ = true;
}

Audio::~Audio() {
    if (!device_) return;
    // Channels are halted first, so that none still reads a chunk being freed.
    Mix_HaltChannel(-1);
    for (auto& e : chunks_) Mix_FreeChunk(static_cast<Mix_Chunk*>(e.chunk));
    if (--g_openCount == 0) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void Audio::SetPaused(bool paused) {
    if (!device_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

// The chunk points into the clip's own samples without copying them. The entry therefore holds the
// clip until this Audio is destroyed, and the samples must not be resized once played.
void* Audio::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
    for (auto& e : chunks_)
        if (e.clip == clip) return e.chunk;
    auto* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->samples.data()),
                                    static_cast<Uint32>(clip->samples.size() * sizeof(std::int16_t)));
    if (!chunk) return nullptr;
    chunks_.push_back({clip, chunk});
    return chunk;
}

// Returns -1 when nothing sounds: no device, a clip without samples, or no channel to be had.
int Audio::Start(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    if (!device_ || clip->samples.empty()) return -1;
    auto* chunk = static_cast<Mix_Chunk*>(ChunkFor(clip));
    if (!chunk) return -1;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // Asking for -1 channels only reports the count, so the first overflow grows 32 to 40.
    if (ch < 0) {
        // Every channel busy: make room rather than drop the sound.
        Mix_AllocateChannels(Mix_AllocateChannels(-1) + 8);
        ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    // A channel keeps the volume of its previous sound, so it is set on each start.
    if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
    return ch;
}

void Audio::Stop(int channel) {
    if (device_ && channel >= 0) Mix_HaltChannel(channel);
}

// With a device, the channel must be active and still carry this clip's chunk. Without one, a loop
// plays until stopped, and a one-second clip started at 10.0 plays until 11.0.
bool Audio::Playing(const Voice& v) const {
    if (!v.clip) return false;
    if (device_) {
        if (v.channel < 0 || !Mix_Playing(v.channel)) return false;
        for (auto& e : chunks_)
            if (e.clip == v.clip) return Mix_GetChunk(v.channel) == e.chunk;
        return false;
    }
    return v.loop || world_.clock().unscaledTime() - v.startedAt < v.clip->length();
}

void Audio::SetVolume(int channel, float volume) {
    if (device_ && channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

// ---- AudioSource

Audio& AudioSource::audio() const { return world().Service<Audio>(); }

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f);
    // Ended one-shots go first, or the loop below could change the volume of another sound now on
    // their channel.
    Prune();
    auto& a = audio();
    if (a.Playing(main_)) a.SetVolume(main_.channel, volume_);
    for (auto& s : shots_) a.SetVolume(s.channel, volume_ * s.volumeScale);
}

void AudioSource::Play() {
    auto& a = audio();
    if (a.Playing(main_)) a.Stop(main_.channel);
    // Cleared before the null test, so playing without a clip leaves the source stopped.
    main_ = {};
    if (!clip) return;
    main_.clip = clip;
    main_.loop = loop;
    main_.startedAt = world().clock().unscaledTime();
    main_.channel = a.Start(clip, loop, volume_);
}

void AudioSource::Stop() {
    auto& a = audio();
    if (a.Playing(main_)) a.Stop(main_.channel);
    main_ = {};
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
    if (!c) return;
    // Ended shots are dropped here, so the list does not grow with every sound played.
    Prune();
    Audio::Voice v;
    v.clip = c;
    v.volumeScale = volumeScale;
    v.startedAt = world().clock().unscaledTime();
    v.channel = audio().Start(c, false, volume_ * volumeScale);
    shots_.push_back(std::move(v));
}

bool AudioSource::isPlaying() const { return audio().Playing(main_); }

void AudioSource::Prune() {
    auto& a = audio();
    std::erase_if(shots_, [&](const Audio::Voice& v) { return !a.Playing(v); });
}

void AudioSource::OnDisable() {
    auto& a = audio();
    Stop();
    for (auto& s : shots_)
        if (a.Playing(s)) a.Stop(s.channel);
    shots_.clear();
}

// Harmless after an earlier OnDisable, which leaves no voices to stop.
void AudioSource::OnDestroy() { OnDisable(); }

}  // namespace eng
