/*
 * Holds a loading popup up for a set time when an app-open ad is ready, and posts an unlock time
 * to the main thread.
 */
#include "services/adpolicy/AdPolicySteps.h"

#include <algorithm>

#include "engine/core/World.h"
#include "foundation/messaging/MainThreadDispatcher.h"
#include "foundation/settings/GameSettings.h"
#include "services/adpolicy/PolicySettings.h"
#include "services/ads/AdsManager.h"

eng::Routine ShowPopupAdLoading(eng::Ref<eng::Node> popup, float duration) {
    if (!Tovan::AdsManager::AdsManager::IsAppOpenAdReady() || !popup) co_return;
    popup->SetActive(true);
    co_await eng::Seconds(std::max(duration, 0.0f));
    // Looked up again because the node may have been destroyed during the wait.
    if (eng::Node* shown = popup.Get()) shown->SetActive(false);
}

void QueueAdUnlock(eng::Ref<eng::Component> owner, void (*set)(float), int Tovan::GameSettings::*countdown) {
    Tovan::Utilities::MainThreadDispatcher::RunOnMainThread([owner, set, countdown] {
        // Clock and settings are read when the task runs: fixed time 100 plus countdown 30 passes
        // 130.
        if (eng::Component* live = owner.Get())
            set(static_cast<float>(live->world().clock().fixedTime()) + PolicySettings().*countdown);
    });
}
