#include "foundation/ui/WorldCanvasView.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

void WorldCanvasView::LateUpdate() {
    auto* canvas = node().Get<eng::ui::Canvas>();
    eng::Node* cameraNode = world().FindWithTag("MainCamera");
    auto* camera = cameraNode ? cameraNode->Get<eng::Camera>() : nullptr;
    if (!canvas || !camera) return;
    canvas->viewProjection = camera->projectionMatrix() * camera->viewMatrix();
}
