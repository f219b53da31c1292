#pragma once
// The queen road's drawn pictures as SVG text: the rivals' portraits, the queen, the medals of the
// hundreds, the name tags and the small badges. Sizes are the SVG's own units.

#include <string>

namespace scenes::queen_art {

inline constexpr int kRivals = 17;

/// The rivals who stand on the road, by name.
extern const char* const kRivalNames[kRivals];

std::string RivalPortrait(int i);  // 200 x 240
std::string QueenPortrait();       // 240 x 260
/// The medal of hundred `i` (0 the start, 5 the crown), in colour or as its grey socket.
std::string Medal(int i, bool lit);  // 120 x 120
std::string StarBadge();             // 160 x 80, sliced 40
std::string Star();                  // 100 x 100

/// The name tags the hundreds give, as their pictures' keys name them ("NameTag/rising_star.png").
struct NameTagLook {
    const char* key;
    const char* title;
    const char *top, *bottom, *rim;
};
inline constexpr int kNameTags = 6;
extern const NameTagLook kNameTagLooks[kNameTags];
/// A ribbon with the tag's title lettered on it; empty when the lettering font cannot be read.
std::string NameTag(const NameTagLook& look);  // 480 x 180

}  // namespace scenes::queen_art
