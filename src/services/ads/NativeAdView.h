#pragma once
// NativeAdView: the scene parts that show one native ad. Each part that takes taps for the ad carries a
// box collider, its hit area; the view checks that when it starts. A required part without one is a
// configuration error that stops the check; an optional one is switched off with a warning.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Tovan::AdsManager {

class NativeAdView : public eng::Component {
  public:
    // Required
    eng::Ref<eng::ui::Graphic> icon;
    eng::Ref<eng::ui::Text> headline;
    eng::Ref<eng::ui::Graphic> adChoises;
    eng::Ref<eng::ui::Button> callToAction;
    eng::Ref<eng::ui::Text> callToActionText;  // not checked
    // Optional
    std::vector<eng::Ref<eng::Node>> imageViews;
    eng::Ref<eng::ui::Text> advertiser;
    eng::Ref<eng::ui::Text> bodyText;
    eng::Ref<eng::ui::Text> store;
    eng::Ref<eng::ui::Text> price;
    eng::Ref<eng::Node> ratingView;  // not checked

    /// Whether the start check found every required part with its hit area.
    bool valid() const { return valid_; }

  protected:
    void Start() override;
    virtual void ImageViewRender() = 0;
    virtual void RatingViewRender() = 0;

  private:
    bool valid_ = false;
};

}  // namespace Tovan::AdsManager
