/*
 * Relays scene calls to a player and an opponent held as references that may be empty; a call
 * whose target is missing does nothing. GetPlayer and GetBot have to run first: they store the
 * references and hand this manager to the characters, which later find the stage and their rival
 * through it. Around a stop, StartChoseEvent slows both sides and StopChoseEven restores them once
 * items are chosen. PlayerWin and PlayerLose start the ending, while HidePlayer and ShowPlayer
 * switch the body after a short real-time delay.
 */
#include "battle/character/CharacterManager.h"

#include "battle/character/BattleStage.h"
#include "battle/character/Bot2.h"
#include "battle/character/Player.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"

// Scores outside 3 to 6, zero and negatives included, fall through to tier 0, so a caller may pass
// a score unchecked.
int PlayerIconTier(int itemScore) {
    switch (itemScore) {
        case 3:
            return 1;
        case 4:
        case 5:
            return 2;
        case 6:
            return 3;
        default:
            return 0;
    }
}

// The cast gives nullptr both for an empty reference and for a component that is not a
// BattleStage, so callers have to test the result.
BattleStage* CharacterManager::stage() const { return dynamic_cast<BattleStage*>(gamePlayManager.Get()); }

// Stores its arguments rather than returning anything. The camera is tested again in
// CallPlayerStartGame, and the battle component is what stage() casts.
void CharacterManager::GetPlayer(Player& p, eng::Node* camera, eng::Component* battle) {
    player = &p;
    playerCamera = camera;
    gamePlayManager = battle;
    p.WhoIsManager(*this);
}

void CharacterManager::GetBot(Bot2& b) {
    bot = &b;
    b.WhoIsManager(*this);
}

void CharacterManager::CallCharacterShowName(std::string name, const std::string& nameTag) {
    if (!player) return;
    player->SetCharacterName(std::move(name));
    player->SetCharacterNameTag(nameTag);
}

void CharacterManager::CallPlayerEquipModel(ModelData modelData, bool loadHair) {
    if (player) player->CallEquipModel(std::move(modelData), loadHair);
}

void CharacterManager::CallPlayerEquipCustomClothing() {
    if (player) player->EquipCustomClothing();
}

void CharacterManager::CallPlayerEquipEffect(EffectType type, const std::string& path) {
    if (player) player->SpawnEffect(type, path);
}

void CharacterManager::CallPlayerRemoveEffect(EffectType type) {
    if (player) player->RemoveEffect(type);
}

void CharacterManager::CallPlayerLoadAnim(std::string idleAnim, std::string danceAnim,
                                          std::string catwalkAnim) {
    if (player) player->CharacterLoadAnim(std::move(idleAnim), std::move(danceAnim), std::move(catwalkAnim));
}

void CharacterManager::CallPlayerShowEquipParticle() {
    if (player) player->ShowEquipParticle();
}

void CharacterManager::CallPlayerLoadImg(std::shared_ptr<eng::ui::Sprite> picture) {
    if (player) player->CharacterLoadNameImg(std::move(picture));
}

// Acts on the player alone; the opponent is left as it is.
void CharacterManager::RandomBotTime() {
    if (player) player->AnimStop();
}

void CharacterManager::CallCharacterMoveForward() {
    if (player) player->AnimMoveForward();
    if (bot) bot->AnimMoveForward();
}

void CharacterManager::CallCharacterTurnOffName() {
    if (player) player->TurnOffName();
    if (bot) bot->TurnOffName();
}

void CharacterManager::StartChoseEvent() {
    if (player) player->StartChoseItemEvent();
    if (bot) bot->StartChoseItemEvent();
}

// The two sides pass different tags because the player's item is taken over at once, while the
// opponent's may still be loading and has to be waited for.
void CharacterManager::StopChoseEven() {
    if (player) player->StopChoseItemEvent(WhatIsCharacter::Player);
    if (bot) bot->StopChoseItemEvent(WhatIsCharacter::Bot);
}

void CharacterManager::PlayerEquipItem(eng::Node* item) {
    if (!item || !player) return;
    // An item without an animator is still equipped; one that has it gets it enabled first.
    if (auto* a = item->Get<eng::Animator>()) a->SetEnabled(true);
    player->EquipItem(item);
}

void CharacterManager::AddPlayerIconReaction(WhatIsItem whatIsItem, int itemScore) {
    if (player) player->AddSesstionIcon(whatIsItem, PlayerIconTier(itemScore));
}

void CharacterManager::BotChoseItem(WhatIsItem whatIsItem, const std::vector<TopicItem>& topicItem) {
    // Points into the caller's vector, so it is valid just for this call. The loop does not stop
    // at a match: if a category occurs twice, the later step is used.
    const TopicItem* step = nullptr;
    for (const TopicItem& s : topicItem)
        if (s.whatIsItem == whatIsItem) step = &s;
    // The topic always holds the stop's category; without it the opponent passes the stop.
    if (!step || !bot) return;
    const int slot = world().random().Range(0, 3);
    bot->BotSelectItemByIQ(*step, slot);
}

// Zero can also mean that there is no opponent.
int CharacterManager::BotScore() const { return bot ? bot->botAutoCalScore : 0; }

void CharacterManager::CallPlayerStartGame() {
    if (player && playerCamera) player->ShowStartGame(*playerCamera);
}

void CharacterManager::AddPodium(eng::Node& podium) {
    if (player) podium.SetParent(&player->node(), true);
}

void CharacterManager::CallCharacterShowUILastGame(int who, int score) {
    if (who == 0 && player) player->RenderUILastGameSession(score);
    if (who == 1 && bot) bot->RenderUILastGameSession(score);
}

void CharacterManager::CallPlayerMovingUp(float moveValue) {
    if (player) player->StartMovingUp(moveValue);
}

// Speeds go back to 1 first, so that the ending does not run at the slowed rate of a stop. The
// loser's action comes before the winner's, as in PlayerLose.
void CharacterManager::PlayerWin(glm::vec3 winPosition) {
    if (bot) bot->SetAnimSpeed(1);
    if (player) player->SetAnimSpeed(1);
    if (bot) bot->LoseAction();
    if (player) player->WinAction(winPosition);
}

void CharacterManager::PlayerLose(glm::vec3 winPosition) {
    if (bot) bot->SetAnimSpeed(1);
    if (player) player->SetAnimSpeed(1);
    if (player) player->LoseAction();
    if (bot) bot->WinAction(winPosition);
}

namespace {

void Restart(eng::ParticleSystem* effect) {
    if (!effect) return;
    effect->Stop(true);
    effect->Play();
}

}  // namespace

void CharacterManager::HidePlayer(eng::ParticleSystem* effect) {
    Restart(effect);
    world().timers().After(
        eng::Ref<eng::Object>(this), 0.5,
        [this] {
            // Player and body are tested when the timer fires, since either may have gone during
            // the half second.
            if (player && player->characterRender) player->characterRender->SetActive(false);
        },
        eng::TimeKind::Real);
}

void CharacterManager::ShowPlayer(eng::ParticleSystem* effect) {
    Restart(effect);
    world().timers().After(
        eng::Ref<eng::Object>(this), 0.5,
        [this] {
            if (!player) return;
            // The body is switched on before the dance is requested, so that its animator is
            // active when the trigger arrives.
            if (player->characterRender) player->characterRender->SetActive(true);
            player->AnimDance();
        },
        eng::TimeKind::Real);
}
