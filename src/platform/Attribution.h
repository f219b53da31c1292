#pragma once
// Attribution: the service that ties installs to the campaigns that brought them. It starts with the
// app's developer key, takes in-app events with text values, and, once its ad-revenue module is on,
// the revenue of each ad impression. The key is a secret: no implementation writes it anywhere.
// Reach it with platform::Get<platform::Attribution>(world).

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Port.h"

namespace platform {

struct AttributionSettings {
    std::string devKey;
    std::string appId;
    bool isDebug = false;
};

enum class MediationNetwork { GoogleAdMob, AppLovinMax };
const char* EnumName(MediationNetwork network);

struct AdRevenue {
    std::string monetizationNetwork;
    MediationNetwork mediationNetwork = MediationNetwork::AppLovinMax;
    double revenue = 0;
    std::string currency;
    std::map<std::string, std::string> additionalParameters;
};

class Attribution {
  public:
    virtual ~Attribution() = default;
    /// Starts the service. Events and revenue before the start are dropped.
    virtual void Start(const AttributionSettings& settings) = 0;
    virtual void StartAdRevenue(bool debug) = 0;
    virtual void LogAdRevenue(const AdRevenue& revenue) = 0;
    virtual void SendEvent(std::string_view name, const std::map<std::string, std::string>& values) = 0;
    /// The service's own debug line.
    virtual void DebugLog(std::string_view text) = 0;
};

template <>
std::unique_ptr<Attribution> Make<Attribution>(eng::World& world);

}  // namespace platform
