#pragma once
// A tab of the dress room: its picture lifts and its grid shows while it is selected.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Node;
namespace ui {
class Image;
struct Sprite;
}  // namespace ui
}  // namespace eng

class ItemTab : public eng::Component {
  public:
    eng::Ref<eng::ui::Image> tabImg;
    std::shared_ptr<eng::ui::Sprite> unselectSpr, selectSpr;
    eng::Ref<eng::Node> icon, iconPos1, iconPos2;
    eng::Ref<eng::Node> itemPanel;  // the tab's grid

    void Select();
    void Unselect();
};
