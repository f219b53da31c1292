#pragma once
// Creative mode: a developer's tool on the home screen, placed only in development builds. Two seconds
// in it shows a map switcher and a topic switcher for the next battle, and once per save opens nearly
// everything the player could own, so that every look can be tried and shown.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/defs/TopicData.h"

namespace eng {
class Node;
namespace ui {
class Dropdown;
}
}  // namespace eng

class GamePlayManager;
class UserData;

/// The item name an asset key stands for: its last piece without the extension.
std::string ItemNameOfKey(const std::string& key);
/// What the once-per-save unlock opens, on `save`: models, effects, animations, the first topics and the
/// ad items of every topic.
void OpenEverything(UserData& save, const TopicData& topics);

class CreateActiveManager : public eng::Component {
  public:
    static constexpr float kShowDelay = 2.0f;

    eng::Ref<eng::Node> uiInvisibleBtn;
    eng::Ref<eng::Node> uiDropDownMap;
    eng::Ref<eng::ui::Dropdown> uiDropDownConcept;
    std::shared_ptr<const TopicData> topicData;
    eng::Ref<GamePlayManager> gamePlayManager;
    std::map<int, eng::Ref<eng::Node>> maps;  // the maps on the stage by id

    /// Switches the stage to the map of the dropdown's choice (its position + 1), loading it the first time.
    void LoadMap(eng::Node& dropDown);
    void LoadConceptChangeValue();
    void OnClickInvisible(bool state);
    void OpenAllItem();

  protected:
    void Start() override;

  private:
    eng::Routine Starting();
    void LoadConcept();
    void ShowChoices();
    /// Puts the home scene's map in `maps` under the save's map id; false while it is not loaded yet.
    bool RegisterHomeMap();
    std::set<int> loading_;  // map ids on their way
    int wantedMap_ = 0;
};
