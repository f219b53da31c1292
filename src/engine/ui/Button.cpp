/*
 * Gates onClick on the button's state, for taps and direct Press calls alike.
 */
#include "engine/ui/Button.h"

#include "engine/core/Node.h"

namespace eng::ui {

void Button::Press() {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace eng::ui
