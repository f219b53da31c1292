/*
 * Turns the screen's size into a ratio and uses it in three ways: a fixed shrink at start, a
 * uniform scale at the end of each enabling frame, and a change of grid spacing at start. A
 * missing or bad size travels as nullopt, and the object then stays as it is.
 */
#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Layout.h"
#include "foundation/layout/AutoScaleByDeviceSize.h"
#include "foundation/layout/ScallingBySceneRatio.h"
#include "foundation/layout/ScallingGridBySceneRatio.h"
#include "foundation/layout/SceneRatio.h"

namespace {
// Rejects what dividing by a zero size gives: 0 / 0 is NaN and 1920 / 0 is infinity.
bool Positive(float v) { return std::isfinite(v) && v > 0; }
}  // namespace

std::optional<float> ScreenRatio(glm::ivec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return std::nullopt;
    return static_cast<float>(screen.x) / static_cast<float>(screen.y);
}

std::optional<float> SceneRatioScale(glm::ivec2 screen, float designRatio) {
    const std::optional<float> ratio = ScreenRatio(screen);
    if (!ratio || !Positive(designRatio)) return std::nullopt;
    // A 1440 x 1080 screen (1.333) against a 16:9 design (1.778) gives 0.75.
    return *ratio / designRatio;
}

glm::vec2 ScaledGridSpacing(glm::vec2 spacing, glm::vec2 cellSize, float k) {
    // With spacing 20, cell 100 and k 0.9, the result is 10. At k 0.75 it is -5, so cells overlap;
    // a k above 1 widens the spacing.
    return spacing - (cellSize - cellSize * k);
}

// ---- AutoScaleByDeviceSize

void AutoScaleByDeviceSize::Start() {
    const std::optional<float> ratio = ScreenRatio(world().input().screenSize());
    if (ratio && *ratio < kNarrowRatio) node().SetLocalScale(kNarrowScale);
}

// ---- ScallingBySceneRatio

void ScallingBySceneRatio::OnEnable() {
    // Only a real ratio is kept: a missing design size must not stick as NaN for every later enabling.
    if (defaultSceneRatio == 0 && Positive(defaultScreenWidth / defaultScreenHeight))
        defaultSceneRatio = defaultScreenWidth / defaultScreenHeight;
    StartRoutine(ScaleAtEndOfFrame());
}

eng::Routine ScallingBySceneRatio::ScaleAtEndOfFrame() {
    co_await eng::EndOfFrame();
    const std::optional<float> k = SceneRatioScale(world().input().screenSize(), defaultSceneRatio);
    if (!k) {
        spdlog::warn("ScallingBySceneRatio: {} has no usable design ratio ({}); its scale is kept", name(),
                     defaultSceneRatio);
        co_return;
    }
    node().SetLocalScale(*k);
}

// ---- ScallingGridBySceneRatio

void ScallingGridBySceneRatio::Start() {
    // May become NaN or infinity here; SceneRatioScale then returns nullopt.
    defaultSceneRatio = defaultScreenWidth / defaultScreenHeight;
    grid = node().Get<eng::ui::GridLayoutGroup>();
    const std::optional<float> k = SceneRatioScale(world().input().screenSize(), defaultSceneRatio);
    if (!grid || !k) {
        spdlog::warn("ScallingGridBySceneRatio: {} has {}; its spacing is kept", name(),
                     grid ? "no usable design ratio" : "no grid");
        return;
    }
    // Works from the current spacing, so running it twice would take the loss off twice.
    grid->spacing = ScaledGridSpacing(grid->spacing, grid->cellSize, *k);
}
