/*
 * Start sets the bar's tween and the Closing coroutine going side by side. Closing waits out the
 * fill, then the controller's loadMapDone, and only then hides the canvas, turns the listener on
 * and raises the static event.
 */
#include "foundation/flow/CustomizeFakeLoading.h"

#include "battle/widgets/WidgetTweens.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "progression/customize/CustomizeManager.h"

void CustomizeFakeLoading::Start() {
    if (eng::ui::Image* bar = fakeFill.Get()) widgets::FillTo(*bar, 1.0f, fillTime);
    StartRoutine(Closing(this));
}

eng::Routine CustomizeFakeLoading::Closing(eng::Ref<CustomizeFakeLoading> self) {
    // With fillTime at 3 this is 3.1 s, just past the tween's end.
    co_await eng::Seconds(self->fillTime + 0.1);
    // Without its controller (or once it is gone) the overlay does not wait for it.
    co_await eng::WaitUntil(
        [self] { return !self->customizeManager || self->customizeManager->loadMapDone; });
    CustomizeFakeLoading* overlay = self.Get();
    if (eng::Node* canvas = overlay->fakeLoadingCanvas.Get()) canvas->SetActive(false);
    if (eng::Node* listener = overlay->mainAudioListener.Get()) listener->SetActive(true);
    if (onFakeLoadingDone.HasHandlers()) onFakeLoadingDone.Invoke();
}
