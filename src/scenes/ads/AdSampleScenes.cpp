/*
 * Builds the two scenes of the ad sample: a loading screen over the ad layer, and a test screen
 * with buttons, a clock read-out, a native-ad panel and a waiting popup. The builders only lay out
 * nodes and connect them; the ad calls sit in the TestAd methods that the buttons are bound to.
 * Components reach their labels and views through pointers set here, so a widget has to be created
 * before it is assigned.
 */
#include "scenes/ads/AdSampleScenes.h"

#include "engine/physics/Collider.h"
#include "foundation/props/SceneProps.h"
#include "scenes/ads/AdObjects.h"
#include "scenes/kit/Kit.h"
#include "services/sample/MySimpleAdController.h"
#include "services/sample/TestAd.h"

namespace scenes {
namespace {

using Tovan::AdsManager::ScenarioExample::MySimpleAdController;
using Tovan::AdsManager::ScenarioExample::MySimpleNativeAdView;

// A part of the native view that takes taps for the ad: a box the size of its rectangle.
void HitArea(eng::Node& part) {
    part.layer = 5;  // the UI layer, where taps on the ad are looked for
    // Read once, so the part needs its final size before this call; a later resize leaves the box
    // as it was.
    const glm::vec2 size = eng::ui::Rt(part).sizeDelta;
    part.Add<eng::BoxCollider>().size = {size.x, size.y, 1};
}

// The returned view belongs to the panel node, so the reference is good only while the canvas
// lives.
MySimpleNativeAdView& NativeView(eng::Node& canvas) {
    eng::Node& panel = kit::Panel(canvas, "adNativeView", {0, -680}, {1000, 220});
    // The native adapter fills these; until it does, a sparkle stands for the icon.
    auto& icon = kit::Sparkle(panel, "icon", {-375, 0}, 150);
    icon.raycastTarget = true;
    HitArea(icon.node());
    auto& headline = kit::Label(panel, "headline", "Native ad", {-50, 30}, {440, 76}, 54);
    headline.alignment = eng::ui::Alignment::Left;
    HitArea(headline.node());
    auto& body = kit::Label(panel, "bodyText", "Tap Load native", {-50, -45}, {440, 60}, 38, kit::kMagenta);
    body.alignment = eng::ui::Alignment::Left;
    HitArea(body.node());
    eng::Node& choiceNode = panel.AddChild("adChoices");
    kit::Place(choiceNode, {462, 72}, {44, 44});
    auto& choice = choiceNode.Add<eng::ui::Image>();
    // Fully transparent, so that the empty image shows no block in the corner; its node and hit
    // box exist all the same.
    choice.color = glm::vec4(0);
    HitArea(choiceNode);
    auto& cta = kit::AdButton(panel, "callToAction", "Open", {300, -5}, {320, 130});
    HitArea(cta.node());
    auto& view = panel.Add<MySimpleNativeAdView>();
    view.icon = &icon;
    view.headline = &headline;
    view.bodyText = &body;
    view.adChoises = &choice;
    view.callToAction = &cta;
    // The lookup is by name and its result is used unchecked, so the button kit has to keep
    // calling this child "label".
    view.callToActionText = cta.node().Find("label")->Get<eng::ui::Text>();
    return view;
}

}  // namespace

void BuildAdSampleBoot(eng::Scene& scene) {
    // Only the ad layer is wanted here, not all of BuildAdObjects: the sample has no logo splash
    // or travelling panel, and BuildAdScene brings its own policy.
    BuildAdLayer(scene);
    eng::Node& canvas = kit::ScreenCanvas(scene, "BootstrapCanvas");
    kit::Background(canvas);
    auto& percent = kit::Label(canvas, "percent", "Loading...", {0, 0}, {600, 90}, 60, kit::kWhite, 5);
    canvas.Add<_Example::Scripts::Bootstrap>().percent = &percent;
}

void BuildAdScene(eng::Scene& scene) {
    eng::Node& canvas = kit::ScreenCanvas(scene, "TestAdCanvas");
    kit::Background(canvas);
    auto& test = canvas.Add<_Example::Scripts::TestAd>();
    kit::Title(canvas, "title", "Ad test", {0, 880}, {800, 130}, 100);

    eng::Node& readOut = kit::Panel(canvas, "clocks", {0, 690}, {960, 280});
    // Rows step down 40 units from y 100, so row 5 sits at -100 and spans -120 to -80, inside the
    // panel's lower edge at -140.
    auto line = [&](const char* name, int row) {
        auto& t = kit::Label(readOut, name, "", {20, 100 - 40.0f * row}, {880, 40}, 32);
        t.alignment = eng::ui::Alignment::Left;
        return eng::Ref<eng::ui::Text>(&t);
    };
    test.time = line("time", 0);
    test.AppOpenCountdown = line("AppOpenCountdown", 1);
    test.AppOpenShowTime = line("AppOpenShowTime", 2);
    test.AppOpenSkipStatus = line("AppOpenSkipStatus", 3);
    test.InterCountdown = line("InterCountdown", 4);
    test.InterShowTime = line("InterShowTime", 5);

    // The buttons stand clear of the medium rectangle (mid-screen) and the banner (bottom edge), so
    // each can be tapped whatever is showing.
    using TestAd = _Example::Scripts::TestAd;
    struct Entry {
        const char* name;
        const char* text;
        void (TestAd::*click)();
        bool ad;
    };
    const Entry top[] = {{"interBtn", "Interstitial", &TestAd::ShowInterAd, true},
                         {"rewardedBtn", "Rewarded", &TestAd::ShowRewardedAd, true}};
    const Entry bottom[] = {{"bannerBtn", "Banner", &TestAd::ToggleBanner, false},
                            {"mrecBtn", "MREC", &TestAd::ToggleMRec, false},
                            {"loadNativeBtn", "Load native", &TestAd::LoadNative, false},
                            {"destroyNativeBtn", "Destroy native", &TestAd::DestroyAdView, false}};
    // The centres fall at -330 and 55. At 370 wide the second button ends at 240, which leaves 30
    // units before the debugger button's left edge at 270.
    for (int i = 0; i < 2; ++i) {
        const Entry& e = top[i];
        auto& b = kit::AdButton(canvas, e.name, e.text, {-330.0f + 385.0f * static_cast<float>(i), 470},
                                {370, 150});
        b.node().Find("label")->Get<eng::ui::Text>()->wrap = false;  // one line, shrunk to fit
        b.OnClick(test, e.click);
    }
    test.adDebug = &kit::PinkButton(canvas, "adDebug", "Debugger", {400, 470}, {260, 150});
    test.adDebug->node().Find("label")->Get<eng::ui::Text>()->wrap = false;
    // The centres run -396, -132, 132, 396; a step of 264 against a width of 256 leaves 8 units
    // between buttons. The bound has to match the length of `bottom`.
    for (int i = 0; i < 4; ++i) {
        const Entry& e = bottom[i];
        kit::PinkButton(canvas, e.name, e.text, {-396.0f + 264.0f * static_cast<float>(i), -455}, {256, 140})
            .OnClick(test, e.click);
    }
    test.adNativeView = &NativeView(canvas);

    eng::Node& policyCanvas = kit::ScreenCanvas(scene, "MySimpleAdController", 950);
    auto& policy = policyCanvas.Add<MySimpleAdController>();
    eng::Node& panel = kit::Popup(policyCanvas, "popupAdLoading", "One moment", {820, 560});
    kit::Label(panel, "label", "Your ad is on its way...", {0, -40}, {700, 90}, 52);
    kit::Sparkle(panel, "spinner", {0, -170}, 90).node().Add<Autorotate>().rotationSpeed = {0, 0, -180};
    // Popup returns the inner panel, while the policy gets the node above it; the label and
    // spinner hang below both and so go with it.
    policy.popupAdLoading = panel.parent();
}

}  // namespace scenes
