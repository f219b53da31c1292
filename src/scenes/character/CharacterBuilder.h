#pragma once
// Builds the dressable models: the figure (bones, body zones, holders, foot triggers, animator) with
// every shoe of the wardrobe built in, the name, reaction icons and score over her head, and the
// character component wired to all of it. She stands at the node's origin facing its +z, undressed until
// a model is put on (Character::CallEquipModel).

#include <string>

namespace eng {
class Node;
}
class Character;
class Player;
class Bot2;

namespace scenes {

Player& BuildPlayer(eng::Node& parent, const std::string& name = "Player");
Bot2& BuildBot(eng::Node& parent, const std::string& name = "Bot");

}  // namespace scenes
