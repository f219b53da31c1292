// The customize controller: the hand-over, the stage model, the tiles and the models with the random
// buy. Effects, dances, walks, pets and maps are in CustomizeUnlocks.cpp.

#include "progression/customize/CustomizeManager.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "battle/character/CharacterManager.h"
#include "battle/character/Player.h"
#include "engine/animation/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "foundation/flow/GameManager.h"
#include "foundation/save/UserData.h"
#include "progression/customize/AnimUiItem.h"
#include "progression/customize/CustomizeMapUiItem.h"
#include "progression/customize/CustomizeUiManager.h"
#include "progression/customize/EffectUiManager.h"
#include "progression/customize/ModelUiItem.h"
#include "progression/customize/NotEnoughRubyEffect.h"
#include "progression/customize/PetUiItem.h"
#include "progression/customize/TabItem.h"
#include "services/adpolicy/MyAdController.h"
#include "services/analytics/GAManager.h"

using Tovan::Firebase::Analytics::GAManager;

// Returns string literals, so the pointer stays valid for the whole run and must not be freed. A
// value outside the three kinds falls through to "Body".
const char* EffectKindName(EffectType type) {
    switch (type) {
        case EffectType::Body:
            return "Body";
        case EffectType::Blink:
            return "Blink";
        case EffectType::Foot:
            return "Foot";
    }
    return "Body";
}

// ---- Hand-over and the screen

void CustomizeManager::GetData(UserData& data, GameManager& manager) {
    // Both pointers are borrowed: the record and the game manager must outlive their use here.
    // Changes go straight into the caller's record, and `Save` asks the game manager to write it.
    userData = &data;
    gameManager = &manager;
    for (auto& tile : mapItem)
        if (CustomizeMapUiItem* map = tile.Get()) map->startLoad = true;
}

// Needs `GetData` first; without a record it ends early. The tile builders below read the record
// with no check of their own and rely on this test.
void CustomizeManager::StartShowData() {
    if (!userData || !allModelData) {
        // Nothing to build, so nothing for the loading overlay to wait for: it must not hold the scene.
        spdlog::warn("CustomizeManager: no save record or models to show");
        loadMapDone = true;
        return;
    }
    if (CustomizeUiManager* ui = uiManager.Get()) {
        ui->StartRender();
        ui->RenderRuby(userData->currentRuby);
    }
    const auto& models = allModelData->modelData;
    // The saved model is looked up by position here, while the tiles compare `modelID`, so model n
    // has to stand at position n of the list. A negative id turns into a huge unsigned number and
    // fails the range test, which leaves the stage model as it is.
    const auto current = static_cast<std::size_t>(userData->currentModel);
    if (current < models.size()) LoadPlayerModel(models[current]);
    LoadPlayerAllEffect();
    RenderAllModelData();
    SpawnEffectItem();
    SpawnWinAnimItem();
    SpawnPetItem();
    SpawnWalkAnimItem();
    ChangeMap(userData->currentMap);
    GAManager::LogEvent("visit_customize");
}

void CustomizeManager::OpenMapTab(int mapId) {
    // The map tab is the fifth one, at position 4. With fewer tabs the switch is skipped, but the
    // tile is still lit.
    if (CustomizeUiManager* ui = uiManager.Get())
        if (ui->tabItem.size() > 4)
            if (TabItem* tab = ui->tabItem[4].Get()) tab->OnClickOnTab();
    for (auto& tile : mapItem)
        if (CustomizeMapUiItem* map = tile.Get(); map && map->itemId == mapId) {
            map->ShowLockEffect();
            break;
        }
}

void CustomizeManager::Save() {
    if (gameManager) gameManager->SaveUserData();
}

// Before the hand-over the balance reads as 0, so nothing with a price above zero looks
// affordable.
float CustomizeManager::Balance() const { return userData ? userData->currentRuby : 0.0f; }

bool CustomizeManager::ShowRewardedAd(const std::string& placement, eng::Ref<eng::Object> owner,
                                      std::function<void()> success) {
    // Ties the reward to `owner`, which should be the object the callback captures. The action is
    // moved on just one of the two paths below, since the test hook returns at once.
    Tovan::AdsManager::AdAction action(owner, std::move(success));
    if (rewardedAds) return rewardedAds(placement, std::move(action));
    return MyAdController::Instance().ShowRewardedAd(placement, std::move(action), {});
}

// With no record this returns false without the notice, even when `quiet` is off.
bool CustomizeManager::SpendRubies(int price, bool quiet) {
    if (!userData) return false;
    if (userData->currentRuby < static_cast<float>(price)) {
        if (!quiet) NotEnoughRuby();
        return false;
    }
    // The balance drops before the event runs, so that listening tiles compare their prices with
    // the new amount: from 1200 rubies and a price of 500 they see 700.
    userData->currentRuby -= static_cast<float>(price);
    changeRubyAction.Invoke();
    Save();
    if (CustomizeUiManager* ui = uiManager.Get()) ui->RenderRuby(userData->currentRuby);
    return true;
}

void CustomizeManager::NotEnoughRuby() {
    // Tapping a button three times within 0.25 s gives one notice; the timer below clears the flag
    // and lets the next one through.
    if (justSpawnNoti || !notEnoughRubyEffect) return;
    eng::Node* holder = notiHolder.Get();
    eng::Node& notice = world().Instantiate(*notEnoughRubyEffect, holder);
    if (auto* effect = notice.Get<NotEnoughRubyEffect>()) effect->PlayEffect();
    justSpawnNoti = true;
    world().timers().After(
        eng::Ref<eng::Object>(this), 0.25, [this] { justSpawnNoti = false; }, eng::TimeKind::Real);
}

void CustomizeManager::BackToHomeScene() {
    if (gameManager) gameManager->CallLoadScene(GameManager::kHomeScene);
}

// ---- The stage model

eng::Animator* CustomizeManager::BodyAnimator() const {
    // Looked up afresh on every call, not cached. The result is null while the character manager,
    // the player or its animator is absent, so callers have to test it.
    CharacterManager* characters = characterManager.Get();
    Player* player = characters ? characters->player.Get() : nullptr;
    return player ? player->anim.Get() : nullptr;
}

void CustomizeManager::PlayIdle(int id) {
    if (eng::Animator* anim = BodyAnimator()) anim->Play(fmt::format("Idle {}", id));
}

void CustomizeManager::LoadPlayerModel(const ModelData& modelData) {
    // The upper bound of `Range` is exclusive, as the list draws further down rely on, so this
    // plays "Idle 0" or "Idle 1".
    PlayIdle(world().random().Range(0, 2));
    CharacterManager* characters = characterManager.Get();
    if (!characters) return;
    // Dresses the stage without touching the saved choice, which is why previews can use it too.
    // The name tag and pet come from the record, so `userData` must be set before the call.
    characters->CallPlayerEquipModel(modelData, true);
    if (userData->getFirstNameTag)
        characters->CallCharacterShowName(userData->userName, userData->nameTagPath);
    if (Player* player = characters->player.Get()) player->EquipPet(userData->currentPet);
}

void CustomizeManager::LoadPlayerAllEffect() {
    for (EffectType type : {EffectType::Body, EffectType::Blink, EffectType::Foot}) LoadSingleEffect(type);
}

eng::Routine CustomizeManager::FlipIdleNextFrame(eng::Ref<CustomizeManager> self) {
    co_await eng::NextFrame();
    // Alternates between two idles so that consecutive choices differ: from the initial 0 the
    // first choice plays "Idle 1", the second "Idle 0".
    self->tempIdleId = self->tempIdleId == 0 ? 1 : 0;
    self->PlayIdle(self->tempIdleId);
}

// ---- Tiles

void CustomizeManager::RenderAllModelData() {
    // Emptied first, so that a second build does not list a tile twice and skew the random draw.
    rubyModelList.clear();
    for (const ModelData& model : allModelData->modelData) {
        if (!modelPrefab) break;
        const auto id = static_cast<std::size_t>(model.modelID);
        // An id beyond the end of the owned array counts as locked, so a model newer than the
        // save's array shows as not owned instead of reading out of range.
        const bool owned = id < userData->activeModel.size() && userData->activeModel[id] != 0;
        const bool selected = model.modelID == userData->currentModel;
        // Any payment type other than FREE and RUBY lands among the ad models; the background
        // choice below follows the same split.
        eng::Node* parent = model.payType == PayType::FREE   ? basicModelContainer.Get()
                            : model.payType == PayType::RUBY ? rubyModelContainer.Get()
                                                             : adsModelContainer.Get();
        eng::Node& node = world().Instantiate(*modelPrefab, parent);
        node.name = fmt::format("model{}", model.modelID);
        ModelUiItem* tile = node.Get<ModelUiItem>();
        if (!tile) continue;
        tile->SpawnEvent(model, !owned, selected, *this, model.modelUiImg);
        if (selected) tempSelectedItem = tile;
        const int background = model.payType == PayType::FREE ? 0 : model.payType == PayType::RUBY ? 1 : 2;
        tile->LoadBgImg(modelImg[static_cast<std::size_t>(background)]);
        // Owned models stay out of this list, which keeps the random buy from charging for
        // something the player already has.
        if (model.payType == PayType::RUBY && !owned) rubyModelList.emplace_back(tile);
    }
    if (!rubyModelList.empty()) {
        // With a `randomBuyCount` of 3 the price is 1500: a balance of 1400 locks the button,
        // exactly 1500 leaves it as it is. When no ruby model is left to win, the random buy is
        // not shown at all.
        const int price = RandomBuyPrice(userData->randomBuyCount);
        if (CustomizeUiManager* ui = uiManager.Get()) {
            ui->ShowRandomUI(price);
            if (userData->currentRuby < static_cast<float>(price)) ui->LockBuyModelBtn();
        }
    }
    // Reached even without a tile template or with an empty model list, because the loading
    // overlay waits for this flag.
    loadMapDone = true;
}

void CustomizeManager::SpawnEffectItem() {
    if (!customizeData || !effectItemPrefab) return;
    for (const EffectItem& entry : customizeData->effectItems) {
        eng::Node* parent = entry.effectType == EffectType::Body    ? bodyEffectItemContainer.Get()
                            : entry.effectType == EffectType::Blink ? blinkEffectItemContainer.Get()
                                                                    : footEffectItemContainer.Get();
        eng::Node& node = world().Instantiate(*effectItemPrefab, parent);
        node.name = fmt::format("{}Effect{}",
                                entry.effectType == EffectType::Body    ? "body"
                                : entry.effectType == EffectType::Blink ? "blink"
                                                                        : "foot",
                                entry.effectID);
        EffectUiManager* tile = node.Get<EffectUiManager>();
        if (!tile) continue;
        // A null pointer means that the record has no slot for this effect, and the tile is then
        // shown as locked. `CurrentEffect` is read without such a test, so it must return a valid
        // pointer for every kind in the data.
        const int* active = ActiveEffect(entry.effectType, entry.effectID);
        const bool owned = active && *active != 0;
        const bool selected = entry.effectID == *CurrentEffect(entry.effectType);
        if (selected) *SelectedEffectTile(entry.effectType) = tile;
        tile->GetItemData(entry.effectID, entry.effectType, entry.effectImg, *this, !owned, selected,
                          entry.payType, entry.payValue);
    }
}

void CustomizeManager::SpawnWinAnimItem() {
    if (!customizeData || !animUiItemPrefab) return;
    for (const WinAnimItem& entry : customizeData->winItems) {
        eng::Node& node = world().Instantiate(*animUiItemPrefab, winItemContainer.Get());
        node.name = fmt::format("dance{}", entry.winItemID);
        AnimUiItem* tile = node.Get<AnimUiItem>();
        if (!tile) continue;
        const auto id = static_cast<std::size_t>(entry.winItemID);
        // Ownership of a win dance is read from `danceAnimState`, not from `winAnimState`, despite
        // the names of the items and containers.
        const bool owned = id < userData->danceAnimState.size() && userData->danceAnimState[id] != 0;
        const bool selected = entry.winItemID == userData->currentDanceAnim;
        if (selected) tempWinItem = tile;
        tile->GetItemData(entry.winItemID, entry.winItemImg, entry.winItemName, AnimType::Dance, *this,
                          !owned, selected, entry.isOpen, entry.payType, entry.payValue);
    }
}

void CustomizeManager::SpawnWalkAnimItem() {
    if (!customizeData || !animUiItemPrefab) return;
    // The screen has room for three walks.
    const std::size_t count = std::min<std::size_t>(3, customizeData->walkItems.size());
    // Entries after the third get no tile, so their order in the data decides which walks can be
    // chosen here.
    for (std::size_t i = 0; i < count; ++i) {
        const WalkAnimItem& entry = customizeData->walkItems[i];
        eng::Node& node = world().Instantiate(*animUiItemPrefab, walkItemContainer.Get());
        node.name = fmt::format("walk{}", entry.walkItemID);
        AnimUiItem* tile = node.Get<AnimUiItem>();
        if (!tile) continue;
        const auto id = static_cast<std::size_t>(entry.walkItemID);
        const bool owned = id < userData->walkAnimState.size() && userData->walkAnimState[id] != 0;
        const bool selected = entry.walkItemID == userData->currentWalkAnim;
        if (selected) tempWalkItem = tile;
        // Walks have no `isOpen` setting of their own; the fixed true keeps the not-for-sale
        // marker from being shown.
        tile->GetItemData(entry.walkItemID, entry.walkItemImg, entry.walkItemName, AnimType::Walk, *this,
                          !owned, selected, true, entry.payType, entry.payValue);
    }
}

void CustomizeManager::SpawnPetItem() {
    if (!customizeData || !petUiItemPrefab) return;
    for (const PetItem& entry : customizeData->petItems) {
        eng::Node& node = world().Instantiate(*petUiItemPrefab, petItemContainer.Get());
        node.name = fmt::format("pet{}", entry.petItemID);
        PetUiItem* tile = node.Get<PetUiItem>();
        if (!tile) continue;
        // The controller and the item data are filled in before `SetupData`, so that both are in
        // place when it runs.
        tile->customizeManager = this;
        tile->itemData = entry;
        tile->SetupData(*userData, entry.petItemName);
    }
}

// ---- Models

void CustomizeManager::CallChangeUserModel(const ModelData& modelData, ModelUiItem& modelUiItem) {
    // The single way a model becomes the worn one: taps, ad unlocks and the random buy's reveal
    // all end here. It equips the model, saves the choice, and then moves the selection from the
    // old tile to the new one.
    if (eng::ParticleSystem* effect = changModelEffect.Get()) effect->Play();
    if (CharacterManager* characters = characterManager.Get())
        characters->CallPlayerEquipModel(modelData, true);
    StartRoutine(FlipIdleNextFrame(this));
    if (userData) userData->currentModel = modelData.modelID;
    Save();
    // Choosing the tile that is already selected must not unselect it, hence the comparison.
    if (ModelUiItem* previous = tempSelectedItem.Get(); previous && previous != &modelUiItem)
        previous->ModelUnSelected();
    tempSelectedItem = &modelUiItem;
    // The previewed tile may be the very one being chosen. Its preview is switched off first and
    // `ModelSelected` runs last, so it ends up selected.
    if (ModelUiItem* demo = tempDemoItem.Get()) demo->ShowDemoOff();
    tempDemoItem = nullptr;
    modelUiItem.ModelSelected();
}

void CustomizeManager::CallViewDemoModel(const ModelData& modelData, ModelUiItem& modelUiItem) {
    // A second tap on the tile being previewed changes nothing, so the effect and the idle do not
    // restart.
    if (tempDemoItem.Get() == &modelUiItem) return;
    if (eng::ParticleSystem* effect = changModelEffect.Get()) effect->Play();
    if (userData) LoadPlayerModel(modelData);
    // The selected tile only loses its preview look; `tempSelectedItem` and the saved model stay
    // as they were, since a preview is not a choice.
    if (ModelUiItem* selected = tempSelectedItem.Get()) selected->ShowDemoOff();
    if (ModelUiItem* previous = tempDemoItem.Get()) previous->ShowDemoOff();
    tempDemoItem = &modelUiItem;
}

void CustomizeManager::OpenModelByAds(const ModelData& modelData, ModelUiItem& modelUiItem) {
    // The reward may run long after this call returns, so the callback holds a reference that can
    // turn null and its own copy of the model data, not the caller's references.
    eng::Ref<ModelUiItem> tile(&modelUiItem);
    const ModelData model = modelData;
    ShowRewardedAd("Customize Watch Ads Claim Model", eng::Ref<eng::Object>(this), [this, tile, model] {
        spdlog::info("reward ads");
        const auto id = static_cast<std::size_t>(model.modelID);
        if (userData && id < userData->activeModel.size()) userData->activeModel[id] = 1;
        Save();
        // Ownership is already recorded and saved at this point. If the tile is gone by then, the
        // player keeps the model and just the unlock display and the dressing are skipped.
        if (ModelUiItem* t = tile.Get()) {
            t->UnLockModel();
            CallChangeUserModel(model, *t);
        }
        GAManager::LogEvent("customize_ads_unlock", {{"item", fmt::format("Model {}", model.modelID)}});
    });
}

void CustomizeManager::RandomBuyModel() {
    if (!userData) return;
    // Destroyed tiles are dropped before the draw, so the emptiness test counts living ones and
    // the drawn reference can be used without a null check.
    std::erase_if(rubyModelList, [](const eng::Ref<ModelUiItem>& t) { return !t; });
    // A running roulette holds rubyModelToUnlock until its reveal.
    if (rubyModelList.empty() || rubyModelToUnlock) return;
    const int price = RandomBuyPrice(userData->randomBuyCount);
    if (userData->currentRuby < static_cast<float>(price)) {
        NotEnoughRuby();
        return;
    }
    // The payment is written out here instead of going through `SpendRubies`, because that saves
    // right after taking the rubies, before the model would be marked as owned.
    const int draw = world().random().Range(0, static_cast<int>(rubyModelList.size()));
    rubyModelToUnlock = rubyModelList[static_cast<std::size_t>(draw)];
    // The model is the player's from the moment she pays, in the same save: leaving or quitting during
    // the roulette keeps both. The roulette and the reveal only show it.
    userData->currentRuby -= static_cast<float>(price);
    const auto id = static_cast<std::size_t>(rubyModelToUnlock->modelData.modelID);
    if (id < userData->activeModel.size()) userData->activeModel[id] = 1;
    // Raises the next price by 500. With a count of 2 this purchase costs 1000 and the following
    // one 1500, so `price` has to be worked out before this line.
    ++userData->randomBuyCount;
    Save();
    changeRubyAction.Invoke();
    if (CustomizeUiManager* ui = uiManager.Get()) {
        ui->RenderRuby(userData->currentRuby);
        // The button stays locked during the roulette; `UnLockRubyModel` opens it again if the
        // balance covers the next price.
        ui->LockBuyModelBtn();
    }
    // Must be cleared before the routines start, or the reveal could see a finished roulette and
    // skip the wait.
    checkRandomDone = false;
    StartRoutine(ShowRandom(this, randomTime));
    StartRoutine(UnLockRubyModel(this));
}

eng::Routine CustomizeManager::ShowRandom(eng::Ref<CustomizeManager> self, int steps) {
    for (;;) {
        // The wait comes before the test, so 15 steps take 16 waits: 15 tiles light up in turn and
        // the last one goes dark after about 1.6 s.
        co_await eng::Seconds(0.1);
        CustomizeManager* m = self.Get();
        if (steps <= 0) {
            if (ModelUiItem* lit = m->tempRubyModel.Get()) lit->RandomUnSelected();
            m->tempRubyModel = nullptr;
            m->checkRandomDone = true;
            co_return;
        }
        // Repeated on every step, since tiles can be destroyed during the wait.
        std::erase_if(m->rubyModelList, [](const eng::Ref<ModelUiItem>& t) { return !t; });
        if (m->rubyModelList.empty()) {
            // Ending early must still set the flag, otherwise the reveal would wait forever and
            // `rubyModelToUnlock` would block further purchases.
            m->checkRandomDone = true;
            co_return;
        }
        // These picks are just for show: the winner was drawn when the player paid, and the light
        // need not stop on it.
        const int pick = m->world().random().Range(0, static_cast<int>(m->rubyModelList.size()));
        // The old tile is darkened before the new one is lit. In the other order, picking the same
        // tile twice in a row would leave it dark.
        if (ModelUiItem* lit = m->tempRubyModel.Get()) lit->RandomUnSelected();
        ModelUiItem* next = m->rubyModelList[static_cast<std::size_t>(pick)].Get();
        next->RandomSelected();
        m->tempRubyModel = next;
        --steps;
    }
}

eng::Routine CustomizeManager::UnLockRubyModel(eng::Ref<CustomizeManager> self) {
    co_await eng::WaitUntil([self] { return self->checkRandomDone; });
    CustomizeManager* m = self.Get();
    // A missing tile skips the reveal alone; the purchase was saved before the roulette began.
    if (ModelUiItem* tile = m->rubyModelToUnlock.Get()) {
        const ModelData model = tile->modelData;
        m->OpenRubyModel(model, *tile);
        // Taken out of the draw only now, so the winning tile can light up during its own
        // roulette.
        std::erase_if(m->rubyModelList, [tile](const eng::Ref<ModelUiItem>& t) { return t.Get() == tile; });
    }
    // Clearing this reference lets `RandomBuyModel` accept the next purchase.
    m->rubyModelToUnlock = nullptr;
    m->checkRandomDone = false;
    // The count has already gone up, so this tests the next price. Starting with 2000 rubies and a
    // count of 2, the player pays 1000 and has 1000 left, short of 1500, and the button stays
    // locked; starting with 3000 it opens.
    if (CustomizeUiManager* ui = m->uiManager.Get())
        if (m->userData &&
            m->userData->currentRuby >= static_cast<float>(RandomBuyPrice(m->userData->randomBuyCount)))
            ui->UnLockBuyModelBtn();
}

void CustomizeManager::OpenRubyModel(const ModelData& modelData, ModelUiItem& modelUiItem) {
    // Owned and counted already when paid for; the reveal puts her on and shows the next price.
    modelUiItem.UnLockModel();
    // Takes the same path as a tap on an owned tile, so the previous tile loses its selection and
    // the new model is saved as the worn one.
    CallChangeUserModel(modelData, modelUiItem);
    if (CustomizeUiManager* ui = uiManager.Get()) ui->ShowRandomUI(RandomBuyPrice(userData->randomBuyCount));
}
