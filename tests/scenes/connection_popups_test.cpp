// The popups that answer a refused rewarded ad, as the home scene builds them: one popup a refusal, the
// Wi-Fi button's round trip to the settings and back, and the buttons that close them.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "platform/local/Outbox.h"
#include "scenes/Scenes.h"
#include "services/adpolicy/MyAdController.h"
#include "services/ads/AdAction.h"
#include "support/AppFrames.h"
#include "support/TempFolder.h"

namespace {

// Each test boots the app from its first scene with a services.json that decides how ads are
// refused, then asks for a rewarded ad and follows the popups by node name. Start must come first,
// since the world does not exist before it. Buttons are pressed directly, and the outbox file
// shows what the device was asked to do.
class ConnectionPopups : public ::testing::Test {
  protected:
    TempFolder data;
    std::unique_ptr<eng::World> world;

    void Start(const std::string& servicesJson) {
        // Written before the world is made and the boot scene loaded, so the settings are in place
        // when the services start.
        std::ofstream(data.path() / "services.json") << servicesJson;
        world = std::make_unique<eng::World>(eng::World::Options{.seed = 3, .dataDir = data.path()});
        scenes::RegisterScenes(*world, {}, scenes::LoadGameContent());
        world->scenes().Load(scenes::kBootScene);
        RunApp(*world, 3);  // past the mediation's start and its first loads
        ASSERT_EQ(world->scenes().active()->buildIndex(), scenes::kHomeScene);
    }
    eng::Node& Find(const std::string& name) {
        // Looked up afresh on every call in the active scene, so no node pointer is kept across a
        // scene change.
        eng::Node* n = world->scenes().active()->root().FindDeep(name);
        EXPECT_TRUE(n) << name;
        return *n;
    }
    bool Shown(const std::string& name) { return Find(name).activeInHierarchy(); }
    void Press(const std::string& name) {
        Find(name).Get<eng::ui::Button>()->Press();
        // One frame passes so that the checks after a press see its effect.
        AppFrame(*world);
    }
    void AskForRewardedAd() {
        MyAdController::Instance().ShowRewardedAd("Home Watch Ads Upgrade Star Bonus",
                                                  Tovan::AdsManager::AdAction(), {});
        RunApp(*world, 0.1);
    }
    std::vector<std::string> DeviceLines() {
        // Lines still held in memory would be missing from the file without this. The whole file
        // is read on each call, so the result is cumulative.
        world->Service<platform::local::Outbox>().Flush();
        std::vector<std::string> out;
        std::ifstream in(data / "outbox.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            if (j["service"] == "device") out.push_back(j["name"].get<std::string>());
        }
        return out;
    }
};

TEST_F(ConnectionPopups, OfflineTheWiFiButtonGoesToTheSettingsAndTheRefusedRetryBringsThePopupBack) {
    Start(R"({"network": false})");
    AskForRewardedAd();
    ASSERT_TRUE(Shown("lostInternet"));
    EXPECT_FALSE(Shown("noVideo"));

    Press("retryBtn");
    EXPECT_FALSE(Shown("lostInternet"));
    EXPECT_EQ(DeviceLines(), std::vector<std::string>{"open_settings"});
    EXPECT_TRUE(world->paused()) << "the settings screen covers the game";
    RunApp(*world, 2);
    EXPECT_FALSE(world->paused()) << "the player came back";
    EXPECT_TRUE(Shown("lostInternet")) << "still offline: the retried ad was refused too";

    Press("noThanksBtn");
    EXPECT_FALSE(Shown("lostInternet"));
    // Still the one line from the Wi-Fi button: closing the popup did not open the settings again.
    EXPECT_EQ(DeviceLines().size(), 1u);
}

TEST_F(ConnectionPopups, OnlineARefusalShowsTheNoVideoPopupAloneUntilOk) {
    // Only the ad fill is turned off and the network setting is left out, so the refusal must
    // bring up the other popup.
    Start(R"({"ads": {"fill": false}})");
    AskForRewardedAd();
    ASSERT_TRUE(Shown("noVideo"));
    EXPECT_FALSE(Shown("lostInternet"));
    Press("okBtn");
    EXPECT_FALSE(Shown("noVideo"));
}

}  // namespace
