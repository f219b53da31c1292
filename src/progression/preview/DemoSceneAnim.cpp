/*
 * Passes the clicked animation kind on to the demo scene, together with this button's state name.
 */
#include "progression/preview/DemoSceneAnim.h"

#include "progression/preview/DemoScene.h"

void DemoSceneAnim::OnClickPlayAnim(std::string anim) {
    if (demoScene) demoScene->PlayAnim(animName, std::move(anim));
}
