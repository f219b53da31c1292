/*
 * Routes effect requests through a static event to the kept manager, which subscribes in Start and
 * leaves in OnDestroy. An effect plays from the cache; on a miss its key is looked up, the clip is
 * loaded, and its arrival repeats the request. Music is polled instead: PlayMusic starts the load
 * of a missing track and raises a flag, and Update repeats the call until the track is there or
 * has failed. Loaded tracks are kept in the shared sound asset, loaded effects in the manager
 * itself.
 */
#include "foundation/sound/SoundManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "foundation/singleton/KeepFirst.h"

eng::Ref<SoundManager> SoundManager::Instance;
SoundManager::PlaySoundEvent SoundManager::OnPlaySound;

// ---- The lock-free event

std::uint64_t SoundManager::PlaySoundEvent::Subscribe(Handler h) {
    // Ids count up from 1, so 0 can stand for "not subscribed" in the manager.
    const std::uint64_t id = next_++;
    auto old = list_.load();
    std::shared_ptr<const List> updated;
    // Copy, change, publish: if another thread swapped the list meanwhile, the exchange fails and
    // reloads `old`, and the change is made again on a fresh copy, so neither update is lost.
    do {
        auto copy = std::make_shared<List>(*old);
        copy->push_back({id, h});
        updated = std::move(copy);
    } while (!list_.compare_exchange_weak(old, updated));
    return id;
}

void SoundManager::PlaySoundEvent::Unsubscribe(std::uint64_t id) {
    auto old = list_.load();
    std::shared_ptr<const List> updated;
    do {
        auto copy = std::make_shared<List>(*old);
        std::erase_if(*copy, [id](const Entry& e) { return e.id == id; });
        updated = std::move(copy);
    } while (!list_.compare_exchange_weak(old, updated));
}

bool SoundManager::PlaySoundEvent::HasHandlers() const { return !list_.load()->empty(); }

void SoundManager::PlaySoundEvent::Invoke(ClipName id) const {
    auto handlers = list_.load();  // a snapshot: handlers may change while it runs
    // A handler removed during this loop is still called, because the snapshot holds it.
    for (const auto& e : *handlers) e.fn(id);
}

void SoundManager::PlaySoundEvent::Clear() { list_.store(std::make_shared<const List>()); }

// ---- SoundManager

void SoundManager::PlayOneShot(ClipName id) {
    if (OnPlaySound.HasHandlers()) OnPlaySound.Invoke(id);
}

void SoundManager::Awake() { kept_ = KeepFirst(*this, Instance); }

void SoundManager::Start() {
    // A copy turned away in Awake must not subscribe, or one request could play twice.
    if (!kept_) return;
    auto& prefs = world().Service<eng::Preferences>();
    volumeMusic = prefs.GetInt(kMusicKey, 1);
    volumSound = prefs.GetInt(kSoundKey, 1);
    if (music) music->SetVolume(static_cast<float>(volumeMusic));
    if (sound) sound->SetVolume(static_cast<float>(volumSound));
    // The event is static and can outlive this object, so the handler holds a Ref and does nothing
    // once that is empty.
    eng::Ref<SoundManager> self(this);
    subscription_ = OnPlaySound.Subscribe([self](ClipName id) {
        if (SoundManager* s = self.Get()) s->PlaySound(id);
    });
    BuildReferenceTable();
}

void SoundManager::BuildReferenceTable() {
    clipData.clear();
    clipReference.clear();
    if (!clipReferenceData) return;
    for (const auto& ref : clipReferenceData->clipList) {
        // Building stops at the first repeat: a list of ids A, B, A, C registers A and B with
        // their first keys, and C stays silent.
        if (clipReference.contains(ref.clipName)) {
            spdlog::error(
                "SoundManager: sound id {} is listed twice in the sound asset; the entries from here on "
                "are not registered",
                static_cast<int>(ref.clipName));
            return;
        }
        clipReference[ref.clipName] = ref.clipReference;
    }
}

void SoundManager::OnDestroy() {
    if (!kept_) return;
    if (subscription_) OnPlaySound.Unsubscribe(subscription_);
    if (Instance.Get() == this) Instance.Reset();
}

void SoundManager::PlaySound(ClipName id) {
    if (auto it = clipData.find(id); it != clipData.end()) {
        if (sound && it->second) sound->PlayOneShot(it->second);
        return;
    }
    auto ref = clipReference.find(id);
    if (ref == clipReference.end() || failed_.contains(id)) return;
    world().Service<eng::AssetStore>().LoadAsync<eng::AudioClip>(
        ref->second, eng::Ref<eng::Object>(this), [this, id](std::shared_ptr<eng::AudioClip> clip) {
            if (!clip) {
                if (failed_.insert(id).second)
                    spdlog::warn("SoundManager: Failed to load! sound {}", static_cast<int>(id));
                return;
            }
            // Requests made before the clip arrives each bring their own callback. The first fills
            // the cache, and each then plays through the cached branch above, so this repeated
            // call cannot start another load.
            if (!clipData.contains(id)) clipData[id] = clip;
            PlaySound(id);
        });
}

void SoundManager::GetBgMusic(int index) {
    if (index != bgIndex) {
        bgIndex = index;
        PlayMusic();
        return;
    }
    if (music && music->isPlaying()) return;
    PlayMusic();
}

void SoundManager::PlayMusic() {
    musicWanted_ = false;
    if (!music || !clipReferenceData) return;
    AudioClipData& data = *clipReferenceData;
    if (data.bgClips.size() < data.bgAudioClips.size()) data.bgClips.resize(data.bgAudioClips.size());
    // Leaving on an empty list also keeps the clamp valid, whose upper bound would otherwise be
    // -1. With three tracks, index 7 gives 2 and index -2 gives 0.
    if (data.bgClips.empty()) return;
    const auto at =
        static_cast<std::size_t>(std::clamp(bgIndex, 0, static_cast<int>(data.bgClips.size()) - 1));
    const auto& track = data.bgClips[at];
    if (!track) {
        // Made on first use, so that start-up makes only the track of the map it opens on; it starts
        // when it arrives.
        if (at < data.bgAudioClips.size() && !tracksFailed_.contains(at)) {
            // The flag is cleared on entry and set again only while the track can still come, so a
            // failed load ends the polling. The previous track plays on meanwhile, since Stop is
            // reached only with a clip in hand.
            musicWanted_ = true;
            LoadTrack(at);
        }
        return;
    }
    music->Stop();
    music->clip = track;
    music->Play();
}

void SoundManager::PrepareMusic(int index) {
    if (!clipReferenceData || clipReferenceData->bgAudioClips.empty()) return;
    AudioClipData& data = *clipReferenceData;
    if (data.bgClips.size() < data.bgAudioClips.size()) data.bgClips.resize(data.bgAudioClips.size());
    const auto at =
        static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(data.bgAudioClips.size()) - 1));
    if (!data.bgClips[at]) LoadTrack(at);
}

void SoundManager::LoadTrack(std::size_t at) {
    // An index stays in this set even after a failure, so each track is requested once per
    // manager. Callers must pass an index within `bgAudioClips`.
    if (!tracksAsked_.insert(at).second) return;
    // The callback shares ownership of the asset, so the clip lands in the one it was requested
    // for even if `clipReferenceData` is replaced.
    std::shared_ptr<AudioClipData> data = clipReferenceData;
    world().Service<eng::AssetStore>().LoadAsync<eng::AudioClip>(
        data->bgAudioClips[at], eng::Ref<eng::Object>(this),
        [this, data, at](std::shared_ptr<eng::AudioClip> clip) {
            if (!clip) {
                tracksFailed_.insert(at);
                spdlog::warn("SoundManager: Failed to load! music {}", data->bgAudioClips[at]);
                return;
            }
            if (at < data->bgClips.size()) data->bgClips[at] = std::move(clip);
        });
}

void SoundManager::Update() {
    if (musicWanted_) PlayMusic();
}

void SoundManager::ChangeStatusMusic() {
    // Swaps 1 and 0, which serve as both the stored switch and the volume. The source is not
    // stopped.
    volumeMusic = 1 - volumeMusic;
    auto& prefs = world().Service<eng::Preferences>();
    prefs.SetInt(kMusicKey, volumeMusic);
    prefs.Save();
    if (music) music->SetVolume(static_cast<float>(volumeMusic));
}

void SoundManager::ChangeStatusSound() {
    volumSound = 1 - volumSound;
    auto& prefs = world().Service<eng::Preferences>();
    prefs.SetInt(kSoundKey, volumSound);
    prefs.Save();
    if (sound) sound->SetVolume(static_cast<float>(volumSound));
}

// Reads the stored switch rather than the manager, so it answers even when no manager exists;
// without a world it is false.
bool SoundManager::IsMusicOn() {
    eng::World* w = eng::World::Current();
    return w && w->Service<eng::Preferences>().GetInt(kMusicKey, 1) == 1;
}

bool SoundManager::IsSoundOn() {
    eng::World* w = eng::World::Current();
    return w && w->Service<eng::Preferences>().GetInt(kSoundKey, 1) == 1;
}

// ---- ButtonSound

void ButtonSound::Start() {
    if (auto* button = node().Get<eng::ui::Button>())
        button->OnClick(eng::Ref<eng::Object>(this), [this] { OnClick(); });
}

void ButtonSound::OnClick() { SoundManager::PlayOneShot(clipName); }
