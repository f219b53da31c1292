#include "scenes/battle/BattleWidgets.h"

#include "battle/widgets/ChoseItem.h"
#include "battle/widgets/FakeLiveManager.h"
#include "battle/widgets/MapBanner.h"
#include "battle/widgets/MultiRewardRuby.h"
#include "battle/widgets/UINextConceptHome.h"
#include "battle/widgets/UiAttackAnimPanel.h"
#include "engine/core/Node.h"

// Not built yet: each builder makes a bare node with its component.
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace scenes {

ChoseItem& BuildItemSlotHighlight(eng::Node& slot, bool adSlot) { return slot.Add<ChoseItem>(); }
UiAttackAnimPanel& BuildFinisherPicker(eng::Node& canvas, GamePlayManager& gamePlayManager,
                                       int finisherCount) {
    return canvas.AddChild("uiAttackAnim").Add<UiAttackAnimPanel>();
}
FakeLiveManager& BuildLiveOverlay(eng::Node& canvas) {
    return canvas.AddChild("fakeLive").Add<FakeLiveManager>();
}
UINextConceptHome& BuildNextConceptStrip(eng::Node& parent) {
    return parent.AddChild("uiNextConcept").Add<UINextConceptHome>();
}
MapBanner& BuildMapBanner(eng::Node& canvas) { return canvas.AddChild("mapBanner").Add<MapBanner>(); }
MultiRewardRuby& BuildMultiRewardRuby(eng::Node& parent) {
    return parent.AddChild("uiMultiRewardRuby").Add<MultiRewardRuby>();
}

}  // namespace scenes
