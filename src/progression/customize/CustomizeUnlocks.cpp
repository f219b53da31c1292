// The customize controller's effects, win dances, walks, pets and maps: selecting, previewing and
// unlocking each.

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "battle/character/CharacterManager.h"
#include "battle/character/Player.h"
#include "battle/gameplay/BattleRules.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "foundation/save/UserData.h"
#include "progression/customize/AnimUiItem.h"
#include "progression/customize/CustomizeManager.h"
#include "progression/customize/CustomizeMapUiItem.h"
#include "progression/customize/EffectUiManager.h"
#include "progression/customize/PetUiItem.h"
#include "services/analytics/GAManager.h"

using Tovan::Firebase::Analytics::GAManager;

// ---- Effects

int* CustomizeManager::CurrentEffect(EffectType type) {
    // The pointer leads into the record, so callers can read or overwrite the worn id through it;
    // they must have checked userData first.
    switch (type) {
        case EffectType::Body:
            return &userData->currentEffectBody;
        case EffectType::Blink:
            return &userData->currentEffectBlink;
        case EffectType::Foot:
            return &userData->currentEffectFoot;
    }
    // A value outside the enum falls to Foot, as it does in the three lookups below.
    return &userData->currentEffectFoot;
}

// Gives the ownership entry for one effect, or null for an id outside the list. The pointer is
// meant for immediate use, since growing the vector would invalidate it.
int* CustomizeManager::ActiveEffect(EffectType type, int id) {
    auto& owned = type == EffectType::Body    ? userData->activeEffectBody
                  : type == EffectType::Blink ? userData->activeEffectBlink
                                              : userData->activeEffectFoot;
    if (id < 0 || static_cast<std::size_t>(id) >= owned.size()) return nullptr;
    return &owned[static_cast<std::size_t>(id)];
}

// Returns the slot rather than the tile, so callers can both clear the old tile's marks and store
// the new one. Each kind has its own slot, so a body, a blink and a foot effect can be selected
// side by side.
eng::Ref<EffectUiManager>* CustomizeManager::SelectedEffectTile(EffectType type) {
    return type == EffectType::Body    ? &tempItemEffectBody
           : type == EffectType::Blink ? &tempItemEffectBlink
                                       : &tempItemEffectFoot;
}

eng::Ref<EffectUiManager>* CustomizeManager::DemoEffectTile(EffectType type) {
    return type == EffectType::Body    ? &tempDemoItemEffectBody
           : type == EffectType::Blink ? &tempDemoItemEffectBlink
                                       : &tempDemoItemEffectFoot;
}

// Brings the character in line with the record: -1 means nothing of this kind is worn and removes
// it, any other id is turned into a key and equipped. Callers write the record first.
void CustomizeManager::LoadSingleEffect(EffectType type) {
    CharacterManager* characters = characterManager.Get();
    if (!characters || !userData) return;
    const int id = *CurrentEffect(type);
    if (id == -1)
        characters->CallPlayerRemoveEffect(type);
    else
        characters->CallPlayerEquipEffect(type, EffectKey(type, id));
}

// Changes the character only. The record keeps the worn id, so a later LoadSingleEffect brings
// that effect back.
void CustomizeManager::LoadEffectDemo(EffectType type, int id) {
    CharacterManager* characters = characterManager.Get();
    if (!characters) return;
    // The worn effect goes at once; the previewed one shows when its load completes.
    characters->CallPlayerRemoveEffect(type);
    characters->CallPlayerEquipEffect(type, EffectKey(type, id));
}

void CustomizeManager::SelectEffect(int id, EffectType type, EffectUiManager& itemEffectManager) {
    if (!userData) return;
    *CurrentEffect(type) = id;
    eng::Ref<EffectUiManager>& selected = *SelectedEffectTile(type);
    // The tapped tile may already be the selected one; without the second test it would lose its
    // marks here.
    if (EffectUiManager* previous = selected.Get(); previous && previous != &itemEffectManager)
        previous->UnSelectItem();
    selected = &itemEffectManager;
    eng::Ref<EffectUiManager>& demo = *DemoEffectTile(type);
    if (EffectUiManager* d = demo.Get()) d->ShowDemoOff();
    demo = nullptr;
    Save();
    // Reads the id stored above, and so also replaces a previewed effect on the character with the
    // chosen one.
    LoadSingleEffect(type);
}

// The -1 stored here is what makes LoadSingleEffect remove the effect instead of equipping one.
void CustomizeManager::UnSelectEffect(EffectType type) {
    if (!userData) return;
    *CurrentEffect(type) = -1;
    *SelectedEffectTile(type) = nullptr;
    Save();
    LoadSingleEffect(type);
}

// Marks the effect owned and wears it in one step, so a single save covers both. An id outside the
// ownership list skips the owned mark.
void CustomizeManager::UnlockEffect(int id, EffectType type, EffectUiManager& itemEffectManager) {
    if (!userData) return;
    if (int* owned = ActiveEffect(type, id)) *owned = 1;
    *CurrentEffect(type) = id;
    eng::Ref<EffectUiManager>& selected = *SelectedEffectTile(type);
    if (EffectUiManager* previous = selected.Get(); previous && previous != &itemEffectManager)
        previous->UnSelectItem();
    selected = &itemEffectManager;
    // A preview of this kind ends with the purchase.
    eng::Ref<EffectUiManager>& demo = *DemoEffectTile(type);
    if (EffectUiManager* d = demo.Get(); d && d != &itemEffectManager) d->ShowDemoOff();
    demo = nullptr;
    Save();
    // The tile drops its lock and buttons, then takes the selection marks, once the slots and the
    // record already agree on it.
    itemEffectManager.UnlockItem();
    itemEffectManager.SelectItem();
    LoadSingleEffect(type);
}

// Works as a toggle and never touches the record. Tapping A previews A; tapping B ends A's preview
// and loads B; tapping B again takes B off.
void CustomizeManager::SelectEffectDemo(int id, EffectType type, EffectUiManager& itemEffectManager) {
    // The selected tile gives up its frame to the preview but stays in its slot, since it is still
    // the one recorded.
    if (EffectUiManager* selected = SelectedEffectTile(type)->Get()) selected->ShowDemoOff();
    eng::Ref<EffectUiManager>& demo = *DemoEffectTile(type);
    if (demo.Get() != &itemEffectManager) {
        if (EffectUiManager* previous = demo.Get()) previous->ShowDemoOff();
        demo = &itemEffectManager;
        LoadEffectDemo(type, id);
        return;
    }
    // A second tap on the previewed tile ends the preview and leaves the kind bare.
    itemEffectManager.ShowDemoOff();
    demo = nullptr;
    if (CharacterManager* characters = characterManager.Get()) characters->CallPlayerRemoveEffect(type);
}

// ---- Win dances

void CustomizeManager::ShowWonDance(int index) {
    // Plays the state "Win 2" for index 2, where choosing, previewing and replaying a dance play
    // "Win Dance 2". Both names must exist as states in the animator.
    if (eng::Animator* anim = BodyAnimator()) {
        anim->Play(fmt::format("Win {}", index));
        anim->SetTrigger("CustomizeShow");
    }
}

// Records a newly unlocked dance as owned and current, then moves the selection to its tile. It
// uses userData without a check, so the caller must be sure of it.
void CustomizeManager::SelectWinTile(int index, AnimUiItem& item) {
    userData->currentDanceAnim = index;
    // The cast turns a negative index into a huge one, so this one test keeps out both ends.
    if (static_cast<std::size_t>(index) < userData->danceAnimState.size())
        userData->danceAnimState[static_cast<std::size_t>(index)] = 1;
    Save();
    item.SelectItem();
    item.UnlockItem();
    // The previous tile can be the same one, which must keep the marks it has just been given.
    if (AnimUiItem* previous = tempWinItem.Get(); previous && previous != &item) previous->UnSelectItem();
    tempWinItem = &item;
}

// For a dance already owned: it plays even without a record, but the choice and the tile slots
// change only when there is one.
void CustomizeManager::ChangeWinAnim(int index, AnimUiItem& item) {
    if (eng::Animator* anim = BodyAnimator()) {
        anim->Play(fmt::format("Win Dance {}", index));
        anim->SetTrigger("CustomizeShow");
    }
    if (!userData) return;
    userData->currentDanceAnim = index;
    Save();
    if (AnimUiItem* previous = tempWinItem.Get(); previous && previous != &item) previous->UnSelectItem();
    tempWinItem = &item;
    // Choosing a dance ends any preview, so the demo slot is emptied with it.
    if (AnimUiItem* demo = tempDemoWinItem.Get()) demo->ShowDemoOff();
    tempDemoWinItem = nullptr;
}

// Plays the dance without recording it, so PlayWinAnim still replays the saved one afterwards. The
// selected tile loses its frame but stays in tempWinItem.
void CustomizeManager::ShowDemoWinAnim(int index, AnimUiItem& item) {
    if (eng::Animator* anim = BodyAnimator()) {
        anim->Play(fmt::format("Win Dance {}", index));
        anim->SetTrigger("WinDanceTrigger");
    }
    if (AnimUiItem* selected = tempWinItem.Get()) selected->ShowDemoOff();
    if (AnimUiItem* previous = tempDemoWinItem.Get()) previous->ShowDemoOff();
    tempDemoWinItem = &item;
}

void CustomizeManager::PlayWinAnim() {
    if (eng::Animator* anim = BodyAnimator(); anim && userData) {
        anim->Play(fmt::format("Win Dance {}", userData->currentDanceAnim));
        anim->SetTrigger("WinDanceTrigger");
    }
}

void CustomizeManager::UnlockWinAnim(int index, AnimUiItem& item) {
    // The reward can arrive after this call has returned, so the callback holds a Ref and looks
    // the tile up again instead of keeping the reference.
    eng::Ref<AnimUiItem> tile(&item);
    ShowRewardedAd("Customize Watch Ads Claim Anim Win", eng::Ref<eng::Object>(this), [this, tile, index] {
        spdlog::info("reward ads");
        ShowWonDance(index);
        if (!userData) return;
        if (AnimUiItem* t = tile.Get()) SelectWinTile(index, *t);
        GAManager::LogEvent("customize_ads_unlock", {{"item", fmt::format("Win {}", index)}});
    });
}

// Serves both kinds of animation tile; item.type decides which list the index belongs to. A
// refused payment returns before anything plays or is recorded.
void CustomizeManager::UnlockWinAnimRuby(int index, AnimUiItem& item, int payValue) {
    if (!SpendRubies(payValue)) return;
    if (item.type == AnimType::Walk) {
        StartWalk(index);
        SelectWalkTile(index, item);
    } else {
        ShowWonDance(index);
        SelectWinTile(index, item);
    }
}

// ---- Walks

void CustomizeManager::StartWalk(int index) {
    // Sets the walk going and leaves it going: TurnOffWalk has to follow to bring Speed back to 0.
    if (eng::Animator* anim = BodyAnimator()) {
        anim->SetFloat("Speed", 0.5f);
        anim->SetTrigger(fmt::format("CatWalk {}", index));
    }
}

void CustomizeManager::TurnOffWalk() {
    // Restarts the countdown. A walk begun 1.5 seconds after another ends at 3.5 seconds; without
    // the cancel the first timer would cut it off at 2.
    if (delayStopWalk) world().timers().Cancel(delayStopWalk);
    delayStopWalk = world().timers().After(
        eng::Ref<eng::Object>(this), 2.0,
        [this] {
            // The timer has fired, so its id is cleared and the next TurnOffWalk has nothing to
            // cancel.
            delayStopWalk = 0;
            eng::Animator* anim = BodyAnimator();
            if (!anim) return;
            anim->SetFloat("Speed", 0);
            // She steps back into her pose rather than freeze mid-stride; a dance begun since plays on.
            if (anim->currentStateName().starts_with("CatWalk"))
                anim->CrossFade(fmt::format("Idle {}", tempIdleId), 0.35f);
        },
        eng::TimeKind::Real);
}

// The walk counterpart of SelectWinTile, with the same need for userData. Its callers start the
// walk first, and the TurnOffWalk at the end limits how long it runs.
void CustomizeManager::SelectWalkTile(int index, AnimUiItem& item) {
    userData->currentWalkAnim = index;
    if (static_cast<std::size_t>(index) < userData->walkAnimState.size())
        userData->walkAnimState[static_cast<std::size_t>(index)] = 1;
    Save();
    item.SelectItem();
    item.UnlockItem();
    if (AnimUiItem* previous = tempWalkItem.Get(); previous && previous != &item) previous->UnSelectItem();
    tempWalkItem = &item;
    TurnOffWalk();
}

void CustomizeManager::ChangeWalkAnim(int index, AnimUiItem& item) {
    StartWalk(index);
    if (!userData) return;
    userData->currentWalkAnim = index;
    Save();
    if (AnimUiItem* previous = tempWalkItem.Get(); previous && previous != &item) previous->UnSelectItem();
    tempWalkItem = &item;
    TurnOffWalk();
    // The preview's tile is released only after the new choice is saved and its walk has been
    // given its stop timer.
    if (AnimUiItem* demo = tempDemoWalkItem.Get()) demo->ShowDemoOff();
    tempDemoWalkItem = nullptr;
}

// Previews through the same start and timed stop as a chosen walk, but leaves currentWalkAnim as
// it was.
void CustomizeManager::ShowDemoWalkAnim(int index, AnimUiItem& item) {
    StartWalk(index);
    if (AnimUiItem* selected = tempWalkItem.Get()) selected->ShowDemoOff();
    TurnOffWalk();
    if (AnimUiItem* previous = tempDemoWalkItem.Get()) previous->ShowDemoOff();
    tempDemoWalkItem = &item;
}

void CustomizeManager::PlayWalkAnim() {
    if (!userData) return;
    // Replays the recorded walk, even when another one was previewed last.
    StartWalk(userData->currentWalkAnim);
    TurnOffWalk();
}

void CustomizeManager::UnlockWalkAnim(int index, AnimUiItem& item) {
    // Held as a Ref for the same reason as in UnlockWinAnim: the reward may come after the call
    // has ended.
    eng::Ref<AnimUiItem> tile(&item);
    ShowRewardedAd("Customize Watch Ads Claim Anim Walk", eng::Ref<eng::Object>(this), [this, tile, index] {
        spdlog::info("reward ads");
        StartWalk(index);
        if (!userData) return;
        if (AnimUiItem* t = tile.Get()) SelectWalkTile(index, *t);
        GAManager::LogEvent("customize_ads_unlock", {{"item", fmt::format("Walk {}", index)}});
    });
}

// ---- Pets

void CustomizeManager::OnClickSelectPet(PetUiItem& item) {
    // Tapping the current pet again must not clear the marks that SelectUI sets just below.
    if (PetUiItem* previous = currentPetItem.Get(); previous && previous != &item) previous->UnSelectUI();
    currentPetItem = &item;
    item.SelectUI();
    // A preview of another pet ends when one is chosen.
    if (PetUiItem* demo = currentDemoPetItem.Get(); demo && demo != &item) demo->HideDemoUI();
    currentDemoPetItem = nullptr;
    // Without a record the tiles still change, but nothing is saved and no pet is equipped.
    if (!userData) return;
    userData->currentPet = item.itemId;
    Save();
    if (CharacterManager* characters = characterManager.Get())
        if (Player* player = characters->player.Get()) player->EquipPet(userData->currentPet);
}

// The id is added only if petList lacks it, so unlocking twice leaves one entry.
void CustomizeManager::OnClickUnlockPet(PetUiItem& item) {
    item.UnlockUI();
    if (userData &&
        std::find(userData->petList.begin(), userData->petList.end(), item.itemId) == userData->petList.end())
        userData->petList.push_back(item.itemId);
    // Comes last because it saves: the id pushed above goes into the same save as the new current
    // pet.
    OnClickSelectPet(item);
}

// Puts the pet on the player without recording it; currentPetItem and the saved pet stay as they
// were.
void CustomizeManager::OnClickDemoPet(PetUiItem& item) {
    if (PetUiItem* selected = currentPetItem.Get()) selected->HideDemoUI();
    if (PetUiItem* previous = currentDemoPetItem.Get()) previous->HideDemoUI();
    currentDemoPetItem = &item;
    item.ShowDemoUI();
    if (CharacterManager* characters = characterManager.Get())
        if (Player* player = characters->player.Get()) player->EquipPet(item.itemId);
}

// ---- Maps

void CustomizeManager::ChangeMap(int mapId) {
    // Clears every tile at once, before the load; the tapped tile marks itself again after this
    // call returns.
    for (auto& tile : mapItem)
        if (CustomizeMapUiItem* map = tile.Get()) map->UnSelectItem();
    const std::string key = fmt::format("Map/Map_{}.prefab", mapId);
    world().Service<eng::AssetStore>().LoadAsync<eng::Template>(
        key, eng::Ref<eng::Object>(this), [this, mapId](std::shared_ptr<eng::Template> map) {
            // A failed load leaves the old map standing and the saved choice unchanged.
            if (!map) {
                spdlog::error("CustomizeManager: Failed to load! Map/Map_{}.prefab", mapId);
                return;
            }
            eng::Node& copy = world().Instantiate(*map, mapHolder.Get());
            copy.SetLocalPosition({0, 0, 0});
            // The old map goes only once its replacement is in place, so the scene keeps a map
            // while the new one loads.
            if (eng::Node* old = currentMap.Get()) world().Destroy(*old);
            currentMap = &copy;
            if (!userData) return;
            // Recorded here rather than at the tap, so a map that could not be loaded is never
            // saved as the current one by this path.
            userData->currentMap = mapId;
            Save();
        });
}

// Each call counts as one payment, an ad or a ruby purchase. With 3 ads needed, a counted map goes
// from 0 to 1 and from 1 to 2 without becoming current; the call that reaches 3 makes it current
// and saves. A map that is not counted gets there on the first call.
void CustomizeManager::UnlockMap(int index) {
    if (!userData || index < 0 || static_cast<std::size_t>(index) >= userData->activeMap.size()) return;
    int& count = userData->activeMap[static_cast<std::size_t>(index)];
    ++count;
    // Can be true only when customizeData is present, which is what lets the next test read
    // adsWatchToUnlock without checking it again.
    const bool counted = customizeData && static_cast<std::size_t>(index) < customizeData->mapItems.size() &&
                         customizeData->mapItems[static_cast<std::size_t>(index)].watchAdsManyTime;
    if (!counted || count >= customizeData->adsWatchToUnlock) {
        userData->currentMap = index;
        Save();
    }
    // Otherwise the raised count waits for the record's next save.
}
