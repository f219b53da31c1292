#pragma once
// DemoSceneAnim: an animation button of the preview scene; `animName` is the state it plays, the kind
// ("Win", "Idle", "Walk", "Dance") comes with the click.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DemoScene;

class DemoSceneAnim : public eng::Component {
  public:
    eng::Ref<DemoScene> demoScene;
    std::string animName;

    void OnClickPlayAnim(std::string anim);
};
