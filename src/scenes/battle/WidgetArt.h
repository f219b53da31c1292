#pragma once
// The battle widgets' drawn art as SVG text, and the pictures they load by asset key: the live
// viewers' avatars ("Live/avatar_{i}.png"), the map banners ("Banner/map_{id}.png") and the topics'
// pictures ("Topic/<word>_image.png").

#include <string>

namespace eng {
class World;
}
struct BannerPopupSO;

namespace scenes::widget_art {

inline constexpr int kAvatars = 20;

std::string Avatar(int i);                              // 120 x 120
std::string MapBanner(int mapId);                       // 800 x 500; a candy stage for a map it does not know
std::string Finisher(int animId);                       // 200 x 200: kiss, hip bump, spin kick, sparkle slap
std::string LiveBadge();                                // 150 x 64
std::string Eye();                                      // 64 x 64
std::string BonusStar();                                // 120 x 120
std::string Check();                                    // 80 x 80
std::string GlowFrame();                                // 160 x 160, sliced 56
std::string RowPill();                                  // 160 x 96, sliced 48
std::string Marker(const char* fill, const char* rim);  // 100 x 100
std::string TargetRing();                               // 120 x 120
std::string LivePill();                                 // 100 x 44
std::string DialZone(const char* top, const char* bottom, bool roundLeft, bool roundRight);  // 100 x 90
std::string DialFrame();  // 200 x 120, sliced 50
std::string Needle();     // 70 x 150
std::string AdRibbon();   // 200 x 60, sliced 30
std::string ConceptFrame();
/// A topic's picture by its key word (candy, royal, beach, rock, fairy, galaxy); 300 x 300.

/// Registers the avatars' keys, the `banners`' pictures and, for keys nothing else serves, the topics'
/// pictures with the world's asset store, once; they are drawn on workers.
void Provide(eng::World& world, const BannerPopupSO& banners);

}  // namespace scenes::widget_art
