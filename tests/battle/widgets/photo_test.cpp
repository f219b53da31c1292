/*
 * Takes photos with a ScreenshotHandler in a headless GL world and checks the files, the posts
 * added to the save and the picture given to the callback. A capture is a routine that needs world
 * steps to advance: it draws, writes a PNG into the data folder, adds a post if the write
 * succeeded, and hands on the picture in the end. The wall clock is pinned, so the tests can work
 * out file names beforehand. The GL context has to exist before the world and outlive it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "battle/photo/ScreenshotHandler.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/Image.h"
#include "engine/ui/Sprite.h"
#include "foundation/flow/GameManager.h"
#include "support/LogCapture.h"
#include "support/Scenes.h"
#include "support/TempFolder.h"

namespace {

class PhotoTest : public ::testing::Test {
  protected:
    // Must be called first in a test, with the folder that receives the photos. Passing false for
    // deterministic lets the file be written while game time stands still, which the test of the
    // pause depends on.
    void Start(const std::filesystem::path& dataDir, bool deterministic = true) {
        std::string error;
        gl = eng::GlContext::CreateHeadless(32, 32, &error);
        ASSERT_TRUE(gl) << error;
        world = std::make_unique<eng::World>(
            eng::World::Options{.dataDir = dataDir, .deterministic = deterministic});
        world->clock().PinWallClock(kMoment);
        game = &world->CreateNode("game").Add<GameManager>();
        LoadEmptyScene(*world, 12);  // no scene the game manager answers
        eng::Node& n = world->CreateNode("screenshot");
        photo = &n.Add<ScreenshotHandler>();
        photo->width = 36;  // small, for speed; the shape is what the game uses
        photo->height = 45;
        auto& cam = n.AddChild("photoCamera").Add<eng::Camera>();
        // The background has zero alpha, so the later check for alpha 255 in the saved file shows
        // that the photo is made opaque and does not just inherit this value.
        cam.backgroundColor = {1, 0.4f, 0.7f, 0};
        cam.SetEnabled(false);
        photo->cam = &cam;
    }
    void TearDown() override {
        // The world goes first, while the GL context that its rendering used is still there.
        world.reset();
        gl.reset();
    }
    /// Takes photos in the same frame, one per like count, and runs until every callback has come;
    /// returns the pictures they got.
    std::vector<std::shared_ptr<eng::ui::Sprite>> Take(std::vector<int> likes) {
        std::vector<std::shared_ptr<eng::ui::Sprite>> got(likes.size());
        std::size_t called = 0;
        for (std::size_t i = 0; i < likes.size(); ++i)
            photo->StartRoutine(photo->CaptureScreenshot(
                [&got, &called, i](std::shared_ptr<eng::ui::Sprite> s) {
                    // The callbacks write to locals of Take by reference, so they have to run
                    // before it returns. The loop below allows 600 steps, ten seconds of game
                    // time.
                    got[i] = std::move(s);
                    ++called;
                },
                likes[i]));
        for (int i = 0; i < 600 && called < likes.size(); ++i) world->Step(1.0f / 60);
        EXPECT_EQ(called, likes.size()) << "the picture is always handed on";
        return got;
    }
    // The name a photo gets at the pinned moment when nothing is taken. An empty function serves
    // as the check for taken names.
    std::string Stamp() const {
        return PhotoFileName(std::chrono::time_point_cast<std::chrono::milliseconds>(kMoment), {});
    }

    const std::chrono::system_clock::time_point kMoment =
        std::chrono::sys_days{std::chrono::year{2027} / 3 / 28} + std::chrono::hours{10};
    std::unique_ptr<eng::GlContext> gl;
    std::unique_ptr<eng::World> world;
    GameManager* game = nullptr;
    ScreenshotHandler* photo = nullptr;
};

TEST(PhotoFileName, AddsASuffixWhileTheNameIsTaken) {
    const auto moment = std::chrono::time_point_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::time_point(std::chrono::sys_days{std::chrono::year{2027} / 1 / 2}));
    const std::string plain = PhotoFileName(moment, {});
    ASSERT_EQ(plain.size(), std::string("screenshot_20270102_000000.png").size());
    // Midnight UTC on 2 January is still 1 January in zones to the west, so the prefix stops
    // before the last digit of the day.
    EXPECT_TRUE(plain.starts_with("screenshot_2027010")) << plain;  // local time, whatever the zone
    const std::string stem = plain.substr(0, plain.size() - 4);
    // The plain name and "_2" are both taken, so the search ends at "_3". Numbering starts at 2,
    // and the suffix goes before the extension.
    std::set<std::string> taken{plain, stem + "_2.png"};
    EXPECT_EQ(PhotoFileName(moment, [&](const std::string& n) { return taken.contains(n); }),
              stem + "_3.png");
}

TEST_F(PhotoTest, PhotosInTheSameSecondKeepEachOtherAndAddTheirPosts) {
    TempFolder folder;
    Start(folder.path());
    const std::size_t before = game->userData.PostInfos.size();
    const std::string name = Stamp();
    // Occupies the plain name before the capture. The two photos of this same second must move on
    // to "_2" and "_3", in the order in which they were started.
    folder.Write(name, "an earlier photo");
    auto shots = Take({9, 14});
    ASSERT_TRUE(shots[0] && shots[1]);
    EXPECT_EQ(shots[0]->size(), glm::vec2(36, 45)) << "the whole photo";
    const std::string stem = name.substr(0, name.size() - 4);
    EXPECT_EQ(folder.Read(name), "an earlier photo") << "never replaced";
    EXPECT_TRUE(std::filesystem::exists(folder / (stem + "_2.png")));
    EXPECT_TRUE(std::filesystem::exists(folder / (stem + "_3.png")));
    ASSERT_EQ(game->userData.PostInfos.size(), before + 2);
    const PostInfo& a = game->userData.PostInfos[before];
    const PostInfo& b = game->userData.PostInfos[before + 1];
    EXPECT_EQ(a.imgName, stem + "_2.png");
    EXPECT_EQ(a.like, 9);
    EXPECT_EQ(b.imgName, stem + "_3.png");
    EXPECT_EQ(b.like, 14);
    EXPECT_NE(std::find(photo->caption.begin(), photo->caption.end(), a.caption), photo->caption.end());
    std::optional<eng::Image> saved = eng::Image::Load(folder / a.imgName);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width, 36);
    EXPECT_EQ(saved->height, 45);
    EXPECT_EQ(saved->at(10, 10)[3], 255) << "an opaque photo";
}

// The windowed game adds the post as soon as the file is written, so that a quit during the win
// screen's pause keeps it; the picture is still handed on only when the second's pause is over.
TEST_F(PhotoTest, ThePostGoesInOnceWrittenAndThePictureAfterTheSecondsPause) {
    TempFolder folder;
    Start(folder.path(), false);
    const std::size_t before = game->userData.PostInfos.size();
    bool called = false;
    photo->StartRoutine(
        photo->CaptureScreenshot([&called](std::shared_ptr<eng::ui::Sprite>) { called = true; }, 9));
    const double start = world->clock().time();
    for (int i = 0; i < 5; ++i) world->Step(1.0f / 60);  // made, drawn in two parts, read back
    // The file is being written: wait for it without letting game time pass.
    auto written = [&] {
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            if (entry.path().extension() == ".png" && eng::Image::Load(entry.path())) return true;
        return false;
    };
    // Waits up to five seconds of real time without stepping the world, so the photo's one-second
    // pause does not run down meanwhile.
    for (int i = 0; i < 500 && !written(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(written());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the writer's last steps after the file
    // A single step is enough for the routine to notice the finished file and add the post.
    world->Step(1.0f / 60);
    ASSERT_EQ(game->userData.PostInfos.size(), before + 1) << "in as soon as written";
    EXPECT_FALSE(called) << "still within the pause";
    for (int i = 0; i < 600 && !called; ++i) world->Step(1.0f / 60);
    ASSERT_TRUE(called);
    EXPECT_GE(world->clock().time() - start, 1.0 - 1e-6) << "the picture after the pause";
}

TEST_F(PhotoTest, TheWinScreenGetsThePhotoShrunkToTheScreenAndTheFileKeepsItWhole) {
    TempFolder folder;
    Start(folder.path());
    // With a screen 16 wide the picture must stay at least 8 wide. Halving 36 gives 18, halving
    // again gives 9, and a third time would give 4.5, so it stops at a quarter; the height 45
    // becomes 11.
    world->input().SetScreenSize(16, 20);
    auto shot = Take({9})[0];
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->size(), glm::vec2(9, 11)) << "a quarter: no narrower than half the screen";
    ASSERT_FALSE(game->userData.PostInfos.empty());
    std::optional<eng::Image> saved = eng::Image::Load(folder / game->userData.PostInfos.back().imgName);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width, 36);
    EXPECT_EQ(saved->height, 45);
}

TEST_F(PhotoTest, APhotoThatCannotBeWrittenAddsNoPostButStillArrives) {
    TempFolder folder;
    // A plain file stands where the data folder should be, so no photo can be created beneath it.
    folder.Write("blocked", "a file where the data folder should be");
    LogCapture log;
    Start(folder / "blocked");
    const std::size_t before = game->userData.PostInfos.size();
    EXPECT_TRUE(Take({9})[0]);
    EXPECT_EQ(game->userData.PostInfos.size(), before);
    EXPECT_TRUE(log.Has("could not be written"));
    EXPECT_FALSE(log.Has("Screenshot saved to"));
}

TEST_F(PhotoTest, WithoutACameraNoPhotoIsTakenButTheCallbackStillComes) {
    TempFolder folder;
    LogCapture log;
    Start(folder.path());
    // Without a camera the routine still has to call back, with a null picture, or a caller
    // waiting for it would never go on.
    photo->cam = nullptr;
    const std::size_t before = game->userData.PostInfos.size();
    EXPECT_FALSE(Take({9})[0]) << "no picture to hand on";
    EXPECT_EQ(game->userData.PostInfos.size(), before);
    EXPECT_TRUE(log.Has("no photo camera"));
}

}  // namespace
