// The connectivity probe against a server of the test's own on the loopback address.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/World.h"
#include "platform/Connectivity.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using platform::WebResult;

struct ProbeWorld {
    explicit ProbeWorld(const std::string& servicesJson) {
        if (!servicesJson.empty()) folder.Write("services.json", servicesJson);
        world = std::make_unique<eng::World>(eng::World::Options{.dataDir = folder.path()});
    }
    platform::Connectivity& probe() { return platform::Get<platform::Connectivity>(*world); }

    /// Runs frames until the request ends (real time passes between them, as in the game).
    WebResult Finish(platform::WebRequest& request) {
        for (int i = 0; i < 3000 && !request.done(); ++i) {
            world->Step(1.0f / 60);
            std::this_thread::sleep_for(2ms);
        }
        return request.result();
    }

    TempFolder folder;
    std::unique_ptr<eng::World> world;
};

std::string ProbeAt(const std::string& url) { return R"({"probeUrl": ")" + url + R"("})"; }

TEST(Connectivity, AGetSucceedsOnlyForA2xxAnswer) {
    LoopbackServer ok(200), missing(404), broken(503);
    struct Case {
        std::string url;
        WebResult result;
        long status;
    } cases[] = {
        {ok.url(), WebResult::Success, 200},
        {missing.url(), WebResult::ProtocolError, 404},
        {broken.url("/x"), WebResult::ProtocolError, 503},
        {"http://127.0.0.1:" + std::to_string(LoopbackServer::RefusedPort()) + "/",
         WebResult::ConnectionError, 0},
    };
    for (const Case& c : cases) {
        ProbeWorld w(ProbeAt(c.url));
        // A time limit no loaded machine reaches: the outcome, not the speed, is what is checked here (that
        // the call does not hold the frame is the silent server's test).
        auto request = w.probe().Get("https://unused.invalid/", 60s);
        EXPECT_EQ(w.Finish(*request), c.result) << c.url;
        EXPECT_EQ(request->status(), c.status) << c.url;
    }
    EXPECT_EQ(ok.requests(), 1);
    EXPECT_EQ(missing.requests(), 1);
}

TEST(Connectivity, ASilentServerRunsIntoTheTimeLimitWithoutHoldingTheFrame) {
    LoopbackServer silent(0);
    ProbeWorld w(ProbeAt(silent.url()));
    auto request = w.probe().Get("https://unused.invalid/", 300ms);
    w.world->Step(1.0f / 60);  // returns although the server never answers
    EXPECT_FALSE(request->done());
    EXPECT_EQ(w.Finish(*request), WebResult::ConnectionError);
    EXPECT_NE(request->error(), "");
}

TEST(Connectivity, DroppingARequestCancelsIt) {
    LoopbackServer silent(0);
    ProbeWorld w(ProbeAt(silent.url()));
    auto request = w.probe().Get("https://unused.invalid/", 60s);
    for (int i = 0; i < 200 && silent.requests() == 0; ++i) std::this_thread::sleep_for(5ms);
    request.reset();
    w.world.reset();  // the transfer thread ends, although the time limit is far off
    SUCCEED();
}

TEST(Connectivity, OnlyHttpAndHttpsAreFetched) {
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "127.0.0.1"}) {
        ProbeWorld w(ProbeAt(url));
        auto request = w.probe().Get("https://unused.invalid/", 1s);
        EXPECT_EQ(w.Finish(*request), WebResult::ConnectionError) << url;
    }
    // Nor when the playtest answers without a request.
    ProbeWorld w("");
    EXPECT_EQ(w.probe().Get("file:///etc/hostname", 1s)->result(), WebResult::ConnectionError);
    EXPECT_EQ(w.probe().Get("https://example.com/", 1s)->result(), WebResult::Success);
}

TEST(Connectivity, ReachabilityAndTheOfflineAnswerFollowTheServicesFile) {
    LoopbackServer ok(200);
    ProbeWorld offline(R"({"network": false, "probeUrl": ")" + ok.url() + R"("})");
    EXPECT_EQ(offline.probe().internetReachability(), platform::NetworkReachability::NotReachable);
    auto request = offline.probe().Get(ok.url(), 1s);
    EXPECT_EQ(request->result(), WebResult::ConnectionError);
    EXPECT_EQ(ok.requests(), 0);

    ProbeWorld online("");
    EXPECT_EQ(online.probe().internetReachability(),
              platform::NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
