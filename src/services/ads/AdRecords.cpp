/*
 * Turns the mediation service's error, ad and reward structures into the ad layer's own records.
 */
#include "services/ads/AdRecords.h"

#include "platform/Mediation.h"
#include "services/ads/AdsManager.h"

namespace Tovan::AdsManager {

AdErrorInfo AdErrorInfo::From(const platform::MediationErrorInfo& error) {
    return {error.code, error.message, error.adLoadFailureInfo};
}

AdRevenueInfo AdRevenueInfo::From(const platform::MediationAdInfo& info) {
    // Values are matched to fields by position, so the order must follow the declaration. The
    // currency is the ad layer's, not the service's.
    return {AdMediationNetworkList::AppLovin,
            info.networkName,
            info.adUnitIdentifier,
            info.adFormat,
            info.revenue,
            AdsManager::CurrencyCode(),
            info.placement,
            info.revenuePrecision};
}

AdReward AdReward::From(const platform::MediationReward& reward) {
    return {reward.label, static_cast<double>(reward.amount)};
}

}  // namespace Tovan::AdsManager
