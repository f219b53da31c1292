// The battle's opening: the reward popup, the opponent's strength, her name roulette and dressing, and
// the walk-off with the like timer.

#include <fmt/format.h>

#include "battle/character/Bot2.h"
#include "battle/character/CharacterManager.h"
#include "battle/character/Player.h"
#include "battle/gameplay/BattleRules.h"
#include "battle/gameplay/GamePlayManager.h"
#include "battle/ui/UIManager.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "foundation/flow/GameManager.h"

// Runs once a battle and needs the save record. Either the reward popup opens or the player's
// model is reset, and then the opponent is brought in.
void GamePlayManager::PlayerReady() {
    if (playerReady_ || !userData) return;
    playerReady_ = true;
    if (RewardPopupOffered(popup_reward_state, popup_reward_time, userData->playTime))
        LoadPopupReward();
    else
        ResetPlayerMoldel();
    if (player) player->AnimStop();
    // The opponent.
    if (allModelData)
        for (const ModelData& model : allModelData->modelData) botNameCloneList.push_back(model.modelName);
    // Comes after the name list is filled, because the roulette it starts draws from that list.
    SpawnBot(0);
}

void GamePlayManager::LoadPopupReward() {
    // While this is set, the roulette's end doesn't start the walk-off; ClosePopupReward must then
    // be called from elsewhere.
    onShowEndGameHintPopup = true;
    if (uiManager && customizeData) {
        // The count is raised after the choice, so the two popups alternate: 0 shows a pet, 1 an
        // item, 2 a pet again.
        if (userData->showRewardCount % 2 == 1)
            uiManager->LoadRewardItem(*userData, *customizeData);
        else
            uiManager->LoadRewardPet(*userData, *customizeData);
    }
    ++userData->showRewardCount;
    Save();
}

void GamePlayManager::ResetPlayerMoldel() {
    LoadPlayerModel(false);
    if (player) player->PlaySpawnEffect();
}

BotIQ GamePlayManager::RandomBotIQ() {
    eng::Random& random = world().random();
    // Range leaves out its upper bound, so the rule is handed a draw of 0 or 1. The record must
    // exist; PlayerReady has checked it.
    return BotIQFor(userData->playTime, [&random] { return random.Range(0, 2); });
}

void GamePlayManager::SpawnBot(int spawnPoint) {
    if (!bot) return;
    const auto index = static_cast<std::size_t>(spawnPoint);
    if (index < botPos.size() && botPos[index]) bot->node().SetPosition(botPos[index]->position());
    bot->botIQ = RandomBotIQ();
    if (characterNameImg.size() > 1) bot->CharacterLoadNameImg(characterNameImg[1]);
    // From a play count of 3 on she may bring a pet; the draw runs from -2 to 1.
    if (userData->playTime > 2) bot->EquipPet(world().random().Range(-2, 2));
    StartRoutine(SpinBotName(15));
}

// Shows a random name every 0.1 s, so 15 turns take about 1.5 s. The last name shown decides which
// model she is dressed as.
eng::Routine GamePlayManager::SpinBotName(int turns) {
    std::string name;
    for (int turn = 0; turn < turns; ++turn) {
        co_await eng::Seconds(0.1);
        if (botNameCloneList.empty()) break;
        name = world().random().Pick(botNameCloneList);
        if (bot) bot->SetCharacterName(name);
    }
    DressBotAs(name);
    // Taken out of the pool so that a later spin, as from RandomBotModel, can't land on the same
    // opponent again.
    std::erase(botNameCloneList, name);
    // A dressing ends in the idle: should it land once the models have been sent off (a popup closed
    // before the roulette's end, or a slow load), she takes up her walk again.
    StartRoutine(WalkOnWhenDressed());
    if (!onShowEndGameHintPopup) ClosePopupReward();
}

void GamePlayManager::DressBotAs(const std::string& name) {
    if (!bot || !allModelData) return;
    for (const ModelData& model : allModelData->modelData) {
        if (model.modelName != name) continue;
        bot->CallEquipModel(model, true);
        bot->PlaySpawnEffect();
        LoadBotAnim();
        const auto kind = static_cast<EffectType>(world().random().Range(0, 3));
        bot->SpawnEffect(kind, EffectKey(kind, world().random().Range(0, 4)));
        if (queenEventData && !queenEventData->rank.empty()) {
            // Tags come from the first six ranks at most. With 4 ranks the draw is 0 to 3, so the
            // index stays inside the list.
            const int ranks = std::min<int>(6, static_cast<int>(queenEventData->rank.size()));
            bot->SetCharacterNameTag(
                queenEventData->rank[static_cast<std::size_t>(world().random().Range(0, ranks))].nameTagPath);
        }
    }
}

// Uses the bot unchecked; DressBotAs, which calls it, has already made sure there is one.
void GamePlayManager::LoadBotAnim() {
    bot->botWinAnim = world().random().Range(0, 2);
    bot->CharacterLoadAnim("Idle 1", fmt::format("Win Dance {0}", world().random().Range(0, 2)),
                           fmt::format("CatWalk {0}", topic.fixedBotWalkAnim));
}

void GamePlayManager::ClosePopupReward() {
    // Once a battle: the roulette's end and a popup's close may both come.
    if (walkOffStarted_) return;
    walkOffStarted_ = true;
    if (bot && characterManager) characterManager->GetBot(*bot);
    if (bot) bot->ShowLight();
    StartRoutine(WalkOff());
}

eng::Routine GamePlayManager::WalkOff() {
    co_await eng::Seconds(0.5);
    co_await eng::Seconds(0.5);
    if (uiManager) uiManager->ShowTopic(topic.topicName, topic.topicIcon);
    if (characterManager) {
        characterManager->CallCharacterMoveForward();
        characterManager->CallCharacterTurnOffName();
    }
    // Set only after the models were told to move; WalkOnWhenDressed waits for it, so it can't
    // start her walk early.
    walkingOff_ = true;
    AddLikeByTime();
}

eng::Routine GamePlayManager::WalkOnWhenDressed() {
    GamePlayManager* self = this;
    // Needs both the loaded model and the walk-off, in whichever order they come. A bot that has
    // gone also ends the wait.
    co_await eng::WaitUntil([self] { return !self->bot || (self->bot->loadModelDone && self->walkingOff_); });
    // The model's own skirt is the dressing's last load; it lands a frame or two after the rest.
    co_await eng::Seconds(0.25);
    // A bot already moving is left alone, and once the judging has begun she must stay where she
    // is.
    if (bot && !bot->move && !judgingStarted_) bot->AnimMoveForward();
}

// A single-shot timer that sets itself again, adding 2 likes every 3 s: 6 after 9 s. addLike takes
// the new id each round, which is what RateFashionEvent cancels.
void GamePlayManager::AddLikeByTime() {
    addLike = world().timers().After(eng::Ref<eng::Object>(this), 3.0, [this] {
        like += 2;
        if (uiManager) {
            uiManager->RenderLike(like);
            uiManager->RenderLikeEffect(true);
        }
        AddLikeByTime();
    });
}

void GamePlayManager::ClaimInGameReward(GamePlayRewardItem kind, int id, EffectType effectType) {
    if (!userData) return;
    UserData& save = *userData;
    // An id outside the list marks nothing, so a bad id can't write past its end.
    auto mark = [id](auto& states) {
        if (id >= 0 && static_cast<std::size_t>(id) < states.size()) states[static_cast<std::size_t>(id)] = 1;
    };
    switch (kind) {
        case GamePlayRewardItem::PET:
            save.petList.push_back(id);
            save.currentPet = id;
            if (player) player->EquipPet(id);
            break;
        case GamePlayRewardItem::EFFECT:
            if (effectType == EffectType::Foot) {
                mark(save.activeEffectFoot);
                save.currentEffectFoot = id;
            } else if (effectType == EffectType::Blink) {
                mark(save.activeEffectBlink);
                save.currentEffectBlink = id;
            } else {
                // Effect types other than foot and blink are filed as body effects.
                mark(save.activeEffectBody);
                save.currentEffectBody = id;
            }
            LoadPlayerEffect();
            break;
        case GamePlayRewardItem::WALK:
            mark(save.walkAnimState);
            save.currentWalkAnim = id;
            LoadPlayerAnim();
            break;
        default:
            break;
    }
    Save();
}

// ---- Spare operations

void GamePlayManager::RandomBotModel() { StartRoutine(SpinBotName(15)); }

void GamePlayManager::SpawnBotDone() {
    if (!onShowEndGameHintPopup) ClosePopupReward();
}

// Draws again until the value differs from the last one. With max 4 and 2 drawn last, the result
// is 0, 1 or 3. tempIndex starts at -1, so the first draw always stands.
int GamePlayManager::randomIndex(int max) {
    int index = world().random().Range(0, max);
    // With one value or none there is nothing else to draw.
    while (max > 1 && index == tempIndex) index = world().random().Range(0, max);
    tempIndex = index;
    return index;
}

void GamePlayManager::AddBotType() {
    if (!userData) return;
    const int played = userData->playTime;
    if (played < 3)
        botIQs = {BotIQ::Disability, BotIQ::Down, BotIQ::Verylow};
    else
        botIQs = {played % 5 == 0 ? BotIQ::Genius : BotIQ::High, BotIQ::Low, BotIQ::Medium};
}
