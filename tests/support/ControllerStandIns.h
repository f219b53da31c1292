#pragma once
// Weak bodies for what the screens call on the battle controller and its widgets but what is not in the
// tree yet (the controller's finisher hooks, the multiplier's reading), so that the screens' tests link;
// the real definitions replace them when they are in. Include from one file of a test program.

#include "battle/gameplay/GamePlayManager.h"
#include "battle/widgets/MultiRewardRuby.h"

__attribute__((weak)) eng::Node* GamePlayManager::PlayerCamera() { return nullptr; }
__attribute__((weak)) void GamePlayManager::PlayCameraShake() {}
__attribute__((weak)) void GamePlayManager::CaptureScreen() {}
__attribute__((weak)) float MultiRewardRuby::GetMultiplication() const { return 2; }
