#pragma once

#include <memory>
#include <thread>

#include "engine/core/Component.h"

namespace eng {
class RenderTarget;
}

namespace ScreenEffect {

/// Saves the picture of a render target as "screenshot.png" in the data folder.
class ScreenshotHandler : public eng::Component {
  public:
    std::shared_ptr<eng::RenderTarget> renderTexture;

    ~ScreenshotHandler() override;

    /// Reads the target's pixels now (the GL context must be current) and writes them as a PNG of the
    /// target's size, replacing the last one; encoding and writing run off the main thread, and
    /// "Screenshot saved to: " and the full path is logged once the file is in place. A failed write
    /// keeps the old file and is logged.
    void Capture();
    /// Returns once a capture still being written is done.
    void WaitForSave();

  private:
    std::thread saving_;
};

}  // namespace ScreenEffect
