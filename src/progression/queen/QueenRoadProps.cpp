#include "progression/queen/QueenRoadProps.h"

#include <glm/geometric.hpp>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "progression/queen/QueenEventManager.h"
#include "progression/queen/QueenEventRoad.h"

namespace {
eng::Node* MainCamera(eng::World& world) { return world.FindWithTag("MainCamera"); }
}  // namespace

void FollowMainCamera::LateUpdate() {
    if (eng::Node* cam = MainCamera(world())) node().SetPosition(cam->position());
}

void QueenRoadView::LateUpdate() {
    QueenEventManager* m = road.Get();
    eng::Node* cam = MainCamera(world());
    if (!m || !cam) return;
    const glm::vec3 eye = cam->position();
    for (const auto& [key, stand] : m->roadList)
        if (QueenEventRoad* s = stand.Get()) {
            const bool near = glm::distance(s->node().position(), eye) < showWithin;
            if (s->node().activeSelf() != near) s->node().SetActive(near);
        }
}
