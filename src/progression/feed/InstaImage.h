#pragma once
// One photo of the feed's grid. A tile is made for every post; its picture comes and goes as it scrolls
// into and far out of view. A tap on a tile with a post opens it large.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng::ui {
class Image;
struct Sprite;
}  // namespace eng::ui

class InstaImage : public eng::Component {
  public:
    eng::Ref<eng::ui::Image> img;
    int like = 0;
    std::string caption;
    bool canOpen = false;  // an empty tile (one that fills the grid) stays shut

    /// The post's photo file, and its index in the save's posts.
    std::string imgName;
    int post = -1;

    void SetInfo(std::shared_ptr<eng::ui::Sprite> spr, int like, const std::string& text);
    /// Shows the picture, or none (while it is far out of view).
    void ShowPicture(std::shared_ptr<eng::ui::Sprite> spr);
    bool hasPicture() const;
    void OnClick();
};
