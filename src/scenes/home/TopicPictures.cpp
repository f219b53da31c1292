/*
 * Builds the topic pictures as SVG text from one table of palettes and emblems, and offers them to
 * the asset store as images made on demand. A key such as "Topic/candy_icon.png" reaches the
 * resolver, which splits it into a theme and a kind; TopicPictureSvg then picks the table row and
 * one of three layouts, and a worker job turns the text into an image. Celebrities go through a
 * second table pairing theme words with first names, read one way by the resolver and the other
 * way by CelebrityPictureKey. ProvideTopicPictures has to run on a world before its store can
 * answer such keys.
 */
#include "scenes/home/TopicPictures.h"

#include <fmt/format.h>

#include <memory>
#include <utility>

#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"

namespace scenes {
namespace {

// One row of the table. The strings are pasted unchanged into SVG attributes and groups, so the
// colours must be valid SVG colours and the emblem well-formed markup. They point at string
// literals, so a Theme owns nothing.
struct Theme {
    // The word before the underscore in a picture key, "candy" in "Topic/candy_icon.png".
    // kCelebrities repeats it and the spellings must agree: a celebrity whose word has no row here
    // would be drawn with the first row's colours.
    const char* name;
    // The two stops of a top-to-bottom gradient, which also fills the round badge and the avatar's
    // background. The hidden card replaces both with its own pair.
    const char *top, *bottom;  // the card's sky
    // The hair colour fills two shapes of the avatar: the mass behind the face and the fringe over
    // it.
    const char *hair, *accent;
    // Card scales the box by 2.4 to 240 units, Icon by 1.2 to 120 and Avatar by 0.75 to 75, so art
    // outside 0 to 100 spills past the space kept for it. The emblem shares a document with a
    // gradient whose id is "s", so it must not define that id itself.
    const char* emblem;  // drawn in a 100 x 100 box
};

// Emblems in a 100 x 100 box: a lollipop, a crown, a sun over waves, a star with a bolt, a flower with
// wings, a ringed planet, a tennis ball, a cocoa mug, a cowboy hat, a picnic basket, a briefcase, a
// ballerina, a sneaker, a bow, a witch's hat under the moon, a hibiscus, a game pad, an umbrella, a
// mermaid's tail, wings under a halo, a microphone, a snowflake, a disco ball, a ring, a neon heart, a
// ship's wheel, a cherry blossom and a flame.
// clang-format off
const Theme kThemes[] = {
    {"candy", "#ffb3e1", "#ff5fb1", "#ff7ac8", "#ffd23f",
     R"svg(<rect x="46" y="50" width="8" height="46" rx="4" fill="#ffffff"/><circle cx="50" cy="38" r="30" fill="#ff3d9a" stroke="#ffffff" stroke-width="5"/><path d="M50 38 m-18 0 a18 18 0 1 1 18 18 a10 10 0 1 1 -10 -10" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>)svg"},
    {"royal", "#d9c4ff", "#8a4dff", "#ffd26b", "#ffd23f",
     R"svg(<path d="M10 76 L16 28 L34 50 L50 18 L66 50 L84 28 L90 76 Z" fill="#ffd23f" stroke="#b86a00" stroke-width="5" stroke-linejoin="round"/><rect x="10" y="74" width="80" height="14" rx="5" fill="#ffb81f" stroke="#b86a00" stroke-width="4"/><circle cx="50" cy="62" r="7" fill="#ff2f6d"/><circle cx="28" cy="66" r="5" fill="#4fc3ff"/><circle cx="72" cy="66" r="5" fill="#4fc3ff"/>)svg"},
    {"beach", "#b8f0ff", "#3db8ff", "#ffb347", "#ff7a3d",
     R"svg(<circle cx="50" cy="40" r="24" fill="#ffd23f" stroke="#ffffff" stroke-width="5"/><path d="M4 70 Q17 60 30 70 T56 70 T82 70 T100 68 L100 100 L0 100 Z" fill="#ffffff" fill-opacity="0.9"/><path d="M4 84 Q17 74 30 84 T56 84 T82 84 T100 82" fill="none" stroke="#3db8ff" stroke-width="5"/>)svg"},
    {"rock", "#c8c8ff", "#4a3a8a", "#2b2b3a", "#ff3d9a",
     R"svg(<polygon points="50,6 61,36 94,38 68,58 77,90 50,72 23,90 32,58 6,38 39,36" fill="#ff3d9a" stroke="#ffffff" stroke-width="5" stroke-linejoin="round"/><path d="M54 24 L40 52 L52 52 L44 78 L64 44 L52 44 Z" fill="#ffd23f"/>)svg"},
    {"fairy", "#d6ffe8", "#5ad69a", "#c88cff", "#ff8fd0",
     R"svg(<ellipse cx="30" cy="40" rx="22" ry="30" fill="#c8f0ff" fill-opacity="0.85" stroke="#ffffff" stroke-width="4" transform="rotate(-25 30 40)"/><ellipse cx="70" cy="40" rx="22" ry="30" fill="#c8f0ff" fill-opacity="0.85" stroke="#ffffff" stroke-width="4" transform="rotate(25 70 40)"/><circle cx="50" cy="56" r="10" fill="#ffd23f"/><circle cx="50" cy="36" r="11" fill="#ff8fd0"/><circle cx="70" cy="56" r="11" fill="#ff8fd0"/><circle cx="30" cy="56" r="11" fill="#ff8fd0"/><circle cx="50" cy="76" r="11" fill="#ff8fd0"/><circle cx="50" cy="56" r="9" fill="#ffd23f"/>)svg"},
    {"galaxy", "#8a6bff", "#1c0f4a", "#7ad0ff", "#ffd23f",
     R"svg(<circle cx="50" cy="50" r="26" fill="#c88cff" stroke="#ffffff" stroke-width="5"/><ellipse cx="50" cy="52" rx="46" ry="12" fill="none" stroke="#ffd23f" stroke-width="6" transform="rotate(-15 50 52)"/><circle cx="40" cy="42" r="6" fill="#ffffff" fill-opacity="0.6"/>)svg"},
    {"tennis", "#d8ffd0", "#2fb86a", "#c89a6a", "#e4ff3a",
     R"svg(<circle cx="50" cy="50" r="38" fill="#e4ff3a" stroke="#ffffff" stroke-width="5"/><path d="M20 26 Q44 50 20 74 M80 26 Q56 50 80 74" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>)svg"},
    {"cozy", "#ffe8e0", "#c84a4a", "#8a5a3c", "#ffffff",
     R"svg(<rect x="18" y="34" width="50" height="52" rx="10" fill="#ffffff" stroke="#c84a4a" stroke-width="5"/><path d="M68 46 Q88 46 88 60 Q88 74 68 74" fill="none" stroke="#ffffff" stroke-width="7"/><path d="M30 24 Q26 16 32 10 M44 24 Q40 16 46 10 M58 24 Q54 16 60 10" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/><path d="M28 56 L58 56" stroke="#c84a4a" stroke-width="6" stroke-dasharray="6 4"/>)svg"},
    {"cowgirl", "#ffe4c4", "#c8643a", "#a8643a", "#3ad0c8",
     R"svg(<path d="M6 64 Q50 84 94 64 Q86 76 50 80 Q14 76 6 64 Z" fill="#a8643a" stroke="#ffffff" stroke-width="4"/><path d="M26 66 Q24 30 38 26 Q50 34 62 26 Q76 30 74 66 Z" fill="#c87a4a" stroke="#ffffff" stroke-width="4"/><rect x="26" y="54" width="48" height="8" fill="#3ad0c8"/><polygon points="50,40 53,47 60,47 54,51 56,58 50,54 44,58 46,51 40,47 47,47" fill="#ffd23f"/>)svg"},
    {"picnic", "#fff4c8", "#ff7a8a", "#8a5a3a", "#ff5a6a",
     R"svg(<path d="M30 40 Q50 6 70 40" fill="none" stroke="#c8905a" stroke-width="6"/><rect x="12" y="40" width="76" height="46" rx="10" fill="#e8b070" stroke="#ffffff" stroke-width="5"/><path d="M12 54 H88 M12 70 H88 M32 40 V86 M50 40 V86 M68 40 V86" stroke="#c8905a" stroke-width="3"/><rect x="12" y="34" width="76" height="12" rx="5" fill="#ff5a6a"/><path d="M20 34 V46 M36 34 V46 M52 34 V46 M68 34 V46 M84 34 V46" stroke="#ffffff" stroke-width="5"/>)svg"},
    {"office", "#e0e8ff", "#243a6a", "#3a2a20", "#c8a060",
     R"svg(<rect x="36" y="18" width="28" height="16" rx="5" fill="none" stroke="#ffffff" stroke-width="6"/><rect x="10" y="32" width="80" height="54" rx="10" fill="#8a1f3a" stroke="#ffffff" stroke-width="5"/><rect x="10" y="50" width="80" height="6" fill="#ffffff" fill-opacity="0.5"/><rect x="44" y="46" width="12" height="14" rx="3" fill="#ffd23f"/>)svg"},
    {"ballet", "#fff0f6", "#ff9ab8", "#3a2a2a", "#ffffff",
     R"svg(<circle cx="50" cy="22" r="12" fill="#ffe0cc" stroke="#ffffff" stroke-width="4"/><path d="M40 36 L60 36 L56 58 L44 58 Z" fill="#ffd0dc"/><path d="M10 62 Q20 50 30 60 Q40 48 50 60 Q60 48 70 60 Q80 50 90 62 Q50 76 10 62 Z" fill="#ffffff" stroke="#ff9ab8" stroke-width="3"/><path d="M44 70 L40 94 M56 70 L60 94" stroke="#ffd0dc" stroke-width="6" stroke-linecap="round"/>)svg"},
    {"street", "#ffe0c0", "#4a3a8a", "#1a1a22", "#ff8a1f",
     R"svg(<path d="M8 66 Q10 44 28 40 L46 36 Q54 48 70 50 Q92 54 92 70 L92 78 L8 78 Z" fill="#ff8a1f" stroke="#ffffff" stroke-width="5" stroke-linejoin="round"/><rect x="8" y="74" width="84" height="10" rx="5" fill="#ffffff"/><path d="M34 46 L40 56 M44 44 L50 54 M54 48 L58 56" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>)svg"},
    {"lolita", "#fff0f6", "#ff8ab8", "#f0d0a0", "#ffffff",
     R"svg(<path d="M50 50 L12 24 Q2 50 12 76 Z" fill="#ff6aa8" stroke="#ffffff" stroke-width="5" stroke-linejoin="round"/><path d="M50 50 L88 24 Q98 50 88 76 Z" fill="#ff6aa8" stroke="#ffffff" stroke-width="5" stroke-linejoin="round"/><path d="M44 56 L32 92 M56 56 L68 92" stroke="#ff6aa8" stroke-width="8" stroke-linecap="round"/><circle cx="50" cy="50" r="12" fill="#ffc8dc" stroke="#ffffff" stroke-width="5"/>)svg"},
    {"witch", "#c8a8ff", "#2a1a3a", "#2a1a2a", "#ff7a1f",
     R"svg(<path d="M70 14 A30 30 0 1 0 92 54 A24 24 0 1 1 70 14 Z" fill="#ffd23f"/><path d="M8 80 Q50 92 92 80 Q80 74 66 74 L48 10 Q40 40 32 74 Q18 74 8 80 Z" fill="#3a1a5a" stroke="#ffffff" stroke-width="4" stroke-linejoin="round"/><rect x="30" y="66" width="38" height="8" fill="#ff7a1f"/>)svg"},
    {"luau", "#fff0a8", "#ff4a7a", "#2a1a1a", "#3ad8a0",
     R"svg(<g fill="#ff3a5a" stroke="#ffffff" stroke-width="4"><ellipse cx="50" cy="24" rx="16" ry="22"/><ellipse cx="50" cy="24" rx="16" ry="22" transform="rotate(72 50 50)"/><ellipse cx="50" cy="24" rx="16" ry="22" transform="rotate(144 50 50)"/><ellipse cx="50" cy="24" rx="16" ry="22" transform="rotate(216 50 50)"/><ellipse cx="50" cy="24" rx="16" ry="22" transform="rotate(288 50 50)"/></g><circle cx="50" cy="50" r="9" fill="#ffd23f"/><path d="M50 50 L70 30" stroke="#ffd23f" stroke-width="4" stroke-linecap="round"/>)svg"},
    {"gamer", "#c8f8ff", "#5a2aa8", "#1f1f2e", "#3af0ff",
     R"svg(<path d="M22 30 H78 Q96 30 96 58 Q96 84 80 84 Q70 84 64 70 H36 Q30 84 20 84 Q4 84 4 58 Q4 30 22 30 Z" fill="#1f1f2e" stroke="#3af0ff" stroke-width="5"/><path d="M20 56 H36 M28 48 V64" stroke="#3af0ff" stroke-width="6" stroke-linecap="round"/><circle cx="70" cy="50" r="6" fill="#ff3ad8"/><circle cx="80" cy="62" r="6" fill="#3af0a0"/>)svg"},
    {"rainy", "#e0f0ff", "#3a8aff", "#6a4a3a", "#ffd23f",
     R"svg(<path d="M6 50 Q10 14 50 12 Q90 14 94 50 Q84 42 72 50 Q62 42 50 50 Q38 42 28 50 Q16 42 6 50 Z" fill="#ffd23f" stroke="#ffffff" stroke-width="5" stroke-linejoin="round"/><path d="M50 50 V84 Q50 92 42 92 Q36 92 36 86" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/><path d="M20 64 Q16 72 20 74 Q24 72 20 64 Z M80 66 Q76 74 80 76 Q84 74 80 66 Z" fill="#ffffff"/>)svg"},
    {"mermaid", "#c8fff4", "#2a8ad0", "#3ad0c8", "#c8a0ff",
     R"svg(<path d="M50 8 Q70 30 58 60 Q54 72 50 76 Q46 72 42 60 Q30 30 50 8 Z" fill="#2ad0c0" stroke="#ffffff" stroke-width="5"/><path d="M50 74 Q34 80 18 94 Q38 90 50 84 Q62 90 82 94 Q66 80 50 74 Z" fill="#8a6aff" stroke="#ffffff" stroke-width="4" stroke-linejoin="round"/><path d="M44 30 Q50 34 56 30 M42 44 Q50 48 58 44" fill="none" stroke="#ffffff" stroke-width="3"/>)svg"},
    {"angel", "#fffbe8", "#ffc8e0", "#ffe8a0", "#ffd23f",
     R"svg(<ellipse cx="50" cy="16" rx="20" ry="7" fill="none" stroke="#ffd23f" stroke-width="6"/><path d="M46 50 Q20 20 4 34 Q10 56 22 62 Q10 70 20 80 Q36 78 46 60 Z" fill="#ffffff" stroke="#ffd8a0" stroke-width="4"/><path d="M54 50 Q80 20 96 34 Q90 56 78 62 Q90 70 80 80 Q64 78 54 60 Z" fill="#ffffff" stroke="#ffd8a0" stroke-width="4"/><path d="M50 44 C40 34 30 46 50 64 C70 46 60 34 50 44 Z" fill="#ff8ab8"/>)svg"},
    {"diva", "#ffd0d8", "#8a0f2a", "#e8143a", "#ffd23f",
     R"svg(<circle cx="50" cy="28" r="20" fill="#e8e8f0" stroke="#ffffff" stroke-width="5"/><path d="M36 22 H64 M34 32 H66" stroke="#b0b0c0" stroke-width="3"/><path d="M42 46 L58 46 L54 80 L46 80 Z" fill="#1a1a22" stroke="#ffffff" stroke-width="4"/><polygon points="80,56 83,64 91,64 85,69 87,77 80,72 73,77 75,69 69,64 77,64" fill="#ffd23f"/><polygon points="18,60 20,66 26,66 21,70 23,76 18,72 13,76 15,70 10,66 16,66" fill="#ffd23f"/>)svg"},
    {"ice", "#e8f8ff", "#4a8ad8", "#ffffff", "#a8e0ff",
     R"svg(<g stroke="#ffffff" stroke-width="7" stroke-linecap="round"><path d="M50 8 V92 M14 29 L86 71 M14 71 L86 29"/></g><g stroke="#a8e0ff" stroke-width="4" stroke-linecap="round" fill="none"><path d="M40 16 L50 26 L60 16 M40 84 L50 74 L60 84 M18 42 L30 36 L26 22 M82 58 L70 64 L74 78 M18 58 L30 64 L26 78 M82 42 L70 36 L74 22"/></g><circle cx="50" cy="50" r="8" fill="#a8e0ff"/>)svg"},
    {"disco", "#ffd8fa", "#5a1a8a", "#ff3ad8", "#ffe14a",
     R"svg(<path d="M50 4 V14" stroke="#ffffff" stroke-width="4"/><circle cx="50" cy="52" r="38" fill="#c8c8d8" stroke="#ffffff" stroke-width="5"/><g stroke="#8a8aa0" stroke-width="2" fill="none"><path d="M12 52 H88 M16 36 H84 M16 68 H84 M26 22 H74 M26 82 H74"/><path d="M50 14 V90 M34 18 Q26 52 34 86 M66 18 Q74 52 66 86"/></g><rect x="36" y="38" width="12" height="12" fill="#ffffff"/><rect x="56" y="56" width="10" height="10" fill="#ff3ad8"/><rect x="26" y="58" width="8" height="8" fill="#3af0ff"/>)svg"},
    {"bride", "#fff8fa", "#ffc8d8", "#c8905a", "#ffffff",
     R"svg(<circle cx="50" cy="62" r="28" fill="none" stroke="#ffd23f" stroke-width="9"/><polygon points="50,8 66,22 58,36 42,36 34,22" fill="#e8f8ff" stroke="#ffffff" stroke-width="4" stroke-linejoin="round"/><path d="M34 22 H66 M50 8 L46 22 L50 36 L54 22 Z" stroke="#a8d8ff" stroke-width="2" fill="none"/>)svg"},
    {"neon", "#3a2a6a", "#0a0a1f", "#3aff9a", "#ff2e88",
     R"svg(<path d="M50 86 C8 58 12 20 34 18 C44 17 50 26 50 30 C50 26 56 17 66 18 C88 20 92 58 50 86 Z" fill="none" stroke="#ff2e88" stroke-width="8" stroke-linejoin="round"/><path d="M50 74 C22 54 24 30 36 29 C44 28 50 36 50 40 C50 36 56 28 64 29 C76 30 78 54 50 74 Z" fill="none" stroke="#3aff9a" stroke-width="4"/>)svg"},
    {"pirate", "#ffe8c8", "#2a4a7a", "#2a1a1a", "#f2c75a",
     R"svg(<circle cx="50" cy="50" r="28" fill="none" stroke="#c8905a" stroke-width="9"/><g stroke="#c8905a" stroke-width="7" stroke-linecap="round"><path d="M50 6 V94 M6 50 H94 M19 19 L81 81 M81 19 L19 81"/></g><circle cx="50" cy="50" r="11" fill="#f2c75a" stroke="#ffffff" stroke-width="4"/>)svg"},
    {"blossom", "#fff0f4", "#ff8ab0", "#1a1a22", "#c8283a",
     R"svg(<g fill="#ffb8d0" stroke="#ffffff" stroke-width="4"><path d="M50 50 Q30 20 42 8 L50 16 L58 8 Q70 20 50 50 Z"/><path d="M50 50 Q30 20 42 8 L50 16 L58 8 Q70 20 50 50 Z" transform="rotate(72 50 50)"/><path d="M50 50 Q30 20 42 8 L50 16 L58 8 Q70 20 50 50 Z" transform="rotate(144 50 50)"/><path d="M50 50 Q30 20 42 8 L50 16 L58 8 Q70 20 50 50 Z" transform="rotate(216 50 50)"/><path d="M50 50 Q30 20 42 8 L50 16 L58 8 Q70 20 50 50 Z" transform="rotate(288 50 50)"/></g><circle cx="50" cy="50" r="8" fill="#c8283a"/>)svg"},
    {"dragon", "#ffe8b0", "#2a7a4a", "#c8283a", "#ffd23f",
     R"svg(<path d="M50 94 Q18 90 20 60 Q22 40 40 26 Q36 44 48 50 Q44 30 58 8 Q62 34 76 44 Q86 56 82 70 Q78 92 50 94 Z" fill="#ff7a1f" stroke="#ffffff" stroke-width="5" stroke-linejoin="round"/><path d="M50 88 Q34 84 36 68 Q40 56 48 52 Q50 66 60 66 Q68 74 64 82 Q60 88 50 88 Z" fill="#ffd23f"/>)svg"},
};
// clang-format on

// Each topic's celebrity, whose picture is "Topic/avatar/<name>.png": the crown stop reads her name from it.
constexpr std::pair<const char*, const char*> kCelebrities[] = {
    {"candy", "poppy"},   {"royal", "victoria"},  {"beach", "sunny"},    {"rock", "jett"},
    {"tennis", "tess"},   {"cozy", "holly"},      {"cowgirl", "annie"},  {"picnic", "penny"},
    {"office", "margot"}, {"ballet", "clara"},    {"street", "remi"},    {"lolita", "lottie"},
    {"witch", "hazel"},   {"luau", "leilani"},    {"gamer", "zoe"},      {"rainy", "april"},
    {"fairy", "flora"},   {"galaxy", "celeste"},  {"mermaid", "marina"}, {"angel", "aurora"},
    {"diva", "coco"},     {"ice", "crystal"},     {"disco", "roxy"},     {"bride", "grace"},
    {"neon", "lexi"},     {"pirate", "scarlett"}, {"blossom", "sakura"}, {"dragon", "ember"},
};

/// The theme whose celebrity is `name`; "" for nobody's.
std::string CelebrityTheme(const std::string& name) {
    // Walks the pairs and compares the text exactly: "coco" gives "diva". The first names in the
    // table are all different; if one were repeated, the later topic could not be reached by name.
    for (const auto& [theme, celebrity] : kCelebrities)
        if (name == celebrity) return theme;
    // The resolver takes the empty string as a refusal, so an unknown celebrity is not served at
    // all, unlike an unknown theme word, which is drawn as candy.
    return "";
}

// Finds a row by exact, case-sensitive name and never fails. The reference points into the static
// table, so it stays valid after the call.
const Theme& ThemeNamed(const std::string& name) {
    for (const Theme& t : kThemes)
        if (name == t.name) return t;
    // The first row doubles as the default, so moving candy from the top of the table would change
    // how unknown words look. "Topic/foo_icon.png" comes out as the candy badge.
    return kThemes[0];
}

// Starts an SVG document whose viewBox equals its stated size, so coordinates in the layouts are
// plain pixels at that size. The caller has to append the closing tag.
std::string Open(int w, int h) {
    // Each argument is used twice: Open(300, 300) fills both the width and height attributes and
    // the last two viewBox numbers.
    return fmt::format(
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}">)svg", w,
        h);
}

// Returns five four-pointed stars as bare paths, without a document around them. Their fixed
// places are laid out for the 400 x 400 card.
std::string Sparkles(const char* fill) {
    std::string out;
    // Each row is the centre's x, the centre's y and the distance from the centre to a tip.
    const float pts[][3] = {{60, 70, 14}, {330, 60, 18}, {350, 300, 12}, {70, 320, 10}, {300, 180, 8}};
    // Every side is a quadratic curve with the star's centre as its control point, which pulls the
    // sides inwards. For {60, 70, 14} the path runs from the top tip (60, 56) to the right one
    // (74, 70), the bottom (60, 84), the left (46, 70) and back to the top.
    for (auto& p : pts)
        out += fmt::format(
            R"svg(<path d="M{0} {1} Q{0} {3} {2} {3} Q{0} {3} {0} {4} Q{0} {3} {5} {3} Q{0} {3} {0} {1} Z" fill="{6}"/>)svg",
            p[0], p[1] - p[2], p[0] + p[2], p[1], p[1] + p[2], p[0] - p[2], fill);
    return out;
}

// Draws the 400 x 400 card, open or locked. Both forms share the frame and the emblem's position,
// so one can replace the other without anything shifting. The locked form changes the colours,
// drops the sparkles and puts a question mark over a faded emblem.
std::string Card(const Theme& t, bool hidden) {
    // Locked cards use the same muted pair for every theme, which leaves the faint emblem as the
    // only thing that tells their topics apart.
    const char* top = hidden ? "#e4d8ee" : t.top;
    const char* bottom = hidden ? "#9a86b0" : t.bottom;
    // The scale applies to the emblem before the move, so its box lands on 80 to 320 across and 70
    // to 310 down. Its middle (50, 50) goes to (200, 190), slightly above the card's centre.
    std::string emblem = fmt::format(R"svg(<g transform="translate(80 70) scale(2.4)">{}</g>)svg", t.emblem);
    // This replaces the plain group built above rather than adding to it. The white disc, the hook
    // and the dot follow the group, so they are painted over it, and because the opacity is set on
    // the group alone the question mark stays strong.
    if (hidden)
        emblem = fmt::format(
            R"svg(<g transform="translate(80 70) scale(2.4)" opacity="0.35">{}</g>)svg"

            R"svg(<circle cx="200" cy="200" r="70" fill="#ffffff" fill-opacity="0.85"/>)svg"
            R"svg(<path d="M176 178 Q176 150 200 150 Q226 150 226 176 Q226 196 204 204 L204 222" fill="none" stroke="#8a6ba8" stroke-width="16" stroke-linecap="round"/>)svg"
            R"svg(<circle cx="204" cy="248" r="10" fill="#8a6ba8"/>)svg",
            t.emblem);
    // SVG paints in document order: the frame, then the sparkles, then the emblem over them. The
    // frame's 12-unit stroke is centred on its edge, so a rectangle from 8 to 392 is inked from 2
    // to 398 and stays inside the canvas.
    return Open(400, 400) +
           fmt::format(
               R"svg(<defs><linearGradient id="s" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="{0}"/><stop offset="1" stop-color="{1}"/></linearGradient></defs>
<rect x="8" y="8" width="384" height="384" rx="56" fill="url(#s)" stroke="#ffffff" stroke-width="12"/>)svg",
               top, bottom) +
           (hidden ? "" : Sparkles("#ffffff")) + emblem + "</svg>";
}

// Draws the 200 x 200 round badge, which has no locked form. Unlike Card, it closes the document
// inside its own format string.
std::string Icon(const Theme& t) {
    // The emblem's box becomes 120 units wide and lands on 40 to 160 across and 38 to 158 down, so
    // its middle is (100, 98), the centre of the coloured disc. The dark disc is drawn first and
    // sits 6 lower as a shadow; it ends at 196, still inside the canvas.
    return Open(200, 200) +
           fmt::format(
               R"svg(<defs><linearGradient id="s" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="{0}"/><stop offset="1" stop-color="{1}"/></linearGradient></defs>
<circle cx="100" cy="104" r="92" fill="#3b0d45" fill-opacity="0.25"/><circle cx="100" cy="98" r="92" fill="url(#s)" stroke="#ffffff" stroke-width="8"/>
<g transform="translate(40 38) scale(1.2)">{2}</g></svg>)svg",
               t.top, t.bottom, t.emblem);
}

// The topic's celebrity: a sweet face framed by the theme's hair, the emblem as her hair ornament.
std::string Avatar(const Theme& t) {
    // The order of the shapes makes the portrait: shoulders, back hair, face, fringe, features,
    // ornament. The hair colour {2} appears once behind the face and once in front of it. The
    // emblem comes last, on 190 to 265 across and 50 to 125 down, and as a format argument its own
    // text is not searched for braces.
    return Open(300, 300) +
           fmt::format(
               R"svg(<defs><linearGradient id="s" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="{0}"/><stop offset="1" stop-color="{1}"/></linearGradient></defs>
<rect width="300" height="300" rx="60" fill="url(#s)"/>
<path d="M60 300 Q60 210 150 206 Q240 210 240 300 Z" fill="#ffffff" fill-opacity="0.9"/>
<path d="M70 170 Q56 60 150 52 Q244 60 230 170 Q236 240 206 262 L94 262 Q64 240 70 170 Z" fill="{2}"/>
<ellipse cx="150" cy="150" rx="62" ry="72" fill="#ffe0cc"/>
<path d="M88 130 Q100 70 150 72 Q204 70 214 134 Q180 96 150 104 Q116 96 88 130 Z" fill="{2}"/>
<ellipse cx="126" cy="156" rx="11" ry="14" fill="#5b2470"/><ellipse cx="174" cy="156" rx="11" ry="14" fill="#5b2470"/>
<circle cx="130" cy="150" r="4" fill="#ffffff"/><circle cx="178" cy="150" r="4" fill="#ffffff"/>
<path d="M112 140 L104 134 M188 140 L196 134" stroke="#5b2470" stroke-width="4" stroke-linecap="round"/>
<circle cx="112" cy="182" r="10" fill="#ff8fb8" fill-opacity="0.6"/><circle cx="188" cy="182" r="10" fill="#ff8fb8" fill-opacity="0.6"/>
<path d="M136 194 Q150 206 164 194 Q150 200 136 194 Z" fill="#ff3d7a" stroke="#e0185a" stroke-width="3"/>
<g transform="translate(190 50) scale(0.75)">{3}</g></svg>)svg",
               t.top, t.bottom, t.hair, t.emblem);
}

// Holds no data; what counts is constructing it, because the constructor adds the resolver to the
// world's asset store. Being a world service limits this to one registration per world, while an
// instance built by hand would add another resolver.
struct TopicProvider {
    explicit TopicProvider(eng::World& world) {
        // The lambda captures nothing and receives the store as an argument, so it does not depend
        // on this object or its lifetime.
        world.Service<eng::AssetStore>().AddResolver([](const std::string& key, eng::AssetStore& store) {
            constexpr std::string_view prefix = "Topic/";
            // Returning without providing anything leaves other keys alone. The prefix and the
            // suffix cannot overlap, so a key that passes both tests has at least ten characters
            // and the length computed below cannot wrap around.
            if (!key.starts_with(prefix) || !key.ends_with(".png")) return;
            // The 4 is the length of ".png". "Topic/candy_icon.png" has 20 characters, so 20 - 6 -
            // 4 = 10 remain: "candy_icon".
            const std::string stem = key.substr(prefix.size(), key.size() - prefix.size() - 4);
            constexpr std::string_view celebrity = "avatar/";
            std::string theme, kind;
            // The folder is tested before the underscore split, so whatever follows "avatar/" is
            // taken whole as a first name: "avatar/coco" gives the theme "diva".
            if (stem.starts_with(celebrity)) {
                theme = CelebrityTheme(stem.substr(celebrity.size()));
                kind = "avatar";
            } else if (const auto cut = stem.rfind('_'); cut != std::string::npos) {
                // The split is at the last underscore, so a theme word may contain underscores but
                // a kind may not: "a_b_icon" gives "a_b" and "icon". A stem without an underscore
                // leaves both empty and is refused below.
                theme = stem.substr(0, cut);
                kind = stem.substr(cut + 1);
            }
            // A celebrity goes by her own name only, never by her topic's word.
            if (theme.empty() || (kind == "avatar") != stem.starts_with(celebrity)) return;
            // "Topic/avatar/coco.png" gets this far; "Topic/diva_avatar.png" does not, since its
            // kind is avatar but its stem lacks the folder.
            int w = 0, h = 0;
            // The text is built here, during the resolver's call, and only turning it into an
            // image is left to the worker. An unknown kind shows up as empty text, and its key is
            // then not provided.
            const std::string svg = TopicPictureSvg(theme, kind, &w, &h);
            if (svg.empty()) return;
            store.Provide<eng::Image>(
                key,
                [svg, w, h]() -> std::shared_ptr<eng::Image> {
                    // This runs apart from the resolver's call, so the text and the size are
                    // captured by value. If the SVG cannot be turned into an image, the store gets
                    // a null pointer.
                    std::optional<eng::Image> img = eng::Image::FromSvg(svg, w, h);
                    return img ? std::make_shared<eng::Image>(std::move(*img)) : nullptr;
                },
                eng::Work::Worker, eng::Cost::Heavy);
        });
    }
};

}  // namespace

// Maps a kind to its layout; "image" and "progress" give the same open card. The theme is the
// topic's word even for an avatar, so a first name has to go through CelebrityTheme beforehand:
// passing "coco" here would draw the candy face.
std::string TopicPictureSvg(const std::string& theme, const std::string& kind, int* width, int* height) {
    const Theme& t = ThemeNamed(theme);
    // The card's size is the default and the smaller layouts overwrite it. These numbers have to
    // match what Card, Icon and Avatar pass to Open, because the resolver creates the image at the
    // size reported here.
    int w = 400, h = 400;
    std::string svg;
    if (kind == "image" || kind == "progress")
        svg = Card(t, false);
    else if (kind == "hidden")
        svg = Card(t, true);
    else if (kind == "icon") {
        svg = Icon(t);
        w = h = 200;
    } else if (kind == "avatar") {
        svg = Avatar(t);
        w = h = 300;
    }
    // Either pointer may be null. An unknown kind still reports 400 x 400, so only the empty text
    // tells that there is no picture.
    if (width) *width = w;
    if (height) *height = h;
    return svg;
}

// The reverse of CelebrityTheme: "diva" gives "Topic/avatar/coco.png", which the resolver takes
// apart to reach "diva" again. The prefix, folder and extension written here must stay the ones it
// looks for.
std::string CelebrityPictureKey(const std::string& theme) {
    for (const auto& [word, celebrity] : kCelebrities)
        if (theme == word) return fmt::format("Topic/avatar/{}.png", celebrity);
    // There is no candy fallback here: a word outside the table gives no key, although
    // TopicPictureSvg would draw something for it.
    return "";
}

// Asking for the service is the whole job, since its constructor registers the resolver; the
// returned object is not needed.
void ProvideTopicPictures(eng::World& world) { world.Service<TopicProvider>(); }

}  // namespace scenes
