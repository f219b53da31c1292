/*
 * Registers one handler for each listed message through a macro; each captures this, so the
 * observer must still exist when one runs.
 */
#include "services/ads/IAdsManagerObserver.h"

namespace Tovan::AdsManager {

void IAdsManagerObserver::HandleAdMessages(eng::Component& self) {
#define TOVAN_AD_MESSAGE_BIND(name) \
    Utilities::HandleNotification(self, #name, [this](const Utilities::Notification& n) { name(n); });
    TOVAN_AD_MESSAGES(TOVAN_AD_MESSAGE_BIND)
#undef TOVAN_AD_MESSAGE_BIND
}

}  // namespace Tovan::AdsManager
