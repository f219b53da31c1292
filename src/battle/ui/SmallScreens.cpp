/*
 * Two small input handlers: a click flips a canvas group between hidden and fully opaque, and a
 * press or hold anywhere is passed on as the attack tutorial's click.
 */
#include "battle/ui/SmallScreens.h"

#include "battle/ui/UIManager.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"

void HideUI::OnPointerClick(eng::ui::PointerData&) {
    if (eng::ui::CanvasGroup* group = canvas.Get()) group->alpha = group->alpha == 0 ? 1.0f : 0.0f;
}

void UITutAttack::Update() {
    const eng::Input& input = world().input();
    if (!input.pointerHeld() && !input.pointerPressedThisFrame()) return;
    if (UIManager* ui = uiManager.Get()) ui->OnClickAttackTutUI();
}
