#pragma once
// Takes the photo of a won battle with its own camera, writes it as a PNG in the data folder and adds a
// post to the save record's feed.
//
// The photo is `width` x `height` pixels (1920 x 1080 unless the scene sets another size; the home scene
// takes a portrait 1080 x 1350, the feed's 4:5) of the winner, taken from her end-of-game camera
// holder. Drawing it is the main thread's; encoding and writing run on a thread of their own, and the
// routine waits for them without holding the frame. A photo never replaces an earlier one: a name
// already taken gets "_2", "_3"... before ".png". A photo that cannot be written is logged and adds no
// post; the picture is still handed on, so the win screen comes all the same (without a camera it
// hands on no picture).

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/storage/DateText.h"

namespace eng {
class Camera;
class Node;
namespace ui {
struct Sprite;
}
}  // namespace eng

/// "screenshot_yyyyMMdd_HHmmss.png" in local time, with "_2", "_3"... added while `taken` says the name
/// is in use.
std::string PhotoFileName(eng::DateTime moment, const std::function<bool(const std::string&)>& taken);

class ScreenshotHandler : public eng::Component {
  public:
    int width = 1920;
    int height = 1080;
    eng::Ref<eng::Camera> cam;
    std::vector<std::string> caption;

    ScreenshotHandler();
    ~ScreenshotHandler() override;
    /// The photo camera goes under `parent` at (-0.007, -0.005, -0.02), keeping its local turn.
    void CameraSetParent(eng::Node& parent);
    /// Waits for the end of the frame, takes the photo, adds the post with `like` once the file is
    /// written, and a second later hands `action` the picture.
    eng::Routine CaptureScreenshot(std::function<void(std::shared_ptr<eng::ui::Sprite>)> action, int like);

  private:
    struct Writing;
    bool NameTaken(const std::string& name) const;
    std::set<std::string> writingNames_;  // photos on their way to the disk
    std::vector<std::shared_ptr<Writing>> writing_;
};
