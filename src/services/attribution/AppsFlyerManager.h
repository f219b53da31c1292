#pragma once
// AppsFlyerManager: connects the game to the attribution service. It starts the service through its
// scene object, then its ad-revenue module, and offers the one call through which the game sends
// attribution events. On the ad hub it reports the revenue of every ad impression and marks the
// interstitial and rewarded milestones as events.
//
// Events asked for before the service has finished starting are dropped, not queued; a missing scene
// object or developer key leaves it starting for the whole run.

#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "foundation/singleton/SingletonManager.h"
#include "platform/Attribution.h"

namespace Tovan::AppsFlyerManager {

class AppsFlyerObjectScript;

class AppsFlyerManager : public Utilities::SingletonManager<AppsFlyerManager> {
  public:
    /// Wired by the scene builder; its object starts switched off.
    eng::Ref<AppsFlyerObjectScript> _appsFlyerObjectScript;

    /// Sends an in-app event once the service has finished starting; nothing before.
    static void LogEvent(const std::string& eventName,
                         const std::map<std::string, std::string>& eventValues = {});

    void OnFinished() override;

  protected:
    eng::Routine Loader() override;

  private:
    /// The live instance, without making one.
    static AppsFlyerManager* Live() { return _instance.Get(); }
};

}  // namespace Tovan::AppsFlyerManager
