/*
 * Both public calls go through one helper that sets the picture, the icon's place and the grid's
 * visibility from a single flag, so the two states stay exact opposites.
 */
#include "progression/dressroom/ItemTab.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {
void Show(ItemTab& tab, bool selected) {
    if (eng::ui::Image* image = tab.tabImg.Get()) image->sprite = selected ? tab.selectSpr : tab.unselectSpr;
    eng::Node* to = (selected ? tab.iconPos2 : tab.iconPos1).Get();
    // Matching canvas positions works even when the icon and its marker have different parents.
    if (eng::Node* icon = tab.icon.Get(); icon && to)
        eng::ui::Rt(*icon).SetCanvasPosition(eng::ui::Rt(*to).CanvasPosition());
    if (eng::Node* panel = tab.itemPanel.Get()) panel->SetActive(selected);
}
}  // namespace

void ItemTab::Select() { Show(*this, true); }
void ItemTab::Unselect() { Show(*this, false); }
