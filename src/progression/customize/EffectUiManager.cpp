#include "progression/customize/EffectUiManager.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "battle/widgets/WidgetTweens.h"
#include "engine/ui/Image.h"
#include "progression/customize/CustomizeManager.h"
#include "services/analytics/GAManager.h"

using customize::Show;
using Tovan::Firebase::Analytics::GAManager;

void EffectUiManager::GetItemData(int id, EffectType kind, const std::string& img, CustomizeManager& manager,
                                  bool lock, bool selected, PayType pay, int price) {
    itemId = id;
    type = kind;
    payType = pay;
    payValue = price;
    customizeManager = &manager;
    if (eng::ui::Image* picture = itemImg.Get()) widgets::ShowPicture(*picture, img);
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
}

void EffectUiManager::UpdatePayValueRender() {
    if (payType == PayType::RUBY)
        customize::RenderPrice(customizeManager.Get(), payValue, payValueTmp, lockBtn);
}

void EffectUiManager::SelectItem() {
    select = true;
    Show(uiSelected, true);
    Show(uiSelectedIcon, true);
}

void EffectUiManager::UnSelectItem() {
    select = false;
    Show(uiSelected, false);
    Show(uiSelectedIcon, false);
}

void EffectUiManager::UnlockItem() {
    Show(uiLock, false);
    Show(btnUnlock, false);
    Show(btnUnlockRuby, false);
}

void EffectUiManager::ShowDemo() {
    Show(uiSelected, true);
    Show(uiSelectedIcon, false);
}

void EffectUiManager::ShowDemoOff() { Show(uiSelected, false); }

void EffectUiManager::OnClick() {
    CustomizeManager* m = customizeManager.Get();
    if (!m) return;
    if (select) {
        UnSelectItem();
        m->UnSelectEffect(type);
        return;
    }
    m->SelectEffect(itemId, type, *this);
    SelectItem();
}

void EffectUiManager::OnClickViewDemo() {
    ShowDemo();
    if (CustomizeManager* m = customizeManager.Get()) m->SelectEffectDemo(itemId, type, *this);
}

void EffectUiManager::OnClickUnlockItem() {
    CustomizeManager* m = customizeManager.Get();
    if (!m) return;
    eng::Ref<EffectUiManager> self(this);
    m->ShowRewardedAd("Customize Watch Ads Claim Effect", eng::Ref<eng::Object>(this), [self] {
        EffectUiManager* tile = self.Get();
        CustomizeManager* manager = tile->customizeManager.Get();
        spdlog::info("reward ads test");
        if (manager) manager->UnlockEffect(tile->itemId, tile->type, *tile);
        GAManager::LogEvent("ads_unlock_effect", "effect_item",
                            fmt::format("Effect {} {}", EffectKindName(tile->type), tile->itemId));
    });
}

void EffectUiManager::OnClickUnlockItemRuby() {
    CustomizeManager* m = customizeManager.Get();
    if (!m) return;
    if (m->Balance() < static_cast<float>(payValue)) {
        m->NotEnoughRuby();
        return;
    }
    refresher_.Stop();
    if (m->SpendRubies(payValue)) m->UnlockEffect(itemId, type, *this);
}
