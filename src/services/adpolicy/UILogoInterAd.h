#pragma once
// UILogoInterAd: the maker's logo over a dimmed backdrop, shown for a moment before an interstitial
// that an interstitial button asks for. Play freezes just before the ad shows and thaws when it closes
// (MyAdController); if the ad is refused or fails to show, the splash goes and play goes on.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

class UILogoInterAd : public eng::Component {
  public:
    /// The first copy; it survives scene loads. A later copy removes its own component.
    static eng::Ref<UILogoInterAd> Instance;

    eng::Ref<eng::ui::Image> logoTovan;
    eng::Ref<eng::ui::Image> bg;

    /// Fades the splash in (from the images' current alpha), then after 0.85 s of real time asks for
    /// the interstitial with `evenName` as its placement. Does nothing unless an interstitial is ready.
    void ShowLogo(const std::string& evenName);
    /// Takes the splash off the screen at once.
    void HideLogo();

  protected:
    void Awake() override;
};
