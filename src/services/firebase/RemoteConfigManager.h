#pragma once
// RemoteConfigManager: refreshes the settings asset from remote configuration. Once the platform is
// available it hands over the current settings as in-app defaults, fetches, activates, writes each
// value the server holds into the settings field of the same name (with "dev_" before the name in the
// Development environment), saves "GameSettings.json" and announces "OnRemoteConfigUpdated". Changes
// that the server pushes later are applied the same way.
//
// The platform answers on worker threads. There this class only logs, calls the platform and posts on
// the default hub; the settings and their file change only on the main thread.

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

#include "foundation/settings/BuildSettings.h"
#include "foundation/settings/GameSettings.h"
#include "foundation/singleton/SingletonComponent.h"
#include "foundation/util/JsonFields.h"
#include "platform/RemoteConfig.h"
#include "services/firebase/IFirebaseObserver.h"

namespace Tovan::Firebase::RemoteConfig {

class RemoteConfigManager : public Utilities::SingletonComponent<RemoteConfigManager>,
                            public IFirebaseObserver {
  public:
    GameSettings* _gameSettings = nullptr;
    std::string devPrefixKey = RemoteKeyPrefix(RuntimeEnvironment::Development);

    void OnFirebaseAvailable(const Utilities::Notification&) override;
    /// The update listener, the defaults, then the fetch.
    void InitializeRemoteConfig();
    /// Starts a fetch; FetchComplete judges it.
    void FetchDataAsync();
    /// Any thread.
    void FetchComplete(platform::TaskStatus task);
    /// Main thread: every server value into the settings, then the save.
    void ParseData();
    /// Writes one field from one remote key when the server holds the key and its value fits the
    /// field; anything else leaves the field as it is (a value that does not fit is logged).
    template <class T>
    void UpdateFieldValue(T& field, std::string_view fieldName, const std::string& remoteFieldName);
    /// The real-time update handler: the platform calls it on its own thread. The keys, with the
    /// prefix taken out, name the fields; each field is read from its key as given.
    void ConfigUpdateListenerEventHandler(const platform::ConfigUpdate& update);

    /// "dev_" in the Development environment, else nothing.
    std::string Prefix() const;

  protected:
    void OnEnable() override;
    void OnDestroyed() override;

  private:
    /// What the worker-thread steps may use: none of them touches this component.
    struct Context;
    Context MakeContext();
    static void FetchWith(Context context);
    static void Judge(Context context, platform::TaskStatus task);
    static void OnConfigUpdate(Context context, const platform::ConfigUpdate& update);
    /// Main thread, after an activation for a real-time update.
    void ApplyUpdatedKeys(const std::vector<std::string>& keys);

    platform::RemoteConfig* platform_ = nullptr;
    platform::RemoteConfig::ListenerId listener_ = 0;
};

namespace detail {

/// A server value read as a field of type T, or nothing when it does not fit.
template <class T>
std::optional<T> Convert(const platform::ConfigValue& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value.StringValue();
    } else if constexpr (std::is_same_v<T, bool>) {
        return value.BooleanValue();
    } else if constexpr (std::is_integral_v<T>) {
        std::optional<std::int64_t> v = value.LongValue();
        if (!v || !std::in_range<T>(*v)) return std::nullopt;
        return static_cast<T>(*v);
    } else if constexpr (std::is_floating_point_v<T>) {
        std::optional<double> v = value.DoubleValue();
        if (!v || std::abs(*v) > static_cast<double>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(*v);
    } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
        return value.ByteArrayValue();
    } else {
        // Any other type: the text is the field's JSON.
        const auto json = JsonFields::Json::parse(value.StringValue(), nullptr, false);
        if (json.is_discarded()) return std::nullopt;
        T out{};
        bool fits = true;
        const JsonFields::Reader reader{[&fits](const std::string&, const std::string&) { fits = false; }};
        if (!JsonFields::Read(reader, json, out) || !fits) return std::nullopt;
        return out;
    }
}

}  // namespace detail

template <class T>
void RemoteConfigManager::UpdateFieldValue(T& field, std::string_view fieldName,
                                           const std::string& remoteFieldName) {
    if (!platform_) return;
    const platform::ConfigValue value = platform_->GetValue(remoteFieldName);
    spdlog::debug("RemoteConfigManager: {} from {}", fieldName, platform::EnumName(value.source));
    if (value.source != platform::ValueSource::RemoteValue) return;
    std::optional<T> converted = detail::Convert<T>(value);
    if (!converted) {
        spdlog::warn("RemoteConfigManager: the server value \"{}\" of {} does not fit {}; it keeps its value",
                     value.text, remoteFieldName, fieldName);
        return;
    }
    field = std::move(*converted);
}

}  // namespace Tovan::Firebase::RemoteConfig
