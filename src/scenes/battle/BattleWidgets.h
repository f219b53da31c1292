#pragma once
// The battle's widgets as the screens place them: each builder makes the widget's nodes under `parent`
// and returns its component, wired.

namespace eng {
class Node;
}
class GamePlayManager;
class ChoseItem;
class UiAttackAnimPanel;
class FakeLiveManager;
class UINextConceptHome;
class MapBanner;
class MultiRewardRuby;

namespace scenes {

/// The highlight and, on the ad slot, the watch-an-ad marker of an item slot.
ChoseItem& BuildItemSlotHighlight(eng::Node& slot, bool adSlot);
/// The finisher picker, one entry a finishing animation, hidden below the screen's bottom edge.
UiAttackAnimPanel& BuildFinisherPicker(eng::Node& canvas, GamePlayManager& gamePlayManager,
                                       int finisherCount);
/// The live-stream overlay, out of sight to the left until a live battle slides it in.
FakeLiveManager& BuildLiveOverlay(eng::Node& canvas);
/// The home strip towards the next special topic.
UINextConceptHome& BuildNextConceptStrip(eng::Node& parent);
/// The locked-map banner popup, hidden.
MapBanner& BuildMapBanner(eng::Node& canvas);
/// The win screen's multiplier needle with its reward label and ad button.
MultiRewardRuby& BuildMultiRewardRuby(eng::Node& parent);

}  // namespace scenes
