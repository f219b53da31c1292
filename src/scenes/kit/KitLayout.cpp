/*
 * Places kit nodes by edge or corner and wraps the sprite cache. TopBar composes the two
 * placements of a screen's header, and leaves click handling beyond the sound to whoever takes the
 * returned button.
 */
#include "scenes/kit/KitLayout.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "foundation/sound/SoundManager.h"
#include "scenes/kit/Kit.h"

namespace kit {

void Anchor(eng::Node& node, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 at, glm::vec2 size) {
    auto& rt = eng::ui::Rt(node);
    // Both anchors sit on one point, so nothing stretches with the parent and sizeDelta is the
    // node's real size.
    rt.SetAnchors(anchor, anchor);
    rt.pivot = pivot;
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(at);
}

std::shared_ptr<eng::ui::Sprite> SvgSprite(eng::Node& anyNode, const std::string& key, const std::string& svg,
                                           glm::vec2 size, glm::vec4 border) {
    return anyNode.world().Service<eng::ui::UiSystem>().sprites().Svg(key, svg, size, border);
}

eng::ui::Button& TopBar(eng::Node& canvas, const std::string& backName, const std::string& title,
                        float titleWidth, float titleSize) {
    auto& back = IconButton(canvas, backName, "left", {0, 0}, 130);
    // Replaces the placeholder position given above. With a centred pivot, 95 less half of 130
    // leaves 30 units to each edge.
    Anchor(back.node(), {0, 1}, {0.5f, 0.5f}, {95, -95}, {130, 130});
    back.node().Add<ButtonSound>().clipName = ClipName::ButtonClick;
    auto& text = Title(canvas, "title", title, {0, 0}, {titleWidth, 130}, titleSize);
    Anchor(text.node(), {0.5f, 1}, {0.5f, 0.5f}, {0, -95}, {titleWidth, 130});
    return back;
}

}  // namespace kit
