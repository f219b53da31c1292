/*
 * The loader runs once through a fixed order: settings check, service start, short wait,
 * ad-revenue start, finished. LogEvent reads the resulting status and lets events through only
 * after the last step.
 */
#include "services/attribution/AppsFlyerManager.h"

#include <spdlog/spdlog.h>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "services/attribution/AppsFlyerObjectScript.h"

namespace Tovan::AppsFlyerManager {

eng::Routine AppsFlyerManager::Loader() {
    spdlog::info("AppsFlyerManager: startSDK");
    AppsFlyerObjectScript* script = _appsFlyerObjectScript.Get();
    if (!script) {
        spdlog::error("AppsFlyerManager: _appsFlyerObjectScript is null");
        co_return;
    }
    if (script->devKey.empty()) {
        spdlog::error("AppsFlyerManager: missing dev key");
        co_return;
    }
    // Switching the object on runs its OnEnable, which starts the service with the key, so the key
    // is checked before this.
    script->node().SetActive(true);
    co_await eng::Seconds(0.5);
    // Looked up again because the object may have been destroyed during the wait; debug then
    // counts as off.
    script = _appsFlyerObjectScript.Get();
    platform::Get<platform::Attribution>(world()).StartAdRevenue(script && script->isDebug);
    OnFinished();
}

void AppsFlyerManager::OnFinished() { SingletonManager::OnFinished(); }

void AppsFlyerManager::LogEvent(const std::string& eventName,
                                const std::map<std::string, std::string>& eventValues) {
    // Uses the live instance only, so an early event does not create the manager.
    AppsFlyerManager* self = Live();
    if (!self || self->GetManagerStatus() != Utilities::ManagerStatus::Finished) return;
    auto& attribution = platform::Get<platform::Attribution>(self->world());
    attribution.DebugLog("LogEvent: " + eventName);
    attribution.SendEvent(eventName, eventValues);
}

}  // namespace Tovan::AppsFlyerManager
