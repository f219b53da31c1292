#include "scenes/home/HomeScreens.h"

#include "battle/gameplay/GamePlayManager.h"
#include "battle/ui/UIManager.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "scenes/battle/BattleWidgets.h"
#include "scenes/kit/Kit.h"

// Not built yet: bare nodes where the screens will be.

namespace scenes {

HomeScreens BuildHomeScreens(eng::Scene& scene, GamePlayManager& gamePlayManager) {
    eng::Node& canvas = kit::ScreenCanvas(scene, "UICanvas");
    auto& ui = canvas.Add<UIManager>();
    ui.gamePlayManager = &gamePlayManager;
    eng::Node& panel = canvas.AddChild("uiItemPanel");
    std::vector<eng::Node*> slots, holders;
    for (int i = 0; i < 4; ++i) {
        eng::Node& slot = panel.AddChild("slot" + std::to_string(i));
        BuildItemSlotHighlight(slot, i == 3);
        slots.push_back(&slot);
        holders.push_back(&slot.AddChild("icon"));
    }
    return HomeScreens{ui,
                       canvas,
                       slots,
                       holders,
                       panel,
                       canvas.AddChild("uiLockItemPanel"),
                       BuildFinisherPicker(canvas, gamePlayManager, 4),
                       BuildLiveOverlay(canvas),
                       BuildNextConceptStrip(canvas),
                       BuildMapBanner(canvas),
                       canvas.AddChild("spawnPos"),
                       canvas.AddChild("walletPos"),
                       canvas.AddChild("StarContent"),
                       canvas.AddChild("starEndPos"),
                       nullptr,
                       nullptr,
                       canvas.AddChild("crownUI")};
}

}  // namespace scenes
