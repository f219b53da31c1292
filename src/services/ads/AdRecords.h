#pragma once
// The small records that carry ad data from the mediation adapter through the ad layer to the
// observers of the ad hub, and the names of the ad platforms.

#include <optional>
#include <string>

#include "foundation/util/JsonFields.h"

namespace platform {
struct MediationErrorInfo;
struct MediationAdInfo;
struct MediationReward;
}  // namespace platform

namespace Tovan::AdsManager {

/// Why an ad failed to load or show, as the mediation service reported it.
struct AdErrorInfo {
    int Code = 0;
    std::string Message;
    std::string AdLoadFailureInfo;

    static AdErrorInfo From(const platform::MediationErrorInfo& error);
};
JSON_FIELDS(AdErrorInfo, Code, Message, AdLoadFailureInfo)

/// What one paid impression earned.
struct AdRevenueInfo {
    std::string AdPlatform;
    std::string AdSource;    // the network that served the ad
    std::string AdUnitName;  // the ad unit id
    std::string AdFormat;
    double Value = 0;
    std::string Currency;
    std::string Placement;
    std::string RevenuePrecision;

    /// From the mediation service's ad information, with the ad layer's currency at this moment.
    static AdRevenueInfo From(const platform::MediationAdInfo& info);
};
JSON_FIELDS(AdRevenueInfo, AdPlatform, AdSource, AdUnitName, AdFormat, Value, Currency, Placement,
            RevenuePrecision)

struct AdReward {
    std::string Label;
    double Amount = 0;

    static AdReward From(const platform::MediationReward& reward);
};

/// The data of every ad-hub message that concerns one ad unit. A new record is made for every post.
struct AdReportInfo {
    std::string adUnitId;
    std::optional<AdErrorInfo> errorInfo;        // load and show failures only
    std::optional<AdRevenueInfo> adRevenueInfo;  // impressions only

    explicit AdReportInfo(std::string unit) : adUnitId(std::move(unit)) {}
    AdReportInfo(std::string unit, AdErrorInfo error)
        : adUnitId(std::move(unit)), errorInfo(std::move(error)) {}
    AdReportInfo(std::string unit, AdRevenueInfo revenue)
        : adUnitId(std::move(unit)), adRevenueInfo(std::move(revenue)) {}
};

/// Ad platforms by name. Only AppLovin (records made from the mediation service) and Admob (the native
/// panel) are used.
struct AdMediationNetworkList {
    static constexpr const char* Admob = "admob";
    static constexpr const char* IronSource = "ironSource";
    static constexpr const char* AppLovin = "AppLovin";
    static constexpr const char* Fyber = "Fyber";
    static constexpr const char* Appodeal = "Appodeal";
    static constexpr const char* Admost = "Admost";
    static constexpr const char* Topon = "Topon";
    static constexpr const char* Tradplus = "Tradplus";
    static constexpr const char* Yandex = "Yandex";
    static constexpr const char* Chartboost = "Chartboost";
    static constexpr const char* HouseAds = "HouseAds";
};

}  // namespace Tovan::AdsManager
