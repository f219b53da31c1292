// Weak bodies for the battle controller's finisher hooks, so that the screens' tests link while the
// controller's own bodies are not in the tree; the controller's definitions replace them when they are.

#include "battle/gameplay/GamePlayManager.h"

__attribute__((weak)) eng::Node* GamePlayManager::PlayerCamera() { return nullptr; }
__attribute__((weak)) void GamePlayManager::PlayCameraShake() {}
__attribute__((weak)) void GamePlayManager::CaptureScreen() {}
