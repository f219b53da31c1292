// Ad messages turned into analytics and attribution events: which, with what, and in what order.

#include "ServicesFixture.h"
#include "services/ads/AdRecords.h"
#include "services/ads/AdsManager.h"
#include "services/ads/IAdsManagerObserver.h"
#include "services/analytics/GAManager.h"
#include "services/attribution/AppsFlyerManager.h"
#include "services/attribution/AppsFlyerObjectScript.h"
#include "services/firebase/FirebaseManager.h"

namespace {

using namespace Tovan::AdsManager;
using Tovan::Firebase::FirebaseManager;
using Tovan::Firebase::Analytics::GAManager;
using Attribution = Tovan::AppsFlyerManager::AppsFlyerManager;
using Events = IAdsManagerObserver::Events;

// Posts ad messages on the ad hub and reads what the analytics and attribution listeners then
// wrote to the outbox. SetUp wires both listeners and waits for attribution to finish starting, so
// its start-up lines come before those of a posted ad. Post runs a frame after each message, and
// the tests compare the names and parameters of the outbox lines, in order. The flag that says
// Firebase is ready is static, so SetUp turns it on and TearDown turns it off again.
class AdEventsTest : public ServicesTest {
  protected:
    Tovan::Utilities::NotificationCenter* hub = nullptr;

    /// An ad layer that only holds the ad hub (it does not start), GAManager, and a started attribution.
    void SetUp() override {
        MakeWorld();
        {
            // All the wiring happens inside this scope, which closes before the next frame runs,
            // so attribution has its script object by then.
            eng::World::BuildScope scope(*world);
            hub = &MakeAdHub();
            world->CreateNode("GAManager").Add<GAManager>();
            eng::Node& af = world->CreateNode("AppsFlyerManager");
            auto& attribution = af.Add<Attribution>();
            eng::Node& sdk = af.AddChild("sdk");
            // Switched off before the component is added, so the script object joins a node that
            // is already inactive.
            sdk.SetActive(false);
            attribution._appsFlyerObjectScript = &sdk.Add<Tovan::AppsFlyerManager::AppsFlyerObjectScript>();
        }
        // Attribution writes "start" and "ad_revenue_start" while it starts up, which is why the
        // expected attribution lists begin with those two.
        RunUntil([] {
            return Attribution::Instance().GetManagerStatus() == Tovan::Utilities::ManagerStatus::Finished;
        });
        FirebaseManager::IsInitialized = true;
    }
    void TearDown() override {
        // Static state outlives the world, so without this a later test in the same program would
        // begin with the platform marked as ready.
        FirebaseManager::IsInitialized = false;
        ServicesTest::TearDown();
    }

    // The unit here is fixed and may differ from the one in the report around it. The last two
    // values appear in none of the expected parameters.
    static AdRevenueInfo Revenue() {
        return {"AppLovin", "network", "unit-7", "REWARDED", 0.02, "USD", "Home", "exact"};
    }
    // The payload's exact type matters, because std::any gives back only the type that was stored.
    // Call messages carry a std::string, so the tests build one explicitly; a bare literal would
    // be stored as a const char pointer.
    void Post(const char* name, std::any data = {}) {
        hub->PostNotification(nullptr, name, std::move(data));
        Frames(1);
    }
};

TEST_F(AdEventsTest, ARewardedAdWhoseRewardIsEarnedGivesItsEventsInOrder) {
    Post(Events::OnRewardedAdCall, std::string("Home Watch Ads Upgrade Ruby Bonus"));
    Post(Events::OnRewardedAdShowSuccess, AdReportInfo("unit-7"));
    Post(Events::OnRewardedAdImpression, AdReportInfo("unit-7", Revenue()));
    Post(Events::OnRewardedAdReceivedReward, AdReportInfo("unit-7"));
    EXPECT_EQ(OutboxNames("analytics"),
              (std::vector<std::string>{"ad_rewarded_call", "ad_rewarded_show_success",
                                        "ad_rewarded_impression", "ad_impression"}))
        << "\"ad_rewarded_complete\" stays unregistered";
    // The earned reward shows up here as "af_rewarded_ad_completed", although analytics has no
    // line for it.
    EXPECT_EQ(
        OutboxNames("attribution"),
        (std::vector<std::string>{"start", "ad_revenue_start", "af_rewarded_call_show",
                                  "af_rewarded_ad_displayed", "ad_revenue", "af_rewarded_ad_completed"}));
    const auto analytics = Outbox("analytics");
    // The outbox is parsed as ordered JSON, so comparing the dumped text checks the order of the
    // parameters as well as their values.
    EXPECT_EQ(analytics[0]["params"].dump(), R"({"placement":"Home Watch Ads Upgrade Ruby Bonus"})");
    EXPECT_EQ(analytics[1]["params"].dump(), R"({"ad_unit_name":"unit-7"})");
    EXPECT_EQ(
        analytics[2]["params"].dump(),
        R"({"ad_platform":"AppLovin","ad_source":"network","ad_unit_name":"unit-7","ad_format":"REWARDED",)"
        R"("value":0.02,"currency":"USD"})");
    // One impression message gives two analytics events with the same parameters.
    EXPECT_EQ(analytics[3]["params"], analytics[2]["params"]);
    // Index 4 is "ad_revenue", after the two start-up lines, the call and the display.
    EXPECT_EQ(Outbox("attribution")[4]["params"].dump(),
              R"({"monetizationNetwork":"network","mediationNetwork":"ApplovinMax","revenue":0.02,)"
              R"("currency":"USD","additionalParameters":{}})");
}

TEST_F(AdEventsTest, AnInterstitialGivesItsEventsAndFailuresCarryTheirError) {
    Post(Events::OnInterAdCall, std::string("Home Inter"));
    Post(Events::OnInterAdShowSuccess, AdReportInfo("inter-1"));
    Post(Events::OnInterAdImpression, AdReportInfo("inter-1", Revenue()));
    Post(Events::OnInterAdShowFailed, AdReportInfo("inter-1", AdErrorInfo{-23, "no fill", ""}));
    EXPECT_EQ(OutboxNames("analytics"),
              (std::vector<std::string>{"ad_inter_call", "ad_inter_show_success", "ad_inter_impression",
                                        "ad_impression", "ad_inter_show_fail"}));
    EXPECT_EQ(Outbox("analytics")[4]["params"].dump(),
              R"({"ad_unit_name":"inter-1","error_code":-23,"error_msg":"no fill"})");
    EXPECT_TRUE(log.Has("GAManager:OnInterShowFailed"));
    // The failed show adds nothing here: attribution's list ends with the revenue of the
    // impression.
    EXPECT_EQ(OutboxNames("attribution"),
              (std::vector<std::string>{"start", "ad_revenue_start", "af_inters_call_show",
                                        "af_inters_displayed", "ad_revenue"}));
}

TEST_F(AdEventsTest, UnitAndCallEventsGoOutBeforeThePlatformIsReadyButImpressionsAndErrorsDoNot) {
    // Turned off after SetUp, so attribution has started as usual and only the Firebase flag
    // differs from the other tests.
    FirebaseManager::IsInitialized = false;
    Post(Events::OnInterAdLoadSuccess, AdReportInfo("inter-1"));
    Post(Events::OnRewardedAdCall, std::string("x"));
    Post(Events::OnNativeAdLoadFailed, AdReportInfo("native-1", AdErrorInfo{1, "none", ""}));
    Post(Events::OnBannerAdImpression, AdReportInfo("banner-1", Revenue()));
    Post(Events::OnRewardedAdLoadFailed, AdReportInfo("rewarded-1", AdErrorInfo{2, "none", ""}));
    // Three of the five messages come through; the banner impression and the rewarded load failure
    // leave no line.
    EXPECT_EQ(OutboxNames("analytics"),
              (std::vector<std::string>{"ad_inter_load_success", "ad_rewarded_call", "ad_native_load_fail"}));
    EXPECT_EQ(Outbox("analytics")[2]["params"].dump(), R"({"ad_unit_name":"native-1"})")
        << "without the error";
}

TEST_F(AdEventsTest, AppOpenAndNativeRevenueIsMediatedByAdMobTheRestByMax) {
    // All four messages carry the same revenue data, so a difference in the mediation network can
    // come only from the kind of ad.
    Post(Events::OnAppOpenAdImpression, AdReportInfo("aoa", Revenue()));
    Post(Events::OnBannerAdImpression, AdReportInfo("banner", Revenue()));
    Post(Events::OnNativeAdImpression, AdReportInfo("native", Revenue()));
    Post(Events::OnMRecAdImpression, AdReportInfo("mrec", Revenue()));
    std::vector<std::string> networks;
    for (const auto& line : Outbox("attribution"))
        if (line["name"] == "ad_revenue") networks.push_back(line["params"]["mediationNetwork"]);
    EXPECT_EQ(networks,
              (std::vector<std::string>{"GoogleAdMob", "ApplovinMax", "GoogleAdMob", "ApplovinMax"}));
}

}  // namespace
