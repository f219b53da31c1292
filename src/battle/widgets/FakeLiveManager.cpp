#include "battle/widgets/FakeLiveManager.h"

// Not built yet: every operation does nothing.
#pragma GCC diagnostic ignored "-Wunused-parameter"
void FakeComment::OnSpawn(float delayTime, float actionTime) {}
void FakeComment::OnMoveY() {}
void FakeComment::OnHide() {}
void FakeLiveManager::ShowLiveUI() {}
void FakeLiveManager::AddView(int newView) {}
void FakeLiveManager::AddComment(bool isGoodEvent) {}
void FakeLiveManager::ViewDuration() {}
void FakeLiveManager::CommentDuration() {}
void FakeLiveManager::DisplayView() {}
