#pragma once
// The message a tapped feed photo publishes on the world's event bus: open this post large.

#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace eng {
class Node;
namespace ui {
struct Sprite;
}
}  // namespace eng

struct InstaEvent {
    std::shared_ptr<eng::ui::Sprite> spr;
    int like = 0;
    std::string caption;
    eng::Ref<eng::Node> imgPos;  // the tapped tile

    InstaEvent() = default;
    InstaEvent(std::shared_ptr<eng::ui::Sprite> spr, int like, std::string caption,
               eng::Ref<eng::Node> imgPos);

    /// The one instance the tiles fill. Only touched on the main thread.
    static InstaEvent e;
    static void OnclickSelectImage(std::shared_ptr<eng::ui::Sprite> spr, int like, const std::string& caption,
                                   eng::Node* imgPos);
};
