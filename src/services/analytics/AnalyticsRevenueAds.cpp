/*
 * Builds the parameter list for one paid impression and hands it straight to the platform pointer,
 * so the readiness check behind GAManager's LogEvent does not apply here.
 */
#include "services/analytics/AnalyticsRevenueAds.h"

#include "services/analytics/GAManager.h"

void AnalyticsRevenueAds::SendEvent(const ImpressionData& impression) {
    platform::Analytics* analytics = Tovan::Firebase::Analytics::GAManager::Platform();
    // Off the main thread this is the pointer the last main-thread Platform() call stored; without
    // one the impression is dropped.
    if (!analytics) return;
    const platform::AnalyticsParameter parameters[] = {
        {"ad_platform", std::string("applovin")},
        {"ad_source", impression.NetworkName},
        {"ad_unit_name", impression.AdUnitIdentifier},
        {"currency", std::string("USD")},
        {"value", impression.Revenue},
        {"placement", impression.Placement},
        {"country_code", impression.CountryCode},
        {"ad_format", impression.AdFormat},
    };
    analytics->LogEvent("ad_impression_tovan", parameters);
}
