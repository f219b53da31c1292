#pragma once
// Analytics: the analytics platform. It must report itself ready (the dependency check) before the game
// trusts it; then it takes named events with parameters in the order given, and user properties.
// Reach it with platform::Get<platform::Analytics>(world).

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/Port.h"

namespace platform {

/// What the dependency check found.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther
};
const char* EnumName(DependencyStatus status);

/// One event parameter: a name with a text, a 64-bit integer or a double.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

/// The platform's standard event and parameter names.
namespace analytics {
inline constexpr const char* kEventAdImpression = "ad_impression";
inline constexpr const char* kEventEarnVirtualCurrency = "earn_virtual_currency";
inline constexpr const char* kEventSpendVirtualCurrency = "spend_virtual_currency";
inline constexpr const char* kParameterAdPlatform = "ad_platform";
inline constexpr const char* kParameterAdSource = "ad_source";
inline constexpr const char* kParameterAdUnitName = "ad_unit_name";
inline constexpr const char* kParameterAdFormat = "ad_format";
inline constexpr const char* kParameterValue = "value";
inline constexpr const char* kParameterCurrency = "currency";
inline constexpr const char* kParameterVirtualCurrencyName = "virtual_currency_name";
inline constexpr const char* kParameterItemName = "item_name";
}  // namespace analytics

class Analytics {
  public:
    virtual ~Analytics() = default;
    /// Checks, and where it can fixes, what the platform needs. `done` runs later on a worker thread.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    /// Any thread.
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters = {}) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
};

template <>
std::unique_ptr<Analytics> Make<Analytics>(eng::World& world);

}  // namespace platform
