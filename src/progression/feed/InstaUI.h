#pragma once
// The feed's large view of one post: it grows out of the tapped tile over a dimmed backdrop and shrinks
// back into it.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Node;
namespace ui {
class Image;
class Text;
struct Sprite;
}  // namespace ui
}  // namespace eng

class InstaUI : public eng::Component {
  public:
    static constexpr float kOpenTime = 0.25f;

    eng::Ref<eng::Node> blackPanel;
    eng::Ref<eng::Node> postPanel;
    eng::Ref<eng::ui::Image> imgSelected;
    eng::Ref<eng::ui::Text> likeTxt, captionTxt;
    eng::Ref<eng::Node> smallImgPos;

    void SetInforPost(std::shared_ptr<eng::ui::Sprite> spr, const std::string& like,
                      const std::string& caption, eng::Node* sip);
    /// 1 opens the view, 0 closes it into the tile it came from.
    void ImagePanelActive(int scale);
    bool open() const { return open_; }

  private:
    bool open_ = false;
};
