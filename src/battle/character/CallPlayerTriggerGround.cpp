/*
 * Passes a foot's contact with the runway to its character, giving the foot's side and this node's
 * position.
 */
#include "battle/character/CallPlayerTriggerGround.h"

#include "battle/character/Character.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"

void CallPlayerTriggerGround::OnTriggerEnter(eng::Collider& other) {
    if (other.node().tag != "Map" || !character) return;
    character->FootTriggerGround(whatIsFoot, node().position());
}
