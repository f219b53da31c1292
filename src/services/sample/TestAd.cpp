/*
 * Drives the sample's test screen and the boot step that opens it. Bootstrap loads the saved
 * settings and then the ad scene; there TestAd passes its ad requests to MySimpleAdController and
 * rewrites its labels on each update from the settings and AdsManager, so the effect of an ad on
 * the timers can be watched live.
 */
#include "services/sample/TestAd.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "foundation/settings/GameSettings.h"
#include "platform/Mediation.h"
#include "services/adpolicy/PolicySettings.h"
#include "services/ads/AdsManager.h"
#include "services/sample/MySimpleAdController.h"

namespace _Example::Scripts {

namespace {

using Tovan::AdsManager::AdAction;
using Tovan::AdsManager::AdsManager;
using Tovan::AdsManager::ScenarioExample::MySimpleAdController;

void Show(const eng::Ref<eng::ui::Text>& label, const std::string& text) {
    // A label that is not set is skipped, so the screen works with only some of them present.
    if (eng::ui::Text* t = label.Get()) t->text = text;
}

}  // namespace

void TestAd::Start() {
    if (eng::ui::Button* debug = adDebug.Get()) {
        const eng::Ref<TestAd> self(this);
        // The handler holds a reference and looks the screen up at each tap, so a tap after the
        // screen is gone does nothing.
        debug->OnClick(eng::Ref<eng::Object>(this), [self] {
            if (TestAd* screen = self.Get())
                platform::Get<platform::Mediation>(screen->world()).ShowMediationDebugger();
        });
    }
}

void TestAd::Update() {
    const Tovan::GameSettings& settings = PolicySettings();
    // The sample sets the interstitial unlock time on this same clock, so the two can be compared:
    // FixedTime 30 with InterShowTime 72 leaves 42 to wait.
    Show(time, fmt::format("FixedTime: {}", static_cast<float>(world().clock().fixedTime())));
    Show(AppOpenCountdown, fmt::format("AppOpenCountdown: {}", settings.appopen_ad_countdown));
    Show(AppOpenShowTime, fmt::format("AppOpenShowTime: {}", AdsManager::GetTimeToUnlockAppOpenAd()));
    Show(AppOpenSkipStatus, fmt::format("AppOpenSkipStatus: {}",
                                        AdsManager::IsSkipAppOpenAdOnNextShowRequest() ? "True" : "False"));
    Show(InterCountdown, fmt::format("InterCountdown: {}", settings.inter_ad_countdown));
    Show(InterShowTime, fmt::format("InterShowTime: {}", AdsManager::GetTimeToUnlockInterAd()));
}

void TestAd::ShowInterAd() { MySimpleAdController::Instance().ShowInterAd("Test inter button", {}); }

void TestAd::ShowRewardedAd() {
    MySimpleAdController::Instance().ShowRewardedAd(
        "Test reward button",
        AdAction(eng::Ref<eng::Object>(this), [] { spdlog::info("Rewarded ad claimed"); }), {});
}

void TestAd::ToggleBanner() { MySimpleAdController::Instance().ToggleBanner(); }
void TestAd::ToggleMRec() { MySimpleAdController::Instance().ToggleMRec(); }

void TestAd::LoadNative() {
    MySimpleAdController::Instance().ShowNativeAd(
        adNativeView.Get(), AdAction(eng::Ref<eng::Object>(this), [] { spdlog::info("Native ad loaded"); }),
        {});
}

void TestAd::DestroyAdView() {
    // Destroys the node that carries the view, and with it whatever else sits there. With no view
    // set, nothing happens.
    if (Tovan::AdsManager::NativeAdView* view = adNativeView.Get()) world().Destroy(view->node());
}

void Bootstrap::Start() {
    // Loaded before the scene changes, so the ad scene starts with the saved countdowns.
    if (Tovan::GameSettings* settings = Tovan::GameSettings::Instance()) settings->LoadFromPersistentData();
    spdlog::info("Change scene");
    const int scene = world().scenes().IndexOf("AdScene");
    // A negative index means the scene was not found; the boot then stays in the current scene.
    if (scene < 0) {
        spdlog::error("Bootstrap: the scene AdScene is not in this build");
        return;
    }
    world().scenes().LoadAsync(scene);
}

}  // namespace _Example::Scripts
