#pragma once
// The battle's sound relays and small effects: GamePlaySound passes switches and clips to the sound
// service, MyCameraShake shakes the camera when a finisher strikes, TimeManager holds the time scale
// (scenes whose popups pause the game leave it out), and OnclickChangeAnim claims a win animation for
// a rewarded ad.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/defs/ClipName.h"
#include "foundation/sound/SoundManager.h"

class SoundManager;
class GamePlayManager;

class GamePlaySound : public eng::Component {
  public:
    /// Filled by the game manager each time the scene is handed over.
    eng::Ref<SoundManager> soundManager;

    void TriggerSound(ClipName clip);
    void ChangeSoundState();
    void ChangeMusicState();
    void GetSoundManager(SoundManager& manager) { soundManager = &manager; }
};

class TimeManager : public eng::Component {
  public:
    float timeScale = 1;

  protected:
    void Update() override;
};

class OnclickChangeAnim : public eng::Component {
  public:
    eng::Ref<GamePlayManager> gamePlayManager;
    int winAnimIndex = 0;

    void GetData(GamePlayManager& manager, int index) {
        gamePlayManager = &manager;
        winAnimIndex = index;
    }
    void OnClick();

  protected:
    void Start() override;
};
