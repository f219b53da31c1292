/*
 * Records the node's starting rotation and, each LateUpdate, applies the turntable's rotation to
 * that fixed value, so turns don't add up from frame to frame.
 */
#include "progression/customize/StageTurn.h"

#include "engine/core/Node.h"

void StageTurn::Start() { rest_ = node().localRotation(); }

void StageTurn::LateUpdate() {
    if (eng::Node* table = turntable.Get()) node().SetLocalRotation(table->rotation() * rest_);
}
