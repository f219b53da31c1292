// services.json: defaults, damaged files, members that cannot be used, and changes while running.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "platform/local/ServicesFile.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using platform::local::ParseServicesConfig;
using platform::local::ServicesConfig;
using platform::local::ServicesFile;

TEST(ServicesFile, MembersOverrideTheDefaultsAndBadOnesAreReported) {
    std::string problems;
    ServicesConfig c = ParseServicesConfig(
        R"({"network": false, "consent": "required", "ads": {"fill": false, "show": "skip"},
            "remoteConfig": {"inter_ad_countdown": "45", "native_ad": false, "n": 3}})",
        &problems);
    EXPECT_FALSE(c.network);
    EXPECT_EQ(c.consent, "required");
    EXPECT_FALSE(c.adsFill);
    EXPECT_EQ(c.adsShow, "skip");
    EXPECT_EQ(c.probeUrl, "https://example.com/");
    EXPECT_FALSE(c.probeUrlGiven);
    EXPECT_TRUE(c.analytics);
    // Remote values are held as text whatever their JSON kind: "45" stays as it is, false becomes
    // "false" and 3 becomes "3".
    EXPECT_EQ(c.remoteConfig.at("inter_ad_countdown"), "45");
    EXPECT_EQ(c.remoteConfig.at("native_ad"), "false");
    EXPECT_EQ(c.remoteConfig.at("n"), "3");
    EXPECT_EQ(problems, "");

    // Each unusable member falls back to its own default and is named in the problems, while the
    // good probeUrl beside them still counts as given.
    c = ParseServicesConfig(R"({"network": "yes", "consent": "maybe", "probeUrl": "http://x/", "ads": 1})",
                            &problems);
    EXPECT_TRUE(c.network);
    EXPECT_EQ(c.consent, "notRequired");
    EXPECT_TRUE(c.probeUrlGiven);
    EXPECT_NE(problems.find("network"), std::string::npos);
    EXPECT_NE(problems.find("consent"), std::string::npos);
    EXPECT_NE(problems.find("ads"), std::string::npos);

    // Text cut short, an array, empty text and a bare null: none is a JSON object, so all settings
    // fall back together.
    for (const char* damaged : {"{\"network\": fal", "[1, 2]", "", "null"}) {
        c = ParseServicesConfig(damaged, &problems);
        EXPECT_TRUE(c.network) << damaged;
        EXPECT_EQ(c.consent, "notRequired") << damaged;
        EXPECT_NE(problems, "") << damaged;
    }
}

TEST(ServicesFile, IsReadAgainWhenItChangesAndADamagedFileIsLoggedAndGivesTheDefaults) {
    TempFolder folder;
    folder.Write("services.json", R"({"network": false})");
    eng::World world(eng::World::Options{.dataDir = folder.path()});
    LogCapture log;
    auto& file = world.Service<ServicesFile>();
    EXPECT_FALSE(file.config()->network);
    int changes = 0;
    file.changed.Subscribe({}, [&] { ++changes; });
    // Holds on to the settings as they are now, to compare after the reload.
    auto held = file.config();

    folder.Write("services.json", R"({"network": false, "consent": "required"})");
    // A second and a half covers the check, and one edit must be announced once, however many
    // frames follow.
    for (int i = 0; i < 90; ++i) world.Step(1.0f / 60);  // checked once a second
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(file.config()->consent, "required");
    EXPECT_EQ(held->consent, "notRequired") << "a snapshot does not change under its holder";

    folder.Write("services.json", R"({"network": fa)");
    for (int i = 0; i < 90; ++i) world.Step(1.0f / 60);
    // A damaged file counts as a change too: network goes from the false read before back to the
    // default true.
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(file.config()->network);
    EXPECT_TRUE(log.Has("services.json"));

    std::filesystem::remove(folder / "services.json");
    // Reload looks at once, with no frames to wait for. The file's removal is a change, so the
    // first call returns true; the second finds it still gone and returns false.
    EXPECT_TRUE(file.Reload());
    EXPECT_FALSE(file.Reload()) << "nothing changed since";
}

}  // namespace
