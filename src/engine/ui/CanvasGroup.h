#pragma once
// CanvasGroup: fades and locks a whole subtree. Alphas multiply down the tree; `interactable` false turns
// off every control below; `blocksRaycasts` false lets taps pass through every graphic below.
// An invisible (alpha 0) group still takes taps unless it stops blocking them.

#include "engine/core/Component.h"

namespace eng::ui {

class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// Starts afresh here: groups above do not count.
    bool ignoreParentGroups = false;
};

}  // namespace eng::ui
