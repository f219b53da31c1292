/*
 * Copies the Android ids into the ids in use before the per-format setups run, because an
 * adapter's setups may read them.
 */
#include "services/ads/AdsMediation.h"

namespace Tovan::AdsManager {

void AdsMediation::SetupAds() {
    appOpenAdUnitId = androidAppOpenAdUnitId;
    bannerAdUnitId = androidBannerAdUnitId;
    interAdUnitId = androidInterAdUnitId;
    mRecAdUnitId = androidMRecAdUnitId;
    rewardedAdUnitId = androidRewardedAdUnitId;
    SetupAppOpenAds();
    SetupBannerAds();
    SetupInterAds();
    SetupMRecAds();
    SetupRewardedAds();
}

}  // namespace Tovan::AdsManager
