/*
 * Fills a list button of the preview scene and reports its clicks back to that scene. GetData or
 * GetMatData has to run first: they store the scene, and until then both click handlers do
 * nothing.
 */
#include "progression/preview/DemoSceneItem.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "progression/preview/DemoScene.h"

void DemoSceneItem::GetData(DemoScene& scene, const std::string& path, const std::string& iconKey,
                            const std::string& name) {
    demoScene = &scene;
    itemPath = path;
    if (tmpName) tmpName->text = name;
    if (iconKey.empty()) return;
    world().Service<eng::AssetStore>().LoadAsync<eng::Image>(
        iconKey, eng::Ref<eng::Object>(this), [this, iconKey](std::shared_ptr<eng::Image> picture) {
            // The picture arrives after GetData has returned, so the image reference is tested
            // again here. A failed load leaves the button's picture as it was.
            if (!picture || !itemImage) return;
            itemImage->sprite = world().Service<eng::ui::UiSystem>().sprites().FromImage(iconKey, *picture);
            itemImage->color = {1, 1, 1, 1};
        });
}

void DemoSceneItem::GetMatData(DemoScene& scene, std::shared_ptr<eng::Material> material,
                               std::shared_ptr<eng::ui::Sprite> icon, const std::string& name, bool isFace) {
    demoScene = &scene;
    mat = std::move(material);
    // Handed back with the material on a click, which tells the scene whether it belongs to the
    // face or the skin.
    whatIsMat = isFace;
    if (itemImage) {
        itemImage->sprite = std::move(icon);
        itemImage->color = {1, 1, 1, 1};
    }
    if (tmpName) tmpName->text = name;
    if (matBtn) matBtn->SetActive(true);
}

void DemoSceneItem::OnClickItem() {
    if (demoScene) demoScene->ClickedItem(itemPath);
}

void DemoSceneItem::OnClickLoadMat() {
    if (demoScene) demoScene->ClickLoatMat(mat, whatIsMat);
}
