/*
 * Flips a two-state switch by tweening the width of its bar; the new state is stored and its event
 * raised only when the tween completes, so listeners see the settled state.
 */
#include "foundation/sound/OnOffButton.h"

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

void OnOffButton::Start() {
    if (clickBtn) clickBtn->OnClick(*this, &OnOffButton::OnClick);
}

void OnOffButton::SetWidth(float w) {
    if (offUI) offUI->SetSizeAlong(0, w);
}

void OnOffButton::LoadSavedState(bool state) {
    buttonState = state;
    SetWidth(state ? kOnWidth : kOffWidth);
}

void OnOffButton::OnClick() {
    if (isChangeState) return;
    isChangeState = true;
    const bool next = !buttonState;
    // Without a bar, the width implied by the state stands in, so the tween still runs and the
    // event still comes.
    const float from = offUI ? offUI->size().x : (buttonState ? kOnWidth : kOffWidth);
    world()
        .Service<eng::Tweens>()
        .Number(eng::Ref<eng::Object>(this), from, next ? kOnWidth : kOffWidth, kFlipSeconds,
                [this](float w) { SetWidth(w); })
        .OnComplete([this, next] {
            buttonState = next;
            isChangeState = false;
            if (next)
                onClickOn.Invoke();
            else
                onClickOff.Invoke();
        });
}
