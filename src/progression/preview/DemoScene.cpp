/*
 * Fills the item and skin lists with buttons at the start, then turns taps and typed names into
 * changes on the preview model. Buttons and name searches meet in two methods: `ClickedItem` takes
 * clothes as asset keys, and `ClickLoatMat` takes face and skin materials. Number fields pass
 * through `FieldNumber`, and an invalid number cancels the action that asked for it. Each sliding
 * panel keeps a flag for its next direction, which `PlayAnim` uses to send the animation panel off
 * and bring it back.
 */
#include "progression/preview/DemoScene.h"

#include <charconv>

#include "battle/character/CharacterManager.h"
#include "battle/character/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "foundation/defs/Item.h"
#include "progression/preview/DemoSceneItem.h"

namespace {

/// The text of the field on `holder`, or nothing when it has none.
std::optional<std::string> FieldText(const eng::Ref<eng::Node>& holder) {
    if (!holder) return std::nullopt;
    if (auto* field = holder->GetInChildren<eng::ui::InputField>(true)) return field->text();
    return std::nullopt;
}

/// The number the field on `holder` asks for, or nothing when it has no field or no valid number.
std::optional<int> FieldNumberOf(const eng::Ref<eng::Node>& holder) {
    auto text = FieldText(holder);
    return text ? FieldNumber(*text) : std::nullopt;
}

}  // namespace

// "" gives 0, "+12" gives 12 and "-3" gives -3, while "1.5", " 7" and a lone "-" give nothing. A
// number too large for int passes the digit test but is turned down by `from_chars`.
std::optional<int> FieldNumber(std::string_view text) {
    if (text.empty()) return 0;
    const bool sign = text.front() == '+' || text.front() == '-';
    const std::string_view digits = text.substr(sign ? 1 : 0);
    // Checking the digits after the first sign also rejects "+-3", which would otherwise read as
    // -3 once the plus is taken off.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    // from_chars takes a minus but no plus.
    const std::string_view number = text.front() == '+' ? digits : text;
    int value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return value;
}

// A template without an `Item` has an empty folder part, so its key starts with "/".
std::string DemoItemKey(const eng::Node& itemTemplate) {
    const Item* item = itemTemplate.Get<Item>();
    return (item ? item->ItemAssetPath() : std::string()) + "/" + itemTemplate.name + ".prefab";
}

// ---- The lists

const std::vector<eng::Ref<eng::Node>>& DemoScene::ItemList(int list) const {
    // A static empty list lets a bad number return a valid reference instead of one to a
    // temporary.
    static const std::vector<eng::Ref<eng::Node>> kNone;
    // The order here fixes the list numbers and must match `itemContent`: number 3, for example,
    // is `hat`.
    const std::vector<eng::Ref<eng::Node>>* lists[kItemLists] = {&dress, &shirt, &skirt, &hat, &wing,
                                                                 &glass, &hair,  &shoe,  &neck};
    return list >= 0 && list < kItemLists ? *lists[list] : kNone;
}

void DemoScene::Start() {
    if (btnControlItemTab) btnControlItemTab->OnClick(*this, &DemoScene::OnShowHideItemTab);
    if (btnReset) btnReset->OnClick(*this, &DemoScene::ResetAll);
    LoadItem();
    LoadMat();
    ShowPage(0);
}

// Gives null when there is no button template or no place for the list, and the callers then skip
// that entry. `list` must not be negative; the callers pass 0 to 9.
eng::Node* DemoScene::NewButton(int list) {
    if (!itemPrefab || list >= static_cast<int>(itemContent.size()) || !itemContent[list]) return nullptr;
    return &world().Instantiate(*itemPrefab, itemContent[list].Get());
}

void DemoScene::LoadItem() {
    for (int list = 0; list < kItemLists; ++list)
        for (const auto& source : ItemList(list)) {
            if (!source) continue;
            eng::Node* button = NewButton(list);
            if (!button) continue;
            // Named after what it shows, so that a test script can tap it.
            button->name = source->name;
            const Item* item = source->Get<Item>();
            if (auto* b = button->Get<DemoSceneItem>())
                b->GetData(*this, DemoItemKey(*source), item ? item->iconImg : std::string(), source->name);
        }
}

void DemoScene::LoadMat() {
    for (std::size_t i = 0; i < skinMat.size(); ++i) {
        // `kItemLists` is 9, one past the last item list, which is the number of the skin list.
        eng::Node* button = NewButton(kItemLists);
        if (!button) continue;
        // Names and icons may be fewer than materials. With five materials and three names,
        // buttons 3 and 4 get an empty name and keep the node name they were created with.
        const std::string name = i < skinName.size() ? skinName[i] : std::string();
        if (!name.empty()) button->name = name;
        if (auto* b = button->Get<DemoSceneItem>())
            b->GetMatData(*this, skinMat[i], i < skinIcon.size() ? skinIcon[i] : nullptr, name, false);
    }
}

void DemoScene::ShowPage(int page) {
    // One pass shows the chosen page and hides the others; a number without a page hides them all.
    for (std::size_t i = 0; i < itemUIHolder.size(); ++i)
        if (itemUIHolder[i]) itemUIHolder[i]->SetActive(static_cast<int>(i) == page);
}

void DemoScene::OnChangeItem(eng::Node& dropdown) {
    if (auto* choice = dropdown.Get<eng::ui::Dropdown>()) ShowPage(choice->value());
}

// ---- Dressing

void DemoScene::ClickedItem(const std::string& itemPath) {
    // The pose is read before anything is put on, so invalid text in that field blocks the item
    // too. An empty field means pose 0.
    const std::optional<int> pose = FieldNumberOf(idleAnimIndex);
    if (!pose || !player) return;
    player->DemoSceneEquipItemByPath(itemPath, *pose);
}

void DemoScene::ClickLoatMat(const std::shared_ptr<eng::Material>& mat, bool whatIsMat) {
    if (whatIsMat) {
        if (playerFace) playerFace->SetMaterial(mat);
        return;
    }
    for (const auto& mesh : playerSkin)
        if (mesh) mesh->SetMaterial(mat);
    // The zones left bare under her clothes wear the model's own copy of her skin: it follows, so that
    // she is one colour all over.
    if (mat && player && player->invisibleMatNoUnterwear) *player->invisibleMatNoUnterwear = *mat;
}

void DemoScene::EquipItemByName() {
    if (!tmpInput) return;
    const std::string name = tmpInput->text();
    // Collected first: equipping may go on while the list is read.
    std::vector<std::string> keys;
    // Every item with this name is collected, so items that share a name are put on one after
    // another in list order.
    for (const auto& item : allItems)
        if (item && item->name == name) keys.push_back(DemoItemKey(*item));
    for (const auto& key : keys) ClickedItem(key);
}

void DemoScene::EquipSkin() {
    if (!tmpInput) return;
    // Every match is applied, so among materials with the same name the last one stays on.
    for (const auto& mat : allMatItems)
        if (mat && mat->name == tmpInput->text()) ClickLoatMat(mat, false);
}

void DemoScene::EquipEmotion() {
    if (!tmpInput) return;
    for (const auto& mat : allMatItems)
        if (mat && mat->name == tmpInput->text()) ClickLoatMat(mat, true);
}

void DemoScene::OnClickChangeModel() {
    const std::optional<int> index = FieldNumberOf(inputTmp);
    // An empty field counts as 0 and picks the first model; a number outside the table changes
    // nothing.
    if (!index || !allModelData || *index < 0 || *index >= static_cast<int>(allModelData->modelData.size()))
        return;
    EquipModel(*index);
}

void DemoScene::EquipModel(int index) {
    if (!characterManager || !allModelData) return;
    // Checked here as well, because this method can be called directly with an index that did not
    // come from the text field.
    if (index < 0 || index >= static_cast<int>(allModelData->modelData.size())) return;
    characterManager->CallPlayerEquipModel(allModelData->modelData[static_cast<std::size_t>(index)], true);
}

// ---- Panels and animations

void DemoScene::OnShowHideAnimTab() {
    if (!animTab) return;
    eng::tween::LocalMoveX(*animTab, animTabState ? kAnimTabAway : 0.0f, kSlideSeconds)
        .SetEase(eng::Ease::Linear);
    // Flipped as soon as the slide starts, so a second call during the slide sends the panel the
    // other way.
    animTabState = !animTabState;
}

void DemoScene::OnShowHideItemTab() {
    if (!itemTab) return;
    eng::tween::LocalMoveX(*itemTab, itemTabState ? kItemTabAway : 0.0f, kSlideSeconds)
        .SetEase(eng::Ease::Linear);
    itemTabState = !itemTabState;
}

// The panel starts to slide at 0 s and has finished by 0.5 s, the animation plays at 0.75 s and
// the panel slides again at 2.5 s. Both slides are toggles, so the second undoes the first if
// nothing else moved the panel in between. Without a panel the animation still plays.
void DemoScene::PlayAnim(std::string animName, std::string anim) {
    OnShowHideAnimTab();
    const eng::Ref<eng::Object> self(this);
    // The strings move into the callback, which runs after this call has returned. Both timers use
    // real time, so their delays do not depend on game time.
    world().timers().After(
        self, kAnimPlayDelay,
        [this, animName = std::move(animName), anim = std::move(anim)] {
            if (player) player->PlayAnim(animName, anim);
        },
        eng::TimeKind::Real);
    world().timers().After(
        self, kAnimPanelBack, [this] { OnShowHideAnimTab(); }, eng::TimeKind::Real);
}

void DemoScene::ResetAll() {
    // Straight to the boot scene, replacing this one (on the next frame, outside this tap).
    world().scenes().LoadAsync(0);
}
