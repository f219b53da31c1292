// The connectivity check and the no-connection popup.

#include <thread>

#include "ServicesFixture.h"
#include "services/connectivity/InternetConnectionCheck.h"
#include "services/connectivity/RetryInternet.h"
#include "support/LoopbackServer.h"

namespace {

// Runs the connectivity check against local servers that answer as told, then the popup that
// offers a retry. A check ends in two ways that the tests watch: the hasConnection flag of the
// service and the callback of whoever asked. The answers come over real sockets, so waiting takes
// real time as well as frames.
class ConnectivityTest : public ServicesTest {
  protected:
    /// Runs frames, with real time passing between them, until the check is over.
    void Settle(const bool& flag) {
        // The wait is bounded: 2000 rounds of at least 2 ms, about four seconds or more. If the
        // flag is still down then, the loop just returns and the expectations after it have to
        // notice.
        for (int i = 0; i < 2000 && !flag; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

TEST_F(ConnectivityTest, TheServiceChecksWhenItIsCreatedAndOnlyASuccessCountsAsConnected) {
    LoopbackServer ok(200), missing(404);
    struct Case {
        std::string url;
        bool connected;
    } cases[] = {{ok.url(), true}, {missing.url(), false}};
    for (const Case& c : cases) {
        MakeWorld(R"({"probeUrl": ")" + c.url + R"("})");
        InternetConnectionCheck& check = InternetConnectionCheck::Instance();
        EXPECT_FALSE(check.hasConnection);
        bool ended = false;
        // The callback runs for either answer, so it marks the end of the check and says nothing
        // about the result.
        check.ConnectionCheck(eng::Ref<eng::Object>(&check), [&](bool) { ended = true; });
        Settle(ended);
        EXPECT_EQ(check.hasConnection, c.connected) << c.url;
        world.reset();
    }
    // Only the first case uses this server, so both requests come from one world.
    EXPECT_EQ(ok.requests(), 2) << "one check at creation, one asked for";
    EXPECT_TRUE(log.Has("InternetConnectionCheck: no internet connection"));
}

TEST_F(ConnectivityTest, WithoutANetworkTheCheckAnswersAtOnceWithoutARequest) {
    LoopbackServer ok(200);
    MakeWorld(R"({"network": false, "probeUrl": ")" + ok.url() + R"("})");
    InternetConnectionCheck& check = InternetConnectionCheck::Instance();
    // Raised by hand, so that the test can see the check lower it.
    check.hasConnection = true;
    // The optional tells "not called" from "called with false". No frame runs before it is read,
    // so the answer came during the call itself.
    std::optional<bool> answer;
    check.ConnectionCheck(eng::Ref<eng::Object>(&check), [&](bool connected) { answer = connected; });
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(check.hasConnection);
    EXPECT_EQ(ok.requests(), 0);
}

TEST_F(ConnectivityTest, ACheckWhoseOwnerHasGoneCallsNobody) {
    LoopbackServer slow(0);
    MakeWorld(R"({"probeUrl": ")" + slow.url() + R"("})");
    InternetConnectionCheck& check = InternetConnectionCheck::Instance();
    eng::Node& asker = world->CreateNode("asker");
    bool called = false;
    check.timeLimit = 0.2f;
    check.ConnectionCheck(eng::Ref<eng::Object>(&asker), [&](bool) { called = true; });
    world->DestroyImmediate(asker);
    // A second check with a living owner shows when the wait is over. Without it, a callback that
    // was held back would look the same as one still to come.
    bool ended = false;
    check.ConnectionCheck(eng::Ref<eng::Object>(&check), [&](bool) { ended = true; });
    Settle(ended);
    EXPECT_FALSE(called);
    EXPECT_FALSE(check.hasConnection);
}

TEST_F(ConnectivityTest, RetryOpensTheWiFiSettingsThenRunsTheStoredAction) {
    MakeWorld();
    eng::Node& popup = world->CreateNode("lostInternet");
    auto& retry = popup.Add<RetryInternet>();
    retry.OnClickRetryInternet();  // no action: the settings only
    int retried = 0;
    retry.SetRetryAction([&] { ++retried; });
    retry.OnClickRetryInternet();
    EXPECT_EQ(retried, 1);
    // Two presses open the settings twice, but only the second had an action to run.
    EXPECT_EQ(OutboxNames("device"), (std::vector<std::string>{"open_settings", "open_settings"}));
    EXPECT_EQ(Outbox("device")[0]["params"]["action"], "android.settings.WIFI_SETTINGS");
    retry.OnClickClose();
    EXPECT_FALSE(popup.activeSelf());
}

}  // namespace
