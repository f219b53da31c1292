#pragma once
// The category signs that stand on the catwalk before each stop: a little easel with a glossy board that
// names what is chosen there ("Hair", "Shoes"), lettered big enough to read from the camera ahead of the
// models.

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace eng {
class Node;
class Texture;
}  // namespace eng

namespace art::maps {

struct LabelLook {
    std::string text;
    glm::vec4 top{1, 0.45f, 0.75f, 1}, bottom{0.8f, 0.2f, 0.6f, 1};
};

/// The board's picture in memory with the smaller levels it shows at from afar.
struct LabelPixels {
    eng::Image picture;
    std::vector<eng::Image> levels;
};
/// The board's picture in memory, for any thread (empty, logged, when it cannot be drawn).
LabelPixels LabelImage(const LabelLook& look);
/// The board's picture on the graphics card, drawn once per look (null when it cannot be drawn); it only
/// hands the prepared levels over. Main thread.
std::shared_ptr<eng::Texture> LabelPicture(const LabelPixels& pixels);

/// A sign under `root`, its board facing +z (up the catwalk, where the battle camera looks back from) a
/// little above the node, its feet
/// 0.175 below it on the catwalk's top.
void BuildLabel(eng::Node& root, std::shared_ptr<eng::Texture> picture, const LabelLook& look);

}  // namespace art::maps
