#pragma once
// The game's native view for the ad layer's own native path: it draws neither extra images nor a
// rating.

#include "services/ads/NativeAdView.h"

class MyNativeAdView : public Tovan::AdsManager::NativeAdView {
  protected:
    void ImageViewRender() override {}
    void RatingViewRender() override {}
};
