/*
 * Turns an icon's name into SVG text with a nominal size, and that text into a sprite for the user
 * interface. GameIconSvg is one long chain of name tests whose branches fill in the text and,
 * where it is not 100 x 100, the size; Star, Face and Ribbon build the parts that several icons
 * share. GameIcon calls it and passes the result to the sprite collection of the world's UI
 * system. An unknown name travels through as empty text and ends as a null sprite. Apart from
 * constant strings nothing is kept here between calls.
 */
#include "scenes/kit/GameIcons.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "scenes/kit/KitArt.h"

namespace kit {
namespace {

using art::Svg;

// Returns a five-pointed star as a bare polygon, to be placed inside a larger SVG body. The tips
// lie at `r` from the centre and the notches at 0.45 of that. The stroke is centred on the
// outline, so the ink reaches sw / 2 beyond `r`.
std::string Star(float cx, float cy, float r, const char* fill, const char* stroke, float sw) {
    std::string pts;
    // Ten corners, one every 36 degrees, with tips at the even steps and notches at the odd ones.
    for (int i = 0; i < 10; ++i) {
        // The start angle is minus a quarter turn, which points straight up because y grows
        // downwards in SVG. With centre (50, 50) and `r` 46 the first corner is 50.0,4.0 and the
        // second, at radius 20.7, is 62.2,33.3.
        const float a = -1.5707963f + static_cast<float>(i) * 0.6283185f;
        const float rr = (i % 2 == 0) ? r : r * 0.45f;
        pts += fmt::format("{:.1f},{:.1f} ", cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    // A polygon closes itself, so the first corner is not repeated at the end of the list.
    return fmt::format(
        R"(<polygon points="{}" fill="{}" stroke="{}" stroke-width="{}" stroke-linejoin="round"/>)", pts,
        fill, stroke, sw);
}

// A face for the reaction row: a round candy face; `mouth` and `eyes` are SVG bodies.
std::string Face(const char* top, const char* bottom, const std::string& eyes, const std::string& mouth) {
    // The eyes and the mouth come last so that they are painted over the disc, and their
    // coordinates must be in this 100 x 100 space, where the disc is centred on (50, 49). The
    // shadow disc sits 4 lower and ends at 97, inside the canvas.
    return Svg(100, 100,
               fmt::format(R"svg(
<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="{0}"/><stop offset="1" stop-color="{1}"/></linearGradient></defs>
<circle cx="50" cy="53" r="44" fill="#5b2470" fill-opacity="0.25"/>
<circle cx="50" cy="49" r="44" fill="url(#g)" stroke="#ffffff" stroke-width="5"/>
<ellipse cx="38" cy="24" rx="16" ry="7" fill="#ffffff" fill-opacity="0.55"/>
<circle cx="24" cy="60" r="7" fill="#ff6fae" fill-opacity="0.55"/><circle cx="76" cy="60" r="7" fill="#ff6fae" fill-opacity="0.55"/>
{2}{3})svg",
                           top, bottom, eyes, mouth));
}

// Shared by face1 and face4. The centres, (35, 44) and (65, 44), are also those of face3's star
// eyes, so the eyes keep their place from one face to another.
const std::string kDotEyes =
    R"(<circle cx="35" cy="44" r="6" fill="#5b2470"/><circle cx="65" cy="44" r="6" fill="#5b2470"/>)";

// Draws a banner in a fixed 400 x 140 space. The gradient runs across from `a` to `b` in the
// middle and back to `a`, and `edge` colours the two notched tails.
std::string Ribbon(const char* a, const char* b, const char* edge) {
    // The tails are drawn first, so the band, which starts at 30, covers their inner ends, which
    // reach in to 46. The band's shadow is the same rectangle 6 units lower.
    return Svg(400, 140,
               fmt::format(R"svg(
<defs><linearGradient id="r" x1="0%" y1="0%" x2="100%" y2="0%"><stop offset="0" stop-color="{0}"/><stop offset="0.5" stop-color="{1}"/><stop offset="1" stop-color="{0}"/></linearGradient></defs>
<path d="M4 40 L46 40 L46 124 L4 124 L26 82 Z" fill="{2}"/><path d="M396 40 L354 40 L354 124 L396 124 L374 82 Z" fill="{2}"/>
<rect x="30" y="16" width="340" height="100" rx="26" fill="#3b0d45" fill-opacity="0.25"/>
<rect x="30" y="10" width="340" height="100" rx="26" fill="url(#r)" stroke="#ffffff" stroke-width="6"/>
<rect x="52" y="20" width="296" height="22" rx="11" fill="#ffffff" fill-opacity="0.35"/>)svg",
                           a, b, edge));
}

}  // namespace

// The name has to match exactly. A branch whose picture is not 100 x 100 must set `w` and `h` as
// well, to the same numbers it gives to Svg, since the caller learns the proportions from them
// alone.
std::string GameIconSvg(const std::string& name, int* width, int* height) {
    int w = 100, h = 100;
    std::string svg;
    if (name == "ruby") {
        svg = art::Ruby();
        h = 90;
    } else if (name == "star") {
        // The first star is a shadow, 4 units lower and without a stroke width, so it has to come
        // before the gold one. The pale ellipse is a highlight on top of both.
        svg = Svg(100, 100,
                  Star(50, 54, 46, "#5b2470", "#5b2470", 0) + Star(50, 50, 46, "#ffd23f", "#e08a00", 5) +
                      R"(<ellipse cx="40" cy="34" rx="10" ry="6" fill="#fff" fill-opacity="0.7"/>)");
    } else if (name == "heart") {
        svg = Svg(100, 100, R"svg(
<path d="M50 92 C14 66 4 46 10 28 C16 10 40 6 50 24 C60 6 84 10 90 28 C96 46 86 66 50 92 Z" fill="#ff2f86" stroke="#ffffff" stroke-width="6" stroke-linejoin="round"/>
<ellipse cx="30" cy="30" rx="9" ry="6" fill="#fff" fill-opacity="0.7"/>)svg");
    } else if (name == "calendar") {
        svg = Svg(100, 100, R"svg(
<rect x="12" y="18" width="76" height="70" rx="14" fill="#ffffff" stroke="#7a3cc8" stroke-width="6"/>
<path d="M12 32 Q12 18 26 18 L74 18 Q88 18 88 32 L88 40 L12 40 Z" fill="#ff3d9a"/>
<rect x="28" y="8" width="8" height="20" rx="4" fill="#7a3cc8"/><rect x="64" y="8" width="8" height="20" rx="4" fill="#7a3cc8"/>
<rect x="26" y="50" width="12" height="10" rx="3" fill="#c88cff"/><rect x="44" y="50" width="12" height="10" rx="3" fill="#c88cff"/>
<rect x="62" y="50" width="12" height="10" rx="3" fill="#ff8fd0"/><rect x="26" y="66" width="12" height="10" rx="3" fill="#c88cff"/>
<rect x="44" y="66" width="12" height="10" rx="3" fill="#c88cff"/>)svg");
    } else if (name == "gift") {
        // The band is drawn after the box and the lid so that it crosses both, and the bow comes
        // last, above the lid.
        svg = Svg(100, 100, R"svg(
<rect x="14" y="40" width="72" height="50" rx="8" fill="#ff5fb1" stroke="#ffffff" stroke-width="5"/>
<rect x="8" y="28" width="84" height="20" rx="6" fill="#ff8fd0" stroke="#ffffff" stroke-width="5"/>
<rect x="44" y="28" width="12" height="62" fill="#ffd23f"/>
<path d="M50 28 C36 8 18 14 26 26 Z M50 28 C64 8 82 14 74 26 Z" fill="#ffd23f" stroke="#e08a00" stroke-width="4"/>)svg");
    } else if (name == "trophy") {
        svg = Svg(100, 100, R"svg(
<path d="M28 12 L72 12 L70 44 Q66 62 50 64 Q34 62 30 44 Z" fill="#ffd23f" stroke="#e08a00" stroke-width="5" stroke-linejoin="round"/>
<path d="M28 20 Q10 20 14 36 Q18 48 32 50" fill="none" stroke="#e08a00" stroke-width="6"/>
<path d="M72 20 Q90 20 86 36 Q82 48 68 50" fill="none" stroke="#e08a00" stroke-width="6"/>
<rect x="44" y="62" width="12" height="14" fill="#e08a00"/><rect x="28" y="76" width="44" height="14" rx="5" fill="#ff3d9a" stroke="#ffffff" stroke-width="4"/>
<ellipse cx="42" cy="26" rx="6" ry="10" fill="#fff" fill-opacity="0.6"/>)svg");
    } else if (name == "hanger") {
        svg = Svg(100, 100, R"svg(
<path d="M30 20 Q50 6 62 20 Q70 30 52 38 L50 48" fill="none" stroke="#7a3cc8" stroke-width="6" stroke-linecap="round"/>
<path d="M50 46 L16 70 L84 70 Z" fill="none" stroke="#7a3cc8" stroke-width="6" stroke-linejoin="round"/>
<path d="M32 60 L68 60 L78 92 L22 92 Z" fill="#ff5fb1" stroke="#ffffff" stroke-width="4"/>
<path d="M36 60 Q50 72 64 60" fill="none" stroke="#ffd23f" stroke-width="4"/>)svg");
    } else if (name == "camera") {
        // The gradient's id has to be unique only within its own document. Each icon is a separate
        // one, so short ids such as "c" here and "b" on the card back can be chosen freely.
        svg = Svg(100, 100, R"svg(
<defs><linearGradient id="c" x1="0%" y1="0%" x2="100%" y2="100%"><stop offset="0" stop-color="#ffb347"/><stop offset="0.5" stop-color="#ff3d9a"/><stop offset="1" stop-color="#7a3cc8"/></linearGradient></defs>
<rect x="10" y="26" width="80" height="60" rx="16" fill="url(#c)" stroke="#ffffff" stroke-width="5"/>
<rect x="34" y="16" width="32" height="14" rx="5" fill="#ff3d9a" stroke="#ffffff" stroke-width="4"/>
<circle cx="50" cy="56" r="18" fill="none" stroke="#ffffff" stroke-width="6"/><circle cx="74" cy="38" r="4" fill="#ffffff"/>)svg");
    } else if (name == "crown") {
        svg = Svg(100, 100, R"svg(
<path d="M10 76 L16 28 L34 50 L50 18 L66 50 L84 28 L90 76 Z" fill="#ffd23f" stroke="#e08a00" stroke-width="5" stroke-linejoin="round"/>
<rect x="10" y="74" width="80" height="14" rx="5" fill="#ffb81f" stroke="#e08a00" stroke-width="4"/>
<circle cx="50" cy="62" r="7" fill="#ff2f6d"/><circle cx="28" cy="66" r="5" fill="#4fc3ff"/><circle cx="72" cy="66" r="5" fill="#4fc3ff"/>
<circle cx="16" cy="26" r="6" fill="#ffd23f" stroke="#e08a00" stroke-width="3"/><circle cx="50" cy="16" r="6" fill="#ffd23f" stroke="#e08a00" stroke-width="3"/><circle cx="84" cy="26" r="6" fill="#ffd23f" stroke="#e08a00" stroke-width="3"/>)svg");
    } else if (name == "palette") {
        svg = Svg(100, 100, R"svg(
<path d="M50 8 C20 8 6 30 8 52 C10 76 30 92 50 92 C60 92 62 84 58 78 C54 72 58 64 68 66 C84 68 94 58 92 44 C90 22 72 8 50 8 Z" fill="#ffffff" stroke="#7a3cc8" stroke-width="5"/>
<circle cx="30" cy="40" r="8" fill="#ff3d9a"/><circle cx="48" cy="26" r="8" fill="#ffd23f"/><circle cx="70" cy="32" r="8" fill="#4fc3ff"/><circle cx="28" cy="62" r="8" fill="#7a3cc8"/>)svg");
    } else if (name == "finger") {
        // This picture is taller than it is wide, so both defaults are replaced.
        w = 120;
        h = 150;
        svg = Svg(120, 150, R"svg(
<path d="M44 12 Q56 4 62 16 L62 66 Q70 58 80 64 Q90 62 94 72 Q104 70 106 82 L106 108 Q104 134 82 142 L58 142 Q40 138 32 118 L18 90 Q14 78 24 76 Q32 74 40 86 L40 20 Q40 14 44 12 Z" fill="#ffe0cc" stroke="#5b2470" stroke-width="6" stroke-linejoin="round"/>
<path d="M62 66 L62 84 M80 64 L80 84 M94 72 L94 88" stroke="#5b2470" stroke-width="4" stroke-linecap="round"/>)svg");
    } else if (name == "lock") {
        svg = Svg(100, 100, R"svg(
<path d="M30 44 L30 32 Q30 12 50 12 Q70 12 70 32 L70 44" fill="none" stroke="#ffffff" stroke-width="10"/>
<rect x="18" y="42" width="64" height="48" rx="12" fill="#ffb81f" stroke="#ffffff" stroke-width="5"/>
<circle cx="50" cy="62" r="7" fill="#7a3c00"/><rect x="47" y="64" width="6" height="14" rx="3" fill="#7a3c00"/>)svg");
    } else if (name == "shield") {
        svg = Svg(100, 100, R"svg(
<path d="M50 8 L86 20 L84 52 Q80 78 50 92 Q20 78 16 52 L14 20 Z" fill="#4fc3ff" stroke="#ffffff" stroke-width="6" stroke-linejoin="round"/>
<path d="M34 50 L46 62 L68 38" fill="none" stroke="#ffffff" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>)svg");
    } else if (name == "play") {
        svg = art::PlayMark();
    } else if (name == "walk") {
        svg = Svg(100, 100, R"svg(
<path d="M22 70 Q30 40 50 36 Q58 36 62 46 L70 70 L84 74 Q90 78 84 84 L26 84 Q16 82 22 70 Z" fill="#ff3d9a" stroke="#ffffff" stroke-width="5" stroke-linejoin="round"/>
<path d="M66 70 L70 92" stroke="#7a3cc8" stroke-width="6" stroke-linecap="round"/>
<path d="M12 30 L30 30 M8 44 L24 44 M16 58 L26 58" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>)svg");
    } else if (name == "effect") {
        // The large star goes first because the small ones overlap its box, which spans 10 to 90,
        // and have to lie on top of it.
        svg = Svg(100, 100,
                  Star(50, 50, 40, "#ffffff", "#c88cff", 5) + Star(22, 24, 12, "#ffd23f", "#ffffff", 3) +
                      Star(80, 76, 14, "#4fc3ff", "#ffffff", 3));
    } else if (name == "paw") {
        svg = Svg(100, 100, R"svg(
<ellipse cx="50" cy="66" rx="24" ry="20" fill="#ff8fd0" stroke="#ffffff" stroke-width="5"/>
<circle cx="22" cy="40" r="10" fill="#ff8fd0" stroke="#ffffff" stroke-width="4"/><circle cx="40" cy="24" r="10" fill="#ff8fd0" stroke="#ffffff" stroke-width="4"/>
<circle cx="62" cy="24" r="10" fill="#ff8fd0" stroke="#ffffff" stroke-width="4"/><circle cx="80" cy="40" r="10" fill="#ff8fd0" stroke="#ffffff" stroke-width="4"/>)svg");
    } else if (name == "ribbon0") {
        // Ribbon works in 400 x 140 whatever its colours, so each ribbon branch must report that
        // size; with the default the sprite would be declared square.
        svg = Ribbon("#ff3d9a", "#ff8fd0", "#b0105f");
        w = 400;
        h = 140;
    } else if (name == "ribbon1") {
        svg = Ribbon("#8a4dff", "#c88cff", "#5b2470");
        w = 400;
        h = 140;
    } else if (name == "ribbon2") {
        svg = Ribbon("#ff7a3d", "#ffb347", "#b84a00");
        w = 400;
        h = 140;
    } else if (name == "cardBack") {
        w = 160;
        h = 200;
        // The star is appended inside the body, after the card, so it is painted over it. Its
        // centre (80, 97) is the middle of the card's rectangle, which spans 6 to 154 across and 4
        // to 190 down.
        svg = Svg(160, 200,
                  R"svg(
<defs><linearGradient id="b" x1="0%" y1="0%" x2="100%" y2="100%"><stop offset="0" stop-color="#ff5fb1"/><stop offset="1" stop-color="#8a4dff"/></linearGradient></defs>
<rect x="6" y="10" width="148" height="186" rx="22" fill="#3b0d45" fill-opacity="0.25"/>
<rect x="6" y="4" width="148" height="186" rx="22" fill="url(#b)" stroke="#ffffff" stroke-width="7"/>
<rect x="22" y="20" width="116" height="154" rx="14" fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="4" stroke-dasharray="10 8"/>)svg" +
                      Star(80, 97, 30, "#ffd23f", "#ffffff", 4));
    } else if (name == "cardFront") {
        // The size, the outline and the shadow are the same as on the card back, so a card keeps
        // its shape when one side replaces the other. A change to one needs the same change to the
        // other.
        w = 160;
        h = 200;
        svg = Svg(160, 200, R"svg(
<rect x="6" y="10" width="148" height="186" rx="22" fill="#3b0d45" fill-opacity="0.25"/>
<rect x="6" y="4" width="148" height="186" rx="22" fill="#ffffff" stroke="#ff5fb1" stroke-width="7"/>
<rect x="18" y="14" width="124" height="40" rx="14" fill="#ffe3f3"/>)svg");
    } else if (name == "polaroid") {
        w = 200;
        h = 280;
        // The picture area is 160 x 213, close to 3:4. It leaves a white border of 12 units at the
        // top and sides and 37 at the bottom, where the area ends at 231 and the frame at 268.
        svg = Svg(200, 280, R"svg(
<rect x="8" y="14" width="184" height="262" rx="10" fill="#3b0d45" fill-opacity="0.3"/>
<rect x="8" y="6" width="184" height="262" rx="10" fill="#ffffff"/>
<rect x="20" y="18" width="160" height="213" fill="#f3e6ff"/>)svg");
    } else if (name.rfind("face", 0) == 0 && name.size() == 5) {
        // The test above demands exactly five characters starting with "face", so index 4 is the
        // last one. "face" and "face10" never get here and give empty text.
        switch (name[4]) {
            case '0':
                // The mouth is a frown because y grows downwards: the curve's ends are at 72 and
                // its control point at 62, so its middle rises to 67.
                svg = Face(
                    "#b8d8ff", "#7aa8ff",
                    R"(<path d="M28 42 L42 46 M72 42 L58 46" stroke="#5b2470" stroke-width="6" stroke-linecap="round"/>)",
                    R"(<path d="M34 72 Q50 62 66 72" fill="none" stroke="#5b2470" stroke-width="6" stroke-linecap="round"/>)");
                break;
            case '1':
                // The same kind of curve turned over: ends at 66 and a control point at 76 put the
                // middle at 71, below the corners, which makes a smile.
                svg = Face(
                    "#fff2a8", "#ffd23f", kDotEyes,
                    R"(<path d="M36 66 Q50 76 64 66" fill="none" stroke="#5b2470" stroke-width="6" stroke-linecap="round"/>)");
                break;
            case '2':
                // The eyes are arcs that bulge upwards, as when squeezed shut by laughter, and the
                // mouth is a closed, filled shape rather than a line.
                svg = Face(
                    "#ffd0ec", "#ff8fd0",
                    R"(<path d="M28 46 Q35 36 42 46 M58 46 Q65 36 72 46" fill="none" stroke="#5b2470" stroke-width="6" stroke-linecap="round"/>)",
                    R"(<path d="M32 62 Q50 86 68 62 Z" fill="#ff2f6d" stroke="#5b2470" stroke-width="5" stroke-linejoin="round"/>)");
                break;
            case '3':
                // Star returns bare polygons, so two of them can be joined and passed as the eyes.
                svg = Face(
                    "#ffe066", "#ffb81f",
                    Star(35, 44, 11, "#ff2f6d", "#ff2f6d", 1) + Star(65, 44, 11, "#ff2f6d", "#ff2f6d", 1),
                    R"(<path d="M30 62 Q50 90 70 62 Z" fill="#ff2f6d" stroke="#5b2470" stroke-width="5" stroke-linejoin="round"/>)");
                break;
            case '4':
                // A straight mouth, so the digits are not one scale: 0 to 3 go from sad to
                // delighted, and 4 is neutral.
                svg = Face(
                    "#f0e0ff", "#c88cff", kDotEyes,
                    R"(<path d="M38 68 L62 68" stroke="#5b2470" stroke-width="6" stroke-linecap="round"/>)");
                break;
            default:
                // Another last character, as in "face7", leaves the text empty, just like an
                // unknown name.
                break;
        }
    }
    // Either pointer may be null. An unknown name still reports 100 x 100, so callers have to test
    // the text to know whether there is an icon.
    if (width) *width = w;
    if (height) *height = h;
    return svg;
}

// The node serves only to reach its world, so any node of the right world will do. The result is
// null for an unknown name, and callers have to expect that.
std::shared_ptr<eng::ui::Sprite> GameIcon(eng::Node& anyNode, const std::string& name) {
    int w = 0, h = 0;
    const std::string svg = GameIconSvg(name, &w, &h);
    // Stops before the sprite collection is touched, so no entry is requested for a name without a
    // picture.
    if (svg.empty()) return nullptr;
    // The key holds the icon's name, as in "kit.game.star", which keeps the icons apart from one
    // another; the prefix sets them off from sprites with other keys.
    return anyNode.world().Service<eng::ui::UiSystem>().sprites().Svg(
        "kit.game." + name, svg, {static_cast<float>(w), static_cast<float>(h)});
}

}  // namespace kit
