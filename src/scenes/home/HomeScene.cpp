#include "scenes/home/HomeScene.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "scenes/kit/Kit.h"

namespace scenes {

void BuildHomeScene(eng::Scene& scene) {
    eng::Node& cam = scene.CreateNode("Main Camera");
    cam.tag = "MainCamera";
    cam.SetPosition({0, 1.0f, -3.2f});
    cam.SetLocalEulerAngles({6, 0, 0});
    auto& camera = cam.Add<eng::Camera>();
    camera.fieldOfView = 40;
    camera.backgroundColor = {0.55f, 0.35f, 0.75f, 1};
    eng::Node& sun = scene.CreateNode("Directional Light");
    sun.SetLocalEulerAngles({40, -30, 0});
    sun.Add<eng::Light>();

    eng::Node& canvas = kit::ScreenCanvas(scene, "HomeCanvas");
    kit::Logo(canvas, {0, 720}, 640);
}

}  // namespace scenes
