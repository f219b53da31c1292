#pragma once
// ModelView: a picture on a canvas that shows what a camera sees, such as a model dancing inside a
// popup. The camera's render target is made at the first draw that shows the view (when the graphics
// context is at hand) at the view's size in pixels, so a view that is never shown costs nothing.

#include "engine/core/Ref.h"
#include "engine/ui/RawImage.h"

namespace eng {
class Camera;
}

namespace kit {

class ModelView : public eng::ui::RawImage {
  public:
    eng::Ref<eng::Camera> camera;
    /// What the camera shows; kept on the camera's layer, also what is put on it later (hair, clothes).
    eng::Ref<eng::Node> subject;
    int layer = 0;

    void Populate(eng::ui::QuadMesh& mesh, const eng::ui::Rect& rect, float groupAlpha,
                  const eng::ui::PopulateContext& ctx) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
};

/// Under `parent`, a view of `size` units showing the 3D node `subject` through a camera of its own that
/// sees only `layer`; the camera stands at `cameraOffset` from the subject and looks at `lookAt` (both
/// in the subject's space).
ModelView& BuildModelView(eng::Node& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                          eng::Node& subject, int layer, glm::vec3 cameraOffset, glm::vec3 lookAt,
                          float fieldOfView = 30);

/// Puts a node and everything below it on a render layer.
void SetLayerDeep(eng::Node& node, int layer);

}  // namespace kit
