// The desktop's analytics platform: the dependency check answers from services.json ("analytics"), and
// every event and user property is written to the outbox, parameters in the order given. Nothing is
// sent anywhere.

#include <spdlog/spdlog.h>

#include "platform/Analytics.h"
#include "platform/local/Outbox.h"
#include "platform/local/ServicesFile.h"
#include "platform/local/Worker.h"

namespace platform {

namespace {

class LocalAnalytics final : public Analytics {
  public:
    explicit LocalAnalytics(eng::World& world)
        : outbox_(world.Service<local::Outbox>()),
          services_(world.Service<local::ServicesFile>()),
          worker_(world.Service<local::Worker>()) {}
    ~LocalAnalytics() override { worker_.WaitIdle(); }

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override {
        const bool available = services_.config()->analytics;
        worker_.Run([available, done = std::move(done)] {
            done(available ? DependencyStatus::Available : DependencyStatus::UnavailableDisabled);
        });
    }

    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const AnalyticsParameter& p : parameters)
            std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
        outbox_.Post("analytics", name, params);
    }

    void SetUserProperty(std::string_view name, std::string_view value) override {
        outbox_.Post("analytics", "set_user_property", {{"name", name}, {"value", value}});
    }

  private:
    local::Outbox& outbox_;
    local::ServicesFile& services_;
    local::Worker& worker_;
};

}  // namespace

template <>
std::unique_ptr<Analytics> Make<Analytics>(eng::World& world) {
    return std::make_unique<LocalAnalytics>(world);
}

}  // namespace platform
