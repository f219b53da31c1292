#pragma once
// Shine: a band of light that sweeps once across the graphic beside it, in the graphic's own shape (it
// lights the sprite's pixels, not its rectangle). PlayOnce starts a sweep; it runs in real time.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {

class Shine : public Component, public MeshEffect {
  public:
    float duration = 0.6f;  // seconds for the band to cross
    float width = 0.18f;    // half the band's width, as a share of the graphic's width
    float angle = 25.0f;    // degrees the band leans from upright
    glm::vec3 color{1.0f, 1.0f, 0.95f};
    float strength = 0.7f;

    void PlayOnce();
    bool playing() const;
    /// How far the band has come, 0 to 1, or below 0 while none plays.
    float progress() const;

    void ModifyMesh(QuadMesh& mesh, std::size_t first, const Rect& rect, const PopulateContext& ctx) override;

  private:
    double startedAt_ = -1;
};

}  // namespace eng::ui
