/*
 * Moves one persistent panel between spots as scenes change. The surviving copy subscribes to
 * scene loads while enabled; each load picks a setting and a spot list by build index, then hides
 * the panel or shows it at step 0. The public traveling methods share the same final move, but
 * they neither check the settings nor change visibility.
 */
#include "services/adpolicy/NativeTraveling.h"

#include <spdlog/spdlog.h>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "foundation/flow/GameManager.h"
#include "foundation/settings/GameSettings.h"
#include "services/adpolicy/PolicySettings.h"

eng::Ref<NativeTraveling> NativeTraveling::Instance;

void NativeTraveling::Awake() {
    // A later copy returns before `kept_` is set, so OnEnable never subscribes it and only the
    // surviving copy reacts to scene loads.
    if (Instance && Instance.Get() != this) {
        SetEnabled(false);
        world().Destroy(node());
        return;
    }
    Instance = this;
    kept_ = true;
    node().DontDestroyOnLoad();
}

void NativeTraveling::OnEnable() {
    if (!kept_) return;
    sceneLoaded_ = world().scenes().sceneLoaded.Subscribe(
        eng::Ref<eng::Object>(this), [this](eng::Scene& scene) { OnSceneLoaded(scene); });
}

void NativeTraveling::OnDisable() {
    // A handle of 0 means not subscribed, which covers a rejected copy and makes a repeated
    // disable harmless.
    if (sceneLoaded_) world().scenes().sceneLoaded.Unsubscribe(sceneLoaded_);
    sceneLoaded_ = 0;
}

void NativeTraveling::OnSceneLoaded(eng::Scene& scene) {
    const Tovan::GameSettings& settings = PolicySettings();
    switch (scene.buildIndex()) {
        case GameManager::kTransitionScene:
            TurnOffNative();
            break;
        case GameManager::kHomeScene:
            ShowAt(settings.native_game_play, homeWayPoint, "home");
            break;
        case GameManager::kCustomizeScene:
            ShowAt(settings.native_customize, customizeWayPoint, "customize");
            break;
        case GameManager::kQueenEventScene:
            ShowAt(settings.native_queen, queenEventWayPoint, "queen event");
            break;
        // Any other scene leaves the panel's visibility and place as they were.
        default:
            break;
    }
}

void NativeTraveling::ShowAt(bool allowed, const std::vector<eng::Ref<eng::Node>>& points,
                             const char* which) {
    if (!allowed) return TurnOffNative();
    TurnOnNative();
    Travel(points, 0, which);
}

void NativeTraveling::TurnOnNative() {
    if (eng::Node* panel = nativeUI.Get()) panel->SetActive(true);
}

void NativeTraveling::TurnOffNative() {
    if (eng::Node* panel = nativeUI.Get()) panel->SetActive(false);
}

void NativeTraveling::HomeSceneTraveling(int whatIsStep) { Travel(homeWayPoint, whatIsStep, "home"); }
void NativeTraveling::CustomizeSceneTraveling(int whatIsStep) {
    Travel(customizeWayPoint, whatIsStep, "customize");
}
void NativeTraveling::QueenEventSceneTraveling(int whatIsStep) {
    Travel(queenEventWayPoint, whatIsStep, "queen event");
}

void NativeTraveling::Travel(const std::vector<eng::Ref<eng::Node>>& points, int step, const char* which) {
    eng::Node* panel = nativeUI.Get();
    // A step out of range and a spot that has been destroyed both end as null. With two spots,
    // steps 0 and 1 work, while -1 and 2 log a warning and leave the panel where it is.
    eng::Node* spot = step >= 0 && step < static_cast<int>(points.size()) ? points[step].Get() : nullptr;
    if (!spot) {
        spdlog::warn("NativeTraveling: the {} scene has no spot {}", which, step);
        return;
    }
    if (!panel) return;
    // A spot may hang from either edge of the screen: the panel takes its anchors with its place.
    auto* to = panel->Get<eng::ui::RectTransform>();
    const auto* from = spot->Get<eng::ui::RectTransform>();
    if (to && from) to->SetAnchors(from->anchorMin, from->anchorMax);
    // The local position is copied unconverted, so the panel lands on the spot only if both
    // parents share the same frame.
    panel->SetLocalPosition(spot->localPosition());
}
