#pragma once
// What the desktop's ad services put on screen: full-screen house ads, banner and medium-rectangle
// views, and the mediation debugging screen. Each sits on a canvas of its own above everything the game
// draws, kept across scene loads. Builders only: the services decide what the parts do.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/local/HouseAdArt.h"

namespace platform::local {

/// Above the game and its popups: the banner and medium rectangle, then what covers the whole app.
inline constexpr int kAdViewSortingOrder = 29000;
inline constexpr int kFullScreenSortingOrder = 30000;

/// The canvas of that sorting order named `name`, made on first use.
eng::Node& AdCanvas(eng::World& world, const std::string& name, int sortingOrder);

struct FullScreenAd {
    eng::Ref<eng::Node> root;
    eng::Ref<eng::ui::Image> ring;  // the countdown, a closing circle around the close button
    eng::Ref<eng::ui::Text> count;
    eng::Ref<eng::ui::Text> reward;  // rewarded ads only
    eng::Ref<eng::ui::Button> close;
    eng::Ref<eng::ui::Button> install;
};
/// A house ad over the whole screen: the promoted game, its call to action, an "Ad" badge and a close
/// button ringed by the countdown. `rewarded` adds the reward line. Node names: `name`, "closeBtn",
/// "installBtn".
FullScreenAd BuildFullScreenAd(eng::Node& canvas, const std::string& name, const art::HouseCreative& creative,
                               bool rewarded);
/// Starts drawing the creative's full-screen pictures (backdrop and art) ahead of its show, off the main
/// thread, so that the frame that shows the ad only places them.
void PrepareFullScreenAd(eng::World& world, const art::HouseCreative& creative);
/// Sets the countdown: `left` seconds of `total`.
void ShowCountdown(FullScreenAd& ad, double left, double total);

struct AdView {
    eng::Ref<eng::Node> root;  // the view's strip, as wide as the screen for a banner
    eng::Ref<eng::ui::Image> strip;
    eng::Ref<eng::Node> creative;  // the ad itself, rebuilt for every load
    eng::Ref<eng::ui::Button> button;
};
/// An empty view: 960 x 150 for a banner, 900 x 750 for a medium rectangle (canvas units).
AdView BuildAdView(eng::Node& canvas, const std::string& name, bool mrec);
/// Shows `creative` in the view.
void FillAdView(AdView& view, const art::HouseCreative& creative, bool mrec);
/// Moves the view to a preset place (an AdViewPosition's index) or, when `custom`, its top-left corner
/// to `topLeft` (canvas units from the screen's top-left).
void PlaceAdView(AdView& view, bool mrec, int preset, bool custom, glm::vec2 topLeft);

struct DebuggerScreen {
    eng::Ref<eng::Node> root;
    std::vector<eng::Ref<eng::ui::Text>> states;  // one a row
    eng::Ref<eng::ui::Text> footer;
    eng::Ref<eng::ui::Button> close;
};
/// The debugging screen: a row per entry of `rows` (its label and unit id), then a footer line.
DebuggerScreen BuildDebugger(eng::Node& canvas, const std::vector<std::pair<std::string, std::string>>& rows);

}  // namespace platform::local
