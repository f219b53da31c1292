/*
 * Chooses the source afresh on each call; the static defaults keep the returned reference valid
 * even with no asset loaded.
 */
#include "services/adpolicy/PolicySettings.h"

#include "foundation/flow/GameManager.h"
#include "foundation/settings/GameSettings.h"

const Tovan::GameSettings& PolicySettings() {
    if (GameManager* gm = GameManager::Instance.Get())
        if (gm->gameSettings) return *gm->gameSettings;
    if (Tovan::GameSettings* asset = Tovan::GameSettings::Instance()) return *asset;
    static const Tovan::GameSettings defaults;
    return defaults;
}
