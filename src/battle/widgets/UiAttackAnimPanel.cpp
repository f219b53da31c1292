#include "battle/widgets/UiAttackAnimPanel.h"

// Not built yet: every operation does nothing.
#pragma GCC diagnostic ignored "-Wunused-parameter"
void UiAttackAnimItem::IsActive() {}
void UiAttackAnimItem::IsInactive() {}
void UiAttackAnimItem::YouAreSelected() {}
void UiAttackAnimItem::YouAreBonus() {}
void UiAttackAnimItem::OnClickApply() {}
void UiAttackAnimItem::OnClickUnlock() {}
void UiAttackAnimPanel::LoadItemState() {}
void UiAttackAnimPanel::OnShow(std::function<void()> callBack) {}
void UiAttackAnimPanel::OnHide() {}
