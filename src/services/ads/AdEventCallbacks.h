#pragma once
// The callbacks of one ad format, as a mediation adapter raises them. Each slot is a list of
// subscribers, called in the order they subscribed; each subscription lives as long as its owner.
// The first argument is always the ad unit id.

#include <string>

#include "engine/core/Event.h"
#include "services/ads/AdRecords.h"

namespace Tovan::AdsManager {

class AdEventCallbacks {
  public:
    eng::Event<const std::string&> _onAdLoadedEvent;
    eng::Event<const std::string&, const AdErrorInfo&> _onAdLoadFailedEvent;
    eng::Event<const std::string&> _onAdDisplayedEvent;
    eng::Event<const std::string&, const AdErrorInfo&> _onAdFailedToDisplayEvent;
    eng::Event<const std::string&> _onAdClickedEvent;
    eng::Event<const std::string&, const AdRevenueInfo&> _onAdImpressionEvent;
    eng::Event<const std::string&> _onAdClosedEvent;
    eng::Event<const std::string&, const AdReward&> _onAdReceivedRewardEvent;
    eng::Event<const std::string&> _onAdExpandedEvent;
    eng::Event<const std::string&> _onAdCollapsedEvent;
};

}  // namespace Tovan::AdsManager
