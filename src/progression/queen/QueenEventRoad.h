#pragma once
// QueenEventRoad: one stand of the queen road (a rival's tile, the start, a hundred or the last point).
// Its parts are wired by the template that builds it; a template may leave out any label or the picture.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Node;
}
namespace eng::ui {
class Image;
class Text;
struct Sprite;
}  // namespace eng::ui

class QueenEventRoad : public eng::Component {
  public:
    /// Where the next rank's stand begins.
    eng::Ref<eng::Node> endPos;
    /// Where a character stands.
    eng::Ref<eng::Node> playerStantPos;
    eng::Ref<eng::ui::Text> characterName, characterRank, characterStar, characterStarAdded;
    /// The rival's picture.
    eng::Ref<eng::ui::Image> botImg;

    /// Writes the labels the stand has and, when it has a picture, shows `picture` on it.
    void GetRoadData(const std::string& name, const std::string& rank, const std::string& star,
                     std::shared_ptr<eng::ui::Sprite> picture);
    /// Hides the rival's picture: the player stands here now.
    void HideBot();
};
