/*
 * Draws a pet tile from its itemData and the player's save, and passes its three buttons on to the
 * CustomizeManager. itemData must be filled before SetupData, which copies out the id and pay
 * terms that the purchase relies on. The methods ending in UI only switch nodes; they change
 * neither the save nor the pet that is worn.
 */
#include "progression/customize/PetUiItem.h"

#include <algorithm>

#include "battle/widgets/WidgetTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/save/UserData.h"
#include "progression/customize/CustomizeManager.h"

using customize::Show;

void PetUiItem::Start() {
    if (eng::ui::Button* b = demoBtn.Get()) b->OnClick(*this, &PetUiItem::OnClickDemo);
    if (eng::ui::Button* b = changeBtn.Get()) b->OnClick(*this, &PetUiItem::OnClickSelect);
    if (eng::ui::Button* b = unlockBtn.Get()) b->OnClick(*this, &PetUiItem::OnClickUnlock);
}

void PetUiItem::SetupData(const UserData& userData, const std::string& name) {
    itemId = itemData.petItemID;
    payType = itemData.payType;
    payValue = itemData.payValue;
    if (eng::ui::Image* picture = itemImg.Get()) widgets::ShowPicture(*picture, itemData.icon);
    petItemName = name;
    if (eng::ui::Text* label = petNameTmp.Get()) label->text = name;
    // Both buttons are cleared first because UpdatePayTypeRender only turns one on and hides
    // nothing.
    Show(btnUnlockAds, false);
    Show(btnUnlockRuby, false);
    const bool owned =
        std::find(userData.petList.begin(), userData.petList.end(), itemId) != userData.petList.end();
    // An unowned pet stops here, so it can't be marked as worn. With petList {1, 4} and currentPet
    // 4, tile 4 is unlocked and selected, tile 1 just unlocked, and tile 2 gets the button for its
    // pay type.
    if (!owned) {
        UpdatePayTypeRender();
        return;
    }
    UnlockUI();
    if (userData.currentPet == itemId) {
        SelectUI();
        if (CustomizeManager* m = customizeManager.Get()) m->currentPetItem = this;
    }
}

// A pay type other than ADS or RUBY gets no button.
void PetUiItem::UpdatePayTypeRender() {
    if (payType == PayType::ADS) {
        Show(btnUnlockAds, true);
    } else if (payType == PayType::RUBY) {
        Show(btnUnlockRuby, true);
        UpdatePayValueRender();
        ListenForPrices();
    }
}

void PetUiItem::SelectUI() {
    Show(uiSelected, true);
    Show(uiSelectedIcon, true);
}

void PetUiItem::UnSelectUI() {
    Show(uiSelected, false);
    Show(uiSelectedIcon, false);
}

void PetUiItem::UnlockUI() {
    Show(uiLock, false);
    Show(btnUnlockAds, false);
    Show(btnUnlockRuby, false);
}

// The tick is hidden as well as the frame shown, so a previewed pet can't look like the worn one.
void PetUiItem::ShowDemoUI() {
    Show(uiSelected, true);
    Show(uiSelectedIcon, false);
}

void PetUiItem::HideDemoUI() { Show(uiSelected, false); }

// The tile leaves its own marks alone here and hands itself to the manager.
void PetUiItem::OnClickSelect() {
    if (CustomizeManager* m = customizeManager.Get()) m->OnClickSelectPet(*this);
}

void PetUiItem::OnClickDemo() {
    if (CustomizeManager* m = customizeManager.Get()) m->OnClickDemoPet(*this);
}

void PetUiItem::OnClickUnlock() {
    CustomizeManager* m = customizeManager.Get();
    if (!m) return;
    // Rubies are taken before the unlock, within the same tap, while an ad unlocks the pet later
    // from its callback. Other pay types do nothing.
    if (payType == PayType::RUBY) {
        // A pet the balance does not cover is refused quietly.
        if (PayRubies(true)) m->OnClickUnlockPet(*this);
    } else if (payType == PayType::ADS) {
        m->ShowRewardedAd("Customiza Unlock Pet: " + petItemName, eng::Ref<eng::Object>(this), [this] {
            if (CustomizeManager* manager = customizeManager.Get()) manager->OnClickUnlockPet(*this);
        });
    }
}
