#include "engine/ui/RawImage.h"

#include "engine/ui/UiTexture.h"

namespace eng::ui {

void RawImage::Populate(QuadMesh& mesh, const Rect& rect, float groupAlpha, const PopulateContext&) {
    if (!texture) return;
    if (!wrapped_ || wrappedFor_ != texture.get() || wrappedBottomUp_ != bottomUp) {
        wrapped_ = std::make_shared<UiTexture>(texture, bottomUp, premultiplied);
        wrappedFor_ = texture.get();
        wrappedBottomUp_ = bottomUp;
    }
    // uvRect counts from the picture's bottom left; the wrapper knows which way its rows run.
    const glm::vec2 wh(texture->width(), texture->height());
    auto uv = [&](glm::vec2 t) { return wrapped_->Uv({t.x * wh.x, (1 - t.y) * wh.y}); };
    mesh.Add(wrapped_.get(), rect, {uv(uvRect.min), uv(uvRect.max)},
             PackPremultiplied(DrawColor(groupAlpha)));
}

}  // namespace eng::ui
