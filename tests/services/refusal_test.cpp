// A refused rewarded ad: the popup follows the last connectivity check, and the retry asks again for the
// same reward.

#include "ServicesFixture.h"
#include "services/ads/AdAction.h"
#include "services/ads/IAdsManagerObserver.h"
#include "services/connectivity/InternetConnectionCheck.h"
#include "services/connectivity/RetryInternet.h"
#include "services/connectivity/RewardedAdRefusal.h"

namespace {

using Tovan::AdsManager::AdAction;
using Events = Tovan::AdsManager::IAdsManagerObserver::Events;

// Posts refused rewarded requests on the hub and follows what comes of them. The chooser looks at
// the result of the last connectivity check and shows one of two popups; the retry on the offline
// popup opens the WiFi settings and asks for a rewarded ad again. The ear listens for that new
// request only. Build leaves both popups hidden, so one that is active later was shown by the
// chooser.
class RefusalTest : public ServicesTest {
  protected:
    Tovan::Utilities::NotificationCenter* hub = nullptr;
    CheckingInternetManager* chooser = nullptr;
    HubEar* ear = nullptr;

    void Build(const std::string& servicesJson) {
        MakeWorld(servicesJson);
        eng::World::BuildScope scope(*world);
        hub = &MakeAdHub();
        chooser = &world->CreateNode("CheckingInternetManager").Add<CheckingInternetManager>();
        eng::Node& lost = world->CreateNode("lostInternet");
        chooser->lostInternet = &lost.Add<RetryInternet>();
        lost.SetActive(false);
        chooser->noVideo = &world->CreateNode("noVideo");
        chooser->noVideo->SetActive(false);
        ear = &world->CreateNode("ear").Add<HubEar>();
        ear->Listen(*hub, {Events::OnRewardedAdCall});
    }
    // The action travels inside a std::any and is found again by its type, so it has to be wrapped
    // as an AdAction and nothing else.
    void Refuse(AdAction success) {
        hub->PostNotification(nullptr, Events::OnRewardedAdNotAvailable, std::any(success));
        Frames(2);
    }
};

TEST_F(RefusalTest, TheLastCheckChoosesTheOnePopupInTheFrameTheRefusalArrives) {
    for (const bool online : {true, false}) {
        Build("");
        // Set by hand once the service exists and just before the refusal, so that it is the last
        // known result when the refusal arrives.
        InternetConnectionCheck::Instance().hasConnection = online;
        // Posted directly because Refuse runs two frames, and the point here is that one is
        // enough.
        hub->PostNotification(nullptr, Events::OnRewardedAdNotAvailable, std::any(AdAction{}));
        Frames(1);
        EXPECT_EQ(chooser->noVideo->activeSelf(), online) << online;
        EXPECT_EQ(chooser->lostInternet->node().activeSelf(), !online) << online;
        EXPECT_TRUE(log.Has(online ? "Video ad not available" : "No internet connection"));
        world.reset();
    }
}

TEST_F(RefusalTest, BackAtTheFrontTheConnectionIsCheckedAgain) {
    Build("");  // a network that answers
    InternetConnectionCheck& check = InternetConnectionCheck::Instance();
    Frames(3);
    check.hasConnection = false;  // as found while the player was offline
    // Pausing and resuming plays the part of leaving the game and coming back. With the flag
    // forced down, it takes a check that ends after this point to raise it.
    world->SetPaused(true);
    world->SetPaused(false);
    // Stops after 200 frames even if no answer comes; the expectation below then fails.
    for (int i = 0; i < 200 && !check.hasConnection; ++i) Frames(1);
    EXPECT_TRUE(check.hasConnection);
    Refuse({});
    EXPECT_TRUE(chooser->noVideo->activeSelf());
    chooser->ShowPopupNoVideo(false);
    EXPECT_FALSE(chooser->noVideo->activeSelf());
}

TEST_F(RefusalTest, OfflineTheRetryOpensTheWiFiSettingsAndAsksForTheSameReward) {
    Build(R"({"network": false})");
    int rewards = 0;
    // The counter goes up only when the action is called, so it tells whether this very reward was
    // handed on.
    Refuse(AdAction({}, [&] { ++rewards; }));
    ASSERT_TRUE(chooser->lostInternet->node().activeSelf());
    EXPECT_FALSE(chooser->noVideo->activeSelf());
    ASSERT_TRUE(chooser->lostInternet->retryAction);
    // The retried request is refused too (no ad is loaded): it carries the first request's reward.
    AdAction again;
    auto& catcher = world->CreateNode("catcher").Add<HubEar>();
    // Registered after the first refusal, so what it catches can only be the action of the retried
    // request.
    Tovan::Utilities::HandleNotification(catcher, Events::OnRewardedAdNotAvailable,
                                         [&](const Tovan::Utilities::Notification& n) {
                                             if (auto* a = n.Data<AdAction>()) again = *a;
                                         });
    hub->AddObserver(catcher, Events::OnRewardedAdNotAvailable);
    chooser->lostInternet->OnClickRetryInternet();
    Frames(2);
    EXPECT_EQ(OutboxNames("device"), std::vector<std::string>{"open_settings"});
    EXPECT_EQ(ear->heard, std::vector<std::string>{Events::OnRewardedAdCall});
    EXPECT_TRUE(log.Has("No internet connection"));
    EXPECT_EQ(rewards, 0) << "no ad was shown";
    // Calling the caught action raises the counter of the first request, which proves that the
    // reward went all the way round: refusal, popup, retry and second refusal.
    again();
    EXPECT_EQ(rewards, 1);
}

TEST_F(RefusalTest, ARefusalWithoutASuccessActionStillOffersTheRetry) {
    Build(R"({"network": false})");
    // Posted with no data at all, so there is no action for the chooser to find. The popup and its
    // retry must work without one.
    hub->PostNotification(nullptr, Events::OnRewardedAdNotAvailable);
    Frames(2);
    EXPECT_TRUE(chooser->lostInternet->node().activeSelf());
    chooser->lostInternet->OnClickRetryInternet();
    Frames(2);
    EXPECT_EQ(ear->heard, std::vector<std::string>{Events::OnRewardedAdCall});
}

}  // namespace
