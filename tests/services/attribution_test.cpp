// Attribution: the start-up, the gate on events, and the secret key.

#include "ServicesFixture.h"
#include "services/attribution/AppsFlyerManager.h"
#include "services/attribution/AppsFlyerObjectScript.h"

namespace {

using Tovan::AppsFlyerManager::AppsFlyerManager;
using Tovan::AppsFlyerManager::AppsFlyerObjectScript;
using Tovan::Utilities::ManagerStatus;

// Builds the attribution manager, with or without its service object, and checks which events
// reach the "attribution" outbox. The manager's status is the gate: events logged while it is
// Starting are lost, and those logged after it is Finished are written. Build has to come first in
// each test, since it makes the world and sets the manager pointer.
class AttributionTest : public ServicesTest {
  protected:
    AppsFlyerManager* manager = nullptr;

    /// The manager with its service object, as the boot scene builds them.
    void Build(const std::string& devKey, bool withScript = true) {
        MakeWorld();
        eng::World::BuildScope scope(*world);
        eng::Node& node = world->CreateNode("AppsFlyerManager");
        manager = &node.Add<AppsFlyerManager>();
        if (!withScript) return;
        eng::Node& sdk = node.AddChild("AppsFlyerObject");
        // The object is inactive, and its key and the manager's link to it are set before Build
        // returns, so both are in place when the first frame runs.
        sdk.SetActive(false);
        auto& script = sdk.Add<AppsFlyerObjectScript>();
        script.devKey = devKey;
        manager->_appsFlyerObjectScript = &script;
    }
};

TEST_F(AttributionTest, EventsBeforeTheServiceHasFinishedStartingAreDropped) {
    Build("secret-key-123");
    Frames(1);
    EXPECT_EQ(manager->GetManagerStatus(), ManagerStatus::Starting);
    AppsFlyerManager::LogEvent("af_too_early");
    // One frame does not finish the start, so this wait is what opens the gate for the two events
    // below.
    RunUntil([&] { return manager->GetManagerStatus() == ManagerStatus::Finished; });
    AppsFlyerManager::LogEvent("af_inters_available", {{"placement", "home"}});
    AppsFlyerManager::LogEvent("af_rewarded_available");
    EXPECT_EQ(OutboxNames("attribution"),
              (std::vector<std::string>{"start", "ad_revenue_start", "af_inters_available",
                                        "af_rewarded_available"}));
    // Index 2 is the first event of the test, after the two lines that the start itself writes.
    EXPECT_EQ(Outbox("attribution")[2]["params"].dump(), R"({"placement":"home"})");
    // The key is a secret: neither the log nor the outbox holds it.
    for (const std::string& line : log.Lines())
        EXPECT_EQ(line.find("secret-key-123"), std::string::npos) << line;
    // The raw file is searched, so the key would be found in any field of any line.
    EXPECT_EQ(data.Read("outbox.jsonl").find("secret-key-123"), std::string::npos);
}

TEST_F(AttributionTest, AMissingKeyOrServiceObjectLeavesTheServiceStartingForTheWholeRun) {
    struct Case {
        const char* key;
        bool script;
        const char* error;
    } cases[] = {{"", true, "AppsFlyerManager: missing dev key"},
                 {"k", false, "AppsFlyerManager: _appsFlyerObjectScript is null"}};
    for (const Case& c : cases) {
        Build(c.key, c.script);
        Frames(120);
        EXPECT_EQ(manager->GetManagerStatus(), ManagerStatus::Starting) << c.error;
        EXPECT_TRUE(log.Has(std::string("error: ") + c.error));
        AppsFlyerManager::LogEvent("af_inters_available");
        // An empty outbox also shows that the service never wrote its own "start" line.
        EXPECT_EQ(OutboxNames("attribution"), std::vector<std::string>{}) << c.error;
        world.reset();
    }
}

}  // namespace
