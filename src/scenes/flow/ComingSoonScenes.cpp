/*
 * Builds a plain notice page from kit parts, with one button that asks the GameManager to load the
 * home scene.
 */
#include "scenes/flow/ComingSoonScenes.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "foundation/flow/GameManager.h"
#include "scenes/connectivity/ConnectionPopups.h"
#include "scenes/kit/Kit.h"

namespace scenes {

void BuildComingSoonScene(eng::Scene& scene, const char* title, const char* line, bool answersRefusedAds) {
    eng::Node& cam = scene.CreateNode("Main Camera");
    cam.tag = "MainCamera";
    cam.Add<eng::Camera>().backgroundColor = {0.2f, 0.08f, 0.3f, 1};
    eng::Node& canvas = kit::ScreenCanvas(scene, "ComingSoonCanvas");
    kit::Background(canvas);
    kit::Logo(canvas, {0, 560}, 640);
    // The title's box ends where the line's begins, at 80 (160 - 80 and -20 + 100), so making
    // either taller overlaps them.
    kit::Title(canvas, "title", title, {0, 160}, {900, 160});
    kit::Label(canvas, "line", line, {0, -20}, {860, 200}, 56, kit::kWhite, 4);
    auto& home = kit::PinkButton(canvas, "homeBtn", "Home", {0, -360}, {520, 190});
    home.OnClick(eng::Ref<eng::Object>(&home), [] {
        // Looked up at each tap, not during the build; without a GameManager the tap does nothing.
        if (GameManager* game = GameManager::Instance.Get()) game->CallLoadScene(GameManager::kHomeScene);
    });
    if (answersRefusedAds) BuildCheckingInternetManager(scene);
}

}  // namespace scenes
