/*
 * Shows the splash, then hands over to MyAdController, whose handlers restore the time scale. The
 * splash is hidden by the pre-show action, by a refusal or by the failure handler.
 */
#include "services/adpolicy/UILogoInterAd.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "services/adpolicy/MyAdController.h"
#include "services/ads/AdsManager.h"

eng::Ref<UILogoInterAd> UILogoInterAd::Instance;

namespace {

void FadeTo(eng::ui::Image& image, float alpha, float seconds) {
    image.world()
        .Service<eng::Tweens>()
        .To<float>(
            eng::Ref<eng::Object>(&image), [p = &image] { return p->color.a; },
            [p = &image](float a) { p->color.a = a; }, alpha, seconds)
        .SetEase(eng::Ease::Linear);
}

void SetShown(const eng::Ref<eng::ui::Image>& image, bool shown) {
    if (eng::ui::Image* i = image.Get()) i->node().SetActive(shown);
}

}  // namespace

void UILogoInterAd::Awake() {
    if (Instance && Instance.Get() != this) {
        world().Destroy(*this);
        return;
    }
    Instance = this;
    node().DontDestroyOnLoad();
}

void UILogoInterAd::ShowLogo(const std::string& evenName) {
    if (!Tovan::AdsManager::AdsManager::IsInterAdReady()) return;
    SetShown(logoTovan, true);
    SetShown(bg, true);
    if (eng::ui::Image* logo = logoTovan.Get()) FadeTo(*logo, 1, 0.5f);
    if (eng::ui::Image* back = bg.Get()) FadeTo(*back, 0.75f, 0.5f);
    // The fades take 0.5 s, leaving about 0.35 s at full strength before the request. The
    // placement is captured by copy because the caller's string may be gone by then.
    world().timers().After(
        eng::Ref<eng::Object>(this), 0.85,
        [this, evenName] {
            // Freezing waits for the pre-show action, so a refused request never stops play.
            Tovan::AdsManager::AdAction preShow(eng::Ref<eng::Object>(this), [this] {
                world().clock().SetTimeScale(0);
                HideLogo();
            });
            // Refused, the splash must not stay on screen: nothing else would take it away.
            if (!MyAdController::Instance().ShowInterAd(evenName, preShow)) HideLogo();
        },
        eng::TimeKind::Real);
}

void UILogoInterAd::HideLogo() {
    SetShown(logoTovan, false);
    SetShown(bg, false);
}
