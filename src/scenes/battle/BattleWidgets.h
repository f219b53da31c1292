#pragma once
// The battle's widgets as the screens place them: each builder makes the widget's nodes under `parent`
// and returns its component, wired.

#include <memory>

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
class ScreenshotHandler;
struct BannerPopupSO;

namespace scenes {

/// The highlight and, on the ad slot, the watch-an-ad marker of an item slot.
ChoseItem& BuildItemSlotHighlight(eng::Node& slot, bool adSlot);
/// The finisher picker, one entry a finishing animation, hidden below the screen's bottom edge.
UiAttackAnimPanel& BuildFinisherPicker(eng::Node& canvas, GamePlayManager& gamePlayManager,
                                       int finisherCount);
/// The same, not yet told its battle controller.
UiAttackAnimPanel& BuildFinisherPicker(eng::Node& canvas, int finisherCount);
/// The live-stream overlay, out of sight to the left until a live battle slides it in; its object
/// starts switched off.
FakeLiveManager& BuildLiveOverlay(eng::Node& canvas);
/// The home strip towards the next special topic.
UINextConceptHome& BuildNextConceptStrip(eng::Node& parent);
/// The locked-map banner popup, hidden.
MapBanner& BuildMapBanner(eng::Node& canvas);
/// The win screen's multiplier needle with its reward label and ad button (`adsBtn`, whose button the
/// win screen wires; a tap also stops the needle).
MultiRewardRuby& BuildMultiRewardRuby(eng::Node& parent);
/// The photo taker and its camera, switched off (it draws only when a photo is taken), aimed for the
/// player's end-of-game camera holder that CameraSetParent puts it under.
ScreenshotHandler& BuildPhotoCamera(eng::Node& parent);
/// The map banners the battle controller chooses from (`GamePlayManager::bannerPopup`), read once.
std::shared_ptr<const BannerPopupSO> MapBannerContent();

}  // namespace scenes
