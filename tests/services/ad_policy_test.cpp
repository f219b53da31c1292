/*
 * Checks the game's rules on top of the ad layer: launch and return ads, capping, the interstitial
 * button with its splash, and the native ad panel. The fixture builds the policy switched off, so
 * a test can set up settings and ads before StartPolicy() lets it run. Settings are one shared
 * object that tests write to directly, and results are read from the adapter's calls, the clock's
 * time scale, node states and the outbox. The native panel tests run against the desktop's
 * native-ad service, which is steered through services.json, or against small worlds of their own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "ads_fixture.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/ui/RectTransform.h"
#include "foundation/flow/GameManager.h"
#include "foundation/settings/GameSettings.h"
#include "platform/local/Outbox.h"
#include "services/adpolicy/MyAdController.h"
#include "services/adpolicy/MyNativeAdView.h"
#include "services/adpolicy/NativeAdHandler.h"
#include "services/adpolicy/NativeTraveling.h"
#include "services/adpolicy/OnClickInterAds.h"
#include "services/adpolicy/UILogoInterAd.h"
#include "services/attribution/AppsFlyerManager.h"
#include "services/attribution/AppsFlyerObjectScript.h"
#include "support/Scenes.h"

namespace ads_test {
namespace {

using Events = IAdsManagerObserver::Events;

/// The game's ad policy over the scripted ad layer, with the game manager, the logo splash and an
/// interstitial button beside it.
class PolicyTest : public AdLayerTest {
  protected:
    // A reference to the shared instance, not a copy, so a value written in a test is the one the
    // policy reads next.
    Tovan::GameSettings& settings = *Tovan::GameSettings::Instance();
    GameManager* gm = nullptr;
    MyAdController* policy = nullptr;
    eng::Node* popup = nullptr;
    UILogoInterAd* splash = nullptr;
    OnClickInterAds* button = nullptr;

    PolicyTest() {
        eng::World::BuildScope scope(world);
        gm = &world.CreateNode("GameManager").Add<GameManager>();
        gm->gameSettings = &settings;
        eng::Node& policyNode = world.CreateNode("MyAdController");
        policy = &policyNode.Add<MyAdController>();
        popup = &policyNode.AddChild("popupAdLoading");
        popup->SetActive(false);
        policy->popupAdLoading = popup;
        // Held back here so that the policy's start work, such as locking interstitials for a
        // minute, takes place only in tests that call StartPolicy().
        policyNode.SetActive(false);
        eng::Node& splashNode = world.CreateNode("UILogoInterAd");
        splash = &splashNode.Add<UILogoInterAd>();
        // Both images begin transparent and switched off, so any visible splash is the work of
        // ShowLogo(). The name is turned into a std::string because comparing two char pointers
        // would compare addresses; the conditional then picks which field receives the image.
        for (const char* part : {"bg", "logoTovan"}) {
            eng::Node& n = splashNode.AddChild(part);
            auto& image = n.Add<eng::ui::Image>();
            image.color.a = 0;
            n.SetActive(false);
            (std::string(part) == "bg" ? splash->bg : splash->logoTovan) = &image;
        }
        eng::Node& buttonNode = world.CreateNode("startBtn");
        buttonNode.Add<eng::ui::Button>();
        button = &buttonNode.Add<OnClickInterAds>();
        button->paramName = "Home Start";
    }

    // Switching the node on lets the policy begin; the frame after it gives its start work time to
    // run. Unlock times set before this call may be overwritten by it.
    void StartPolicy() {
        policy->node().SetActive(true);
        Frame();
    }
    // True if either part is on, so a false result means that both have gone.
    bool SplashShown() const {
        return splash->bg->node().activeSelf() || splash->logoTovan->node().activeSelf();
    }
    // Counts since the adapter was made, whatever the placement, so a test with several shows has
    // to compare against an earlier count.
    int InterShows() const { return static_cast<int>(adapter->TimesOf("show INTER").size()); }
};

// The start sets the interstitial unlock time to the fixed clock plus 60, here about 0.5 + 60 =
// 60.5, and the rewarded unlock time to 0. Since the clock has already left 0, rewarded ads are
// free at once.
TEST_F(PolicyTest, ItsStartLocksInterstitialsForAMinuteAndNeverCapsRewardedAds) {
    adapter->interReady = adapter->rewardedReady = true;
    Run(0.5);
    // A value the policy has to replace: without it, reading 0 afterwards could just be the
    // starting value.
    AdsManager::SetTimeToUnlockRewardedAd(100);
    StartPolicy();
    EXPECT_NEAR(AdsManager::GetTimeToUnlockInterAd(), FixedTime() + 60, 0.05);
    EXPECT_EQ(AdsManager::GetTimeToUnlockRewardedAd(), 0);
    EXPECT_FALSE(policy->CanShowInterAd());
    EXPECT_TRUE(policy->CanShowRewardedAd());
    EXPECT_TRUE(AdsManager::IsRewardedAdReady());
    EXPECT_TRUE(adapter->TimesOf("show APPOPEN").empty()) << "no launch ad unless the setting asks for one";
}

TEST_F(PolicyTest, AtLaunchTheSettingAsksForAnAppOpenAdTwiceAndTheWaitEndsAfterSevenSeconds) {
    settings.active_app_open_ad_login_app = true;
    adapter->appOpenReady = true;
    StartPolicy();
    Frame();
    EXPECT_EQ(adapter->TimesOf("show APPOPEN").size(), 2u) << "one at once, one from the wait's first check";

    // With no ad to show, the launch wait can end only by running out of time. The field is put
    // back to false by hand, so its turning true later has to come from that end.
    adapter->appOpenReady = false;
    policy->skip = false;
    // Stops just short of seven seconds; the 0.2 s below carries the wait past it.
    Run(6.9);
    EXPECT_FALSE(policy->skip);
    Run(0.2);
    EXPECT_TRUE(policy->skip);
}

// Closing an interstitial or earning a reward restarts the capping, but not inside the report: the
// unlock times are worked out from the fixed clock and the settings when the queued work runs.
TEST_F(PolicyTest, AfterAFullScreenAdTheCappingRestartsFromTheClockAtTheDrain) {
    StartPolicy();
    Start();
    Run(0.5);
    world.clock().SetTimeScale(0);
    adapter->InterCallbacks._onAdClosedEvent("INTER");
    Frame();
    EXPECT_EQ(world.clock().timeScale(), 1.0f) << "back to 1 even though no splash froze play";
    // Play is running again after the first frame, and this further frame lets the new unlock
    // times be in place before they are read.
    Frame();
    EXPECT_NEAR(AdsManager::GetTimeToUnlockInterAd(), FixedTime() + settings.inter_ad_countdown, 0.05);
    EXPECT_NEAR(AdsManager::GetTimeToUnlockAppOpenAd(), FixedTime() + settings.appopen_ad_countdown, 0.05);

    settings.inter_ad_countdown = 5;
    adapter->RewardedAdCallbacks._onAdReceivedRewardEvent("REWARDED", AdReward{"Gem", 1});
    Run(0.1);
    // The unlock time was fixed up to 0.1 s before this check, so it can lie that much below the
    // present clock plus 5. The tolerance of 0.15 leaves room for it.
    EXPECT_NEAR(AdsManager::GetTimeToUnlockInterAd(), FixedTime() + 5, 0.15)
        << "the setting as read at the drain";
    // Compared exactly below: half a second later any restart would have moved it. For rewarded
    // ads it is the reward that restarts the capping, not the closing.
    const float unlock = AdsManager::GetTimeToUnlockInterAd();
    adapter->RewardedAdCallbacks._onAdClosedEvent("REWARDED");  // closed without its reward
    Run(0.5);
    EXPECT_EQ(AdsManager::GetTimeToUnlockInterAd(), unlock);
}

// The policy sends two kinds of record: one when a request gets past the capping, at once, and one
// saying an ad is available, only when the queued show runs.
TEST_F(PolicyTest, RequestsMarkAdsAvailableForAttributionJustBeforeTheyShow) {
    // A started attribution service records what the policy hands it in the outbox.
    {
        eng::World::BuildScope scope(world);
        eng::Node& af = world.CreateNode("AppsFlyerManager");
        auto& attribution = af.Add<Tovan::AppsFlyerManager::AppsFlyerManager>();
        eng::Node& sdk = af.AddChild("sdk");
        sdk.SetActive(false);
        attribution._appsFlyerObjectScript = &sdk.Add<Tovan::AppsFlyerManager::AppsFlyerObjectScript>();
    }
    // Steps until the attribution service reports that it has finished starting. The limit of 600
    // frames keeps the test from hanging if it never does.
    for (int i = 0; i < 600 && Tovan::AppsFlyerManager::AppsFlyerManager::Instance().GetManagerStatus() !=
                                   Tovan::Utilities::ManagerStatus::Finished;
         ++i)
        Frame();
    // Reads the file from its beginning on every call, so the names add up over the test. That is
    // harmless here because each check looks for a name that no earlier step has produced.
    auto sent = [&] {
        world.Service<platform::local::Outbox>().Flush();
        std::vector<std::string> names;
        std::ifstream in(folder.path() / "outbox.jsonl");
        for (std::string line; std::getline(in, line);) {
            // Parsing with exceptions off returns a discarded value for a line that is not valid
            // JSON, and such lines are skipped.
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded() && j.value("service", "") == "attribution")
                names.push_back(j.value("name", ""));
        }
        return names;
    };
    auto has = [](const std::vector<std::string>& names, const char* name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    adapter->interReady = adapter->rewardedReady = true;
    // The policy was never started here, so its one-minute lock is not in place; moving the fixed
    // clock off 0 is enough to make both formats ready.
    Run(0.2);
    log.Clear();
    EXPECT_TRUE(policy->ShowInterAd("Home", {}));
    auto names = sent();
    EXPECT_TRUE(has(names, "af_inters_passed_capping_time"));
    EXPECT_FALSE(has(names, "af_inters_available")) << "only once the show runs";
    Frame();
    EXPECT_TRUE(has(sent(), "af_inters_available"));
    EXPECT_TRUE(policy->ShowRewardedAd("Shop", {}, {}));
    Frame();
    EXPECT_TRUE(has(sent(), "af_rewarded_available"));
    // One line for each of the two requests, counted from the clearing of the log above.
    EXPECT_EQ(log.Count("warning: Them cac action khac"), 2u);
}

// A press has to pass the interstitial switch, then the time since launch, then, when remote
// settings are used, the setting for the scene. Passing without remote settings shows the ad
// directly; passing with them goes through the splash, so no show has happened by the next frame.
TEST_F(PolicyTest, TheInterstitialButtonWaitsForItsGatesInOrder) {
    adapter->interReady = true;
    Run(0.2);
    gm->loginAppTime = std::chrono::time_point_cast<std::chrono::milliseconds>(world.clock().Now());
    // The second and third rows mark the edge of the launch wait: 39,900 ms is refused and 40,000
    // ms is accepted. The first row has a full minute behind it, so only the switch can be what
    // stops it.
    struct Case {
        const char* what;
        bool active;
        int sinceLaunchMs;
        bool remote;
        WhatIsScene scene;
        bool sceneAllows;
        bool shows, splashes;
    } cases[] = {
        {"before interstitials are on", false, 60000, false, WhatIsScene::Home, true, false, false},
        {"39.9 s after launch", true, 39900, false, WhatIsScene::Home, true, false, false},
        {"40.0 s after launch, at once", true, 40000, false, WhatIsScene::Home, true, true, false},
        {"home not allowed", true, 60000, true, WhatIsScene::Home, false, false, false},
        {"customize allowed: through the splash", true, 60000, true, WhatIsScene::Customize, true, false,
         true},
    };
    const auto launched = gm->loginAppTime;
    for (const Case& c : cases) {
        gm->userData.activeInterAds = c.active;
        // Moves the launch time back instead of running the clock forward. It is always worked out
        // from the saved value, so the rows do not add up.
        gm->loginAppTime = launched - std::chrono::milliseconds(c.sinceLaunchMs);
        button->useRemoteconfig = c.remote;
        button->whatIsScene = c.scene;
        // Both scene settings get the same value, so a row's result turns on allowed or not,
        // whichever of the two its scene reads.
        settings.inter_ad_game_play = settings.inter_ad_customize = c.sceneAllows;
        // The accepted row leaves its show in the adapter's record, so each row looks at the
        // difference.
        const int before = InterShows();
        button->node().Get<eng::ui::Button>()->Press();
        Frame();
        EXPECT_EQ(InterShows() - before, c.shows ? 1 : 0) << c.what;
        EXPECT_EQ(SplashShown(), c.splashes) << c.what;
        EXPECT_EQ(world.clock().timeScale(), 1.0f) << c.what;
        // Takes the splash away before its delay is over, so that it neither counts as shown in
        // the next row nor goes on to request an ad.
        splash->HideLogo();
    }
}

// The splash fades in while play continues, then at 0.85 s hides, freezes the clock and shows the
// ad. The delay counts in real time, and play has to be released again whether the ad fails or is
// refused.
TEST_F(PolicyTest, TheSplashFreezesPlayJustBeforeTheInterstitialAndGoesIfTheAdCannotShow) {
    adapter->interReady = true;
    StartPolicy();
    // Lifts the minute's lock that starting the policy has just set; otherwise the request at the
    // end of the splash would be refused.
    AdsManager::SetTimeToUnlockInterAd(0);
    Run(0.2);
    splash->ShowLogo("Home Start");
    EXPECT_TRUE(SplashShown());
    // The fade is over by now, with the backdrop at three quarters and the logo solid, but 0.6 s
    // is still short of the show at 0.85 s. The next 0.3 s brings the total to 0.9 s.
    Run(0.6);
    EXPECT_FLOAT_EQ(splash->logoTovan->color.a, 1);
    EXPECT_FLOAT_EQ(splash->bg->color.a, 0.75f);
    EXPECT_EQ(InterShows(), 0);
    Run(0.3);
    EXPECT_EQ(InterShows(), 1) << "0.85 s of real time after the splash began";
    EXPECT_EQ(world.clock().timeScale(), 0.0f);
    EXPECT_FALSE(SplashShown());
    adapter->InterCallbacks._onAdFailedToDisplayEvent("INTER", AdErrorInfo{-23, "failed", ""});
    Run(0.1);
    EXPECT_EQ(world.clock().timeScale(), 1.0f) << "a failed show must not leave play frozen";

    // The ad stops being ready while the splash shows: the request is refused and the splash goes.
    splash->ShowLogo("Home Start");
    // Withdrawn after the splash has begun, so the refusal comes from the request at its end and
    // not from ShowLogo().
    adapter->interReady = false;
    Run(1);
    EXPECT_FALSE(SplashShown());
    EXPECT_EQ(world.clock().timeScale(), 1.0f);
    // Still the one show from the first half.
    EXPECT_EQ(InterShows(), 1);
}

TEST(PolicyNativeReload, APeriodOfZeroOrLessMeansNoRepeat) {
    // The timers a started policy leaves waiting: the repeat of the native reload, if any.
    auto waiting = [](int period) {
        eng::World world;
        Tovan::GameSettings::Instance()->native_ad_reload_countdown = period;
        world.CreateNode("MyAdController").Add<MyAdController>();
        for (int i = 0; i < 10; ++i) world.Step(kFrame);
        return world.timers().size();
    };
    // The count at period 0 is the baseline, so other timers that a world may hold do not matter.
    // A period of 30 adds exactly one to it, and -5 adds none.
    const std::size_t none = waiting(0);
    EXPECT_EQ(waiting(30), none + 1);
    EXPECT_EQ(waiting(-5), none);
}

// Pausing and resuming the world stands for leaving the game and coming back. The popup depends on
// an app-open ad being ready, while the ad itself also needs the setting for returns.
TEST_F(PolicyTest, ComingBackShowsTheLoadingPopupAndAnAppOpenAdOnlyWhenAllowed) {
    adapter->appOpenReady = true;
    StartPolicy();
    AdsManager::SetTimeToUnlockAppOpenAd(0);
    world.SetPaused(true);
    world.SetPaused(false);
    Run(0.6);
    EXPECT_TRUE(popup->activeSelf()) << "an app-open ad is ready";
    Run(1);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_TRUE(adapter->TimesOf("show APPOPEN").empty()) << "the setting does not ask for an ad on return";

    settings.active_app_open_ad_switch_app = true;
    adapter->interReady = true;
    AdsManager::SetTimeToUnlockInterAd(0);
    // The accepted request raises the skip flag of the ad layer. The ad is still in the adapter
    // and the setting is now on, so that flag is what keeps both the popup and the ad away.
    ASSERT_TRUE(policy->ShowInterAd("Home", {}));
    world.SetPaused(true);
    world.SetPaused(false);
    Run(2);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_TRUE(adapter->TimesOf("show APPOPEN").empty()) << "after an interstitial the return shows nothing";
}

// A count of 1 on the ad hub shows that the policy has registered there, and only once per
// message. The 0 on the default center shows that it does not listen in the wrong place, where ad
// messages would not reach it.
TEST_F(PolicyTest, ThePolicyHearsTheEndsOfFullScreenAdsOnTheAdHub) {
    StartPolicy();
    for (const char* name :
         {Events::OnAppOpenAdClose, Events::OnInterAdClosed, Events::OnRewardedAdReceivedReward,
          Events::OnInterAdShowFailed, Events::OnBannerAdImpression})
        EXPECT_EQ(hub->ObserverCount(name), 1u) << name;
    EXPECT_EQ(NotificationCenter::DefaultCenter().ObserverCount(Events::OnInterAdClosed), 0u);
}

/// The native panel of the game, on the desktop's native-ad service.
class NativePanelTest : public AdLayerTest {
  protected:
    NativeAdHandler* handler = nullptr;
    eng::Node* panel = nullptr;

    NativePanelTest() {
        eng::World::BuildScope scope(world);
        panel = &world.CreateNode("nativeUI");
        handler = &panel->Add<NativeAdHandler>();
        // Makes a child of the panel and calls Rt() on it for its effect, before any image or text
        // is added; the returned value is not needed.
        auto part = [this](const char* name) -> eng::Node& {
            eng::Node& n = panel->AddChild(name);
            eng::ui::Rt(n);
            return n;
        };
        handler->nativeAdObject = &part("content");
        handler->AdLoaded = &part("loaded");
        handler->AdLoading = &part("loading");
        handler->AdIconTexture = &part("icon").Add<eng::ui::Image>();
        handler->AdHeadline = &part("headline").Add<eng::ui::Text>();
        handler->AdAdvertiser = &part("advertiser").Add<eng::ui::Text>();
        handler->ctaTxt = &part("cta").Add<eng::ui::Text>();
        handler->AdChoice = &part("adChoices").Add<eng::ui::Image>();
        handler->AdverRaw = &part("advertiserArea").Add<eng::ui::Image>();
        handler->CtaRaw = &part("ctaArea").Add<eng::ui::Image>();
    }
};

// The waits run 4 s, then 8 s, and a success puts the delay back to 2. Since the delay doubles
// before it is used, 2 stands for a first wait of 4 s.
TEST_F(NativePanelTest, FailedLoadsRetryAfterGrowingWaitsAndASuccessFillsThePanel) {
    // Written before the first frame, so the very first load already finds no ad.
    folder.Write("services.json", R"({"ads": {"fill": false}})");
    AdListener& onDefault = world.CreateNode("default").Add<AdListener>();
    onDefault.ListenTo(NotificationCenter::DefaultCenter(), {Events::OnNativeAdImpression});
    listener->ListenTo(*hub, {Events::OnNativeAdImpression});
    Run(0.1);
    EXPECT_FALSE(handler->nativeAdObject->activeSelf());
    EXPECT_TRUE(handler->AdLoading->activeSelf());
    Run(1.7);  // started, loaded once, failed
    EXPECT_EQ(log.Count("Native ad failed to load: No fill."), 1u);
    EXPECT_EQ(handler->retryDelay, 4);
    // The 4 s wait plus 1.2 s for the load itself to run and fail.
    Run(4 + 1.2);
    EXPECT_EQ(log.Count("Native ad failed to load"), 2u) << "the second try came 4 s after the first failure";
    EXPECT_EQ(handler->retryDelay, 8);

    // Rewritten while the handler is waiting: the third try picks up the change without a restart
    // of the world.
    folder.Write("services.json", R"({"ads": {"fill": true}})");
    Run(8 + 1.2);
    EXPECT_EQ(handler->retryDelay, 2);
    EXPECT_TRUE(handler->isShowNative);
    EXPECT_TRUE(handler->nativeAdObject->activeSelf());
    EXPECT_FALSE(handler->AdLoading->activeSelf());
    EXPECT_EQ(handler->AdHeadline->text, "Pastry Parade");
    ASSERT_TRUE(handler->AdChoice->sprite);
    // The impression follows the filled panel by a moment, so it is checked after a short run.
    Run(0.2);
    EXPECT_EQ(onDefault.own, std::vector<std::string>{"OnNativeAdImpression"});
    EXPECT_TRUE(listener->own.empty()) << "native impressions stay off the ad hub";

    // The refresh 30 s later brings an ad without the ad-choices mark: the old mark stays.
    const auto mark = handler->AdChoice->sprite;
    // The 30 s refresh period and 1.5 s for the load. The new headline proves that another ad
    // arrived, so the unchanged mark was kept and not merely left by a missed refresh.
    Run(31.5);
    EXPECT_EQ(handler->AdHeadline->text, "Pet Glam Salon");
    EXPECT_EQ(handler->AdChoice->sprite, mark);
}

// Asking for the delay also moves it on: it doubles at every call, from 2 up to 32, and then stays
// there. Calling it just to look at the value would lengthen the next wait.
TEST(NativeAdHandlerRetry, WaitsDoubleUpToThirtyTwoSeconds) {
    eng::World world;
    auto& handler = world.CreateNode("n").Add<NativeAdHandler>();
    std::vector<int> waits;
    for (int i = 0; i < 5; ++i) waits.push_back(handler.GetRetryDelay());
    EXPECT_EQ(waits, (std::vector<int>{4, 8, 16, 32, 32}));
}

TEST(NativeTravelingScenes, EachSceneShowsThePanelAsItsSettingSaysAtItsFirstSpot) {
    TempFolder folder;
    eng::World world(eng::World::Options{.dataDir = folder.path()});
    LogCapture log;
    Tovan::GameSettings& settings = *Tovan::GameSettings::Instance();
    settings.native_game_play = false;
    NativeTraveling* traveling;
    eng::Node* panel;
    {
        eng::World::BuildScope scope(world);
        eng::Node& root = world.CreateNode("NativeTraveling");
        traveling = &root.Add<NativeTraveling>();
        panel = &root.AddChild("nativeUI");
        traveling->nativeUI = panel;
        // Spots differ only in their height, so the panel's y value alone tells which scene's list
        // it was placed from.
        auto spot = [&](float y) {
            eng::Node& n = root.AddChild("spot");
            n.SetLocalPosition({0, y, 0});
            return eng::Ref<eng::Node>(&n);
        };
        traveling->homeWayPoint = {spot(300)};
        traveling->customizeWayPoint = {spot(320)};
        traveling->queenEventWayPoint = {spot(340)};
    }
    // Scenes with nothing in them: only the number passed to Load() decides what the panel does.
    for (int i : {1, 2, 3, 4}) world.scenes().Register(i, {"scene", nullptr, [](eng::Scene&) {}});
    world.scenes().Load(2);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(panel->localPosition().y, 320);
    world.scenes().Load(4);
    EXPECT_FALSE(panel->activeSelf());
    world.scenes().Load(1);
    EXPECT_FALSE(panel->activeSelf()) << "home and battle: not allowed";
    // Shows the panel without asking the scene's setting, which is still off here.
    traveling->TurnOnNative();
    EXPECT_TRUE(panel->activeSelf()) << "a popup closing still brings it back";
    // Each list holds a single spot, so index 1 is past the end; the call logs a warning.
    traveling->HomeSceneTraveling(1);
    EXPECT_TRUE(log.Has("warning: NativeTraveling: the home scene has no spot 1"));
    // The panel was last switched on by hand; loading this scene moves it to the spot at 340.
    world.scenes().Load(3);
    EXPECT_EQ(panel->localPosition().y, 340);
}

// The icon and headline make the whole view invalid when they lack a collider. Body text and
// images are only switched off with a warning, and the view stays valid.
TEST(NativeAdViewCheck, RequiredPartsNeedTheirHitAreaAndOptionalOnesGoWithout) {
    eng::World world;
    LogCapture log;
    // Only the icon's and headline's colliders vary; the body and the image never have one, so a
    // view that gets past the required parts goes on to meet the optional cases.
    auto make = [&](bool iconArea, bool titleArea) -> MyNativeAdView& {
        eng::World::BuildScope scope(world);
        eng::Node& root = world.CreateNode("view");
        auto& view = root.Add<MyNativeAdView>();
        auto part = [&](const char* name, bool area) -> eng::Node& {
            eng::Node& n = root.AddChild(name);
            if (area) n.Add<eng::BoxCollider>();
            return n;
        };
        view.icon = &part("icon", iconArea).Add<eng::ui::Image>();
        view.headline = &part("headline", titleArea).Add<eng::ui::Text>();
        view.adChoises = &part("adChoices", true).Add<eng::ui::Image>();
        view.callToAction = &part("cta", true).Add<eng::ui::Button>();
        view.advertiser = &part("advertiser", true).Add<eng::ui::Text>();
        view.bodyText = &part("body", false).Add<eng::ui::Text>();
        // The first entry is an empty reference, which the check has to step over without a
        // warning.
        view.imageViews = {eng::Ref<eng::Node>(), eng::Ref<eng::Node>(&part("image", false))};
        return view;
    };
    // Both required parts lack their collider, yet a single error is logged, for the icon, because
    // the check ends at the first one it finds.
    MyNativeAdView& broken = make(false, false);
    world.Step(kFrame);
    EXPECT_FALSE(broken.valid());
    EXPECT_EQ(log.Count("error: MyNativeAdView: Missing BoxCollider in"), 1u);
    EXPECT_TRUE(log.Has("error: MyNativeAdView: Missing BoxCollider in Icon"));
    EXPECT_TRUE(broken.bodyText->enabled()) << "the check stopped at the icon";

    log.Clear();
    MyNativeAdView& good = make(true, true);
    world.Step(kFrame);
    EXPECT_TRUE(good.valid());
    EXPECT_FALSE(good.bodyText->enabled());
    EXPECT_TRUE(good.advertiser->enabled());
    // An image loses its whole node, while body text only has its component disabled.
    EXPECT_FALSE(good.imageViews[1]->activeSelf());
    // The full list is compared, which fixes the order, images before body text. It also shows
    // that the broken view, still in the same world, is not checked a second time.
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"warning: MyNativeAdView: Missing BoxCollider in imageView",
                                        "warning: MyNativeAdView: Missing BoxCollider in bodyText"}));
}

}  // namespace
}  // namespace ads_test
