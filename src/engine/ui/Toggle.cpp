/*
 * Keeps a switch's state and its two graphics in step, and raises onValueChanged only on a real
 * change, after the graphics have switched.
 */
#include "engine/ui/Toggle.h"

namespace eng::ui {

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    if (Node* n = onGraphic.Get()) n->SetActive(on);
    if (Node* n = offGraphic.Get()) n->SetActive(!on);
}

void Toggle::SetIsOn(bool on) {
    const bool changed = on != isOn_;
    SetIsOnWithoutNotify(on);
    if (changed) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace eng::ui
