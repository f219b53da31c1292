#pragma once
// CharacterManager: the one object through which the battle and the wardrobe scenes drive the player's
// model and the opponent. It forwards to Player and Bot2 and decides three things itself: the tier of
// the player's stop icon, the slot the opponent is offered at a stop, and the order in which winner and
// loser are set in motion. Scenes without an opponent use the player side only.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/defs/AllModelData.h"
#include "foundation/defs/Enums.h"
#include "foundation/defs/TopicData.h"

namespace eng {
class Node;
class ParticleSystem;
namespace ui {
struct Sprite;
}
}  // namespace eng

class BattleStage;
class Bot2;
class Player;

class CharacterManager : public eng::Component {
  public:
    eng::Ref<Player> player;
    eng::Ref<eng::Node> playerCamera;
    eng::Ref<Bot2> bot;
    /// The battle controller; it answers the finisher's calls through BattleStage.
    eng::Ref<eng::Component> gamePlayManager;

    /// The battle controller as the characters need it, or nullptr outside a battle.
    BattleStage* stage() const;

    void GetPlayer(Player& player, eng::Node* playerCamera, eng::Component* battle);
    void GetBot(Bot2& bot);
    void CallCharacterShowName(std::string name, const std::string& nameTag);
    void CallPlayerEquipModel(ModelData modelData, bool loadHair);
    void CallPlayerEquipCustomClothing();
    void CallPlayerEquipEffect(EffectType type, const std::string& path);
    void CallPlayerRemoveEffect(EffectType type);
    void CallPlayerLoadAnim(std::string idleAnim, std::string danceAnim, std::string catwalkAnim);
    void CallPlayerShowEquipParticle();
    void CallPlayerLoadImg(std::shared_ptr<eng::ui::Sprite> picture);
    void RandomBotTime();
    void CallCharacterMoveForward();
    void CallCharacterTurnOffName();
    void StartChoseEvent();
    void StopChoseEven();
    /// Puts `item` (a node carrying Item) on the player.
    void PlayerEquipItem(eng::Node* item);
    /// Collects the player's stop icon, its tier taken from the item's score.
    void AddPlayerIconReaction(WhatIsItem whatIsItem, int itemScore);
    /// The opponent's pick at the stop of `whatIsItem` among the topic's steps.
    void BotChoseItem(WhatIsItem whatIsItem, const std::vector<TopicItem>& topicItem);
    int BotScore() const;
    void CallPlayerStartGame();
    void AddPodium(eng::Node& podium);
    /// who 0: the player's counter, 1: the opponent's; anything else does nothing.
    void CallCharacterShowUILastGame(int who, int score);
    void CallPlayerMovingUp(float moveValue);
    void PlayerWin(glm::vec3 winPosition);
    void PlayerLose(glm::vec3 winPosition);
    void HidePlayer(eng::ParticleSystem* effect);
    void ShowPlayer(eng::ParticleSystem* effect);
};

/// The tier of the player's stop icon for an item's score: 1 for 3, 2 for 4 or 5, 3 for 6, else 0.
int PlayerIconTier(int itemScore);
