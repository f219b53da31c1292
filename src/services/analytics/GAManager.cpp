/*
 * Every send here ends at the pointer that Platform() returns, and without one it does nothing.
 * The overloads without parameters or with a list test Ready() first, and checkpoints and currency
 * events pass through them. The overloads with one named parameter go directly to Send. User
 * properties have their own Ready() test in the text overload, where the other value types arrive
 * as text.
 */
#include "services/analytics/GAManager.h"

#include <fmt/format.h>

#include <atomic>

#include "engine/core/World.h"
#include "foundation/messaging/MainThreadDispatcher.h"
#include "services/firebase/FirebaseManager.h"

namespace Tovan::Firebase::Analytics {

namespace {

bool Ready() { return FirebaseManager::IsInitialized; }

// Tests only that a platform exists; a caller that must wait for initialization tests Ready()
// itself.
void Send(const std::string& name, const std::vector<Parameter>& parameters) {
    if (platform::Analytics* analytics = GAManager::Platform()) analytics->LogEvent(name, parameters);
}

}  // namespace

// Only the main thread looks at the current world. Each main-thread call stores what it found, and
// other threads read that stored pointer. A main-thread call without a world stores null, so other
// threads then get null too.
platform::Analytics* GAManager::Platform() {
    // Atomic because the main thread may write it while another thread reads it.
    static std::atomic<platform::Analytics*> last{nullptr};
    if (!Utilities::MainThreadDispatcher::IsMainThread()) return last.load();
    eng::World* world = eng::World::Current();
    platform::Analytics* analytics = world ? &platform::Get<platform::Analytics>(*world) : nullptr;
    last.store(analytics);
    return analytics;
}

std::string CheckpointName(int path, int checkpoint) {
    // Two digits are a minimum, not a limit: path 3 and checkpoint 120 give checkpoint_03_120.
    return fmt::format("checkpoint_{:02}_{:02}", path, checkpoint);
}

void GAManager::LogEvent(const std::string& eventName) {
    if (Ready()) Send(eventName, {});
}

void GAManager::LogEvent(const std::string& eventName, const std::vector<Parameter>& parameters) {
    if (Ready()) Send(eventName, parameters);
}

void GAManager::LogEvent(const std::string& eventName, const std::string& parameterName,
                         const std::string& parameterValue) {
    Send(eventName, {{parameterName, parameterValue}});
}

void GAManager::LogEvent(const std::string& eventName, const std::string& parameterName, int parameterValue) {
    // Widened to 64 bits, so an int arrives as the same parameter type as in the overload below.
    Send(eventName, {{parameterName, std::int64_t{parameterValue}}});
}

void GAManager::LogEvent(const std::string& eventName, const std::string& parameterName,
                         std::int64_t parameterValue) {
    Send(eventName, {{parameterName, parameterValue}});
}

void GAManager::LogEvent(const std::string& eventName, const std::string& parameterName,
                         double parameterValue) {
    Send(eventName, {{parameterName, parameterValue}});
}

void GAManager::Checkpoint(int path, int checkpoint) { LogEvent(CheckpointName(path, checkpoint)); }

void GAManager::SetUserProperty(const std::string& name, const std::string& value) {
    if (!Ready()) return;
    if (platform::Analytics* analytics = Platform()) analytics->SetUserProperty(name, value);
}

void GAManager::SetUserProperty(const std::string& name, std::int64_t value) {
    SetUserProperty(name, std::to_string(value));
}

void GAManager::SetUserProperty(const std::string& name, bool value) {
    // The capitalised words are the stored values; anything that filters on this property has to
    // match them exactly.
    SetUserProperty(name, std::string(value ? "True" : "False"));
}

void GAManager::VirtualCurrencyEarn(const std::string& currency, double value, const std::string& source) {
    // The list overload is the guarded one, so currency earned before the platform is ready is not
    // reported.
    LogEvent(platform::analytics::kEventEarnVirtualCurrency,
             {{platform::analytics::kParameterVirtualCurrencyName, currency},
              {platform::analytics::kParameterValue, value},
              {"source", source}});
}

void GAManager::VirtualCurrencySpent(const std::string& currency, double value, const std::string& itemName) {
    LogEvent(platform::analytics::kEventSpendVirtualCurrency,
             {{platform::analytics::kParameterVirtualCurrencyName, currency},
              {platform::analytics::kParameterValue, value},
              {platform::analytics::kParameterItemName, itemName}});
}

}  // namespace Tovan::Firebase::Analytics
