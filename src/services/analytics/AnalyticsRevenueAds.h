#pragma once
// AnalyticsRevenueAds: one revenue event for each paid ad impression that the mediation adapter
// reports. It runs on whatever thread the adapter's callback runs, touches no game state and is not
// guarded: the platform decides what happens before it is ready.

#include <string>

/// A paid ad impression, as the mediation service describes it.
struct ImpressionData {
    std::string CountryCode;
    std::string NetworkName;
    std::string AdUnitIdentifier;
    std::string Placement;
    double Revenue = 0;
    std::string AdFormat;
};

class AnalyticsRevenueAds {
  public:
    /// Sends "ad_impression_tovan" with its eight parameters.
    static void SendEvent(const ImpressionData& impression);
};
