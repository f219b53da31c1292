#pragma once
// Steps that every ad policy takes alike: the loading popup before an app-open ad, and the capping
// updates after a full-screen ad.

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Tovan {
class GameSettings;
}

/// When an app-open ad is ready and there is a popup: shows it, waits max(duration, 0) seconds of game
/// time and hides it. Otherwise ends at once.
eng::Routine ShowPopupAdLoading(eng::Ref<eng::Node> popup, float duration);

/// Queues on the dispatcher a new unlock time for `set`: the fixed-step clock at the drain plus the
/// `countdown` setting read then. Nothing happens once `owner` has gone.
void QueueAdUnlock(eng::Ref<eng::Component> owner, void (*set)(float), int Tovan::GameSettings::*countdown);
