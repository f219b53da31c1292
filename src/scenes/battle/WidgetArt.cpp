/*
 * Draws the battle widgets' pictures as SVG text and registers some of them with the asset store
 * as images made on demand. The drawing functions keep no changing state: each fills a template
 * with colours and smaller pieces of markup, then hands it to the kit's Svg with its canvas size.
 * Provide is the one place that touches the engine; it ties Avatar and MapBanner to asset names,
 * and the SVG is built and rasterised only when a registered callback runs. The other drawings are
 * simply returned as text to their callers. In all of them, later markup paints over earlier
 * markup, so the order of elements is part of the picture.
 */
#include "scenes/battle/WidgetArt.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "battle/gameplay/GamePlayManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "scenes/kit/KitArt.h"

namespace scenes::widget_art {

using kit::art::Svg;

// Builds one portrait in two steps: the table row gives colours and a hair style, the switch turns
// the style into a back and a front piece of hair, and the final template stacks these around a
// face that is the same for everyone. The same index gives the same picture each time.
std::string Avatar(int i) {
    // One row of the table. The colours go into SVG attributes as they stand, so they must be
    // valid SVG colours. `bow` also colours the clothes at the shoulders, and `style` selects a
    // case of the switch below.
    struct Look {
        const char *bg1, *bg2, *skin, *hair, *bow;
        int style;
    };
    // The row's position is the avatar's number, so reordering rows changes who appears under an
    // existing index. More rows than kAvatars will not compile. Raising kAvatars without adding
    // rows does compile, but leaves null colour pointers, which fmt refuses with an exception when
    // that avatar is drawn.
    static constexpr std::array<Look, kAvatars> kLooks{{
        {"#ffd6ec", "#ff8cc6", "#ffe0c8", "#6b3a2a", "#ff3d9a", 0},
        {"#d8f4ff", "#7fd0ff", "#f3c7a4", "#2a1a3a", "#ffd23f", 1},
        {"#fff2c4", "#ffc94d", "#c98a62", "#1d1020", "#ff6fb5", 2},
        {"#e9dcff", "#b18cff", "#ffe6d6", "#f2c14e", "#7a4dff", 0},
        {"#dfffe9", "#72e0a8", "#8d5a3c", "#120a10", "#ffffff", 1},
        {"#ffe3d6", "#ff9a7a", "#f6d2b8", "#c2402e", "#ffe27a", 2},
        {"#ffe0f4", "#ff7ad0", "#5e3a2a", "#0e0810", "#7ff0ff", 1},
        {"#e0ecff", "#8aa8ff", "#ffd9c0", "#ff8ac4", "#ffffff", 0},
        {"#fff0f6", "#ffb0d0", "#eab58e", "#3a2a40", "#ff5aa8", 3},
        {"#e6fbff", "#6ad8f0", "#4f2c1f", "#1a0e0a", "#ffe05a", 4},
        {"#f4ecff", "#c8a0ff", "#fdd3c0", "#c8a0ff", "#ffffff", 4},
        {"#fff6dc", "#ffd070", "#d9a574", "#8a2a1a", "#4ac8a0", 3},
        {"#ffeaea", "#ff8a8a", "#ffe6dc", "#e8eaf4", "#ff3d7a", 1},
        {"#e8fff4", "#7ae8c0", "#c98a5e", "#2e1a14", "#ff8ad0", 0},
        {"#eef0ff", "#9aa8ff", "#6a3e2a", "#120a10", "#ffd23f", 4},
        {"#fff0e0", "#ffb080", "#fdd3c0", "#ffb080", "#7a4dff", 2},
        {"#f0e6ff", "#a070ff", "#8e5a3c", "#6a1a3a", "#ffe27a", 3},
        {"#e0f8ff", "#60c8ff", "#ffe0c8", "#3a5aff", "#ffffff", 0},
        {"#fff8e8", "#ffe08a", "#eab58e", "#70e8c0", "#ff6fb5", 1},
        {"#ffe6f0", "#ff6aa8", "#5e3a2a", "#2a1a3a", "#7ff0ff", 2},
    }};
    // Out-of-range numbers are pulled to the nearest end instead of wrapping: -3 draws row 0, and
    // anything past the table draws the last row. The clamp must come before the cast, since a
    // negative int turned into size_t would become a huge index.
    const Look& l = kLooks[static_cast<std::size_t>(std::clamp(i, 0, kAvatars - 1))];
    std::string hairBack, hairFront;
    // Hair comes in two pieces because the face has to sit between them: hairBack is painted
    // before the head, hairFront after it. Both are drawn in the 120 by 120 space of the final
    // picture, around a face that spans x 35 to 85 and y 34 to 90.
    switch (l.style) {
        case 0:  // long hair
            // The `svg` delimiter on the raw strings matters in this code: markup such as
            // `url(#g)"` contains a bracket followed by a quote, which would end a raw string
            // without a delimiter.
            hairBack = fmt::format(
                R"svg(<path d="M26 62 Q24 24 60 22 Q96 24 94 62 L98 104 L22 104 Z" fill="{}"/>)svg", l.hair);
            hairFront = fmt::format(
                R"svg(<path d="M34 50 Q44 30 66 32 Q82 34 88 52 Q70 40 34 50 Z" fill="{}"/>)svg", l.hair);
            break;
        case 1:  // a bun
            // The explicit {0} lets the bun and the hair below it share the single colour
            // argument; two plain {} would need the colour passed twice.
            hairBack = fmt::format(R"svg(<circle cx="60" cy="20" r="15" fill="{0}"/>
                <path d="M30 60 Q28 28 60 28 Q92 28 90 60 Z" fill="{0}"/>)svg",
                                   l.hair);
            hairFront =
                fmt::format(R"svg(<path d="M32 52 Q50 30 88 50 Q66 42 32 52 Z" fill="{}"/>)svg", l.hair);
            break;
        case 3:  // a chin-length bob with a straight fringe
            hairBack = fmt::format(
                R"svg(<path d="M28 64 Q26 24 60 22 Q94 24 92 64 L92 86 Q76 92 60 90 Q44 92 28 86 Z" fill="{}"/>)svg",
                l.hair);
            // This fringe reaches the lowest of all the styles, to y 56. The eyes begin at about y
            // 59.4 (64 minus 4.6), so there is little room to lengthen it before it touches them.
            hairFront = fmt::format(
                R"svg(<path d="M33 56 Q34 34 60 32 Q86 34 87 56 L33 56 Z" fill="{}"/>)svg", l.hair);
            break;
        case 4:  // two puffs high on the head
            // The puffs reach the rim of the background disc: their centres lie about 42 from the
            // middle, and with the radius of 15 that makes 57, the disc's own radius. Larger or
            // wider puffs would stick out of the round portrait.
            hairBack = fmt::format(
                R"svg(<g fill="{0}"><circle cx="30" cy="30" r="15"/><circle cx="90" cy="30" r="15"/>
                <path d="M32 62 Q30 30 60 30 Q90 30 88 62 Z"/></g>)svg",
                l.hair);
            hairFront =
                fmt::format(R"svg(<path d="M34 50 Q60 34 86 50 Q60 44 34 50 Z" fill="{}"/>)svg", l.hair);
            break;
        // Style 2 lands here, as would any number without a case of its own. hairFront stays
        // empty, so nothing covers the forehead and the curls show only where they stick out
        // around the face.
        default:  // curls
            hairBack = fmt::format(
                R"svg(<g fill="{}"><circle cx="32" cy="50" r="14"/><circle cx="88" cy="50" r="14"/>
                <circle cx="40" cy="32" r="15"/><circle cx="60" cy="26" r="16"/><circle cx="80" cy="32" r="15"/>
                <circle cx="28" cy="70" r="11"/><circle cx="92" cy="70" r="11"/></g>)svg",
                l.hair);
            break;
    }
    // The placeholders are numbered because they are not used in argument order, and {5} appears
    // several times. Painting order: disc, back hair ({3}), shoulders, face, front hair ({4}),
    // eyes, cheeks and mouth, then the bow. The shoulders therefore cover the ends of long hair,
    // and the eyes stay visible whatever the fringe does. A literal brace added to this template
    // would have to be doubled for fmt.
    return Svg(120, 120,
               fmt::format(R"svg(
        <defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">
          <stop offset="0" stop-color="{0}"/><stop offset="1" stop-color="{1}"/></linearGradient></defs>
        <circle cx="60" cy="60" r="57" fill="url(#g)" stroke="#ffffff" stroke-width="5"/>
        {3}
        <path d="M36 120 Q36 94 60 94 Q84 94 84 120 Z" fill="{5}"/>
        <ellipse cx="60" cy="62" rx="25" ry="28" fill="{2}"/>
        {4}
        <ellipse cx="50" cy="64" rx="3.6" ry="4.6" fill="#3a2030"/><ellipse cx="70" cy="64" rx="3.6" ry="4.6" fill="#3a2030"/>
        <circle cx="51.3" cy="62.4" r="1.3" fill="#fff"/><circle cx="71.3" cy="62.4" r="1.3" fill="#fff"/>
        <ellipse cx="44" cy="73" rx="5" ry="3" fill="#ff8fb8" opacity="0.55"/>
        <ellipse cx="76" cy="73" rx="5" ry="3" fill="#ff8fb8" opacity="0.55"/>
        <path d="M53 78 Q60 84 67 78" stroke="#c2185b" stroke-width="3" fill="none" stroke-linecap="round"/>
        <path d="M76 34 l8 -6 l0 12 z M76 34 l-8 -6 l0 12 z" fill="{5}"/><circle cx="76" cy="34" r="3" fill="{5}"/>)svg",
                           l.bg1, l.bg2, l.skin, hairBack, hairFront, l.bow));
}

namespace {

/// The runway seen from the audience under a show's sky: shared by every banner.
std::string Stage(const char* sky0, const char* sky1, const char* floor, const char* neon,
                  const std::string& props) {
    // Props ({4}) go in after the sky and before the runway, so whatever reaches into the
    // trapezoid from x 330-470 at y 250 to x 160-640 at y 500 ends up behind it. They enter as an
    // argument, so fmt does not parse braces inside them. They share one SVG document with the ids
    // `sky`, `run` and `spot`, so a gradient added to a prop needs an id of its own.
    return Svg(800, 500,
               fmt::format(R"svg(
        <defs>
          <linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%">
            <stop offset="0" stop-color="{0}"/><stop offset="1" stop-color="{1}"/></linearGradient>
          <linearGradient id="run" x1="0%" y1="0%" x2="0%" y2="100%">
            <stop offset="0" stop-color="#ffffff" stop-opacity="0.9"/><stop offset="1" stop-color="{2}"/></linearGradient>
          <radialGradient id="spot" cx="50%" cy="100%" r="60%">
            <stop offset="0" stop-color="#ffffff" stop-opacity="0.55"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>
        </defs>
        <rect width="800" height="500" rx="46" fill="url(#sky)"/>
        {4}
        <path d="M330 250 L470 250 L640 500 L160 500 Z" fill="url(#run)"/>
        <path d="M330 250 L470 250" stroke="{3}" stroke-width="6"/>
        <path d="M160 500 L330 250 M640 500 L470 250" stroke="{3}" stroke-width="5" opacity="0.9"/>
        <path d="M300 0 L250 500 L550 500 L500 0 Z" fill="url(#spot)" opacity="0.6"/>
        <g fill="#ffffff"><path d="M120 90 l6 14 l14 6 l-14 6 l-6 14 l-6 -14 l-14 -6 l14 -6 z"/>
          <path d="M690 120 l5 11 l11 5 l-11 5 l-5 11 l-5 -11 l-11 -5 l11 -5 z"/>
          <path d="M560 60 l4 9 l9 4 l-9 4 l-4 9 l-4 -9 l-9 -4 l9 -4 z"/></g>
        <rect x="4" y="4" width="792" height="492" rx="44" fill="none" stroke="#ffffff" stroke-width="8"/>)svg",
                           sky0, sky1, floor, neon, props));
}

}  // namespace

// Each known map returns its own Stage call, with four colours in the order sky top, sky bottom,
// runway end, neon edge, followed by the scenery. A new map needs its own test before the final
// return, or it gets the fallback picture.
std::string MapBanner(int mapId) {
    // The shell and the pearl stand to either side of the runway. At y 380, the shell's centre
    // height, the runway's left edge is at x 330 - 170 * 130 / 250, about 242, well to the right
    // of the shell around x 110. The shading circle on the moon repeats the sky's top colour, so
    // the two should change together.
    if (mapId == 2)  // Ocean Pearl: a moonlit sea with shells and a pearl
        return Stage("#0e4a7a", "#4cc8d8", "#a8e4f6", "#4ff0ff", R"svg(
            <circle cx="640" cy="110" r="54" fill="#f0fbff"/><circle cx="622" cy="96" r="50" fill="#0e4a7a" opacity="0.12"/>
            <path d="M0 300 Q100 270 200 300 T400 300 T600 300 T800 300 L800 500 L0 500 Z" fill="#13507a"/>
            <path d="M0 330 Q100 300 200 330 T400 330 T600 330 T800 330" stroke="#8ff0ff" stroke-width="6" fill="none" opacity="0.7"/>
            <g transform="translate(110 380)"><path d="M0 60 Q-60 0 0 -50 Q60 0 0 60 Z" fill="#ff9ab8"/>
              <path d="M0 60 L-30 -20 M0 60 L0 -45 M0 60 L30 -20" stroke="#ffffff" stroke-width="5"/></g>
            <g transform="translate(690 390)"><circle r="44" fill="#ffffff"/><circle cx="-14" cy="-14" r="14" fill="#e8f8ff"/></g>)svg");
    // The half-transparent band from y 280 is painted over the sun, whose disc runs from y 120 to
    // 360, so its lower part looks sunk behind the horizon. The lanterns are placed by hand to
    // follow the string: at x 400 the curve sags to y 105, and the lantern there starts at y 110.
    // Changing the curve means moving the lanterns too.
    if (mapId == 3)  // Sunset Terrace: a low sun behind palms and lanterns
        return Stage("#ff7a6a", "#ffd08a", "#ffe0a0", "#fff0a8", R"svg(
            <circle cx="400" cy="240" r="120" fill="#ffe27a" opacity="0.9"/>
            <path d="M0 280 L800 280 L800 500 L0 500 Z" fill="#b8485e" opacity="0.55"/>
            <g stroke="#5a2a3a" stroke-width="12" fill="none" stroke-linecap="round"><path d="M110 500 Q120 330 150 230"/>
              <path d="M690 500 Q680 330 650 230"/></g>
            <g fill="#3e8a5a"><path d="M150 230 Q80 200 60 250 Q110 220 150 235 Z"/><path d="M150 230 Q210 180 250 220 Q200 210 152 236 Z"/>
              <path d="M150 228 Q140 160 190 150 Q160 190 154 232 Z"/><path d="M650 230 Q720 200 740 250 Q690 220 650 235 Z"/>
              <path d="M650 230 Q590 180 550 220 Q600 210 648 236 Z"/><path d="M650 228 Q660 160 610 150 Q640 190 646 232 Z"/></g>
            <path d="M40 60 Q400 150 760 60" stroke="#5a2a3a" stroke-width="3" fill="none"/>
            <g><circle cx="160" cy="92" r="16" fill="#ff6fb5"/><circle cx="290" cy="118" r="16" fill="#ffd23f"/>
              <circle cx="400" cy="126" r="16" fill="#7ff0ff"/><circle cx="510" cy="118" r="16" fill="#ff6fb5"/>
              <circle cx="640" cy="92" r="16" fill="#ffd23f"/></g>)svg");
    // The white snow caps are separate triangles laid over the fir tops. A fir widens to 40 on
    // each side over 110 units of height, so 32 below its tip it is nearly 12 wide on each side,
    // which is the cap's half width. Move or reshape a fir and its cap must follow.
    if (mapId == 4)  // Snow Crystal: a frosty night of firs, ice spires and falling snow
        return Stage("#122a70", "#8ac8ff", "#eef6ff", "#bfe8ff", R"svg(
            <path d="M0 300 Q200 250 400 290 T800 280 L800 500 L0 500 Z" fill="#e8f4ff" opacity="0.85"/>
            <g fill="#2a8a7a"><path d="M110 330 L170 330 L140 230 Z"/><path d="M100 280 L180 280 L140 170 Z"/>
              <path d="M630 330 L690 330 L660 230 Z"/><path d="M620 280 L700 280 L660 170 Z"/></g>
            <g fill="#ffffff"><path d="M140 170 L128 202 L152 202 Z"/><path d="M660 170 L648 202 L672 202 Z"/></g>
            <g fill="#bfe8ff" stroke="#ffffff" stroke-width="3"><path d="M240 340 L256 250 L272 340 Z"/>
              <path d="M262 340 L284 280 L296 340 Z"/><path d="M530 340 L546 240 L562 340 Z"/><path d="M506 340 L518 290 L532 340 Z"/></g>
            <g fill="#ffffff" opacity="0.9"><circle cx="80" cy="150" r="6"/><circle cx="220" cy="60" r="5"/><circle cx="330" cy="140" r="4"/>
              <circle cx="470" cy="90" r="6"/><circle cx="600" cy="40" r="5"/><circle cx="730" cy="170" r="6"/><circle cx="380" cy="40" r="4"/></g>)svg");
    // The ring is turned about the planet's own centre, given again inside rotate(-18 150 170).
    // Moving the planet means changing the circle, the ellipse and that pivot together, otherwise
    // the ring swings away from it.
    if (mapId == 5)  // Galaxy Dome: ringed planets and shooting stars over a violet dome
        return Stage("#0a0620", "#5a2aa8", "#b890ff", "#ff5ad8", R"svg(
            <g><circle cx="150" cy="170" r="70" fill="#ff7ad0"/><ellipse cx="150" cy="170" rx="120" ry="24" fill="none"
              stroke="#ffd94a" stroke-width="10" transform="rotate(-18 150 170)"/>
              <circle cx="660" cy="120" r="46" fill="#5ae0ff"/><circle cx="646" cy="106" r="14" fill="#ffffff" opacity="0.5"/>
              <circle cx="720" cy="230" r="18" fill="#ffe05a"/></g>
            <path d="M430 80 L560 30" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.8"/>
            <path d="M240 60 L330 30" stroke="#ffe05a" stroke-width="4" stroke-linecap="round" opacity="0.8"/>
            <g fill="#ffe05a"><path d="M90 400 l10 24 l26 2 l-20 16 l7 26 l-23 -14 l-23 14 l7 -26 l-20 -16 l26 -2 z"/>
              <path d="M700 390 l10 24 l26 2 l-20 16 l7 26 l-23 -14 l-23 14 l7 -26 l-20 -16 l26 -2 z"/></g>)svg");
    // Reached by every id other than 2 to 5, zero and negative ones included, so an unknown map
    // still gets a banner.
    return Stage("#7a2a9e", "#ff8cc6", "#ffd6ec", "#ff6fd0", "");
}

// Puts one of a fixed set of pictures on a shared round backdrop. Numbers beyond the set repeat
// it, so two finishers whose numbers differ by a multiple of the set's size look the same.
std::string Finisher(int animId) {
    // The position in this array is the animation number, so new pictures belong at the end. Each
    // is a fragment drawn for the 200 by 200 canvas below and has no background of its own.
    static const char* kPictures[] = {
        // Blown kiss: glossy lips and a heart on its way.
        R"svg(<path d="M40 110 Q60 78 84 92 Q100 80 116 92 Q140 78 160 110 Q130 150 100 150 Q70 150 40 110 Z" fill="#ff2f7e"/>
           <path d="M40 110 Q100 122 160 110 Q100 116 40 110 Z" fill="#9e0f4e"/>
           <path d="M70 98 Q84 92 92 100" stroke="#ffd0e4" stroke-width="6" fill="none" stroke-linecap="round"/>
           <path d="M150 64 l-14 -14 a10 10 0 0 1 14 -10 a10 10 0 0 1 14 10 z" fill="#ff6fb5" stroke="#fff" stroke-width="3"/>)svg",
        // Hip bump: a swinging skirt and a "bump" star.
        R"svg(<path d="M70 60 Q100 50 130 60 L150 140 Q100 160 50 140 Z" fill="#b05cff"/>
           <path d="M50 140 Q100 160 150 140 L154 152 Q100 172 46 152 Z" fill="#ffd23f"/>
           <path d="M160 70 l8 18 l20 4 l-16 12 l4 20 l-16 -10 l-16 10 l4 -20 l-16 -12 l20 -4 z" fill="#ffd23f" stroke="#fff" stroke-width="3"/>
           <path d="M28 80 L44 86 M24 104 L42 106 M28 128 L44 122" stroke="#fff" stroke-width="6" stroke-linecap="round"/>)svg",
        // Spin kick: a high heel with a whoosh.
        R"svg(<path d="M40 130 Q40 100 70 96 L120 86 Q150 80 160 100 L164 120 L120 120 Q96 122 84 140 L60 140 Z" fill="#ff3d9a"/>
           <path d="M150 118 L164 120 L162 168 L152 168 Z" fill="#c2185b"/>
           <path d="M60 140 L84 140" stroke="#ffd23f" stroke-width="6"/>
           <path d="M30 70 Q100 20 170 60" stroke="#7ff0ff" stroke-width="8" fill="none" stroke-linecap="round"/>
           <path d="M50 50 Q100 14 150 36" stroke="#ffffff" stroke-width="5" fill="none" stroke-linecap="round" opacity="0.8"/>)svg",
        // Sparkle slap: an open hand in a burst of sparkles.
        R"svg(<path d="M70 170 Q52 130 60 100 L62 60 Q64 50 72 52 Q80 54 80 64 L82 96 L86 44 Q88 34 96 36 Q104 38 104 48 L102 94
           L110 42 Q112 32 120 34 Q128 36 126 46 L120 98 L132 62 Q136 54 144 56 Q150 60 148 70 L134 124 Q126 156 112 170 Z"
                 fill="#ffd9c0" stroke="#e8a57e" stroke-width="4" stroke-linejoin="round"/>
           <g fill="#ffd23f"><path d="M36 40 l5 12 l12 5 l-12 5 l-5 12 l-5 -12 l-12 -5 l12 -5 z"/>
             <path d="M166 100 l4 10 l10 4 l-10 4 l-4 10 l-4 -10 l-10 -4 l10 -4 z"/>
             <path d="M160 24 l3 8 l8 3 l-8 3 l-3 8 l-3 -8 l-8 -3 l8 -3 z"/></g>)svg",
    };
    // Taken from the array, so adding a picture widens the wrap-around without another edit.
    const int n = static_cast<int>(std::size(kPictures));
    // In C++ the remainder of a negative number is negative or zero, hence the extra `+ n` and
    // second `%`. With four pictures, 6 gives 2, while -1 gives -1, then 3, the last picture; a
    // single `%` would read in front of the array.
    return Svg(200, 200,
               fmt::format(R"svg(
        <defs><radialGradient id="b" cx="50%" cy="40%" r="65%">
          <stop offset="0" stop-color="#fff4fb"/><stop offset="1" stop-color="#ffc2e2"/></radialGradient></defs>
        <circle cx="100" cy="100" r="96" fill="url(#b)" stroke="#ffffff" stroke-width="6"/>{})svg",
                           kPictures[((animId % n) + n) % n]));
}

// The dot takes the left end only, leaving the pill to the right of x 42 free. The outline is
// inset by 2, half its stroke width, so that its outer edge meets the canvas border without being
// cut.
std::string LiveBadge() {
    return Svg(150, 64, R"svg(
        <defs><linearGradient id="r" x1="0%" y1="0%" x2="0%" y2="100%">
          <stop offset="0" stop-color="#ff5a7a"/><stop offset="1" stop-color="#e0103a"/></linearGradient></defs>
        <rect x="2" y="2" width="146" height="60" rx="30" fill="url(#r)" stroke="#ffffff" stroke-width="4"/>
        <circle cx="32" cy="32" r="10" fill="#ffffff"/>)svg");
}

std::string Eye() {
    return Svg(64, 64, R"svg(
        <path d="M4 32 Q32 6 60 32 Q32 58 4 32 Z" fill="#ffffff"/>
        <circle cx="32" cy="32" r="11" fill="#5b2470"/><circle cx="36" cy="28" r="4" fill="#ffffff"/>)svg");
}

// The outline is mirrored about x 60: paired corners have x values that add up to 120, such as 75
// and 45 or 94 and 26. Change both of a pair to keep the star even.
std::string BonusStar() {
    return Svg(120, 120, R"svg(
        <defs><linearGradient id="s" x1="0%" y1="0%" x2="0%" y2="100%">
          <stop offset="0" stop-color="#fff39a"/><stop offset="1" stop-color="#ffb300"/></linearGradient></defs>
        <path d="M60 6 L75 42 L114 44 L84 68 L94 106 L60 85 L26 106 L36 68 L6 44 L45 42 Z" fill="url(#s)"
              stroke="#ffffff" stroke-width="6" stroke-linejoin="round"/>)svg");
}

std::string Check() {
    return Svg(80, 80, R"svg(
        <circle cx="40" cy="40" r="36" fill="#ff3d9a" stroke="#ffffff" stroke-width="6"/>
        <path d="M22 41 L35 54 L58 28" stroke="#ffffff" stroke-width="9" fill="none" stroke-linecap="round" stroke-linejoin="round"/>)svg");
}

// Three outlines with no fill, so whatever lies underneath shows through the middle. The corner
// radius shrinks as the inset grows (6 and 44, 12 and 38, 16 and 34, each adding up to 50), which
// keeps the corners concentric. The faint wide line comes first so that the sharper ones lie over
// it.
std::string GlowFrame() {
    return Svg(160, 160, R"svg(
        <rect x="6" y="6" width="148" height="148" rx="44" fill="none" stroke="#ff6fd0" stroke-width="12" opacity="0.45"/>
        <rect x="12" y="12" width="136" height="136" rx="38" fill="none" stroke="#ffffff" stroke-width="7"/>
        <rect x="16" y="16" width="128" height="128" rx="34" fill="none" stroke="#ff3d9a" stroke-width="5"/>)svg");
}

// The radius of 48 is half the height, which makes the ends full half circles. Both shapes are
// partly transparent, so the background tints the pill.
std::string RowPill() {
    return Svg(160, 96,
               R"svg(<rect x="0" y="0" width="160" height="96" rx="48" fill="#3a0f4e" opacity="0.55"/>
        <rect x="2" y="2" width="156" height="92" rx="46" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="3"/>)svg");
}

// `fill` and `rim` are placed into the markup unchanged and must be non-null SVG colours. The
// shadow has the disc's radius but sits 3 lower, so it shows only as a soft edge underneath.
std::string Marker(const char* fill, const char* rim) {
    return Svg(100, 100,
               fmt::format(R"svg(
        <circle cx="50" cy="53" r="44" fill="#5b2470" opacity="0.25"/>
        <circle cx="50" cy="50" r="44" fill="{}" stroke="{}" stroke-width="7"/>)svg",
                           fill, rim));
}

// The white line overlaps the gold one's outer edge: gold covers radii 49.5 to 58.5, white 56.5 to
// 59.5. That leaves half a unit before the canvas border at 60, so neither can grow without being
// clipped.
std::string TargetRing() {
    return Svg(120, 120, R"svg(
        <circle cx="60" cy="60" r="54" fill="none" stroke="#ffd23f" stroke-width="9"/>
        <circle cx="60" cy="60" r="58" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.8"/>)svg");
}

std::string LivePill() {
    return Svg(
        100, 44,
        R"svg(<rect x="2" y="2" width="96" height="40" rx="20" fill="#e0103a" stroke="#ffffff" stroke-width="4"/>)svg");
}

// Draws one coloured section of the dial. Sections without a rounded end fill their canvas from
// edge to edge, so neighbours can meet without a gap. If both flags are set, roundLeft wins and
// the right side stays square.
std::string DialZone(const char* top, const char* bottom, bool roundLeft, bool roundRight) {
    // Rounded ends take the dial's own curve (radius 45).
    const std::string shape =
        roundLeft    ? R"svg(<path d="M45 0 H100 V90 H45 A45 45 0 0 1 45 0 Z" fill="url(#z)"/>)svg"
        : roundRight ? R"svg(<path d="M0 0 H55 A45 45 0 0 1 55 90 H0 Z" fill="url(#z)"/>)svg"
                     : R"svg(<rect width="100" height="90" fill="url(#z)"/>)svg";
    // The gradient is defined here under the id `z`, which all three shapes refer to; renaming it
    // in one place alone would leave the section without its colours. `top` and `bottom` fill the
    // two stops in that order, and the shape comes last.
    return Svg(100, 90,
               fmt::format(R"svg(
        <defs><linearGradient id="z" x1="0%" y1="0%" x2="0%" y2="100%">
          <stop offset="0" stop-color="{}"/><stop offset="1" stop-color="{}"/></linearGradient></defs>
        {})svg",
                           top, bottom, shape));
}

// Hollow, so sections placed beneath it remain visible. The inner line is inset 6 further and its
// radius is 6 smaller, which keeps both corners parallel.
std::string DialFrame() {
    return Svg(
        200, 120,
        R"svg(<rect x="4" y="4" width="192" height="112" rx="50" fill="none" stroke="#ffffff" stroke-width="8"/>
        <rect x="10" y="10" width="180" height="100" rx="44" fill="none" stroke="#5b2470" stroke-width="4" opacity="0.5"/>)svg");
}

// The tip points down, at (35, 146), on the vertical centre line and just above the lower edge of
// the canvas. Code that lines the needle up with a section depends on that spot.
std::string Needle() {
    return Svg(70, 150, R"svg(
        <path d="M35 146 L8 40 Q6 10 35 8 Q64 10 62 40 Z" fill="#ffffff" stroke="#5b2470" stroke-width="5" stroke-linejoin="round"/>
        <circle cx="35" cy="36" r="14" fill="#ff3d9a"/>)svg");
}

std::string AdRibbon() {
    return Svg(200, 60, R"svg(
        <defs><linearGradient id="a" x1="0%" y1="0%" x2="0%" y2="100%">
          <stop offset="0" stop-color="#fff0a0"/><stop offset="1" stop-color="#ffb81f"/></linearGradient></defs>
        <rect x="2" y="2" width="196" height="56" rx="28" fill="url(#a)" stroke="#c77a00" stroke-width="4"/>)svg");
}

std::string ConceptFrame() {
    return Svg(140, 140, R"svg(
        <rect x="4" y="4" width="132" height="132" rx="34" fill="none" stroke="#ffffff" stroke-width="8"/>
        <rect x="9" y="9" width="122" height="122" rx="30" fill="none" stroke="#ff3d9a" stroke-width="4"/>)svg");
}

// Registers the portraits and the map banners under the names by which they are looked up. It
// draws nothing itself; the callbacks do that later. Calling it again on the same store is
// harmless, but a different banner list passed then is ignored.
void Provide(eng::World& world, const BannerPopupSO& banners) {
    auto& store = world.Service<eng::AssetStore>();
    // Avatar 0 stands for the whole set: once its name is known, everything is taken as
    // registered. The loop below must therefore keep providing that name.
    if (store.Has("Live/avatar_0.png")) return;
    // Each callback captures `i` by value because it can run after the loop has ended, when a
    // reference to `i` would dangle.
    for (int i = 0; i < kAvatars; ++i)
        store.Provide<eng::Image>(
            fmt::format("Live/avatar_{}.png", i),
            [i] {
                // The raster size repeats the 120 by 120 that Avatar draws in, so one SVG unit is
                // one pixel. If the SVG cannot be turned into an image, the callback yields null
                // instead of an empty picture.
                auto picture = eng::Image::FromSvg(Avatar(i), 120, 120);
                return picture ? std::make_shared<eng::Image>(std::move(*picture)) : nullptr;
            },
            eng::Work::Worker);
    // The asset name comes from the banner's own data and the picture from its id, so a banner
    // with an id MapBanner does not know is still registered, with the fallback art. Only the id
    // is copied into the callback, which therefore does not need `banners` to outlive this call.
    for (const MapBP& banner : banners.mapBanner)
        store.Provide<eng::Image>(
            banner.spr,
            [id = banner.id] {
                auto picture = eng::Image::FromSvg(MapBanner(id), 800, 500);
                return picture ? std::make_shared<eng::Image>(std::move(*picture)) : nullptr;
            },
            eng::Work::Worker);
}

}  // namespace scenes::widget_art
