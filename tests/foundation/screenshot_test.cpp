/*
 * Renders two cameras into an offscreen target, lets the handler write that target to
 * screenshot.png in the world's data folder, and reads the file back to check its size,
 * orientation and log line. The GL context is created before the world, so it also outlives it.
 * Capture starts a save and WaitForSave lets it finish, which is why checks on a finished save
 * come after the wait. The second test makes the write fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "foundation/screenshot/ScreenshotHandler.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

TEST(ScreenshotHandler, WritesTheTargetAsAPngOfItsSizeAndLogsWhere) {
    std::string error;
    std::unique_ptr<eng::GlContext> gl = eng::GlContext::CreateHeadless(32, 32, &error);
    ASSERT_TRUE(gl) << error;
    TempFolder folder;
    LogCapture log;
    eng::World w(eng::World::Options{.dataDir = folder.path()});
    auto target = std::make_shared<eng::RenderTarget>(72, 40);
    // The lower half red, the upper half blue: the file must be the right way up.
    auto paint = [&](const std::string& name, glm::vec4 rect, glm::vec4 color, float depth) {
        eng::Camera& cam = w.CreateNode(name).Add<eng::Camera>();
        cam.target = target;
        cam.rect = rect;
        cam.backgroundColor = color;
        cam.depth = depth;
        return &cam;
    };
    // Camera rects count y from the bottom, image rows from the top: red at y 0 to 0.5 lands in
    // rows 20 to 39 of 40, blue in rows 0 to 19. An upside-down file would swap the two pixels
    // read below.
    paint("lower", {0, 0, 1, 0.5f}, {1, 0, 0, 1}, 0);
    eng::Camera* upper = paint("upper", {0, 0.5f, 1, 0.5f}, {0, 0, 1, 1}, 1);
    w.Service<eng::Renderer>().Render(*gl);

    auto& handler = w.CreateNode("photo").Add<ScreenEffect::ScreenshotHandler>();
    handler.renderTexture = target;
    handler.Capture();
    handler.WaitForSave();

    const std::filesystem::path file = folder / "screenshot.png";
    std::optional<eng::Image> saved = eng::Image::Load(file);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width, 72);
    EXPECT_EQ(saved->height, 40);
    EXPECT_EQ(folder.Read("screenshot.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(saved->at(36, 5)[2], 255) << "top row blue";
    EXPECT_EQ(saved->at(36, 35)[0], 255) << "bottom row red";
    EXPECT_TRUE(log.Has("info: Screenshot saved to: " + std::filesystem::absolute(file).string()));

    // The next capture replaces the file.
    upper->backgroundColor = {0, 1, 0, 1};
    // The new background colour reaches the target's pixels through this render; without it the
    // second capture would still be blue.
    w.Service<eng::Renderer>().Render(*gl);
    handler.Capture();
    handler.WaitForSave();
    EXPECT_EQ(eng::Image::Load(file)->at(36, 5)[1], 255);
    EXPECT_EQ(folder.Files("screenshot"), std::vector<std::string>{"screenshot.png"}) << "no temporary left";
}

TEST(ScreenshotHandler, AFailedWriteIsLoggedAndNotReportedAsSaved) {
    std::string error;
    std::unique_ptr<eng::GlContext> gl = eng::GlContext::CreateHeadless(32, 32, &error);
    ASSERT_TRUE(gl) << error;
    TempFolder folder;
    // A plain file stands where the data folder should be, so nothing can be created beneath it
    // and the save must fail.
    folder.Write("blocked", "a file where the data folder should be");
    LogCapture log;
    eng::World w(eng::World::Options{.dataDir = folder / "blocked"});
    auto& handler = w.CreateNode("photo").Add<ScreenEffect::ScreenshotHandler>();
    handler.Capture();  // no target yet
    EXPECT_TRUE(log.Has("no render target"));
    handler.renderTexture = std::make_shared<eng::RenderTarget>(8, 8);
    handler.Capture();
    handler.WaitForSave();
    EXPECT_TRUE(log.Has("error: Could not write"));
    EXPECT_FALSE(log.Has("Screenshot saved to"));
}

}  // namespace
