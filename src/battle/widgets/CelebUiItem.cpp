#include "battle/widgets/CelebUiItem.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "foundation/defs/Item.h"

void CelebUiItem::ActiveItem() {
    if (clickBtn) clickBtn->interactable = true;
    if (!item || !itemIcon) return;
    const std::string key = item->iconImg;
    world().Service<eng::AssetStore>().LoadAsync<eng::Image>(
        key, eng::Ref<eng::Object>(this), [this, key](std::shared_ptr<eng::Image> picture) {
            if (!picture || !itemIcon) return;
            itemIcon->sprite = world().Service<eng::ui::UiSystem>().sprites().FromImage(key, *picture);
        });
}

void CelebUiItem::LockItem() {
    if (adsIcon) adsIcon->SetActive(true);
    isLock = true;
}
