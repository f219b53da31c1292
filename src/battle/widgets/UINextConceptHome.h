#pragma once
// The home strip towards the next special topic: its picture and where the player stands among the
// battles leading to it.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng::ui {
class Image;
class RectTransform;
class Text;
}  // namespace eng::ui

struct UserData;

class NextConceptLevelItem : public eng::Component {
  public:
    eng::Ref<eng::Node> levelPass, levelTarget, levelLive;
    eng::Ref<eng::ui::Text> levelTmp;

    void LevelPass();
    void LevelTarget();
    void LevelLive();
};

class UINextConceptHome : public eng::Component {
  public:
    std::vector<eng::Ref<NextConceptLevelItem>> nextConceptItems;
    eng::Ref<eng::ui::Image> conceptImage;
    eng::Ref<eng::ui::RectTransform> nextConceptUI;
    UserData* userData = nullptr;
    glm::vec2 conceptNormalSize{550, 143};
    glm::vec2 conceptSmallSize{395.5f, 143};

    void StartShow();
    void UILiveGame();
    void UISpecialGame();
    void UINormalGame();
};
