/*
 * Assembles the loading overlay on a canvas of its own and returns references into it, so the
 * caller can move the bar and hide the canvas.
 */
#include "scenes/kit/LoadingScreen.h"

#include "scenes/kit/Kit.h"

namespace kit {

LoadingScreen BuildLoadingScreen(eng::Scene& scene, const std::string& line) {
    eng::Node& canvas = ScreenCanvas(scene, "FakeLoadingCanvas", 50);
    Background(canvas).raycastTarget = true;  // nothing behind it takes taps while it shows
    Logo(canvas, {0, 260}, 760);
    auto& bar = LoadingBar(canvas, "fakeFill", {0, -560}, {720, 84});
    bar.fillAmount = 0.1f;
    Label(canvas, "loadingText", line, {0, -440}, {640, 80}, 54, kWhite, 5);
    return {canvas, bar};
}

}  // namespace kit
