#pragma once
// The screens of the home and catwalk scene: the home screen, the battle's heads-up display, the end
// screens and every popup, on one screen canvas. The scene builder wires what they return into the
// battle controller.

#include <memory>
#include <vector>

namespace eng {
class Node;
class Scene;
struct Template;
}  // namespace eng

class GamePlayManager;
class UIManager;
class UiAttackAnimPanel;
class FakeLiveManager;
class UINextConceptHome;
class MapBanner;
class CrownEvent;

namespace scenes {

struct HomeScreens {
    UIManager& ui;
    eng::Node& canvas;
    // The item panel of the choice stops: its four slots (their icon holders are the slots' first
    // children; each slot carries its ChoseItem), the panel itself and the cover that blocks it.
    std::vector<eng::Node*> uiItems;
    std::vector<eng::Node*> uiItemsHolder;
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
};

/// Builds every screen of the scene and returns what the battle controller needs of them; `ui` is
/// told `gamePlayManager`.
HomeScreens BuildHomeScreens(eng::Scene& scene, GamePlayManager& gamePlayManager);

}  // namespace scenes
