// The ad SDK's sample scenes: the boot opens "AdScene", and each button of the test screen works.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "platform/local/Outbox.h"
#include "scenes/Scenes.h"
#include "services/ads/AdsManager.h"
#include "services/sample/MySimpleAdController.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using Tovan::AdsManager::AdsManager;
using Tovan::AdsManager::ScenarioExample::MySimpleAdController;

// Boots the sample scene in a world of its own with a fixed seed and a temporary data folder. The
// tests drive it frame by frame and judge it by the log, the ads manager and the outbox file. The
// world is declared last so that it is destroyed first, while the folder and the log capture still
// exist.
class AdSample : public ::testing::Test {
  protected:
    TempFolder data;
    LogCapture log;
    std::unique_ptr<eng::World> world;

    void SetUp() override {
        world = std::make_unique<eng::World>(eng::World::Options{.seed = 3, .dataDir = data.path()});
        scenes::RegisterScenes(*world, {}, scenes::LoadGameContent());
        world->scenes().Load(scenes::kAdsSampleScene);
    }
    /// One frame as the game runs it: while a full-screen ad covers the app, only what covers it runs.
    void Frame() {
        if (world->covered())
            world->PausedFrame(1 / 60.0f);
        else
            world->Frame(1 / 60.0f);
        world->EndFrame();
    }
    // The default limit is 60 * 120 frames of 1/60 s, or two minutes of game time, which leaves
    // room for the interstitial's one-minute wait. The condition is tested before each frame and
    // once more at the end, so it must be harmless to repeat, and one that already holds runs no
    // frame.
    template <class F>
    bool RunUntil(F done, int frames = 60 * 120) {
        for (int i = 0; i < frames && !done(); ++i) Frame();
        return done();
    }
    // Presses the button directly, without a pointer event, then runs one frame for the effects. A
    // missing node ends only this helper: the failure is recorded, but the calling test goes on.
    void Tap(const std::string& name) {
        eng::Node* node = world->scenes().active()->root().FindDeep(name);
        ASSERT_TRUE(node) << name;
        node->Get<eng::ui::Button>()->Press();
        Frame();
    }
    /// The "ads" lines of the outbox as "name format".
    std::vector<std::string> AdsLines() {
        // The file is read straight from disk, so pending lines have to be written out first.
        world->Service<platform::local::Outbox>().Flush();
        std::vector<std::string> out;
        std::ifstream in(data / "outbox.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            if (j["service"] == "ads")
                out.push_back(j["name"].get<std::string>() + " " + j["params"].value("format", ""));
        }
        return out;
    }
    // Searches everything written since the start, so a match tells that something happened, not
    // that it is still the case: the banner's show line stays after the banner is hidden.
    bool Has(const std::string& line) {
        auto lines = AdsLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(AdSample, EachButtonOfTheTestScreenWorks) {
    // The world starts in another scene and changes to this one by itself, so the buttons can be
    // looked up only after the switch.
    ASSERT_TRUE(RunUntil([&] { return world->scenes().active()->name() == "AdScene"; }));
    EXPECT_TRUE(log.Has("Change scene"));
    ASSERT_TRUE(RunUntil([] { return AdsManager::IsRewardedAdReady(); }));
    EXPECT_TRUE(MySimpleAdController::Instance().isBannerShowing);
    EXPECT_TRUE(Has("view_show BANNER"));

    Tap("rewardedBtn");
    // While the ad covers the app, Frame runs paused frames, and the reward is reported during
    // those or after them.
    EXPECT_TRUE(RunUntil([&] { return log.Has("Rewarded ad claimed"); }));

    Tap("bannerBtn");
    EXPECT_TRUE(Has("view_hide BANNER"));
    Tap("mrecBtn");
    EXPECT_TRUE(Has("view_show MREC"));
    // The same button shows and hides the view, so the second tap has to produce the opposite
    // line.
    Tap("mrecBtn");
    EXPECT_TRUE(Has("view_hide MREC"));

    // The interstitial waits for its capping time: a minute after the start, then the countdown.
    ASSERT_TRUE(RunUntil([] { return AdsManager::IsInterAdReady(); }));
    Tap("interBtn");
    EXPECT_TRUE(RunUntil([&] { return Has("show INTER"); }));
    EXPECT_TRUE(RunUntil([&] { return Has("hidden INTER"); })) << "it closes by itself here";

    Tap("loadNativeBtn");
    EXPECT_EQ(log.Count("ví dụ như log event appflyer"), 1u);
    Tap("destroyNativeBtn");
    // Tap has already run one frame; this second one gives the removal time to finish before the
    // node is looked up.
    Frame();
    EXPECT_EQ(world->scenes().active()->root().FindDeep("adNativeView"), nullptr);

    Tap("adDebug");
    EXPECT_TRUE(Has("debugger "));
    EXPECT_FALSE(log.Has("Native ad loaded")) << "this build's native adapter answers nothing";
}

}  // namespace
