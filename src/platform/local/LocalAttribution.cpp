// The desktop's attribution service: once started, in-app events and ad revenue are written to the
// outbox under "attribution". The developer key is checked for presence only and never written.

#include <spdlog/spdlog.h>

#include "platform/Attribution.h"
#include "platform/local/Outbox.h"

namespace platform {

namespace {

// Nothing is recorded until Start has succeeded with a non-empty key; before that, Started logs
// the name of the dropped call and the method returns. Ad revenue has a second gate, opened by
// StartAdRevenue, so the working order is Start, StartAdRevenue, LogAdRevenue. SendEvent needs the
// first gate alone. No flag is cleared again once its gate is open.
class LocalAttribution final : public Attribution {
  public:
    explicit LocalAttribution(eng::World& world) : outbox_(world.Service<local::Outbox>()) {}

    void Start(const AttributionSettings& settings) override {
        // An empty key leaves started_ as it was, so a later Start with a key still works.
        if (settings.devKey.empty()) {
            spdlog::error("Attribution: cannot start without a developer key");
            return;
        }
        started_ = true;
        debug_ = settings.isDebug;
        outbox_.Post("attribution", "start", {{"appId", settings.appId}, {"debug", settings.isDebug}});
    }

    void StartAdRevenue(bool debug) override {
        if (!Started("ad revenue start")) return;
        adRevenue_ = true;
        outbox_.Post("attribution", "ad_revenue_start", {{"debug", debug}});
    }

    void LogAdRevenue(const AdRevenue& r) override {
        if (!Started("ad revenue")) return;
        // Reached when Start has run but StartAdRevenue has not; the event is logged as dropped,
        // not kept for later.
        if (!adRevenue_) {
            spdlog::info("Attribution: the ad-revenue module is off; revenue dropped");
            return;
        }
        // Built as an object up front, so an event without extra parameters still records {} here
        // and not null.
        nlohmann::ordered_json extra = nlohmann::ordered_json::object();
        for (const auto& [k, v] : r.additionalParameters) extra[k] = v;
        outbox_.Post("attribution", "ad_revenue",
                     {{"monetizationNetwork", r.monetizationNetwork},
                      {"mediationNetwork", EnumName(r.mediationNetwork)},
                      {"revenue", r.revenue},
                      {"currency", r.currency},
                      {"additionalParameters", extra}});
    }

    void SendEvent(std::string_view name, const std::map<std::string, std::string>& values) override {
        if (!Started(name)) return;
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const auto& [k, v] : values) params[k] = v;
        outbox_.Post("attribution", name, params);
    }

    void DebugLog(std::string_view text) override {
        if (debug_) spdlog::info("Attribution: {}", text);
    }

  private:
    // Both the test and the log of what is lost; callers must return at once on false.
    bool Started(std::string_view what) const {
        if (!started_) spdlog::info("Attribution: not started; {} dropped", what);
        return started_;
    }

    local::Outbox& outbox_;
    bool started_ = false, debug_ = false, adRevenue_ = false;
};

}  // namespace

template <>
std::unique_ptr<Attribution> Make<Attribution>(eng::World& world) {
    return std::make_unique<LocalAttribution>(world);
}

}  // namespace platform
