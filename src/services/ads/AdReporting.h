#pragma once
// Where the ad code hands events over to the analytics and attribution services that live beside it:
// the revenue of paid impressions, the native panel's analytics events and the ad policy's attribution
// milestones. These three functions are the only joints; they call those services' own operations
// (the analytics revenue report, the guarded analytics event, the attribution event).

#include <string>

namespace Tovan::AdsManager {

/// A paid ad impression, as the analytics revenue report takes it.
struct ImpressionData {
    std::string CountryCode;
    std::string NetworkName;
    std::string AdUnitIdentifier;
    std::string Placement;
    double Revenue = 0;
    std::string AdFormat;
};

/// The analytics revenue event of one impression (not guarded: it always goes out).
void SendRevenueEvent(const ImpressionData& impression);
/// An analytics event without parameters, dropped until analytics has started.
void LogAnalyticsEvent(const std::string& eventName);
/// An attribution event without values, dropped until attribution has started.
void LogAttributionEvent(const std::string& eventName);

}  // namespace Tovan::AdsManager
