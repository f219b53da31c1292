#pragma once
// The house ads that the desktop's ad services serve: promotions for the maker's other games, drawn as
// SVG text in the game's candy style. Sizes are the SVG's own units.

#include <string>
#include <vector>

namespace platform::local::art {

inline constexpr const char* kBoldFontFile = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
inline constexpr const char* kTitleFontFile = "/usr/share/fonts/opentype/lobster/lobster.otf";

/// One promoted game.
struct HouseCreative {
    std::string key;  // names its sprites
    std::string game;
    std::string tagline;
    std::string callToAction;
    std::string top, bottom;  // the backdrop's colours
    std::string outline;      // the title's outline
    std::string rating;       // shown beside five stars
    bool adChoices = true;    // native ads: whether it carries the ad-choices mark
    std::string (*art)();     // 400 x 400
};
const std::vector<HouseCreative>& HouseCreatives();

std::string Backdrop(const HouseCreative& c);  // 1080 x 1920
std::string Card(const HouseCreative& c);      // 240 x 240, sliced 90: a white card tinted inside
std::string Strip(const HouseCreative& c);     // 320 x 100, sliced 44: a banner's ground
std::string GoldPill();                        // 200 x 140, sliced 66
std::string WhitePill();                       // 120 x 64, sliced 32
std::string CloseMark();                       // 100 x 100
std::string Ring();                            // 120 x 120
std::string RatingStar();                      // 60 x 60
std::string AdChoicesMark();                   // 60 x 60
std::string DebugPanel();                      // 200 x 200, sliced 60

}  // namespace platform::local::art
