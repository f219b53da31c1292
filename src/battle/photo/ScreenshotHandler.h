#pragma once
// Takes the photo of a won battle with its own camera, writes it as a PNG in the data folder and adds a
// post to the save record's feed.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class Camera;
class Node;
namespace ui {
struct Sprite;
}
}  // namespace eng

class ScreenshotHandler : public eng::Component {
  public:
    int width = 1920;
    int height = 1080;
    eng::Ref<eng::Camera> cam;
    std::vector<std::string> caption;

    ScreenshotHandler();
    /// The photo camera goes under `parent` at (-0.007, -0.005, -0.02).
    void CameraSetParent(eng::Node& parent);
    /// Waits for the end of the frame, takes the photo, adds the post with `like`, and a second later
    /// hands `action` the picture.
    eng::Routine CaptureScreenshot(std::function<void(std::shared_ptr<eng::ui::Sprite>)> action, int like);
};
