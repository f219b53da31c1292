/*
 * Shows, hides and blinks the two light nodes. Turning is done by tweens and blinking by nested
 * timers, and only the first light takes part in either.
 */
#include "battle/widgets/CharactorCatwalkLight.h"

#include "engine/core/World.h"
#include "engine/tween/NodeTweens.h"

void CharactorCatwalkLight::ShowLight() {
    if (catwalkLight2) catwalkLight2->SetActive(true);
    if (!catwalkLight) return;
    catwalkLight->SetActive(true);
    // Starting from the hidden angle makes the turn look the same wherever the light last stopped.
    catwalkLight->SetLocalEulerAngles(hideRotation);
    eng::tween::LocalRotate(*catwalkLight, showRotation, 1.5f);
}

void CharactorCatwalkLight::HideLight() {
    auto hide = [this] {
        if (catwalkLight) catwalkLight->SetActive(false);
        if (catwalkLight2) catwalkLight2->SetActive(false);
    };
    // Without the first light there is no turn to wait for, so the second is hidden at once.
    if (!catwalkLight) {
        hide();
        return;
    }
    eng::tween::LocalRotate(*catwalkLight, hideRotation, 1.5f).OnComplete(hide);
}

void CharactorCatwalkLight::BlingLight() {
    if (!catwalkLight) return;
    eng::Ref<eng::Node> light = catwalkLight;
    auto& timers = world().timers();
    const eng::Ref<eng::Object> self(this);
    light->SetActive(false);
    // The light goes off now, on at 0.05 s, off at 0.10 s and on at 0.15 s, in real time, so a
    // frozen game clock does not stop it.
    timers.After(
        self, 0.05,
        [this, light] {
            if (!light) return;
            light->SetActive(true);
            world().timers().After(eng::Ref<eng::Object>(this), 0.05, [this, light] {
                if (!light) return;
                light->SetActive(false);
                world().timers().After(
                    eng::Ref<eng::Object>(this), 0.05,
                    [light] {
                        if (light) light->SetActive(true);
                    },
                    eng::TimeKind::Real);
            });
        },
        eng::TimeKind::Real);
}
