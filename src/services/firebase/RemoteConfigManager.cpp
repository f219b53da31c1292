/*
 * Runs a chain of platform callbacks: setting the defaults leads to the fetch, the fetch to Judge,
 * and a recorded success to activation and then ParseData on the main thread. Pushed changes take
 * a shorter path, from OnConfigUpdate through activation to ApplyUpdatedKeys. The callbacks carry
 * a Context by value, so the static steps need nothing from the component; the posted main-thread
 * steps look it up again and stop if it is gone. OnEnable has to run first, because it sets the
 * platform and settings pointers that the other methods test.
 */
#include "services/firebase/RemoteConfigManager.h"

#include <fmt/chrono.h>
#include <fmt/ranges.h>

#include <ctime>

#include "foundation/messaging/NotificationCenter.h"
#include "foundation/settings/BuildSettings.h"
#include "platform/MainThread.h"
#include "services/firebase/IRemoteConfigEventObserver.h"

namespace Tovan::Firebase::RemoteConfig {

namespace {

using RemoteEvents = IRemoteConfigEventObserver::Events;

std::string TimeText(std::chrono::system_clock::time_point t) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    // localtime_r fills the caller's own struct, so a worker thread and the main thread can format
    // times at once without sharing a static buffer.
    localtime_r(&seconds, &local);
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", local);
}

}  // namespace

// Copied into each callback. Only steps posted to the main thread may resolve self; sender just
// labels the notifications.
struct RemoteConfigManager::Context {
    platform::RemoteConfig* platform;
    platform::MainThread::Poster post;
    eng::Ref<RemoteConfigManager> self;
    eng::Ref<eng::Component> sender;

    // The default hub, reached from any thread; it exists once this component has registered on it.
    void Post(const char* name) const {
        Utilities::NotificationCenter::DefaultCenter().PostNotification(
            Utilities::Notification(sender, name));
    }
};

RemoteConfigManager::Context RemoteConfigManager::MakeContext() {
    // The component is passed twice: as self, for calling back into the manager, and as sender.
    return {platform_, world().Service<platform::MainThread>().poster(), this, this};
}

std::string RemoteConfigManager::Prefix() const {
    const BuildSettings* build = BuildSettings::Instance();
    // Without build settings the environment counts as not Development, so the plain key names are
    // used.
    const bool development = build && build->runtimeEnvironment == RuntimeEnvironment::Development;
    return development ? devPrefixKey : std::string();
}

void RemoteConfigManager::OnEnable() {
    spdlog::debug("RemoteConfigManager: OnEnable");
    _gameSettings = GameSettings::Instance();
    platform_ = &platform::Get<platform::RemoteConfig>(world());
    Utilities::HandleNotification(*this, IFirebaseObserver::Events::OnFirebaseAvailable,
                                  &RemoteConfigManager::OnFirebaseAvailable);
    Utilities::NotificationCenter::DefaultCenter().AddObserver(
        *this, IFirebaseObserver::Events::OnFirebaseAvailable);
}

void RemoteConfigManager::OnDestroyed() {
    // A zero id means that no listener was added. Removing a real one stops the platform from
    // keeping a callback for a component that is gone.
    if (platform_ && listener_) platform_->RemoveConfigUpdateListener(listener_);
    listener_ = 0;
}

void RemoteConfigManager::OnFirebaseAvailable(const Utilities::Notification&) { InitializeRemoteConfig(); }

void RemoteConfigManager::InitializeRemoteConfig() {
    spdlog::info("RemoteConfigManager: InitializeRemoteConfig");
    if (!platform_) return;
    // If availability is announced again, the stored id prevents a second listener, while the
    // defaults and the fetch run once more.
    if (!listener_) {
        const Context context = MakeContext();
        listener_ = platform_->AddConfigUpdateListener(
            [context](const platform::ConfigUpdate& update) { OnConfigUpdate(context, update); });
    }
    std::map<std::string, nlohmann::json> defaults;
    if (_gameSettings) {
        const JsonFields::Json settings = JsonFields::Write(*_gameSettings);
        // Objects and arrays are handed over as JSON text: a list of 1 and 2 becomes the string
        // "[1,2]". Numbers, booleans and strings keep their own type.
        for (const auto& [name, value] : settings.items())
            defaults[name] = value.is_structured() ? nlohmann::json(value.dump()) : nlohmann::json(value);
    }
    const Context context = MakeContext();
    // The fetch follows whatever status the defaults end with. Default values are not written back
    // into the settings, since UpdateFieldValue accepts only values whose source is the server.
    platform_->SetDefaultsAsync(std::move(defaults), [context](platform::TaskStatus) {
        spdlog::info("RemoteConfigManager: RemoteConfig configured and ready!");
        FetchWith(context);
    });
}

void RemoteConfigManager::FetchDataAsync() {
    if (platform_) FetchWith(MakeContext());
}

void RemoteConfigManager::FetchWith(Context context) {
    context.Post(RemoteEvents::OnRemoteConfigStartToFetching);
    spdlog::info("RemoteConfigManager: Fetching data...");
    context.platform->FetchAsync(std::chrono::seconds(0),
                                 [context](platform::TaskStatus task) { Judge(context, task); });
}

void RemoteConfigManager::FetchComplete(platform::TaskStatus task) {
    if (platform_) Judge(MakeContext(), task);
}

// The task status is only logged; the choice below rests on the platform's record of the last
// fetch. A canceled task can therefore still lead to activation if that record says success.
void RemoteConfigManager::Judge(Context context, platform::TaskStatus task) {
    switch (task) {
        case platform::TaskStatus::Canceled:
            spdlog::info("RemoteConfigManager:FetchComplete: Fetch canceled.");
            break;
        case platform::TaskStatus::Faulted:
            spdlog::info("RemoteConfigManager:FetchComplete: Fetch encountered an error.");
            break;
        case platform::TaskStatus::Completed:
            spdlog::info("RemoteConfigManager:FetchComplete: Fetch completed successfully!");
            break;
    }
    const platform::ConfigInfo info = context.platform->Info();
    switch (info.lastFetchStatus) {
        case platform::LastFetchStatus::Success:
            // Fetched values become readable through GetValue only once activated, so parsing has
            // to wait for this callback. The info is captured too, so the log gives the time of
            // the fetch that was judged.
            context.platform->ActivateAsync([context, info](platform::TaskStatus) {
                context.post.Post([context, info] {
                    RemoteConfigManager* manager = context.self.Get();
                    if (!manager) return;
                    spdlog::info(
                        "RemoteConfigManager:FetchComplete: Remote data loaded and ready (last fetch "
                        "time {}).",
                        TimeText(info.fetchTime));
                    manager->ParseData();
                    spdlog::info(
                        "RemoteConfigManager:FetchComplete: Update GameSettings values successfully");
                    // Comes after ParseData, so observers that read the settings find the new
                    // values.
                    context.Post(RemoteEvents::OnRemoteConfigUpdated);
                });
            });
            break;
        case platform::LastFetchStatus::Failure:
            context.Post(RemoteEvents::OnRemoteConfigUnavailable);
            if (info.lastFetchFailureReason == platform::FetchFailureReason::Throttled)
                spdlog::info("RemoteConfigManager: Fetch throttled until {}",
                             TimeText(info.throttledEndTime));
            else if (info.lastFetchFailureReason == platform::FetchFailureReason::Error)
                spdlog::info("RemoteConfigManager: Fetch failed for unknown reason");
            break;
        case platform::LastFetchStatus::Pending:
            spdlog::info("RemoteConfigManager: Latest Fetch call still pending.");
            // A pending fetch is announced like a failed one, so observers get an answer here as
            // well.
            context.Post(RemoteEvents::OnRemoteConfigUnavailable);
            break;
    }
}

void RemoteConfigManager::ParseData() {
    spdlog::info("RemoteConfigManager:ParseData");
    if (!_gameSettings) return;
    const std::string prefix = Prefix();
    // In Development the field inter_ad_countdown is read from "dev_inter_ad_countdown", elsewhere
    // from "inter_ad_countdown". Fields without a server value stay as they are.
    VisitFields(*_gameSettings,
                [&](const char* name, auto& field) { UpdateFieldValue(field, name, prefix + name); });
    _gameSettings->SaveToPersistentData();
}

void RemoteConfigManager::ConfigUpdateListenerEventHandler(const platform::ConfigUpdate& update) {
    if (platform_) OnConfigUpdate(MakeContext(), update);
}

void RemoteConfigManager::OnConfigUpdate(Context context, const platform::ConfigUpdate& update) {
    spdlog::info("RemoteConfigManager:ConfigUpdateListenerEventHandler");
    // On an error nothing is activated and the settings stay unchanged.
    if (update.error != platform::RemoteConfigError::None) {
        spdlog::info(
            "RemoteConfigManager:ConfigUpdateListenerEventHandler: Error occurred while listening: {}",
            platform::EnumName(update.error));
        return;
    }
    spdlog::info("RemoteConfigManager:ConfigUpdateListenerEventHandler: Updated keys: {}",
                 fmt::join(update.updatedKeys, ", "));
    // The keys are copied into the callback because the update is only a reference and may be gone
    // by the time activation ends.
    context.platform->ActivateAsync([context, keys = update.updatedKeys](platform::TaskStatus) {
        context.post.Post([context, keys] {
            if (RemoteConfigManager* manager = context.self.Get()) manager->ApplyUpdatedKeys(keys);
        });
    });
}

void RemoteConfigManager::ApplyUpdatedKeys(const std::vector<std::string>& keys) {
    if (!_gameSettings) return;
    const std::string prefix = Prefix();
    for (const std::string& key : keys) {
        std::string fieldName = key;
        // With "dev_" as the prefix, "dev_inter_ad_countdown" becomes "inter_ad_countdown". An
        // empty prefix must skip the loop: find would match at position 0 each time, erase nothing
        // and never end.
        if (!prefix.empty())
            for (std::size_t at; (at = fieldName.find(prefix)) != std::string::npos;)
                fieldName.erase(at, prefix.size());
        VisitFields(*_gameSettings, [&](const char* name, auto& field) {
            // The value is read from the key as it was sent, not from the shortened name. A key
            // that matches no field changes nothing.
            if (fieldName == name) UpdateFieldValue(field, name, key);
        });
    }
    _gameSettings->SaveToPersistentData();
    spdlog::info(
        "RemoteConfigManager:ConfigUpdateListenerEventHandler: Update GameSettings values successfully");
}

}  // namespace Tovan::Firebase::RemoteConfig
