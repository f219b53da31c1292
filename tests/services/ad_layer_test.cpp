/*
 * Checks when ads load, when they may show and who hears of it, by making requests through
 * AdsManager and playing the ad service's part with a scripted adapter. Game actions, shows and
 * hub messages come out at a later frame than the request or report that caused them, so the tests
 * step frames between cause and check. Load waits follow the scaled clock, while capping compares
 * unlock times with the fixed-step clock. The last test uses the game's own adapter instead of the
 * script and compares the hub's messages with the records in the outbox file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "ads_fixture.h"
#include "platform/local/Outbox.h"
#include "services/adpolicy/ShowBannerEvent.h"
#include "services/ads/MaxMediation.h"

namespace ads_test {
namespace {

using Events = IAdsManagerObserver::Events;

// The wait is 2 to the power of the failure count, with the count held at the maximum: 3 failures
// give 8 s, 40 with a maximum of 6 give 64 s, and 4 with a maximum of 2 give 4 s. The app-open
// flag matters only with no failures, where it turns 1 s into 0; after one failure both kinds wait
// 2 s.
TEST(RetryDelay, DoublesWithEachFailureUpToTheCapAndAnAppOpenAdStartsAtOnce) {
    struct Case {
        int attempts, max;
        bool appOpen;
        int seconds;
    } cases[] = {{0, 6, false, 1},   {1, 6, false, 2}, {3, 6, false, 8}, {5, 6, false, 32}, {6, 6, false, 64},
                 {40, 6, false, 64}, {0, 6, true, 0},  {1, 6, true, 2},  {7, 6, true, 64},  {4, 2, false, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(RetryDelay(c.attempts, c.max, c.appOpen), c.seconds) << c.attempts << " " << c.appOpen;
}

TEST_F(AdLayerTest, LoadsStartWhenTheServiceHasStartedAndRetryWithGrowingDelays) {
    Start();
    EXPECT_TRUE(ads->isAdsReady);
    EXPECT_EQ(ads->GetManagerStatus(), Tovan::Utilities::ManagerStatus::Finished);
    const double started = world.clock().time();
    // Slightly more than the 1 s first wait of the interstitial, so one load of each format fits
    // in and no more.
    Run(1.1);
    ASSERT_EQ(adapter->TimesOf("load APPOPEN").size(), 1u);
    EXPECT_LE(adapter->TimesOf("load APPOPEN")[0] - started, 2 * kFrame) << "app-open: the next frame";
    ASSERT_EQ(adapter->TimesOf("load INTER").size(), 1u);
    EXPECT_NEAR(adapter->TimesOf("load INTER")[0] - started, 1.0, 2 * kFrame);

    // Each failure in a row doubles the wait, to 64 s from the sixth on; a success starts again at 1 s.
    const double waits[] = {2, 4, 8, 16, 32, 64, 64};
    // The list begins at 2, not 1, because a failure is counted before its wait is worked out: the
    // first gives 2 to the power 1. The sixth and seventh both give 64, which shows the cap.
    for (double wait : waits) {
        const double failedAt = world.clock().time();
        adapter->InterCallbacks._onAdLoadFailedEvent("INTER", AdErrorInfo{204, "No Fill", ""});
        Run(wait + 0.1);
        // If no new load came, the last entry would date from before the failure and the
        // difference would be negative. The assert ends the test there, since later rounds build
        // on the same failure count.
        ASSERT_NEAR(adapter->TimesOf("load INTER").back() - failedAt, wait, 2 * kFrame)
            << "after a wait of " << wait;
    }
    // The counter itself runs on past the cap of 6; only the wait is limited.
    EXPECT_EQ(ads->interRetryAttempt, 7);
    adapter->InterCallbacks._onAdLoadedEvent("INTER");
    EXPECT_EQ(ads->interRetryAttempt, 0);
    const double closedAt = world.clock().time();
    // Closing an ad asks for the next one with a failure count of 0, hence the plain 1 s wait.
    adapter->InterCallbacks._onAdClosedEvent("INTER");
    Run(1.1);
    EXPECT_NEAR(adapter->TimesOf("load INTER").back() - closedAt, 1.0, 2 * kFrame);
    EXPECT_TRUE(log.Has("warning: AdsManager:OnInterAdLoadFailedEvent: {\"Code\":204"));
}

// With an interstitial already in the adapter, the start-up load has nothing to ask for. The 1.5 s
// run outlasts its 1 s wait, so an empty list means the load was dropped, not that it is still to
// come.
TEST_F(AdLayerTest, ALoadFindsAnAdAlreadyThereAndAFailedAppOpenShowLoadsNothing) {
    adapter->interReady = true;
    Start();
    Run(0.1);
    adapter->AppOpenCallbacks._onAdFailedToDisplayEvent("APPOPEN", AdErrorInfo{-23, "failed", ""});
    Run(1.5);
    EXPECT_TRUE(adapter->TimesOf("load INTER").empty());
    EXPECT_EQ(adapter->TimesOf("load APPOPEN").size(), 1u) << "only the start-up load";
}

TEST_F(AdLayerTest, WaitsStandStillAtTimeScaleZero) {
    Start();
    world.clock().SetTimeScale(0);
    // Three times the wait that would normally bring the load.
    Run(3);
    EXPECT_TRUE(adapter->TimesOf("load INTER").empty());
    world.clock().SetTimeScale(1);
    Run(1.1);
    // The wait is held, not lost: it ends within 1.1 s of scaled time once the clock runs again,
    // and yields a single load.
    EXPECT_EQ(adapter->TimesOf("load INTER").size(), 1u);
}

// At exactly the unlock time an app-open ad may show, but interstitials and rewarded ads need the
// clock to be strictly past it. This is also why, with unlock times of 0 and a clock at 0, only
// the app-open ad is ready on the first frame.
TEST_F(AdLayerTest, CappingLetsAnAppOpenAdShowAtItsTimeAndTheOthersOnlyAfter) {
    adapter->appOpenReady = adapter->interReady = adapter->rewardedReady = true;
    Frame();
    EXPECT_FALSE(AdsManager::IsInterAdReady()) << "the fixed-step clock has not left 0 yet";
    EXPECT_TRUE(AdsManager::IsAppOpenAdReady());
    Run(0.1);
    const float now = FixedTime();
    AdsManager::SetTimeToUnlockAppOpenAd(now);
    AdsManager::SetTimeToUnlockInterAd(now);
    AdsManager::SetTimeToUnlockRewardedAd(now);
    EXPECT_TRUE(AdsManager::IsAppOpenAdReady());
    EXPECT_FALSE(AdsManager::IsInterAdReady());
    EXPECT_FALSE(AdsManager::IsRewardedAdReady());
    // One frame need not contain a fixed step, as the first check above shows, so two are run to
    // carry the fixed-step clock past the unlock time.
    Frame();
    Frame();
    EXPECT_TRUE(AdsManager::IsInterAdReady());
    EXPECT_TRUE(AdsManager::IsRewardedAdReady());
    AdsManager::SetTimeToUnlockAppOpenAd(FixedTime() + 0.1f);
    EXPECT_FALSE(AdsManager::IsAppOpenAdReady());
    adapter->interReady = false;
    EXPECT_FALSE(AdsManager::IsInterAdReady()) << "capping alone is not enough";
}

// The skip flag is raised by an accepted interstitial or rewarded request and by a tap on a banner
// or MRec view. It blocks one app-open request, and that refused request lowers it again.
TEST_F(AdLayerTest, AcceptedInterstitialsRewardedAdsAndViewTapsRefuseTheNextAppOpenAd) {
    Start();
    adapter->appOpenReady = true;
    Run(0.1);
    // Refused requests leave the flag alone.
    EXPECT_FALSE(AdsManager::ShowInterAd("Home", {}));
    EXPECT_FALSE(AdsManager::IsSkipAppOpenAdOnNextShowRequest());
    adapter->interReady = true;
    EXPECT_TRUE(AdsManager::ShowInterAd("Home", {}));
    EXPECT_TRUE(AdsManager::IsSkipAppOpenAdOnNextShowRequest()) << "set even before the show happens";
    // Asking whether an ad is ready reads the flag without using it up; the show request that
    // follows is still refused.
    EXPECT_FALSE(AdsManager::IsAppOpenAdReady());
    log.Clear();
    EXPECT_FALSE(AdsManager::ShowAppOpenAd({})) << "the first request after it is refused...";
    EXPECT_TRUE(log.Has("info: AdsManager:ShowAppOpenAd: not ready"));
    EXPECT_TRUE(AdsManager::ShowAppOpenAd({})) << "...and consumes it";

    for (AdEventCallbacks* tapped : {&adapter->BannerCallbacks, &adapter->MRecCallbacks}) {
        tapped->_onAdClickedEvent("UNIT");
        EXPECT_TRUE(AdsManager::IsSkipAppOpenAdOnNextShowRequest());
        // This request is made only to use up the flag, so that the next view's tap, and then the
        // rewarded request below, have to raise it by themselves.
        AdsManager::ShowAppOpenAd({});
    }
    adapter->rewardedReady = true;
    EXPECT_TRUE(AdsManager::ShowRewardedAd("Shop", {}, {}));
    EXPECT_TRUE(AdsManager::IsSkipAppOpenAdOnNextShowRequest());
    log.Clear();
    EXPECT_FALSE(AdsManager::IsAppOpenAdReady());
    EXPECT_EQ(log.Count("info: check"), 0u) << "the scripted adapter writes no check lines";
    EXPECT_TRUE(log.Has("info: skip:True"));
}

// A request only queues its work. The next frame runs the caller's action and then passes the
// show, with its placement, to the adapter.
TEST_F(AdLayerTest, ShowsRunAtTheNextDrainAfterTheirPreShowAction) {
    Start();
    adapter->interReady = true;
    Run(0.1);
    std::vector<std::string> order;
    eng::Node& owner = world.CreateNode("owner");
    AdsManager::ShowInterAd("Home", AdAction(&owner, [&] { order.push_back("pre-show"); }));
    EXPECT_TRUE(order.empty()) << "nothing runs inside the request";
    EXPECT_TRUE(adapter->TimesOf("show").empty());
    Frame();
    EXPECT_EQ(order, std::vector<std::string>{"pre-show"});
    EXPECT_EQ(adapter->TimesOf("show INTER Home").size(), 1u);
}

TEST_F(AdLayerTest, TheRewardRunsBeforeObserversHearOfItOncePerRewardAndNeverForAGoneOwner) {
    listener->ListenTo(*hub, {Events::OnRewardedAdCall, Events::OnRewardedAdNotAvailable,
                              Events::OnRewardedAdReceivedReward});
    // Hides the fixture's log capture on purpose of order: the action writes into the same list as
    // the hub messages, so one comparison shows which came first.
    std::vector<std::string>& log = listener->own;
    Start();
    Run(0.1);
    eng::Node& screen = world.CreateNode("screen");
    int granted = 0;
    AdAction grant(&screen, [&] {
        ++granted;
        log.push_back("granted");
    });

    // No ad: the request is refused, and the refusal carries the action for a later retry.
    EXPECT_FALSE(AdsManager::ShowRewardedAd("Shop", grant, {}));
    EXPECT_FALSE(ads->rewardAdsAction) << "a refused request keeps nothing";
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"OnRewardedAdCall Shop", "OnRewardedAdNotAvailable"}));
    ASSERT_EQ(listener->offered.size(), 1u);
    // Runs the action that came with the refusal message, as a retry button would. It also adds a
    // line to the shared list, so both the count and the list are reset before the next part.
    listener->offered[0]();
    EXPECT_EQ(granted, 1) << "the offered action is the caller's";
    granted = 0;
    log.clear();

    adapter->rewardedReady = true;
    EXPECT_TRUE(AdsManager::ShowRewardedAd("Shop", grant, {}));
    Frame();
    // Two reports for a single show: the action stays in place after the first, so each report
    // pays out and is followed by its own message.
    for (int i = 0; i < 2; ++i)
        adapter->RewardedAdCallbacks._onAdReceivedRewardEvent("REWARDED", AdReward{"Gem", 1});
    EXPECT_EQ(granted, 0) << "granted at the next drain, not inside the report";
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"OnRewardedAdCall Shop", "granted", "OnRewardedAdReceivedReward",
                                             "granted", "OnRewardedAdReceivedReward"}));

    // The screen that asked is gone by the time the reward comes.
    AdsManager::ShowRewardedAd("Shop", grant, {});
    // Destroyed after the request was accepted but before the reward is reported. The action is
    // bound to this node, so it no longer runs and the count stays at 2.
    world.Destroy(screen);
    Frame();
    adapter->RewardedAdCallbacks._onAdReceivedRewardEvent("REWARDED", AdReward{"Gem", 1});
    Frame();
    EXPECT_EQ(granted, 2);
}

TEST_F(AdLayerTest, ARefusedInterstitialPostsNothingAndAnAcceptedOneItsPlacement) {
    listener->ListenTo(*hub, {Events::OnInterAdCall});
    AdListener& elsewhere = world.CreateNode("elsewhere").Add<AdListener>();
    elsewhere.ListenTo(NotificationCenter::DefaultCenter(),
                       {Events::OnInterAdCall, Events::OnAdsManagerReady});
    // Must come before Start(), which brings the ready message. This second call adds to the first
    // subscription and does not replace it.
    listener->ListenTo(*hub, {Events::OnAdsManagerReady});
    Start();
    Run(0.1);
    AdsManager::ShowInterAd("Home", {});
    adapter->interReady = true;
    AdsManager::ShowInterAd("Customize", {});
    Frame();
    EXPECT_EQ(listener->own, (std::vector<std::string>{"OnAdsManagerReady", "OnInterAdCall Customize"}));
    EXPECT_TRUE(elsewhere.own.empty()) << "ad messages travel on the ad hub only";
}

// While the service has not started, show requests leave nothing at the adapter and share one
// waiting routine. A hide goes through without waiting and cancels that routine.
TEST_F(AdLayerTest, BannerRequestsBeforeTheServiceStartsWaitInOneRoutine) {
    std::vector<bool> raised;
    world.bus().Subscribe<ShowBannerEvent>(eng::Ref<eng::Object>(listener),
                                           [&](const ShowBannerEvent& e) { raised.push_back(e.active); });
    Frame();
    AdsManager::ShowBanner(true);
    AdsManager::ShowBanner(true);
    Run(2.5);
    EXPECT_TRUE(adapter->TimesOf("banner").empty());
    EXPECT_TRUE(log.Has("warning: AdsManager:IsAdsReady: False"));
    // A hide stops the wait; a show after it waits anew.
    AdsManager::ShowBanner(false);
    AdsManager::ShowBanner(true);
    // Reports the service as started by hand, in place of Start(), so the banner requests could be
    // made first.
    adapter->initialized();
    Run(1.1);
    EXPECT_EQ(adapter->TimesOf("banner on").size(), 1u) << "one show, from the one waiting routine";
    // The hide is the adapter's very first call, ahead of the start-up loads, so it did not wait
    // for the service.
    EXPECT_EQ(adapter->calls.front(), "banner off");
    // The event follows what happens to the banner, not what is asked: the two early shows raised
    // nothing.
    EXPECT_EQ(raised, (std::vector<bool>{false, true}));
    AdsManager::ShowBanner(true);
    EXPECT_EQ(adapter->TimesOf("banner on").size(), 2u) << "once started, a show is immediate";
}

/// The ad layer over the game's own adapter and the desktop's mediation service, from start to reward.
TEST(AdLayerWithLocalService, ARewardedRequestEndsInItsRewardAndTheOutboxSaysSo) {
    TempFolder folder;
    eng::World world(eng::World::Options{.dataDir = folder.path()});
    world.input().SetScreenSize(540, 960);
    AdsManager* ads;
    AdListener* listener;
    {
        eng::World::BuildScope scope(world);
        eng::Node& root = world.CreateNode("AdsManager");
        ads = &root.Add<AdsManager>();
        ads->_notificationCenter = &root.AddChild("hub").Add<NotificationCenter>();
        eng::Node& adapterNode = root.AddChild("MaxMediation");
        ads->adsMediation = &adapterNode.Add<MaxMediation>();
        adapterNode.SetActive(false);
        listener = &world.CreateNode("listener").Add<AdListener>();
    }
    listener->ListenTo(
        *ads->_notificationCenter,
        {Events::OnRewardedAdLoadSuccess, Events::OnRewardedAdShowSuccess, Events::OnRewardedAdReceivedReward,
         Events::OnRewardedAdImpression, Events::OnRewardedAdClosed});
    // Checks for a pause on each pass, because the world may enter or leave one during the run. It
    // counts frames, so run(5) is 300 of them.
    auto run = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (world.paused())
                world.PausedFrame(kFrame);
            else
                world.Frame(kFrame);
            world.EndFrame();
        }
    };
    run(5);
    ASSERT_TRUE(AdsManager::IsRewardedAdReady());
    int granted = 0;
    ASSERT_TRUE(AdsManager::ShowRewardedAd("Shop", AdAction(listener, [&] { ++granted; }), {}));
    // Long enough for the ad to show, pay, close and be replaced by a newly loaded one, which is
    // the last message expected below.
    run(8);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(listener->own, (std::vector<std::string>{"OnRewardedAdLoadSuccess", "OnRewardedAdShowSuccess",
                                                       "OnRewardedAdImpression", "OnRewardedAdReceivedReward",
                                                       "OnRewardedAdClosed", "OnRewardedAdLoadSuccess"}));

    // Written out first, so that the file read next holds the records made so far.
    world.Service<platform::local::Outbox>().Flush();
    std::ifstream in(folder / "outbox.jsonl");
    std::vector<std::string> shown;
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        // Records of other formats, or with no format, are passed over. Each line must still hold
        // a params object, since value() throws on anything else.
        if (j["params"].value("format", "") == "REWARDED") shown.push_back(j["name"]);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"load", "loaded", "show", "displayed", "revenue", "reward",
                                               "hidden", "load", "loaded"}));
}

}  // namespace
}  // namespace ads_test
