#include "battle/photo/ScreenshotHandler.h"

// Not built yet: every operation does nothing.
#pragma GCC diagnostic ignored "-Wunused-parameter"
ScreenshotHandler::ScreenshotHandler() {}
void ScreenshotHandler::CameraSetParent(eng::Node& parent) {}
eng::Routine ScreenshotHandler::CaptureScreenshot(
    std::function<void(std::shared_ptr<eng::ui::Sprite>)> action, int like) {
    co_return;
}
