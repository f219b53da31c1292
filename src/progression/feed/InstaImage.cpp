/*
 * Holds one post's data and turns a tap into an InstaEvent; the picture can be swapped or removed
 * without touching the likes or caption.
 */
#include "progression/feed/InstaImage.h"

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "progression/feed/InstaEvent.h"

void InstaImage::SetInfo(std::shared_ptr<eng::ui::Sprite> spr, int likes, const std::string& text) {
    like = likes;
    caption = text;
    // Set even when spr is null, so a tile can be opened before its picture is decoded.
    canOpen = true;
    ShowPicture(std::move(spr));
}

void InstaImage::ShowPicture(std::shared_ptr<eng::ui::Sprite> spr) {
    eng::ui::Image* image = img.Get();
    if (!image) return;
    // Clear while it has no picture, so the tile's card shows through.
    image->color = spr ? glm::vec4(1) : glm::vec4(0);
    // Moved last, because the colour above still tests spr.
    image->sprite = std::move(spr);
}

bool InstaImage::hasPicture() const { return img && img->sprite; }

void InstaImage::OnClick() {
    if (!canOpen) return;
    InstaEvent::OnclickSelectImage(img ? img->sprite : nullptr, like, caption, &node());
}
