/*
 * Camera-following upkeep that runs in LateUpdate: one behaviour copies the main camera's position
 * to its node, the other compares each road stand with a chosen camera and switches the stand on
 * or off.
 */
#include "progression/queen/QueenRoadProps.h"

#include <glm/geometric.hpp>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "foundation/ui/WorldCanvasView.h"
#include "progression/queen/QueenEventManager.h"
#include "progression/queen/QueenEventRoad.h"

void FollowMainCamera::LateUpdate() {
    if (eng::Node* cam = MainCameraNode(world(), camera_)) node().SetPosition(cam->position());
}

void QueenRoadView::LateUpdate() {
    QueenEventManager* m = road.Get();
    eng::Node* cam = eye.Get();
    if (!m || !cam) return;
    const glm::vec3 at = cam->position();
    for (const auto& [key, stand] : m->roadList)
        if (QueenEventRoad* s = stand.Get()) {
            // The stand she stands on carries the camera too, however far her walk began from it.
            const bool near =
                glm::distance(s->node().position(), at) < showWithin || cam->IsChildOf(s->node());
            // SetActive is called only when the state changes, so a settled stand costs no more
            // than the check.
            if (s->node().activeSelf() != near) s->node().SetActive(near);
        }
}
