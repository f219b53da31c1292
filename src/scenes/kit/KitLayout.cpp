#include "scenes/kit/KitLayout.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace kit {

void Anchor(eng::Node& node, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 at, glm::vec2 size) {
    auto& rt = eng::ui::Rt(node);
    rt.SetAnchors(anchor, anchor);
    rt.pivot = pivot;
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(at);
}

std::shared_ptr<eng::ui::Sprite> SvgSprite(eng::Node& anyNode, const std::string& key, const std::string& svg,
                                           glm::vec2 size, glm::vec4 border) {
    return anyNode.world().Service<eng::ui::UiSystem>().sprites().Svg(key, svg, size, border);
}

}  // namespace kit
