/*
 * Starts the bar's tween and the closing routine together. Neither waits for the other, so the
 * overlay can close while the bar is still filling. The closing routine signals the end twice: by
 * a flag on the road, then by the static event.
 */
#include "foundation/flow/QueenEventFakeLoading.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "progression/queen/QueenEventManager.h"

void QueenEventFakeLoading::Start() {
    if (eng::ui::Image* bar = fakeFill.Get())
        world().Service<eng::Tweens>().To<float>(
            eng::Ref<eng::Object>(bar), [bar] { return bar->fillAmount; },
            [bar](float v) { bar->fillAmount = v; }, 1.0f, 3.0f);
    StartRoutine(Closing(this));
}

eng::Routine QueenEventFakeLoading::Closing(eng::Ref<QueenEventFakeLoading> self) {
    co_await eng::Seconds(2.0);
    // A destroyed overlay or road ends the wait too; without those tests it would have no end.
    co_await eng::WaitUntil(
        [self] { return !self || !self->queenEventManager || self->queenEventManager->spawnMapDone; });
    QueenEventFakeLoading* overlay = self.Get();
    if (!overlay) co_return;
    if (overlay->fakeLoadingCanvas) overlay->fakeLoadingCanvas->SetActive(false);
    if (overlay->mainAudioListener) overlay->mainAudioListener->SetActive(true);
    if (QueenEventManager* road = overlay->queenEventManager.Get()) road->fakeLoadingDone = true;
    if (onFakeLoadingDone.HasHandlers()) onFakeLoadingDone.Invoke();
}
