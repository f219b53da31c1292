/*
 * Shows a 3D node inside a canvas through a dedicated camera and render target. BuildModelView
 * makes the camera and the view and links them; enabling or disabling the view then switches the
 * camera's node. Populate creates the target, keeps its size in step with the view and passes its
 * texture to RawImage.
 */
#include "scenes/kit/ModelView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/RectTransform.h"

namespace kit {

void ModelView::OnEnable() {
    RawImage::OnEnable();
    if (eng::Camera* c = camera.Get()) c->node().SetActive(true);
}

void ModelView::OnDisable() {
    // Nothing to draw for while the view is hidden.
    if (eng::Camera* c = camera.Get()) c->node().SetActive(false);
    RawImage::OnDisable();
}

void ModelView::LateUpdate() {
    // Repeated at each LateUpdate because nodes added under the subject later bring their own
    // layer, and the camera's mask would leave them out.
    if (eng::Node* s = subject.Get()) SetLayerDeep(*s, layer);
}

void ModelView::Populate(eng::ui::QuadMesh& mesh, const eng::ui::Rect& rect, float groupAlpha,
                         const eng::ui::PopulateContext& ctx) {
    eng::Camera* c = camera.Get();
    if (!c) return;
    // Canvas units become pixels: 400 units at 1.5 pixels each make 600. The clamp keeps an empty
    // rectangle at 16 and a huge one at 2048.
    const int w = std::clamp(static_cast<int>(std::lround(rect.width() * ctx.canvasPixelsPerUnit)), 16, 2048);
    const int h =
        std::clamp(static_cast<int>(std::lround(rect.height() * ctx.canvasPixelsPerUnit)), 16, 2048);
    if (!c->target) {
        // Made here, where the graphics context is current; the camera draws into it from the next frame.
        c->target = std::make_shared<eng::RenderTarget>(w, h, 4);
        return;
    }
    c->target->Resize(w, h);
    // Read again after Resize, so the view does not hold on to a texture from before the change.
    texture = c->target->texture();
    RawImage::Populate(mesh, rect, groupAlpha, ctx);
}

void SetLayerDeep(eng::Node& node, int layer) {
    node.layer = layer;
    for (const auto& child : node.children()) SetLayerDeep(*child, layer);
}

ModelView& BuildModelView(eng::Node& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                          eng::Node& subject, int layer, glm::vec3 cameraOffset, glm::vec3 lookAt,
                          float fieldOfView) {
    eng::Node& n = parent.AddChild(name);
    auto& rt = eng::ui::Rt(n);
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(at);
    eng::Node& camNode = subject.AddChild(name + "Camera");
    camNode.SetLocalPosition(cameraOffset);
    // The point is given in the subject's space, so it is transformed by the subject before the
    // camera is aimed.
    camNode.LookAt(subject.TransformPoint(lookAt));
    auto& cam = camNode.Add<eng::Camera>();
    cam.fieldOfView = fieldOfView;
    cam.cullingMask = eng::Camera::LayerBit(layer);
    cam.clear = eng::Camera::Clear::Color;
    // Zero alpha leaves the canvas visible around the model.
    cam.backgroundColor = {0, 0, 0, 0};
    cam.depth = -10;  // before the main view: its picture is ready when the screens draw
    camNode.SetActive(false);
    auto& view = n.Add<ModelView>();
    view.camera = &cam;
    view.subject = &subject;
    view.layer = layer;
    view.raycastTarget = false;
    return view;
}

}  // namespace kit
