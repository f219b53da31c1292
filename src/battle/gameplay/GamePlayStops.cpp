// The five choice stops: opening, the player's picks, the stop's end with the opponent's pick, and the
// hand-over to the crown stop.

#include <algorithm>

#include "battle/character/Bot2.h"
#include "battle/character/CharacterManager.h"
#include "battle/character/Player.h"
#include "battle/gameplay/BattleRules.h"
#include "battle/gameplay/GamePlayManager.h"
#include "battle/gameplay/GamePlaySound.h"
#include "battle/gameplay/ItemManager.h"
#include "battle/gameplay/ScoreManager.h"
#include "battle/map/CrownEvent.h"
#include "battle/map/MapManager.h"
#include "battle/ui/UIManager.h"
#include "battle/widgets/FakeLiveManager.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "foundation/defs/Item.h"

// Without the item manager or the user data the stop never opens. EndStop relies on this: it uses
// both without testing them, behind its own test of stopOpen_.
void GamePlayManager::StartChoseEvent() {
    if (!itemManager || !userData) return;
    stopOpen_ = true;
    itemManager->RenderItem();
    itemManager->RandomItemPos();
    if (uiManager) uiManager->ShowChoseTime(choseTime);
    if (characterManager) characterManager->StartChoseEvent();
    // The handle is kept so that a stop ended early can cancel its timer; left running, it could
    // end the following stop too soon.
    choseItemRoutine = world().timers().After(eng::Ref<eng::Object>(this), choseTime, [this] { EndStop(); });
    if (userData->playTime == 1) {
        // The checkpoint number moves with the counter: at 0 this stop reports 3, and the next one
        // reports 4.
        CheckPoint(1, 3 + logChoseItemFirstTime);
        ++logChoseItemFirstTime;
    }
}

// Reached from ItemManager::Select. A pick is provisional here: a later pick overwrites
// tempItemScore, and the score and likes are counted only in EndStop.
void GamePlayManager::ClickedItem(eng::Node* item, int /*order*/, int slot) {
    if (!item) return;
    if (characterManager) characterManager->PlayerEquipItem(item);
    if (Item* i = item->Get<Item>()) tempItemScore = i->sessionScore;
    if (player) player->CharacterSelectReaction(slot);
    if (isLiveGame && fakeLiveManager) {
        eng::Random& random = world().random();
        // Range leaves out its upper end, so slot 3 adds 300 to 499 views, slots 1 and 2 add 100
        // to 199, and slot 0 takes away 50 to 99. Each pick draws anew, so changing picks within a
        // stop adds up.
        int change = 0;
        if (slot == 3)
            change = random.Range(300, 500);
        else if (slot == 1 || slot == 2)
            change = random.Range(100, 200);
        else if (slot == 0)
            change = -random.Range(50, 100);
        fakeLiveManager->AddView(change);
    }
}

// A second press finds the stop closed and returns, so the line is not dragged again.
void GamePlayManager::EquipItemNow() {
    if (!stopOpen_) return;
    world().timers().Cancel(choseItemRoutine);
    EndStop();
    if (mapManager) mapManager->DragLineNow();
}

void GamePlayManager::EndStop() {
    // One end a stop: the timer and the equip-now button both lead here.
    if (!stopOpen_) return;
    // Cleared before the steps below, so a further call made while they run returns at once.
    stopOpen_ = false;
    world().timers().Cancel(choseItemRoutine);
    if (uiManager) uiManager->ResetSelectReaction();
    // Read now because CallLoadItem at the end sets whatIsItem to the next stop's category.
    const WhatIsItem category = itemManager->whatIsItem;
    if (characterManager) {
        characterManager->BotChoseItem(category, topic.topicItem);
        characterManager->StopChoseEven();
        characterManager->AddPlayerIconReaction(category, tempItemScore);
    }
    // A score of -1 means that nothing was picked. It is put back after counting, so a following
    // stop passed without a pick adds neither score nor likes.
    if (tempItemScore != -1) {
        PlaySound(ClipName::EquipItem);
        if (player) player->ShowEquipParticle();
        StartRoutine(TextReaction(tempItemScore));
        if (scoreManager) scoreManager->CalculatePlayerScore(tempItemScore);
        AddLikeByItem(tempItemScore, userData->bonusLikeCost);
        tempItemScore = -1;
    }
    // ResetItem raises currentChoseCount and CallLoadItem reads it. In the other order the stop
    // just ended would be loaded again.
    itemManager->ResetItem();
    itemManager->CallLoadItem();
}

// The score comes in by value because EndStop sets tempItemScore back to -1 before this routine
// resumes on the next frame.
eng::Routine GamePlayManager::TextReaction(int score) {
    co_await eng::NextFrame();
    if (score < 2 || score > 6 || !topicData) co_return;
    // Score 6 uses set 0, scores 4 and 5 use set 1, 3 uses set 2 and 2 uses set 3.
    const int set = score == 6 ? 0 : score >= 4 ? 1 : score == 3 ? 2 : 3;
    if (static_cast<std::size_t>(set) >= topicData->itemReactionSets.size()) co_return;
    const auto& reactions = topicData->itemReactionSets[static_cast<std::size_t>(set)].reaction;
    // Score 2 draws from the first three reactions, the others from the first four. A shorter list
    // lowers the limit: with two entries upper is 2 and the index is 0 or 1.
    const int upper = std::min<int>(score == 2 ? 3 : 4, static_cast<int>(reactions.size()));
    if (upper <= 0) co_return;
    int index = world().random().Range(0, upper);
    // A new reaction each time, when there is more than one to choose from.
    while (upper > 1 && index == tempIndex) index = world().random().Range(0, upper);
    tempIndex = index;
    const ReactionData& reaction = reactions[static_cast<std::size_t>(index)];
    if (uiManager) uiManager->LoadReachtionTmp(reaction.reactionSprite);
    if (gamePlaySound) gamePlaySound->TriggerSound(reaction.clipName);
}

void GamePlayManager::AddItemToIventory(const std::string& itemName) {
    if (!userData) return;
    userData->inventoryNameList.push_back(itemName);
    Save();
}

void GamePlayManager::AddItemsToFreeInventory(const std::vector<std::string>& itemNames) {
    if (!userData) return;
    auto& list = userData->freeInventoryNameList;
    bool added = false;
    for (const std::string& name : itemNames)
        if (std::find(list.begin(), list.end(), name) == list.end()) {
            // The list being searched is also the one that grows, so a name repeated within
            // itemNames is stored once.
            list.push_back(name);
            added = true;
        }
    // One write for the stop: each is a whole file flushed to the disk.
    if (added) Save();
}

void GamePlayManager::AddLikeByItem(int score, int likeLevel) {
    like += LikesForPick(score, likeLevel);
    if (uiManager) {
        uiManager->RenderLike(like);
        uiManager->RenderLikeEffect(false);
    }
}

// adsItem holds the best items not taken. When it is empty the crown stop would refuse to open, so
// its node is switched off.
void GamePlayManager::EndChoseItem() {
    if (crownEvent && itemManager && itemManager->adsItem.empty()) crownEvent->node().SetActive(false);
}

// Called as the crown stop opens. The live panel is put away even when there is no player or item
// manager to show the offers with.
void GamePlayManager::ChoseWithCeleb() {
    if (fakeLiveManager && fakeLiveManager->node().activeSelf()) fakeLiveManager->node().SetActive(false);
    if (!player || !itemManager) return;
    for (const eng::Ref<Item>& item : itemManager->adsItem)
        if (item) player->LoadCelebUI(*item);
}

// ---- Spare operations

void GamePlayManager::LoadItem() {
    if (itemManager) itemManager->CallLoadItem();
}

void GamePlayManager::ResetItem() {
    if (itemManager) itemManager->ResetItem();
}

void GamePlayManager::CharacterStartChoseEvent() {
    if (characterManager) characterManager->StartChoseEvent();
}

void GamePlayManager::CharacterStopChoseEvent() {
    if (characterManager) characterManager->StopChoseEven();
}
