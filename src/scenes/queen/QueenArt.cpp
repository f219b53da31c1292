/*
 * Turns small tables of colours and style numbers into SVG text, one string per picture, and
 * leaves rasterising to the caller. A rival's portrait is assembled back to front: RivalPortrait
 * looks up a row, asks HairBack, HairFront and Extra for fragments that suit it, and sets them
 * between the fixed shapes of body and face. Medals and name tags fill templates from tables of
 * their own, while the queen, the star and the badge are fixed drawings. Nothing is remembered
 * between calls; the name tags alone also depend on a font file on disk.
 */
#include "scenes/queen/QueenArt.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "art/maps/NeonText.h"
#include "scenes/kit/KitArt.h"

namespace scenes::queen_art {

using kit::art::Svg;

// This table and kRivalLooks are both sized by kRivals. Raising that constant without adding a row
// to each still compiles and leaves null pointers in the new places, so the three change together.
const char* const kRivalNames[kRivals] = {"Bella", "Chloe", "Daisy", "Elle",   "Fifi", "Gigi",
                                          "Ivy",   "Jade",  "Kira",  "Luna",   "Mimi", "Nina",
                                          "Opal",  "Pia",   "Rosa",  "Stella", "Zara"};

namespace {

constexpr const char* kLetterFont = "/usr/share/fonts/opentype/lobster/lobster.otf";

// One row of the rivals' table: colours as SVG strings, pasted unchanged into the markup, and two
// numbers that choose fragments. The first row, with style 0 and extra 3, gets long hair and
// hoops.
struct Rival {
    const char *bg1, *bg2, *skin, *hair, *lips, *top;
    // HairBack draws a number without a case as the ponytail, and HairFront has a fringe of its
    // own only for 2 and 3, so a new style needs a case in the first and perhaps in the second.
    int hairStyle;  // 0 long, 1 bun, 2 curls, 3 bob, 4 ponytail
    // Value 2 also takes the eyes and brows away in RivalPortrait; a number without a case in
    // Extra adds nothing.
    int extra;      // 0 none, 1 tiara, 2 sunglasses, 3 hoops, 4 flower
};

// Seventeen rivals: every skin tone, every hair, a look each.
constexpr std::array<Rival, kRivals> kRivalLooks{{
    {"#ffd6ec", "#ff8cc6", "#ffe3cf", "#6b3a2a", "#e2246e", "#ff5fb1", 0, 3},
    {"#d8f4ff", "#7fd0ff", "#f3c7a4", "#1e1430", "#c8175d", "#5a7dff", 1, 1},
    {"#fff2c4", "#ffc94d", "#c98a62", "#1d1020", "#b0124f", "#ff8a3d", 2, 4},
    {"#e9dcff", "#b18cff", "#ffe9dc", "#f2c14e", "#ff3d7f", "#9a6bff", 3, 2},
    {"#dfffe9", "#72e0a8", "#8d5a3c", "#120a10", "#a8124a", "#19b98a", 4, 3},
    {"#ffe3d6", "#ff9a7a", "#f6d2b8", "#c2402e", "#e0245e", "#ffd23f", 0, 1},
    {"#ffe0f4", "#ff7ad0", "#5e3a2a", "#0e0810", "#d81b60", "#ff3d9a", 2, 3},
    {"#e0ecff", "#8aa8ff", "#ffdcc6", "#ff8ac4", "#ff2f7a", "#ffffff", 1, 4},
    {"#fff0e0", "#ffb46b", "#a86b48", "#3a1c10", "#b8164f", "#7a4dff", 3, 3},
    {"#e6e0ff", "#8d7bff", "#ffeede", "#d9d2e9", "#c2185b", "#23c4e0", 0, 2},
    {"#ffe8f0", "#ff9ab8", "#e8b48e", "#8a3b12", "#e91e63", "#ff6f91", 4, 1},
    {"#e0fff8", "#5fe0cf", "#4a2c20", "#0b0608", "#ad1457", "#ffd23f", 1, 3},
    {"#fff8d6", "#ffe066", "#ffd9be", "#3b2a6b", "#f0437a", "#ff5fb1", 2, 2},
    {"#f4e0ff", "#d08cff", "#c48462", "#f7d774", "#d81b60", "#3ddc97", 3, 4},
    {"#ffe4e4", "#ff8f8f", "#ffe6d2", "#1f1a2e", "#e0245e", "#b18cff", 4, 3},
    {"#e4f0ff", "#9ec4ff", "#7a4a32", "#5a2e1a", "#b0124f", "#ff8a3d", 0, 4},
    {"#fff0fa", "#ffb3e0", "#f0c09c", "#e8e8f0", "#ff2f7a", "#ff3d9a", 1, 1},
}};

// The hair behind the head. RivalPortrait places it before the clothes, neck and face, so they
// cover its middle. The coordinates are the portrait's own, with the face centred at 100, 104;
// moving the face means moving these shapes too.
std::string HairBack(const Rival& l) {
    switch (l.hairStyle) {
        case 0:
            return fmt::format(
                R"svg(<path d="M44 96 Q40 40 100 36 Q160 40 156 96 L166 212 L34 212 Z" fill="{}"/>)svg",
                l.hair);
        // The placeholder is numbered because bun and cap use the same colour; fmt does not allow
        // numbered and plain placeholders in one string.
        case 1:
            return fmt::format(R"svg(<circle cx="100" cy="30" r="24" fill="{0}"/>
                <path d="M50 96 Q48 46 100 44 Q152 46 150 96 Z" fill="{0}"/>)svg",
                               l.hair);
        case 2:
            return fmt::format(
                R"svg(<g fill="{}"><circle cx="52" cy="80" r="24"/><circle cx="148" cy="80" r="24"/>
                <circle cx="64" cy="52" r="24"/><circle cx="100" cy="42" r="26"/><circle cx="136" cy="52" r="24"/>
                <circle cx="46" cy="114" r="20"/><circle cx="154" cy="114" r="20"/>
                <circle cx="50" cy="146" r="17"/><circle cx="150" cy="146" r="17"/></g>)svg",
                l.hair);
        case 3:
            return fmt::format(R"svg(<path d="M46 100 Q42 42 100 40 Q158 42 154 100 L156 150 Q130 160 120 140
                L80 140 Q70 160 44 150 Z" fill="{}"/>)svg",
                               l.hair);
        default:
            return fmt::format(R"svg(<path d="M52 96 Q50 46 100 44 Q150 46 148 96 Z" fill="{0}"/>
                <path d="M146 60 Q186 80 172 150 Q166 186 150 200 Q160 150 140 90 Z" fill="{0}"/>)svg",
                               l.hair);
    }
}

std::string HairFront(const Rival& l) {
    if (l.hairStyle == 2)
        return fmt::format(
            R"svg(<path d="M62 78 Q80 54 100 62 Q120 52 138 78 Q118 68 100 74 Q82 66 62 78 Z" fill="{}"/>)svg",
            l.hair);
    if (l.hairStyle == 3)
        return fmt::format(
            R"svg(<path d="M56 86 Q62 52 100 52 Q140 52 146 86 L140 92 Q120 70 60 92 Z" fill="{}"/>)svg",
            l.hair);
    // Long hair, bun and ponytail share this side-swept fringe, since what tells them apart is
    // drawn by HairBack.
    return fmt::format(R"svg(<path d="M58 84 Q70 50 110 54 Q138 58 146 86 Q118 66 58 84 Z" fill="{}"/>)svg",
                       l.hair);
}

// The accessory lies over the fringe, with only the portrait's frame after it. Its colours do not
// depend on the rival, so the strings are returned without a pass through fmt.
std::string Extra(const Rival& l) {
    switch (l.extra) {
        case 1:
            return R"svg(<path d="M70 52 L78 30 L90 46 L100 22 L110 46 L122 30 L130 52 Z" fill="#ffd23f"
                stroke="#d98a00" stroke-width="3" stroke-linejoin="round"/>
                <circle cx="100" cy="40" r="5" fill="#ff3d9a"/>)svg";
        // The lenses cover y 92 to 114, about where the eyes would be: centred at 102 with a
        // radius of 11, they span 91 to 113. RivalPortrait leaves them out, so nothing peeps over
        // the rims.
        case 2:
            return R"svg(<g><rect x="62" y="92" width="34" height="22" rx="10" fill="#2a1036"/>
                <rect x="104" y="92" width="34" height="22" rx="10" fill="#2a1036"/>
                <rect x="94" y="98" width="12" height="4" fill="#2a1036"/>
                <rect x="68" y="96" width="12" height="5" rx="2" fill="#ffffff" opacity="0.6"/>
                <rect x="110" y="96" width="12" height="5" rx="2" fill="#ffffff" opacity="0.6"/></g>)svg";
        // At y 126 the face reaches about 42 to either side of x 100, so hoops centred at 60 and
        // 140 hang on its edges.
        case 3:
            return R"svg(<circle cx="60" cy="126" r="9" fill="none" stroke="#ffd23f" stroke-width="4"/>
                <circle cx="140" cy="126" r="9" fill="none" stroke="#ffd23f" stroke-width="4"/>)svg";
        case 4:
            return R"svg(<g transform="translate(140 62)"><circle cx="0" cy="-9" r="8" fill="#ff6fb5"/>
                <circle cx="9" cy="0" r="8" fill="#ff6fb5"/><circle cx="0" cy="9" r="8" fill="#ff6fb5"/>
                <circle cx="-9" cy="0" r="8" fill="#ff6fb5"/><circle cx="0" cy="0" r="6" fill="#ffe27a"/></g>)svg";
        default:
            return "";
    }
}

}  // namespace

// An index outside the table is clamped, not refused: -1 draws the first rival and 40 the last,
// number 16.
std::string RivalPortrait(int i) {
    const Rival& l = kRivalLooks[static_cast<std::size_t>(std::clamp(i, 0, kRivals - 1))];
    const bool shades = l.extra == 2;
    // Eyes, highlights and brows are one fragment, so the shades drop them all at once. The empty
    // string still fills its placeholder, which keeps the numbers of the others unchanged.
    const std::string eyes =
        shades
            ? ""
            : R"svg(<ellipse cx="80" cy="102" rx="9" ry="11" fill="#3a1c4a"/><ellipse cx="120" cy="102" rx="9" ry="11" fill="#3a1c4a"/>
                <circle cx="83" cy="98" r="3.5" fill="#ffffff"/><circle cx="123" cy="98" r="3.5" fill="#ffffff"/>
                <path d="M68 92 Q80 84 92 92" stroke="#2a1036" stroke-width="3.5" fill="none" stroke-linecap="round"/>
                <path d="M108 92 Q120 84 132 92" stroke="#2a1036" stroke-width="3.5" fill="none" stroke-linecap="round"/>)svg";
    // SVG paints in document order, so the order here is what layers the picture: background, back
    // hair, clothes, neck, face, cheeks, eyes, lips, fringe, accessory, and last the white frame,
    // which covers whatever reaches the border. The fragments go in as arguments, which fmt does
    // not scan for placeholders again. Argument 4 colours both neck and face, so they cannot drift
    // apart.
    return Svg(200, 240,
               fmt::format(R"svg(
        <defs><linearGradient id="bg" x1="0%" y1="0%" x2="0%" y2="100%">
          <stop offset="0" stop-color="{0}"/><stop offset="1" stop-color="{1}"/></linearGradient></defs>
        <rect x="0" y="0" width="200" height="240" rx="34" fill="url(#bg)"/>
        <circle cx="36" cy="40" r="6" fill="#ffffff" opacity="0.7"/><circle cx="168" cy="60" r="4" fill="#ffffff" opacity="0.7"/>
        {2}
        <path d="M30 240 Q36 176 100 170 Q164 176 170 240 Z" fill="{3}"/>
        <path d="M76 176 Q100 204 124 176" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.7"/>
        <rect x="88" y="138" width="24" height="34" rx="10" fill="{4}"/>
        <ellipse cx="100" cy="104" rx="46" ry="52" fill="{4}"/>
        <ellipse cx="72" cy="122" rx="10" ry="6" fill="#ff7aa8" opacity="0.45"/>
        <ellipse cx="128" cy="122" rx="10" ry="6" fill="#ff7aa8" opacity="0.45"/>
        {5}
        <path d="M86 132 Q100 142 114 132 Q100 138 86 132 Z" fill="{6}" stroke="{6}" stroke-width="4" stroke-linejoin="round"/>
        {7}{8}
        <rect x="3" y="3" width="194" height="234" rx="32" fill="none" stroke="#ffffff" stroke-width="6"/>)svg",
                           l.bg1, l.bg2, HairBack(l), l.top, l.skin, eyes, l.lips, HairFront(l), Extra(l)));
}

std::string QueenPortrait() {
    // The crown comes after the fringe, and its foot at y 72 hides the fringe's upper edge. The
    // two gradients need different ids, q for the disc and g for the crown, because a fill looks
    // its gradient up by id across the whole document.
    return Svg(240, 260, R"svg(
        <defs><linearGradient id="q" x1="0%" y1="0%" x2="0%" y2="100%">
          <stop offset="0" stop-color="#fff3c0"/><stop offset="1" stop-color="#ff9ad2"/></linearGradient>
          <linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">
          <stop offset="0" stop-color="#fff5b0"/><stop offset="1" stop-color="#f0a400"/></linearGradient></defs>
        <circle cx="120" cy="140" r="116" fill="url(#q)" stroke="#ffffff" stroke-width="8"/>
        <path d="M50 150 Q44 70 120 64 Q196 70 190 150 L204 250 L36 250 Z" fill="#7a2a9a"/>
        <path d="M44 260 Q50 196 120 190 Q190 196 196 260 Z" fill="#d0147a"/>
        <path d="M84 196 L120 232 L156 196" fill="none" stroke="#ffd23f" stroke-width="7" stroke-linejoin="round"/>
        <rect x="106" y="160" width="28" height="36" rx="12" fill="#f6cfb4"/>
        <ellipse cx="120" cy="128" rx="50" ry="56" fill="#f6cfb4"/>
        <ellipse cx="90" cy="148" rx="11" ry="7" fill="#ff7aa8" opacity="0.5"/>
        <ellipse cx="150" cy="148" rx="11" ry="7" fill="#ff7aa8" opacity="0.5"/>
        <path d="M86 120 Q98 108 110 120" stroke="#2a1036" stroke-width="5" fill="none" stroke-linecap="round"/>
        <path d="M130 120 Q142 108 154 120" stroke="#2a1036" stroke-width="5" fill="none" stroke-linecap="round"/>
        <path d="M80 112 L72 106 M84 108 L78 100" stroke="#2a1036" stroke-width="3" stroke-linecap="round"/>
        <path d="M160 112 L168 106 M156 108 L162 100" stroke="#2a1036" stroke-width="3" stroke-linecap="round"/>
        <path d="M104 156 Q120 170 136 156 Q120 162 104 156 Z" fill="#d0145a" stroke="#d0145a" stroke-width="5" stroke-linejoin="round"/>
        <path d="M66 96 Q80 62 124 66 Q162 70 174 100 Q140 80 100 86 Q80 88 66 96 Z" fill="#7a2a9a"/>
        <path d="M72 72 L82 24 L102 56 L120 12 L138 56 L158 24 L168 72 Z" fill="url(#g)" stroke="#c77a00"
              stroke-width="5" stroke-linejoin="round"/>
        <circle cx="120" cy="48" r="9" fill="#ff3d9a" stroke="#ffffff" stroke-width="3"/>
        <circle cx="90" cy="60" r="6" fill="#5fd4ff"/><circle cx="150" cy="60" r="6" fill="#5fd4ff"/>
        <path d="M200 40 l5 12 l12 5 l-12 5 l-5 12 l-5 -12 l-12 -5 l12 -5 z" fill="#ffffff"/>)svg");
}

// Chooses the sign by number: a heart for 0, a crown for 5, and between them as many stars as the
// number says. Lit and unlit medals share their shapes and differ in three colours, so one can
// replace the other without anything shifting.
std::string Medal(int i, bool lit) {
    static const char* const kFace[6][2] = {{"#ffd6ec", "#ff5fb1"}, {"#ffd9b0", "#d8822e"},
                                            {"#f2f4ff", "#9aa6c8"}, {"#fff2a0", "#e6a800"},
                                            {"#ffd0f0", "#e0248a"}, {"#e6fbff", "#4fc8ff"}};
    const int k = std::clamp(i, 0, 5);
    const char* top = lit ? kFace[k][0] : "#e6dcef";
    const char* rim = lit ? kFace[k][1] : "#b7a6c9";
    const char* mark = lit ? "#ffffff" : "#cdbfdc";
    std::string sign;
    if (k == 0)
        sign = fmt::format(
            R"svg(<path d="M60 84 L40 64 A11 11 0 0 1 60 50 A11 11 0 0 1 80 64 Z" fill="{}"/>)svg", mark);
    else if (k == 5)
        sign = fmt::format(R"svg(<path d="M36 80 L40 46 L52 62 L60 40 L68 62 L80 46 L84 80 Z" fill="{}"
              stroke-linejoin="round"/>)svg",
                           mark);
    else
        for (int s = 0; s < k; ++s) {
            // Centres the row on x 60 at a spacing of 18: for k = 3 the stars stand at 42, 60 and
            // 78, for k = 2 at 51 and 69. A star is 28 wide, so neighbours overlap by 10.
            const float x = 60 + (static_cast<float>(s) - (k - 1) * 0.5f) * 18.0f;
            // Only the starting point is absolute; the lowercase steps are relative to it, so x
            // alone moves the whole star.
            sign += fmt::format(
                R"svg(<path d="M{0} 50 l4 9 l10 1 l-8 6 l3 10 l-9 -6 l-9 6 l3 -10 l-8 -6 l10 -1 z" fill="{1}"/>)svg",
                x, mark);
        }
    return Svg(120, 120,
               fmt::format(R"svg(
        <circle cx="60" cy="64" r="50" fill="#5b2470" opacity="0.2"/>
        <circle cx="60" cy="60" r="50" fill="{0}" stroke="{1}" stroke-width="9"/>
        <circle cx="60" cy="60" r="36" fill="none" stroke="{1}" stroke-width="3" opacity="0.6"/>
        <ellipse cx="46" cy="38" rx="16" ry="8" fill="#ffffff" opacity="0.5"/>{2})svg",
                           top, rim, sign));
}

// The ends are half circles: the shape starts at 2 with a radius of 38, so its straight part runs
// from x 40 to 120. A slice border of 40 keeps the ends whole; a new radius or size needs a new
// border where the sprite is made.
std::string StarBadge() {
    return Svg(160, 80, R"svg(
        <defs><linearGradient id="b" x1="0%" y1="0%" x2="0%" y2="100%">
          <stop offset="0" stop-color="#fff3a8"/><stop offset="1" stop-color="#ffb31f"/></linearGradient></defs>
        <rect x="2" y="2" width="156" height="76" rx="38" fill="url(#b)" stroke="#ffffff" stroke-width="4"/>)svg");
}

std::string Star() {
    return Svg(100, 100, R"svg(
        <path d="M50 6 L61 36 L94 38 L68 58 L78 90 L50 72 L22 90 L32 58 L6 38 L39 36 Z" fill="#ffd23f"
              stroke="#d98a00" stroke-width="6" stroke-linejoin="round"/>
        <path d="M42 30 L50 14 L56 30 Z" fill="#ffffff" opacity="0.6"/>)svg");
}

const NameTagLook kNameTagLooks[kNameTags] = {
    {"NameTag/rising_star.png", "Rising Star", "#ffb3dc", "#ff4fa3", "#ffffff"},
    {"NameTag/style_icon.png", "Style Icon", "#b9e8ff", "#3f9dff", "#ffffff"},
    {"NameTag/trendsetter.png", "Trendsetter", "#c8f7d8", "#21b97a", "#ffffff"},
    {"NameTag/runway_royal.png", "Runway Royal", "#e2ccff", "#8a4dff", "#ffe27a"},
    {"NameTag/fashion_legend.png", "Fashion Legend", "#ffd2b0", "#ff6a3d", "#ffe27a"},
    {"NameTag/catwalk_queen.png", "Catwalk Queen", "#fff1a0", "#ffb000", "#ff3d9a"},
};

std::string NameTag(const NameTagLook& look) {
    // As a path the title needs no font when the SVG is rasterised. The centre is the middle of
    // the 480 by 180 picture, and a width of 330 spans 75 to 405, inside the plate's 44 to 436.
    const std::string d = art::maps::TextPathData(
        kLetterFont, look.title,
        {.centreX = 240, .centreY = 90, .capHeight = 70, .width = 330, .baselineDrop = 0.42f});
    if (d.empty()) return "";
    // The lettering is painted twice: first dark with a stroke of 12, which reaches 6 beyond the
    // letters, then plain white on top, which leaves a dark outline. The ribbon's tails come
    // before the plate so that it overlaps their inner ends.
    return Svg(480, 180,
               fmt::format(R"svg(
        <defs><linearGradient id="t" x1="0%" y1="0%" x2="0%" y2="100%">
          <stop offset="0" stop-color="{0}"/><stop offset="1" stop-color="{1}"/></linearGradient></defs>
        <path d="M8 60 L60 50 L60 140 L8 150 L30 104 Z" fill="{1}" opacity="0.8"/>
        <path d="M472 60 L420 50 L420 140 L472 150 L450 104 Z" fill="{1}" opacity="0.8"/>
        <rect x="44" y="30" width="392" height="120" rx="40" fill="url(#t)" stroke="{2}" stroke-width="8"/>
        <rect x="70" y="40" width="340" height="30" rx="15" fill="#ffffff" opacity="0.3"/>
        <path d="M240 6 l6 14 l14 6 l-14 6 l-6 14 l-6 -14 l-14 -6 l14 -6 z" fill="{2}"/>
        <path d="{3}" fill="#3a0f4e" stroke="#3a0f4e" stroke-width="12" stroke-linejoin="round"/>
        <path d="{3}" fill="#ffffff"/>)svg",
                           look.top, look.bottom, look.rim, d));
}

}  // namespace scenes::queen_art
