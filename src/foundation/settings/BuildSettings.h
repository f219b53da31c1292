#pragma once
// Whether this is a development or a production build.

#include "foundation/singleton/SingletonAsset.h"
#include "foundation/util/JsonFields.h"

namespace Tovan {

enum class RuntimeEnvironment { Development, Production };
constexpr int EnumSize(RuntimeEnvironment) { return 2; }

/// "Development" or "Production".
constexpr const char* EnumName(RuntimeEnvironment environment) {
    return environment == RuntimeEnvironment::Development ? "Development" : "Production";
}

/// What remote configuration puts before every key it reads: "dev_" in development, else nothing.
constexpr const char* RemoteKeyPrefix(RuntimeEnvironment environment) {
    return environment == RuntimeEnvironment::Development ? "dev_" : "";
}

/// Read from the data assets; `--development` switches it at start-up. Never saved to a file.
class BuildSettings : public Utilities::SingletonAsset<BuildSettings> {
  public:
    RuntimeEnvironment runtimeEnvironment = RuntimeEnvironment::Development;
};
JSON_FIELDS(BuildSettings, runtimeEnvironment)

}  // namespace Tovan
