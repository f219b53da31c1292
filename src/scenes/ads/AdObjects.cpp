#include "scenes/ads/AdObjects.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UiSystem.h"
#include "foundation/messaging/NotificationCenter.h"
#include "foundation/props/SceneProps.h"
#include "scenes/kit/Kit.h"
#include "scenes/kit/KitArt.h"
#include "services/adpolicy/MyAdController.h"
#include "services/adpolicy/MyNativeAdView.h"
#include "services/adpolicy/NativeAdHandler.h"
#include "services/adpolicy/NativeTraveling.h"
#include "services/adpolicy/UILogoInterAd.h"
#include "services/ads/AdmobNativeAdsAdapter.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsSettings.h"
#include "services/ads/MaxMediation.h"

namespace scenes {
namespace {

using namespace Tovan::AdsManager;

// Above the game's screens but under its loading overlays; the home screen hides the panel behind its
// popups.
constexpr int kNativePanelOrder = 50;
constexpr int kSplashOrder = 900;
constexpr int kAdPopupOrder = 950;
constexpr int kUiLayer = 5;

const AdsSettings& Settings() {
    static const AdsSettings defaults;
    const AdsSettings* loaded = AdsSettings::Instance();
    return loaded ? *loaded : defaults;
}

std::shared_ptr<eng::ui::Sprite> KitSprite(eng::Node& n, const std::string& key, const std::string& svg,
                                           glm::vec2 size, glm::vec4 border = glm::vec4(0)) {
    return n.world().Service<eng::ui::UiSystem>().sprites().Svg(key, svg, size, border);
}

}  // namespace

void BuildAdLayer(eng::Scene& boot) {
    const AdsSettings& ids = Settings();
    eng::Node& root = boot.CreateNode("AdsManager");
    auto& ads = root.Add<AdsManager>();
    ads.dontDestroyOnLoad = true;
    ads._notificationCenter =
        &root.AddChild("AdsNotificationCenter").Add<Tovan::Utilities::NotificationCenter>();

    eng::Node& maxNode = root.AddChild("MaxMediation");
    auto& max = maxNode.Add<MaxMediation>();
    max.sdkKey = ids.sdkKey;
    max.androidAppOpenAdUnitId = ids.androidAppOpenAdUnitId;
    max.androidBannerAdUnitId = ids.androidBannerAdUnitId;
    max.androidInterAdUnitId = ids.androidInterAdUnitId;
    max.androidMRecAdUnitId = ids.androidMRecAdUnitId;
    max.androidRewardedAdUnitId = ids.androidRewardedAdUnitId;
    max.iosAppOpenAdUnitId = ids.iosAppOpenAdUnitId;
    max.iosBannerAdUnitId = ids.iosBannerAdUnitId;
    max.iosInterAdUnitId = ids.iosInterAdUnitId;
    max.iosMRecAdUnitId = ids.iosMRecAdUnitId;
    max.iosRewardedAdUnitId = ids.iosRewardedAdUnitId;
    maxNode.SetActive(false);  // the ad layer switches it on when it starts
    ads.adsMediation = &max;

    eng::Node& nativeNode = root.AddChild("AdmobNativeAdsAdapter");
    auto& native = nativeNode.Add<AdmobNativeAdsAdapter>();
    native.androidNativeAdUnitId = ids.androidNativeAdUnitId;
    native.iosNativeAdUnitId = ids.iosNativeAdUnitId;
    nativeNode.SetActive(false);
    ads._admobNativeAdsAdapter = &native;
}

namespace {

/// The maker's logo over a dimmed screen, faded in before an interstitial.
void BuildLogoSplash(eng::Scene& boot) {
    eng::Node& canvas = kit::ScreenCanvas(boot, "UILogoInterAd", kSplashOrder);
    auto& splash = canvas.Add<UILogoInterAd>();
    eng::Node& bgNode = canvas.AddChild("bg");
    eng::ui::Rt(bgNode).Stretch();
    auto& bg = bgNode.Add<eng::ui::Image>();
    bg.color = eng::ui::Rgba(0x2a0a3a00);  // takes the taps while it shows
    eng::Node& logoNode = canvas.AddChild("logoTovan");
    kit::Place(logoNode, {0, 60}, {660, 242});
    auto& logo = logoNode.Add<eng::ui::Image>();
    logo.sprite = KitSprite(logoNode, "kit.tovan", kit::art::TovanWordmark(), {600, 220});
    logo.color.a = 0;
    logo.raycastTarget = false;
    bgNode.SetActive(false);
    logoNode.SetActive(false);
    splash.bg = &bg;
    splash.logoTovan = &logo;
}

/// A part of the native panel that takes taps for the ad: its hit area is a box the size of its rectangle.
void HitArea(eng::Node& part) {
    part.layer = kUiLayer;
    const glm::vec2 size = eng::ui::Rt(part).sizeDelta;
    part.Add<eng::BoxCollider>().size = {size.x, size.y, 1};
}

/// The panel that shows the native ad, and the spots it travels between.
MyNativeAdView& BuildNativePanel(eng::Scene& boot) {
    eng::Node& canvas = kit::ScreenCanvas(boot, "NativeTraveling", kNativePanelOrder);
    auto& traveling = canvas.Add<NativeTraveling>();
    auto& handler = canvas.Add<NativeAdHandler>();
    handler.AndroidNativeAdUnitId = Settings().androidNativeAdUnitId;

    // Spots from the bottom edge (edge 0) or the top one (edge 1): above the banner; at the top during a
    // battle, whatever the screen's shape.
    auto spot = [&canvas](const std::string& name, float edge, float y) {
        eng::Node& n = canvas.AddChild(name);
        auto& rt = eng::ui::Rt(n);
        rt.SetAnchors({0.5f, edge}, {0.5f, edge});
        rt.SetAnchoredPosition({0, y});
        return eng::Ref<eng::Node>(&n);
    };
    // At home above the banner ad and below the upgrade buttons; in a battle at the top, above the topic
    // banner.
    traveling.homeWayPoint = {spot("homeSpot0", 0, 300), spot("homeSpot1", 1, -130)};
    traveling.customizeWayPoint = {spot("customizeSpot0", 0, 300)};
    traveling.queenEventWayPoint = {spot("queenEventSpot0", 0, 300)};

    eng::Node& panel = canvas.AddChild("nativeUI");
    kit::Place(panel, {0, 300}, {1000, 260});
    eng::ui::Rt(panel).SetAnchors({0.5f, 0}, {0.5f, 0});
    eng::ui::Rt(panel).SetAnchoredPosition({0, 300});
    traveling.nativeUI = &panel;

    // Until an ad has come the panel shows nothing and takes no taps: no empty card over the battle, none
    // at all when there is no ad to fill it. Its card comes with the ad.
    eng::Node& loading = panel.AddChild("adLoading");
    eng::ui::Rt(loading).Stretch();

    eng::Node& content = panel.AddChild("content");
    eng::ui::Rt(content).Stretch();
    eng::ui::Rt(kit::Panel(content, "card", {0, 0}, {1000, 260})).Stretch();
    eng::Node& iconNode = content.AddChild("icon");
    kit::Place(iconNode, {-375, 0}, {190, 190});
    auto& icon = iconNode.Add<eng::ui::Image>();
    icon.preserveAspect = true;
    HitArea(iconNode);
    auto& headline = kit::Label(content, "headline", "", {-50, 40}, {440, 110}, 58);
    headline.alignment = eng::ui::Alignment::Left;
    headline.wrap = false;
    HitArea(headline.node());
    auto& advertiser = kit::Label(content, "advertiser", "", {-50, -45}, {440, 60}, 38, kit::kMagenta);
    advertiser.alignment = eng::ui::Alignment::Left;
    eng::Node& areaNode = content.AddChild("advertiserArea");
    kit::Place(areaNode, {-50, -60}, {440, 110});
    auto& area = areaNode.Add<eng::ui::Image>();
    area.color = glm::vec4(0);
    auto& cta = kit::AdButton(content, "callToAction", "Play", {300, -8}, {340, 140});
    cta.node().Find("label")->Get<eng::ui::Text>()->wrap = false;
    HitArea(cta.node());

    eng::Node& marks = panel.AddChild("adLoaded");
    eng::ui::Rt(marks).Stretch();
    eng::Node& badge = marks.AddChild("adBadge");
    kit::Place(badge, {-440, 92}, {76, 46});
    auto& pill = badge.Add<eng::ui::Image>();
    pill.sprite = KitSprite(badge, "kit.pill", kit::art::Pill(), {120, 80}, {40, 40, 40, 40});
    pill.type = eng::ui::Image::Type::Sliced;
    pill.borderScale = 0.5f;
    pill.raycastTarget = false;
    kit::Label(badge, "label", "Ad", {0, 2}, {56, 34}, 28);
    eng::Node& choiceNode = marks.AddChild("adChoices");
    kit::Place(choiceNode, {462, 92}, {44, 44});
    auto& choice = choiceNode.Add<eng::ui::Image>();
    HitArea(choiceNode);

    handler.nativeAdObject = &content;
    handler.AdIconTexture = &icon;
    handler.AdHeadline = &headline;
    handler.AdAdvertiser = &advertiser;
    handler.ctaTxt = cta.node().Find("label")->Get<eng::ui::Text>();
    handler.AdChoice = &choice;
    handler.AdLoaded = &marks;
    handler.AdLoading = &loading;
    handler.AdverRaw = &area;
    handler.CtaRaw = cta.node().Get<eng::ui::Image>();

    auto& view = panel.Add<MyNativeAdView>();
    view.icon = &icon;
    view.headline = &headline;
    view.adChoises = &choice;
    view.callToAction = &cta;
    view.callToActionText = handler.ctaTxt;
    panel.SetActive(false);  // each scene shows it, or not, as it loads
    return view;
}

/// The game's ad policy, switched off; with it the popup that comes before an app-open ad.
void BuildAdPolicy(eng::Scene& boot, MyNativeAdView& nativeView) {
    eng::Node& canvas = kit::ScreenCanvas(boot, "MyAdController", kAdPopupOrder);
    auto& policy = canvas.Add<MyAdController>();
    policy.dontDestroyOnLoad = true;
    policy.nativeAdView = &nativeView;
    eng::Node& panel = kit::Popup(canvas, "popupAdLoading", "One moment", {820, 560});
    kit::Label(panel, "label", "Your ad is on its way...", {0, -40}, {700, 90}, 52);
    kit::Sparkle(panel, "spinner", {0, -170}, 90).node().Add<Autorotate>().rotationSpeed = {0, 0, -180};
    policy.popupAdLoading = panel.parent();
    canvas.SetActive(false);
    // Off, it cannot move itself across scene loads; it must still be here when the home screen needs it.
    canvas.DontDestroyOnLoad();
}

}  // namespace

void BuildAdObjects(eng::Scene& boot) {
    BuildAdLayer(boot);
    BuildLogoSplash(boot);
    MyNativeAdView& nativeView = BuildNativePanel(boot);
    BuildAdPolicy(boot, nativeView);
}

}  // namespace scenes
