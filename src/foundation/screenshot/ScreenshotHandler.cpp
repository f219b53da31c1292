/*
 * Splits a capture in two: pixels are read on the calling thread, then a worker encodes and writes
 * them. The worker owns the image and path it was given and touches nothing of the component.
 */
#include "foundation/screenshot/ScreenshotHandler.h"

#include <spdlog/spdlog.h>

#include <filesystem>
#include <system_error>

#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace ScreenEffect {

ScreenshotHandler::~ScreenshotHandler() { WaitForSave(); }

void ScreenshotHandler::WaitForSave() {
    // A thread that was never started or is already joined is not joinable, so repeated calls
    // return at once.
    if (saving_.joinable()) saving_.join();
}

void ScreenshotHandler::Capture() {
    if (!renderTexture) {
        spdlog::warn("ScreenshotHandler: {} has no render target to capture", name());
        return;
    }
    eng::Image picture = eng::Renderer::ReadPixels(*renderTexture);
    std::error_code ec;
    std::filesystem::path file = std::filesystem::absolute(world().dataDir() / "screenshot.png", ec);
    if (ec) file = world().dataDir() / "screenshot.png";
    // One write at a time: the next capture replaces the file only after this one is done with it.
    WaitForSave();
    // Assigning to a std::thread that is still joinable terminates the program, so the wait above
    // must come first.
    saving_ = std::thread([picture = std::move(picture), file = std::move(file)] {
        if (picture.SavePng(file)) spdlog::info("Screenshot saved to: {}", file.string());
    });
}

}  // namespace ScreenEffect
