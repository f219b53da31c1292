#pragma once
// The attribution service's own scene object: it carries the service's settings, and switching its
// object on starts the service with them. The developer key is a secret with a placeholder here;
// nothing writes it to a log or a file.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "platform/Attribution.h"

namespace Tovan::AppsFlyerManager {

class AppsFlyerObjectScript : public eng::Component {
  public:
    std::string devKey = "attribution-dev-key";
    std::string appID = "com.tovan.lumevia";
    bool isDebug = false;

  protected:
    void OnEnable() override {
        platform::Get<platform::Attribution>(world()).Start({devKey, appID, isDebug});
    }
};

}  // namespace Tovan::AppsFlyerManager
