// The runway spotlight on a dressed model and the win photo's framing: checks the light's turns and
// writes spotlight.png (the model under her light on a stage) and photo-winner.png (what the photo
// camera sees from her end-of-game holder) beside the test program, for people to look at.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "art/stage/Stage.h"
#include "battle/photo/ScreenshotHandler.h"
#include "battle/widgets/CharactorCatwalkLight.h"
#include "battle/widgets/FakeLiveManager.h"
#include "battle/widgets/UiAttackAnimPanel.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "scenes/battle/BattleWidgets.h"
#include "scenes/kit/Kit.h"
#include "support/ModelScene.h"

namespace {

// The tests dress model 0 on a built stage, change her light or lay widgets over her, let frames
// pass, and save what is rendered. The first is one sequence on a single model: light on, photo
// camera hung on her holder, light off, so its steps depend on their order. The second draws the
// scene and the UI into one framebuffer. World, stage, GL context and the dressing come from the
// base fixture.
class CatwalkPhoto : public ModelSceneTest {
  protected:
    void Write(eng::Camera& cam, int w, int h, const std::string& file) {
        eng::Image shot = world->Service<eng::Renderer>().RenderToImage(cam, w, h);
        for (std::size_t i = 3; i < shot.pixels.size(); i += 4) shot.pixels[i] = 255;
        EXPECT_TRUE(shot.SavePng(file));
    }
};

TEST_F(CatwalkPhoto, TheSpotlightSwingsOntoHerAndAwayAndThePhotoFramesHer) {
    art::BuildStage(*stage, {});
    Player& player = Dressed(0);
    ASSERT_TRUE(player.catwalkLight);
    CharactorCatwalkLight& light = *player.catwalkLight;
    EXPECT_FALSE(light.catwalkLight->activeSelf());
    player.ShowLight();
    EXPECT_TRUE(light.catwalkLight->activeSelf());
    EXPECT_TRUE(light.catwalkLight2->activeSelf());
    Frames(100);
    // The difference is taken angle by angle, so 359 against -1 would count as 360 apart although
    // both point the same way.
    EXPECT_LT(glm::length(light.catwalkLight->localEulerAngles() - light.showRotation), 0.5f) << "on her";

    eng::Node& view = world->CreateNode("view");
    view.SetPosition({0.9f, 1.45f, 3.4f});
    view.LookAt({0, 0.9f, 0});
    auto& cam = view.Add<eng::Camera>();
    cam.fieldOfView = 42;
    // Write renders through this camera explicitly, so it stays disabled and takes no part in
    // ordinary frames.
    cam.SetEnabled(false);
    Write(cam, 540, 960, "spotlight.png");

    ScreenshotHandler& photo = scenes::BuildPhotoCamera(*stage);
    ASSERT_TRUE(photo.cam && player.endGameCameraHolder);
    EXPECT_FALSE(photo.cam->enabled()) << "it draws only for a photo";
    photo.CameraSetParent(*player.endGameCameraHolder);
    EXPECT_EQ(photo.cam->node().parent(), player.endGameCameraHolder.Get());
    EXPECT_EQ(photo.cam->node().localPosition(), glm::vec3(-0.007f, -0.005f, -0.02f));
    EXPECT_GT(photo.height, photo.width) << "a portrait";
    // Her head and feet both in the picture.
    for (glm::vec3 p : {glm::vec3(0, 1.55f, 0), glm::vec3(0, 0.02f, 0)}) {
        const glm::vec3 at = player.node().TransformPoint(p);
        // Dividing clip x and y by w gives -1 to 1 across the picture. A positive w is required
        // first, because a point behind the camera could also divide into that range. The 0.97
        // limit leaves at least 1.5% of the height free above and below, and 0.8 leaves 10% of the
        // width at each side.
        const glm::vec4 clip = photo.cam->projectionMatrix() * photo.cam->viewMatrix() * glm::vec4(at, 1);
        EXPECT_GT(clip.w, 0);
        EXPECT_LT(std::abs(clip.y / clip.w), 0.97f) << "y " << p.y;
        EXPECT_LT(std::abs(clip.x / clip.w), 0.8f) << "y " << p.y;
    }
    // Halving both sides keeps the portrait shape with a quarter of the pixels.
    Write(*photo.cam, photo.width / 2, photo.height / 2, "photo-winner.png");

    player.HideLight();
    Frames(100);
    EXPECT_FALSE(light.catwalkLight->activeSelf());
    EXPECT_FALSE(light.catwalkLight2->activeSelf());
}

TEST_F(CatwalkPhoto, TheLiveStreamAndThePickerOverTheRunway) {
    // The framebuffer and the input's screen size change together, before the canvas is made, so
    // the UI is laid out for the size it is drawn at.
    gl->Resize(540, 960);
    world->input().SetScreenSize(540, 960);
    art::BuildStage(*stage, {});
    Player& player = Dressed(0);
    player.ShowLight();
    eng::Node& view = world->CreateNode("view");
    view.SetPosition({-0.4f, 1.7f, 3.6f});
    view.LookAt({-0.3f, 0.95f, 0});
    view.Add<eng::Camera>().fieldOfView = 50;

    eng::Node& canvas = kit::ScreenCanvas(*world->scenes().active(), "UICanvas");
    FakeLiveManager& live = scenes::BuildLiveOverlay(canvas);
    live.node().SetActive(true);
    live.ShowLiveUI();
    live.AddView(2318);
    for (int i = 0; i < 4; ++i) {
        live.AddComment(i != 1);
        Frames(20);
    }
    UiAttackAnimPanel& picker = scenes::BuildFinisherPicker(canvas, 4);
    picker.LoadItemState();
    picker.OnShow({});
    Frames(50);

    glBindFramebuffer(GL_FRAMEBUFFER, gl->framebuffer());
    // The scene is drawn before the UI. The other way round, the runway would paint over the
    // widgets.
    world->Service<eng::Renderer>().Render(*gl);
    world->Service<eng::ui::UiSystem>().Draw(*gl);
    eng::Image shot = eng::ReadFramebuffer(*gl);
    for (std::size_t i = 3; i < shot.pixels.size(); i += 4) shot.pixels[i] = 255;
    EXPECT_TRUE(shot.SavePng("widgets-in-battle.png"));
    EXPECT_EQ(live.commentSpawned.size(), 4u);
}

}  // namespace
