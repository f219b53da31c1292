#pragma once
// The screens of the home and catwalk scene: the home screen, the battle's heads-up display, the end
// screens and every popup, on one screen canvas. The scene builder wires what they return into the
// battle controller.

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Node;
class Scene;
struct Template;
namespace ui {
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace ui
}  // namespace eng

class GamePlayManager;
class UIManager;
class UiAttackAnimPanel;
class FakeLiveManager;
class UINextConceptHome;
class MapBanner;
class CrownEvent;

namespace scenes {

/// The crown stop's screen, for the scene builder to wire into CrownEvent: the countdown panel that
/// slides up (`uiTime`) with its bar, the celebrity's picture, name and line, and the skip button.
/// `randomAvatar` are the celebrity pictures of battles that are not special.
struct CrownScreen {
    eng::Node* uiTime = nullptr;
    eng::ui::Image* timeFill = nullptr;
    eng::ui::Button* skipBtn = nullptr;
    eng::ui::Image* celebAvatar = nullptr;
    eng::ui::Text* celebName = nullptr;
    eng::ui::Text* celebDes = nullptr;
    std::vector<std::shared_ptr<eng::ui::Sprite>> randomAvatar;
};

struct HomeScreens {
    UIManager& ui;
    eng::Node& canvas;
    // The item panel of the choice stops: its four slots (their icon holders are the slots' first
    // children; each slot carries its ChoseItem), the panel itself and the cover that blocks it.
    std::vector<eng::Node*> uiItems;
    std::vector<eng::Node*> uiItemsHolder;
    // The slots' buttons (ItemManager.OnClickItem with 0 to 3) and, last, the ad-claim control over
    // slot 3 (OnClickItem with 4); the slots' places on screen (the local positions the stop deals out).
    std::vector<eng::ui::Button*> itemButtons;
    std::vector<glm::vec3> itemPos;
    eng::Node& uiItemPanel;
    eng::Node& uiLockItemPanel;
    UiAttackAnimPanel& uiAttackAnim;
    FakeLiveManager& fakeLiveManager;
    UINextConceptHome& uiNextConceptHome;
    MapBanner& mapBanner;
    // Where the flying rubies start and land, and the layer the pet stars fly in.
    eng::Node& spawnPos;
    eng::Node& walletPos;
    eng::Node& starContent;
    eng::Node& starEndPos;
    // The flying ruby and star icons.
    std::shared_ptr<const eng::Template> rubyPrefab;
    std::shared_ptr<const eng::Template> starPrefab;
    // The crown stop's screen; the scene builder puts its CrownEvent on the crown trigger.
    eng::Node& crownUI;
    CrownScreen crown;
};

/// Builds every screen of the scene and returns what the battle controller needs of them; `ui` is
/// told `gamePlayManager`, and the controller is given the dress-room and feed buttons.
HomeScreens BuildHomeScreens(eng::Scene& scene, GamePlayManager& gamePlayManager);

}  // namespace scenes
