/*
 * Fills a model tile and switches its marks by showing and hiding nodes, with no flag of its own
 * for selected, previewed or locked. SpawnEvent stores the model and the manager, and the click
 * handlers later hand that model and the tile itself to the manager. Frame and tick are separate
 * nodes: both together mean selected, the frame alone a preview or a random highlight.
 */
#include "progression/customize/ModelUiItem.h"

#include "battle/widgets/WidgetTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/customize/CustomizeManager.h"
#include "progression/customize/CustomizeTiles.h"

using customize::Show;

void ModelUiItem::SpawnEvent(const ModelData& model, bool lock, bool selected, CustomizeManager& manager,
                             const std::string& img) {
    modelData = model;
    customizeManager = &manager;
    if (eng::ui::Image* picture = modelImg.Get()) widgets::ShowPicture(*picture, img);
    if (eng::ui::Text* name = modelNameTmp.Get()) name->text = model.modelName;
    // The lock is only hidden here, not shown, so a locked tile relies on its lock node being
    // active beforehand. A FREE model loses the lock even when `lock` is true.
    if (!lock || model.payType == PayType::FREE) Show(imgLock, false);
    if (selected) ModelSelected();
    Show(btnUnlockAds, model.payType == PayType::ADS && lock);
}

void ModelUiItem::LoadBgImg(std::shared_ptr<eng::ui::Sprite> picture) {
    if (eng::ui::Image* bg = modelBgImg.Get()) bg->sprite = std::move(picture);
}

void ModelUiItem::ModelSelected() {
    Show(uiSelected, true);
    Show(uiSelectedIcon, true);
}

void ModelUiItem::ModelUnSelected() {
    Show(uiSelected, false);
    Show(uiSelectedIcon, false);
}

void ModelUiItem::UnLockModel() {
    Show(imgLock, false);
    Show(btnUnlockAds, false);
}

// The random highlight moves the frame alone, so a tick already on the tile stays as it was.
void ModelUiItem::RandomSelected() { Show(uiSelected, true); }
void ModelUiItem::RandomUnSelected() { Show(uiSelected, false); }

void ModelUiItem::ShowDemo() {
    Show(uiSelected, true);
    Show(uiSelectedIcon, false);
}

void ModelUiItem::ShowDemoOff() { Show(uiSelected, false); }

void ModelUiItem::OnClickChangeModel() {
    if (CustomizeManager* m = customizeManager.Get()) m->CallChangeUserModel(modelData, *this);
    // Marked after the manager call, so the frame and tick stay on even if the manager clears
    // marks during it.
    ModelSelected();
}

void ModelUiItem::OnClickViewDemo() {
    if (CustomizeManager* m = customizeManager.Get()) m->CallViewDemoModel(modelData, *this);
    ShowDemo();
}

void ModelUiItem::OnClickUnLockModelByAds() {
    if (CustomizeManager* m = customizeManager.Get()) m->OpenModelByAds(modelData, *this);
}
