// The desktop's remote configuration. The "server" is the "remoteConfig" object of services.json: a
// fetch takes a copy of it (or fails while "network" is false), activation makes that copy the values
// read, and every call answers on the local worker thread, as the real service answers on its own.
// When services.json changes while a listener is registered, the keys whose server texts changed are
// pushed to it as a real-time update, as the server pushes them.

#include <spdlog/spdlog.h>

#include <map>
#include <mutex>
#include <vector>

#include "platform/RemoteConfig.h"
#include "platform/local/ServicesFile.h"
#include "platform/local/Worker.h"

namespace platform {

namespace {

using Values = std::map<std::string, std::string, std::less<>>;

// A default as the platform keeps it: its text.
std::string DefaultText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "";
    return value.dump();
}

class LocalRemoteConfig final : public RemoteConfig {
  public:
    explicit LocalRemoteConfig(eng::World& world)
        : services_(world.Service<local::ServicesFile>()), worker_(world.Service<local::Worker>()) {
        changed_ = services_.changed.Subscribe({}, [this] { OnServicesChanged(); });
    }
    ~LocalRemoteConfig() override {
        services_.changed.Unsubscribe(changed_);
        worker_.WaitIdle();
    }

    void SetDefaultsAsync(std::map<std::string, nlohmann::json> defaults, Done done) override {
        worker_.Run([this, defaults = std::move(defaults), done = std::move(done)] {
            {
                std::lock_guard guard(lock_);
                defaults_.clear();
                for (const auto& [key, value] : defaults) defaults_[key] = DefaultText(value);
            }
            done(TaskStatus::Completed);
        });
    }

    void FetchAsync(std::chrono::seconds, Done done) override {
        {
            std::lock_guard guard(lock_);
            info_.lastFetchStatus = LastFetchStatus::Pending;
        }
        worker_.Run([this, done = std::move(done)] {
            std::shared_ptr<const local::ServicesConfig> config = services_.config();
            bool ok = config->network;
            {
                std::lock_guard guard(lock_);
                if (ok) {
                    fetched_ = Values(config->remoteConfig.begin(), config->remoteConfig.end());
                    info_.lastFetchStatus = LastFetchStatus::Success;
                    info_.fetchTime = std::chrono::system_clock::now();
                } else {
                    info_.lastFetchStatus = LastFetchStatus::Failure;
                    info_.lastFetchFailureReason = FetchFailureReason::Error;
                }
            }
            done(ok ? TaskStatus::Completed : TaskStatus::Faulted);
        });
    }

    ConfigInfo Info() const override {
        std::lock_guard guard(lock_);
        return info_;
    }

    void ActivateAsync(Done done) override {
        worker_.Run([this, done = std::move(done)] {
            {
                std::lock_guard guard(lock_);
                active_ = fetched_;
            }
            done(TaskStatus::Completed);
        });
    }

    ConfigValue GetValue(std::string_view key) const override {
        std::lock_guard guard(lock_);
        if (auto found = active_.find(key); found != active_.end())
            return {ValueSource::RemoteValue, found->second};
        if (auto found = defaults_.find(key); found != defaults_.end())
            return {ValueSource::DefaultValue, found->second};
        return {ValueSource::StaticValue, ""};
    }

    ListenerId AddConfigUpdateListener(std::function<void(const ConfigUpdate&)> listener) override {
        std::lock_guard guard(listenersLock_);
        listeners_[++nextListener_] = std::move(listener);
        return nextListener_;
    }

    void RemoveConfigUpdateListener(ListenerId id) override {
        std::lock_guard guard(listenersLock_);
        listeners_.erase(id);
    }

  private:
    // Main thread: the file changed. The pushed keys are those whose server texts differ from what
    // was fetched last, new and removed keys included.
    void OnServicesChanged() {
        std::shared_ptr<const local::ServicesConfig> config = services_.config();
        {
            std::lock_guard guard(listenersLock_);
            if (listeners_.empty() || !config->network) return;
        }
        ConfigUpdate update;
        {
            std::lock_guard guard(lock_);
            const Values server(config->remoteConfig.begin(), config->remoteConfig.end());
            for (const auto& [key, text] : server) {
                auto before = fetched_.find(key);
                if (before == fetched_.end() || before->second != text) update.updatedKeys.push_back(key);
            }
            for (const auto& [key, text] : fetched_)
                if (!server.contains(key)) update.updatedKeys.push_back(key);
            if (update.updatedKeys.empty()) return;
            fetched_ = server;
        }
        worker_.Run([this, update = std::move(update)] {
            // A listener may remove itself (or another) while it is called.
            std::lock_guard guard(listenersLock_);
            std::vector<ListenerId> ids;
            for (const auto& [id, listener] : listeners_) ids.push_back(id);
            for (ListenerId id : ids)
                if (auto found = listeners_.find(id); found != listeners_.end()) {
                    auto listener = found->second;
                    listener(update);
                }
        });
    }

    local::ServicesFile& services_;
    local::Worker& worker_;
    eng::SubscriptionId changed_ = 0;
    mutable std::mutex lock_;
    Values defaults_, fetched_, active_;
    ConfigInfo info_;
    std::recursive_mutex listenersLock_;
    std::map<ListenerId, std::function<void(const ConfigUpdate&)>> listeners_;
    ListenerId nextListener_ = 0;
};

}  // namespace

template <>
std::unique_ptr<RemoteConfig> Make<RemoteConfig>(eng::World& world) {
    return std::make_unique<LocalRemoteConfig>(world);
}

}  // namespace platform
