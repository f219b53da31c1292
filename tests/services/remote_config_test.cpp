// Start-up of the analytics platform and remote values into the settings: the "dev_" prefix, values
// applied and refused, failed fetches, and updates pushed while the game runs.

#include "ServicesFixture.h"
#include "foundation/settings/BuildSettings.h"
#include "foundation/settings/GameSettings.h"
#include "services/analytics/GAManager.h"
#include "services/firebase/FirebaseManager.h"
#include "services/firebase/RemoteConfigManager.h"

namespace {

using Tovan::BuildSettings;
using Tovan::GameSettings;
using Tovan::RuntimeEnvironment;
using Tovan::Firebase::FirebaseManager;

// Starts the platform with scripted remote values and checks where they end up: in the settings
// object, in the saved settings file and in the messages on the hub. Boot sets the environment,
// starts listening, creates the manager and runs until a message ends the start-up. The
// environment decides which names are fetched: those with "dev_" in development, the plain ones in
// production. The last two tests rewrite services.json while the game runs, which acts as an
// update pushed by the server.
class RemoteConfigTest : public ServicesTest {
  protected:
    GameSettings* settings = nullptr;
    HubEar* ear = nullptr;

    /// Starts the platform in `environment` and runs until the settings were updated or refused.
    void Boot(const std::string& servicesJson, RuntimeEnvironment environment) {
        MakeWorld(servicesJson);
        // Has to come before the manager is created, because the fetch depends on it for the names
        // of the keys.
        BuildSettings::Instance()->runtimeEnvironment = environment;
        settings = GameSettings::Instance();
        // The ear is in place before the manager, so that the first messages of the start-up are
        // not missed.
        ear = &Ear({"OnFirebaseAvailable", "OnFirebaseUnavailable", "OnRemoteConfigStartToFetching",
                    "OnRemoteConfigUnavailable", "OnRemoteConfigUpdated"});
        world->CreateNode("FirebaseManager").Add<FirebaseManager>();
        // Any of three messages ends the start-up: values applied, fetch failed, or platform
        // unavailable. Waiting for the first alone would leave the failure tests waiting for
        // something that never comes.
        RunUntil([&] {
            return ear->Heard("OnRemoteConfigUpdated") || ear->Heard("OnRemoteConfigUnavailable") ||
                   ear->Heard("OnFirebaseUnavailable");
        });
    }
    std::string SavedSettings() { return data.Read(GameSettings::kFileName); }
};

TEST_F(RemoteConfigTest, InDevelopmentTheFetchReadsTheDevKeysOnly) {
    Boot(R"({"remoteConfig": {"dev_inter_ad_countdown": "45", "appopen_ad_countdown": "99",
                              "dev_native_ad": "false", "dev_gameName": "Other"}})",
         RuntimeEnvironment::Development);
    // Comparing the whole list pins the order of the messages and shows that no other one was
    // heard.
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"OnFirebaseAvailable", "OnRemoteConfigStartToFetching",
                                                    "OnRemoteConfigUpdated"}));
    EXPECT_TRUE(FirebaseManager::IsInitialized);
    // Remote values arrive as text and are turned into the type of their field: "45" becomes the
    // number 45 and "false" a boolean.
    EXPECT_EQ(settings->inter_ad_countdown, 45);
    EXPECT_EQ(settings->appopen_ad_countdown, 20) << "the plain key is not read in development";
    EXPECT_FALSE(settings->native_ad);
    EXPECT_EQ(settings->gameName, "Other");
    // The file is parsed to show that the values are saved with their types, as 45 and not "45".
    const auto saved = nlohmann::json::parse(SavedSettings());
    EXPECT_EQ(saved["inter_ad_countdown"], 45);
    EXPECT_EQ(saved["native_ad"], false);
}

TEST_F(RemoteConfigTest, InProductionThePlainKeysAreRead) {
    Boot(R"({"remoteConfig": {"inter_ad_countdown": "30", "dev_appopen_ad_countdown": "7"}})",
         RuntimeEnvironment::Production);
    EXPECT_EQ(settings->inter_ad_countdown, 30);
    // 20 is the value the field had before the fetch; the 7 under the "dev_" name is passed over.
    EXPECT_EQ(settings->appopen_ad_countdown, 20);
}

TEST_F(RemoteConfigTest, AValueThatDoesNotFitItsFieldIsLoggedAndTheFieldKeepsItsValue) {
    Boot(R"({"remoteConfig": {"inter_ad_countdown": "soon", "appopen_ad_countdown": "99999999999",
                              "native_ad": "maybe", "level_active_daily": " 7 ", "inter_ad_game_play": "0",
                              "time_to_show_popup_reward": "-1"}})",
         RuntimeEnvironment::Production);
    // Three values are refused: "soon" is no number, 99999999999 is more than a 32-bit integer can
    // hold, and "maybe" is no boolean. Their fields stay at 40, 20 and true.
    EXPECT_EQ(settings->inter_ad_countdown, 40);
    EXPECT_EQ(settings->appopen_ad_countdown, 20);
    EXPECT_TRUE(settings->native_ad);
    // The blanks around the 7 do no harm. The "0" for a boolean and the negative number below are
    // accepted too.
    EXPECT_EQ(settings->level_active_daily, 7);
    EXPECT_FALSE(settings->inter_ad_game_play);
    EXPECT_EQ(settings->time_to_show_popup_reward, -1);
    EXPECT_EQ(log.Count("does not fit"), 3u);
    EXPECT_TRUE(log.Has("\"soon\" of inter_ad_countdown"));
}

TEST_F(RemoteConfigTest, AnEmptyServerStillRewritesTheFileAndAnnouncesTheUpdate) {
    Boot("", RuntimeEnvironment::Production);
    EXPECT_TRUE(ear->Heard("OnRemoteConfigUpdated"));
    EXPECT_EQ(settings->inter_ad_countdown, 40);
    // A fetch that brings no values still counts as a success and writes the file, unlike a failed
    // one, which leaves none.
    EXPECT_NE(SavedSettings(), "");
}

TEST_F(RemoteConfigTest, AFailedFetchLeavesTheSettingsAndIsNotRetried) {
    Boot(R"({"network": false, "remoteConfig": {"inter_ad_countdown": "30"}})",
         RuntimeEnvironment::Production);
    EXPECT_TRUE(ear->Heard("OnRemoteConfigUnavailable"));
    // Gives a retry time to happen; the single "Fetching data..." line then shows that there was
    // none.
    Frames(120);
    EXPECT_FALSE(ear->Heard("OnRemoteConfigUpdated"));
    EXPECT_EQ(log.Count("RemoteConfigManager: Fetching data..."), 1u);
    EXPECT_TRUE(log.Has("Fetch failed for unknown reason"));
    EXPECT_EQ(settings->inter_ad_countdown, 40);
    EXPECT_EQ(SavedSettings(), "");
}

TEST_F(RemoteConfigTest, AnUnavailablePlatformStartsNoRemoteConfigurationAndDropsGuardedEvents) {
    Boot(R"({"analytics": false, "remoteConfig": {"inter_ad_countdown": "30"}})",
         RuntimeEnvironment::Production);
    // One message in the list means that the fetch was never announced, let alone tried.
    EXPECT_EQ(ear->heard, std::vector<std::string>{"OnFirebaseUnavailable"});
    EXPECT_FALSE(FirebaseManager::IsInitialized);
    EXPECT_TRUE(log.Has("Could not resolve all Firebase dependencies: UnavailableDisabled"));
    EXPECT_EQ(settings->inter_ad_countdown, 40);
    using Tovan::Firebase::Analytics::GAManager;
    GAManager::LogEvent("guarded");
    // The form with one text parameter does not ask whether the platform is ready, so it is the
    // only line in the outbox.
    GAManager::LogEvent("unguarded", "placement", std::string("home"));
    EXPECT_EQ(OutboxNames("analytics"), std::vector<std::string>{"unguarded"});
}

TEST_F(RemoteConfigTest, PushedUpdatesNameTheirFieldsWithThePrefixTakenOut) {
    Boot(R"({"remoteConfig": {"dev_inter_ad_countdown": "45"}})", RuntimeEnvironment::Development);
    ASSERT_EQ(settings->inter_ad_countdown, 45);
    // The plain key names its field directly and its own value is read.
    data.Write("services.json",
               R"({"remoteConfig": {"dev_inter_ad_countdown": "45", "inter_ad_countdown": "12",
                                                     "dev_level_active_daily": "9", "nothing": "1"}})");
    // Waits for a log line because this path posts no message that the ear could hear.
    RunUntil(
        [&] { return log.Has("ConfigUpdateListenerEventHandler: Update GameSettings values successfully"); });
    // Even in development a pushed plain key sets its field, here to 12, although the "dev_" key
    // still says 45. That key did not change, so it is not among the updated ones.
    EXPECT_EQ(settings->inter_ad_countdown, 12);
    EXPECT_EQ(settings->level_active_daily, 9);
    // "nothing" is listed as updated but matches no field, and it does not stop the others from
    // being applied.
    EXPECT_TRUE(log.Has("Updated keys: dev_level_active_daily, inter_ad_countdown, nothing"));
    EXPECT_EQ(nlohmann::json::parse(SavedSettings())["inter_ad_countdown"], 12);
    EXPECT_EQ(ear->heard.back(), "OnRemoteConfigUpdated") << "this path posts nothing new";
    // The one message counted is from the start-up in Boot.
    EXPECT_EQ(std::count(ear->heard.begin(), ear->heard.end(), "OnRemoteConfigUpdated"), 1);
}

TEST_F(RemoteConfigTest, InProductionAPushedDevKeyNamesNoFieldButTheFileIsStillWritten) {
    Boot(R"({"remoteConfig": {}})", RuntimeEnvironment::Production);
    // The start-up has already written this file. Unless it is removed, the last check would pass
    // even if the push wrote nothing.
    std::filesystem::remove(data / GameSettings::kFileName);
    data.Write("services.json", R"({"remoteConfig": {"dev_inter_ad_countdown": "45"}})");
    RunUntil(
        [&] { return log.Has("ConfigUpdateListenerEventHandler: Update GameSettings values successfully"); });
    // In production the prefix is not taken out, so "dev_inter_ad_countdown" matches no field and
    // the value stays at 40.
    EXPECT_EQ(settings->inter_ad_countdown, 40);
    EXPECT_NE(SavedSettings(), "");
}

}  // namespace
