#pragma once
// The ad services' keys and ad unit ids. They are settings of the build, read from the game's data
// ("AdsSettings.json"); the shipped file holds placeholders. The mediation key is a secret: nothing
// writes it to a log or to the outbox.

#include <string>

#include "foundation/singleton/SingletonAsset.h"
#include "foundation/util/JsonFields.h"

namespace Tovan::AdsManager {

class AdsSettings : public Utilities::SingletonAsset<AdsSettings> {
  public:
    std::string sdkKey;
    std::string androidAppOpenAdUnitId = "APPOPEN";
    std::string androidBannerAdUnitId = "BANNER";
    std::string androidInterAdUnitId = "INTER";
    std::string androidMRecAdUnitId = "MREC";
    std::string androidRewardedAdUnitId = "REWARDED";
    std::string androidNativeAdUnitId = "NATIVE";
    std::string iosAppOpenAdUnitId = "APPOPEN";
    std::string iosBannerAdUnitId = "BANNER";
    std::string iosInterAdUnitId = "INTER";
    std::string iosMRecAdUnitId = "MREC";
    std::string iosRewardedAdUnitId = "REWARDED";
    std::string iosNativeAdUnitId = "NATIVE";
};
JSON_FIELDS(AdsSettings, sdkKey, androidAppOpenAdUnitId, androidBannerAdUnitId, androidInterAdUnitId,
            androidMRecAdUnitId, androidRewardedAdUnitId, androidNativeAdUnitId, iosAppOpenAdUnitId,
            iosBannerAdUnitId, iosInterAdUnitId, iosMRecAdUnitId, iosRewardedAdUnitId, iosNativeAdUnitId)

}  // namespace Tovan::AdsManager
