/*
 * Passes a tap on the tab's button to the CustomizeUiManager and swaps the on and off looks. The
 * tap itself changes no look: that takes a call to IsTabOn or IsTabOff, which set both nodes so
 * that just one shows.
 */
#include "progression/customize/TabItem.h"

#include "engine/ui/Button.h"
#include "progression/customize/CustomizeTiles.h"
#include "progression/customize/CustomizeUiManager.h"

void TabItem::Awake() {
    if (eng::ui::Button* b = btnOn.Get()) b->OnClick(*this, &TabItem::OnClickOnTab);
}

void TabItem::OnClickOnTab() {
    if (CustomizeUiManager* ui = uiManager.Get()) ui->OnClickChangeTab(*this);
}

void TabItem::IsTabOn() {
    customize::Show(tabOn, true);
    customize::Show(tabOff, false);
}

void TabItem::IsTabOff() {
    customize::Show(tabOn, false);
    customize::Show(tabOff, true);
}
