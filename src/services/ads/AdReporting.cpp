#include "services/ads/AdReporting.h"

#include <spdlog/spdlog.h>

namespace Tovan::AdsManager {

// Until the analytics and attribution services take these over, each hand-over is only written down,
// as those services drop what comes before they have started.

void SendRevenueEvent(const ImpressionData& impression) {
    spdlog::debug("AdReporting: revenue {} {} of {} from {} ({})", impression.Revenue, impression.AdFormat,
                  impression.AdUnitIdentifier, impression.NetworkName, impression.CountryCode);
}

void LogAnalyticsEvent(const std::string& eventName) {
    spdlog::debug("AdReporting: analytics {}", eventName);
}

void LogAttributionEvent(const std::string& eventName) {
    spdlog::debug("AdReporting: attribution {}", eventName);
}

}  // namespace Tovan::AdsManager
