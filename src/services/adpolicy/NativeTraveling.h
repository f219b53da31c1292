#pragma once
// NativeTraveling: keeps the native-ad panel across scenes. On each scene load it shows the panel where
// the settings allow it (home and battle, customize, queen event) and puts it on that scene's first
// spot; the transition scene hides it. The battle and home screens move it between spots and hide it
// behind their popups.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace eng {
class Scene;
}

class NativeTraveling : public eng::Component {
  public:
    /// The first copy; it survives scene loads. A later copy destroys its whole object.
    static eng::Ref<NativeTraveling> Instance;

    eng::Ref<eng::Node> nativeUI;
    /// The panel's spots, by step: home and battle use 0 and 1, the others 0.
    std::vector<eng::Ref<eng::Node>> homeWayPoint;
    std::vector<eng::Ref<eng::Node>> queenEventWayPoint;
    std::vector<eng::Ref<eng::Node>> customizeWayPoint;

    void TurnOnNative();
    void TurnOffNative();
    void HomeSceneTraveling(int whatIsStep);
    void CustomizeSceneTraveling(int whatIsStep);
    void QueenEventSceneTraveling(int whatIsStep);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnSceneLoaded(eng::Scene& scene);
    void Travel(const std::vector<eng::Ref<eng::Node>>& points, int step, const char* which);
    void ShowAt(bool allowed, const std::vector<eng::Ref<eng::Node>>& points, const char* which);

    bool kept_ = false;
    std::uint64_t sceneLoaded_ = 0;
};
