#include "foundation/ui/WorldCanvasView.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

void WorldCanvasView::LateUpdate() {
    auto* canvas = node().Get<eng::ui::Canvas>();
    eng::Node* cameraNode = world().FindWithTag("MainCamera");
    auto* camera = cameraNode ? cameraNode->Get<eng::Camera>() : nullptr;
    if (!canvas || !camera) return;
    const glm::vec3 look = cameraNode->forward();
    if (faceCamera && std::abs(look.x) + std::abs(look.z) > 1e-4f)
        node().SetEulerAngles({0, glm::degrees(std::atan2(look.x, look.z)), 0});
    canvas->viewProjection = camera->projectionMatrix() * camera->viewMatrix();
}
