/*
 * Feeds the main camera's matrices to a canvas each frame, looking the camera up through a cached
 * node.
 */
#include "foundation/ui/WorldCanvasView.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

eng::Node* MainCameraNode(eng::World& world, eng::Ref<eng::Node>& seen) {
    eng::Node* n = seen.Get();
    if (!n || n->tag != "MainCamera" || !n->activeInHierarchy()) {
        n = world.FindWithTag("MainCamera");
        seen = eng::Ref<eng::Node>(n);
    }
    return n;
}

void WorldCanvasView::LateUpdate() {
    auto* canvas = node().Get<eng::ui::Canvas>();
    eng::Node* cameraNode = MainCameraNode(world(), camera_);
    auto* camera = cameraNode ? cameraNode->Get<eng::Camera>() : nullptr;
    if (!canvas || !camera) return;
    const glm::vec3 look = cameraNode->forward();
    // Looking straight up or down leaves no heading, so the last turn is kept. Otherwise only the
    // yaw follows the camera: a look of (0, 0, 1) gives 0 degrees and (1, 0, 0) gives 90.
    if (faceCamera && std::abs(look.x) + std::abs(look.z) > 1e-4f)
        node().SetEulerAngles({0, glm::degrees(std::atan2(look.x, look.z)), 0});
    canvas->viewProjection = camera->projectionMatrix() * camera->viewMatrix();
}
