#pragma once
// The pictures the queen road's stands and screen place: a sprite on a node of its own that takes no taps.

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "scenes/kit/Kit.h"

namespace scenes::queen_art {

inline eng::ui::SpriteCache& Sprites(eng::Node& n) {
    return n.world().Service<eng::ui::UiSystem>().sprites();
}

inline eng::ui::Image& Picture(eng::Node& parent, const std::string& name,
                               std::shared_ptr<eng::ui::Sprite> sprite, glm::vec2 at, glm::vec2 size) {
    eng::Node& n = parent.AddChild(name);
    kit::Place(n, at, size);
    auto& img = n.Add<eng::ui::Image>();
    img.sprite = std::move(sprite);
    img.preserveAspect = true;
    img.raycastTarget = false;
    return img;
}

}  // namespace scenes::queen_art
