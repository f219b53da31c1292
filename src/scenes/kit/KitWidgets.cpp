/*
 * Turns a card's front node on and off as the card rotates.
 */
#include "scenes/kit/KitWidgets.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Node.h"

namespace kit {

void FacingSwitch::LateUpdate() {
    eng::Node* face = front.Get();
    if (!face) return;
    // Only the card's own rotation counts, not its parents': half a turn about y gives z = -1 and
    // hides the front.
    const glm::vec3 normal = node().localRotation() * glm::vec3(0, 0, 1);
    const bool facing = normal.z >= 0;
    if (face->activeSelf() != facing) face->SetActive(facing);
}

void ShowWhileFacing(eng::Node& front) {
    if (eng::Node* card = front.parent()) card->Add<FacingSwitch>().front = &front;
}

}  // namespace kit
