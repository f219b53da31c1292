#include "services/ads/AdReporting.h"

#include "services/analytics/AnalyticsRevenueAds.h"
#include "services/analytics/GAManager.h"
#include "services/attribution/AppsFlyerManager.h"

namespace Tovan::AdsManager {

void SendRevenueEvent(const ImpressionData& impression) { AnalyticsRevenueAds::SendEvent(impression); }

void LogAnalyticsEvent(const std::string& eventName) { Firebase::Analytics::GAManager::LogEvent(eventName); }

void LogAttributionEvent(const std::string& eventName) {
    AppsFlyerManager::AppsFlyerManager::LogEvent(eventName);
}

}  // namespace Tovan::AdsManager
