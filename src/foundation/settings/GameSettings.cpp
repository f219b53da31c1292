/*
 * Takes the name and version from the running build, again after each load, since both are stored
 * fields.
 */
#include "foundation/settings/GameSettings.h"

namespace Tovan {

const char* ProductName() { return LUMEVIA_PRODUCT_NAME; }
const char* ProductVersion() { return LUMEVIA_VERSION; }

void GameSettings::OnEnable() {
    gameName = ProductName();
    gameVersion = ProductVersion();
}

void GameSettings::AfterLoad() { OnEnable(); }

}  // namespace Tovan
