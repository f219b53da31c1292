/*
 * Thin relays: the sound switches and the claim button act only while their manager reference is
 * set and otherwise do nothing.
 */
#include "battle/gameplay/GamePlaySound.h"

#include "battle/gameplay/GamePlayManager.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "foundation/sound/SoundManager.h"

void GamePlaySound::TriggerSound(ClipName clip) { SoundManager::PlayOneShot(clip); }

void GamePlaySound::ChangeSoundState() {
    if (soundManager) soundManager->ChangeStatusSound();
}

void GamePlaySound::ChangeMusicState() {
    if (soundManager) soundManager->ChangeStatusMusic();
}

// Written again on each update, so a changed timeScale takes effect at the next one and replaces a
// scale set on the clock elsewhere.
void TimeManager::Update() { world().clock().SetTimeScale(timeScale); }

void OnclickChangeAnim::Start() {
    if (auto* button = node().Get<eng::ui::Button>())
        button->OnClick(eng::Ref<eng::Object>(this), [this] { OnClick(); });
}

void OnclickChangeAnim::OnClick() {
    if (gamePlayManager) gamePlayManager->UICallClaimWinReward(2, winAnimIndex, EffectType::Body, 0);
}
