#include "progression/customize/AnimUiItem.h"

#include "battle/widgets/WidgetTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/customize/CustomizeManager.h"

using customize::Show;

void AnimUiItem::GetItemData(int id, const std::string& img, const std::string& name, AnimType kind,
                             CustomizeManager& manager, bool lock, bool selected, bool isOpen, PayType pay,
                             int price) {
    itemId = id;
    type = kind;
    payType = pay;
    payValue = price;
    customizeManager = &manager;
    if (eng::ui::Image* picture = itemImg.Get()) widgets::ShowPicture(*picture, img);
    if (eng::ui::Text* label = itemTmp.Get()) label->text = name;
    Show(btnUnlockRuby, false);
    Show(btnUnlock, false);
    if (!lock) {
        Show(uiLock, false);
    } else if (pay == PayType::RUBY) {
        Show(btnUnlockRuby, true);
        UpdatePayValueRender();
        refresher_.Start(manager, *this, [this] { UpdatePayValueRender(); });
    } else if (pay == PayType::ADS) {
        Show(btnUnlock, true);
    }
    if (selected) SelectItem();
    if (!isOpen && notForSell) Show(notForSell, true);
}

void AnimUiItem::UpdatePayValueRender() {
    if (payType == PayType::RUBY)
        customize::RenderPrice(customizeManager.Get(), payValue, payValueTmp, lockBtn);
}

void AnimUiItem::SelectItem() {
    Show(uiSelected, true);
    Show(uiSelectedIcon, true);
}

void AnimUiItem::UnSelectItem() {
    Show(uiSelected, false);
    Show(uiSelectedIcon, false);
}

void AnimUiItem::UnlockItem() {
    Show(uiLock, false);
    Show(btnUnlock, false);
    Show(btnUnlockRuby, false);
}

void AnimUiItem::ShowDemo() {
    Show(uiSelected, true);
    Show(uiSelectedIcon, false);
}

void AnimUiItem::ShowDemoOff() { Show(uiSelected, false); }

void AnimUiItem::OnClickChangeAnim() {
    CustomizeManager* m = customizeManager.Get();
    if (!m) return;
    if (type == AnimType::Walk)
        m->ChangeWalkAnim(itemId, *this);
    else
        m->ChangeWinAnim(itemId, *this);
    SelectItem();
}

void AnimUiItem::OnClickViewDemo() {
    CustomizeManager* m = customizeManager.Get();
    if (!m) return;
    if (type == AnimType::Walk)
        m->ShowDemoWalkAnim(itemId, *this);
    else
        m->ShowDemoWinAnim(itemId, *this);
    ShowDemo();
}

void AnimUiItem::OnClickUnlockAnim() {
    CustomizeManager* m = customizeManager.Get();
    if (!m) return;
    if (type == AnimType::Walk)
        m->UnlockWalkAnim(itemId, *this);
    else
        m->UnlockWinAnim(itemId, *this);
}

void AnimUiItem::OnClickUnlockAnimRuby() {
    CustomizeManager* m = customizeManager.Get();
    if (!m) return;
    if (m->Balance() >= static_cast<float>(payValue)) refresher_.Stop();
    if (type == AnimType::Walk || type == AnimType::Dance) m->UnlockWinAnimRuby(itemId, *this, payValue);
}
