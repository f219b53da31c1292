/*
 * Fills a label with platform, version and environment in development builds, and deactivates its
 * node otherwise. The decision is made once, in Start, so a later change of the build settings
 * does not bring the label back.
 */
#include "foundation/settings/EnvironmentDebug.h"

#include <fmt/format.h>

#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "foundation/settings/BuildSettings.h"
#include "foundation/settings/GameSettings.h"

namespace Tovan {

// Android compilers define __linux__ as well, so __ANDROID__ has to be tested first.
const char* PlatformName() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__linux__)
    return "Linux";
#elif defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
    return "macOS";
#else
    return "Unknown";
#endif
}

std::string EnvironmentText(const std::string& platform, const std::string& version,
                            const std::string& environment) {
    return fmt::format("{0}_{1}_{2}", platform, version, environment);
}

void EnvironmentDebug::Start() {
    const BuildSettings* build = BuildSettings::Instance();
    // Missing build settings count as not being a development build.
    if (!build || build->runtimeEnvironment != RuntimeEnvironment::Development) {
        node().SetActive(false);
        return;
    }
    if (eng::ui::Text* label = text.Get())
        label->text = EnvironmentText(PlatformName(), ProductVersion(), EnumName(build->runtimeEnvironment));
}

}  // namespace Tovan
