#pragma once
// RawImage: draws any texture, such as a render target showing a 3D model inside a popup.
// `uvRect` picks the part shown, in texture coordinates of the picture with (0, 0) at its bottom left.

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {

class UiTexture;

class RawImage : public Graphic {
  public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{{0, 0}, {1, 1}};
    /// Its first row is the picture's bottom. Textures of this engine, render targets too, hold the top row
    /// first; set this for one filled the other way round.
    bool bottomUp = false;
    bool premultiplied = false;

    void Populate(QuadMesh& mesh, const Rect& rect, float groupAlpha, const PopulateContext& ctx) override;

  private:
    std::shared_ptr<UiTexture> wrapped_;
    const Texture* wrappedFor_ = nullptr;
    bool wrappedBottomUp_ = true;
};

}  // namespace eng::ui
