#pragma once
// A corner label that tells a development build from a production one at a glance.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng::ui {
class Text;
}

namespace Tovan {

/// In a development build shows "<platform>_<version>_Development"; in any other build (or without a
/// build-settings asset) switches its own object off when it starts.
class EnvironmentDebug : public eng::Component {
  public:
    eng::Ref<eng::ui::Text> text;

  protected:
    void Start() override;
};

/// The name of the platform the game runs on, such as "Android" or "Linux".
const char* PlatformName();

/// "{platform}_{version}_{environment}".
std::string EnvironmentText(const std::string& platform, const std::string& version,
                            const std::string& environment);

}  // namespace Tovan
