#pragma once
// The home strip towards the next special topic: its picture and where the player stands among the
// battles leading to it.

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng::ui {
class Image;
class RectTransform;
class Text;
}  // namespace eng::ui

class UserData;
struct TopicData;

/// What the strip's first three markers show for a `playTime`.
struct ConceptStripMarks {
    bool small = false;  // the first games' short strip (marker 2 hidden)
    bool liveOnFirst = false;
    std::array<std::string, 3> labels;
    std::array<bool, 3> shown{true, true, true};
    std::array<bool, 3> passed{};
    std::array<bool, 3> target{};
};
ConceptStripMarks ConceptStripMarksFor(int playTime);
/// The special topic the strip pictures: entry k of `unlockTopic`, k being the topics unlocked so far
/// less the one just unlocked and not yet played; past the end of the list, the first. -1 for an empty
/// list.
int NextConceptTopicId(const UserData& userData, const TopicData& topics);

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

  private:
    NextConceptLevelItem* Item(std::size_t i) const;
    void LoadConceptImage(const std::string& key);
};
