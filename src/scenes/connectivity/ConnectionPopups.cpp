/*
 * Builds the two popups that can follow a refused rewarded ad, and a canvas that carries them with
 * the component that picks between them. Both come from one layout helper, which returns the inner
 * panel; the node to show or hide is that panel's parent. The lambdas on the buttons hold an
 * eng::Ref and test it on a tap, so a popup that is already gone is left alone.
 */
#include "scenes/connectivity/ConnectionPopups.h"

#include "foundation/sound/SoundManager.h"
#include "scenes/kit/Kit.h"
#include "services/connectivity/RetryInternet.h"
#include "services/connectivity/RewardedAdRefusal.h"

namespace scenes {
namespace {

// Over the scene's screens and the native panel, under the loading overlays.
constexpr int kPopupOrder = 80;

// A popup of `height` with its picture and message under the title; returns the panel.
eng::Node& MessagePopup(eng::Node& canvas, const std::string& name, const std::string& title,
                        const std::string& icon, const std::string& message, float height) {
    eng::Node& panel = kit::Popup(canvas, name, title, {860, height});
    // Picture and text hang from the top edge, so popups of different heights keep the same head:
    // at height 1060 the picture is centred at y 250, at 960 at y 200.
    const float top = height / 2;
    kit::Icon(panel, "icon", icon, {0, top - 280}, 260);
    kit::Label(panel, "message", message, {0, top - 520}, {720, 210}, 54);
    return panel;
}

eng::Node& BuildLostInternet(eng::Node& canvas, RetryInternet*& retry) {
    eng::Node& panel = MessagePopup(canvas, "lostInternet", "No connection", "wifiLost",
                                    "This video needs the internet. Turn on Wi-Fi and try again!", 1060);
    // The component goes on the root, not the panel, so that r->node() in the handler below hides
    // the backdrop along with the panel.
    eng::Node& popup = *panel.parent();
    retry = &popup.Add<RetryInternet>();
    eng::Ref<RetryInternet> ref(retry);
    kit::Sounding(kit::PinkButton(panel, "retryBtn", "Wi-Fi settings", {0, -240}, {640, 190}))
        .OnClick(eng::Ref<eng::Object>(retry), [ref] {
            if (RetryInternet* r = ref.Get()) {
                r->node().SetActive(false);
                r->OnClickRetryInternet();
            }
        });
    // On the panel rather than the backdrop, where the native ad panel may show through.
    kit::Sounding(kit::TextButton(panel, "noThanksBtn", "No thanks", {0, -415}, kit::kPlum))
        .OnClick(*retry, &RetryInternet::OnClickClose);
    return popup;
}

eng::Node& BuildNoVideo(eng::Node& canvas) {
    eng::Node& panel =
        MessagePopup(canvas, "noVideo", "No video", "noVideo",
                     "There's no video to watch right now. Please try again a little later!", 960);
    eng::Node& popup = *panel.parent();
    eng::Ref<eng::Node> ref(&popup);
    kit::Sounding(kit::PinkButton(panel, "okBtn", "OK", {0, -290}, {460, 190}))
        .OnClick(eng::Ref<eng::Object>(&popup), [ref] {
            if (eng::Node* p = ref.Get()) p->SetActive(false);
        });
    return popup;
}

}  // namespace

ConnectionPopups BuildConnectionPopups(eng::Node& canvas) {
    RetryInternet* retry = nullptr;
    // The returned root is not needed: `retry` sits on that same node, and it is set before the
    // call returns.
    BuildLostInternet(canvas, retry);
    return {*retry, BuildNoVideo(canvas)};
}

CheckingInternetManager& BuildCheckingInternetManager(eng::Scene& scene) {
    eng::Node& canvas = kit::ScreenCanvas(scene, "CheckingInternetManager", kPopupOrder);
    ConnectionPopups popups = BuildConnectionPopups(canvas);
    auto& chooser = canvas.Add<CheckingInternetManager>();
    chooser.lostInternet = &popups.lostInternet;
    chooser.noVideo = &popups.noVideo;
    return chooser;
}

}  // namespace scenes
