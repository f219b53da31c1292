#pragma once
// Image: draws a sprite (or a plain colour without one).
//   Simple: the sprite stretched over the rectangle (or fitted inside it, keeping its aspect).
//   Sliced: nine slices; the border keeps its size (times `borderScale`) and the middle stretches; a
//     rectangle smaller than the two borders shrinks them in proportion.
//   Filled: the part `fillAmount` (0..1) of the sprite, growing from `fillOrigin`: horizontally (Left or
//     Right), vertically (Bottom or Top), or as a 360-degree wedge around the centre starting at the
//     given edge's middle, clockwise or not.

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace eng::ui {

class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    enum class FillOrigin { Bottom, Right, Top, Left };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;
    bool fillCenter = true;
    float borderScale = 1.0f;

    /// The sprite's natural size in canvas units (0 without a sprite).
    glm::vec2 nativeSize() const { return sprite ? sprite->size() : glm::vec2(0); }
    /// Sizes the rectangle to the sprite.
    void SetNativeSize();

    void Populate(QuadMesh& mesh, const Rect& rect, float groupAlpha, const PopulateContext& ctx) override;

  private:
    void Simple(QuadMesh& mesh, Rect rect, std::uint32_t color);
    void Sliced(QuadMesh& mesh, const Rect& rect, std::uint32_t color);
    void Filled(QuadMesh& mesh, const Rect& rect, std::uint32_t color);
    UiTexture* texture(const PopulateContext& ctx) const;
    glm::vec2 UvAt(glm::vec2 t) const;
    mutable const Sprite* white_ = nullptr;
};

/// The rectangle of an image of `aspect` (width / height) fitted inside `rect`, centred.
Rect FitAspect(const Rect& rect, float aspect);

}  // namespace eng::ui
