/*
 * Writes the kit's drawings as SVG text, with colours and sizes filled in by fmt. Public drawings
 * return a whole document wrapped by Svg, while SoftShadow and Star return fragments to be joined
 * into a body. Later shapes paint over earlier ones, so bodies run from shadow to base to
 * highlight. No state is kept: equal arguments give equal text. Kit.cpp cuts several of these
 * drawings into nine slices with fixed borders, so their corner radii and its border numbers have
 * to change together.
 */
#include "scenes/kit/KitArt.h"

#include <fmt/format.h>

namespace kit::art {

// The view box equals the size, so one unit in a body is one unit of the picture. Only the opening
// tag goes through format here; the body is appended as it is and must have its placeholders
// filled already. Each drawing is a document of its own, which lets short gradient ids such as "p"
// and "g" recur without clashing.
std::string Svg(int w, int h, const std::string& body) {
    return fmt::format(
               R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}">)svg",
               w, h) +
           body + "</svg>";
}

// Imitates a blur by stacking faint rounded rectangles, since each smaller one adds to those
// beneath it. Panel's 8 layers at 0.045 give 0.045 at the rim and 1 - 0.955^8, about 0.31, in the
// middle. The shadow reaches `spread` beyond the given rectangle on each side, and the view box
// needs room for that. With zero layers the result is empty.
std::string SoftShadow(float x, float y, float w, float h, float r, int layers, float spread,
                       const char* colour, float opacity) {
    std::string out;
    for (int i = layers; i >= 1; --i) {
        // Runs from the full spread down to spread / layers: 16, 14 ... 2 for Panel. Adding the
        // same amount to the radius keeps the corners concentric.
        const float g = spread * static_cast<float>(i) / static_cast<float>(layers);
        out += fmt::format(
            R"svg(<rect x="{}" y="{}" width="{}" height="{}" rx="{}" fill="{}" fill-opacity="{}"/>)svg",
            x - g, y - g, w + 2 * g, h + 2 * g, r + g, colour, opacity);
    }
    return out;
}

namespace {

// Four tips at distance `r` from the centre, joined by curves whose control point is the centre
// itself. That pulls the sides inwards and makes a sparkle instead of a diamond.
std::string Star(float x, float y, float r, const char* fill, float opacity) {
    return fmt::format(
        R"svg(<path d="M{0} {1} Q{0} {3} {2} {3} Q{0} {3} {0} {4} Q{0} {3} {5} {3} Q{0} {3} {0} {1} Z" fill="{6}" fill-opacity="{7}"/>)svg",
        x, y - r, x + r, y, y + r, x - r, fill, opacity);
}

}  // namespace

std::string Background() {
    std::string sparkles;
    // Each row is x, y and radius in the 1080 x 1920 picture.
    const float stars[][3] = {{140, 260, 26},  {900, 180, 34},  {980, 760, 20}, {80, 980, 18},
                              {960, 1480, 28}, {120, 1700, 24}, {520, 90, 16},  {760, 1840, 18},
                              {300, 1320, 14}, {700, 520, 12}};
    for (auto& s : stars) sparkles += Star(s[0], s[1], s[2], "#fff", 0.85f);
    // The sparkles are appended last so that they lie over the sky and the glows. All three glows
    // run past an edge of the picture, which cuts them off there.
    return Svg(1080, 1920,
               R"svg(
<defs>
 <linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%">
  <stop offset="0" stop-color="#ff9ad5"/><stop offset="0.55" stop-color="#c88cff"/><stop offset="1" stop-color="#7a5cff"/>
 </linearGradient>
 <radialGradient id="glow" cx="50%" cy="50%" r="50%">
  <stop offset="0" stop-color="#fff" stop-opacity="0.55"/><stop offset="1" stop-color="#fff" stop-opacity="0"/>
 </radialGradient>
</defs>
<rect width="1080" height="1920" fill="url(#sky)"/>
<circle cx="200" cy="420" r="380" fill="url(#glow)"/>
<circle cx="930" cy="1250" r="460" fill="url(#glow)"/>
<circle cx="540" cy="1900" r="520" fill="url(#glow)"/>)svg" +
                   sparkles);
}

// Cut with a border of 100 in Kit.cpp, which leaves a 40-unit middle to stretch. The corners fit
// inside that: the widest shadow layer starts at 6 with a radius of 70 and so is straight from 76
// on. The shadow's lowest edge, 30 + 192 + 16 = 238, just stays within the 240.
std::string Panel() {
    return Svg(240, 240, SoftShadow(22, 30, 196, 192, 54, 8, 16, "#4a1462", 0.045f) + R"svg(
<defs><linearGradient id="p" x1="0%" y1="0%" x2="0%" y2="100%">
 <stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#ffe3f3"/></linearGradient></defs>
<rect x="22" y="20" width="196" height="196" rx="54" fill="url(#p)" stroke="#ff5fb1" stroke-width="8"/>
<rect x="36" y="32" width="168" height="172" rx="42" fill="none" stroke="#ffffff" stroke-width="5" stroke-opacity="0.9"/>)svg");
}

// Three pills of the same width stacked downwards: the shadow, the lip and the gradient face. The
// face ends at y = 130 and the lip at 146, so 16 units of lip show below and give the button its
// thickness. The side curves end at 8 + 58 = 66, inside the 76 that Kit.cpp keeps from stretching.
std::string ChunkyButton(const char* top, const char* bottom, const char* lip) {
    return Svg(200, 160,
               fmt::format(R"svg(
<defs><linearGradient id="f" x1="0%" y1="0%" x2="0%" y2="100%">
 <stop offset="0" stop-color="{0}"/><stop offset="1" stop-color="{1}"/></linearGradient></defs>
<rect x="8" y="26" width="184" height="128" rx="58" fill="#3b0d45" fill-opacity="0.22"/>
<rect x="8" y="18" width="184" height="128" rx="58" fill="{2}"/>
<rect x="8" y="6" width="184" height="124" rx="58" fill="url(#f)" stroke="{2}" stroke-width="6"/>
<rect x="30" y="16" width="140" height="36" rx="18" fill="#ffffff" fill-opacity="0.42"/>)svg",
                           top, bottom, lip));
}

// The triangle reaches from x = 40 to 72, which looks off to the right but puts its centre of mass
// at about 50.7, almost in the middle of the disc.
std::string PlayMark() {
    return Svg(100, 100, R"svg(
<circle cx="50" cy="54" r="44" fill="#b86a00" fill-opacity="0.35"/>
<circle cx="50" cy="50" r="44" fill="#ffffff"/>
<path d="M40 30 L72 50 L40 70 Z" fill="#f29a00" stroke="#f29a00" stroke-width="8" stroke-linejoin="round"/>)svg");
}

// The facets are laid over one outlined body, and where no facet covers it, mainly on the right,
// the body's own colour serves as one. The picture is 100 x 90, so a square box needs its aspect
// preserved.
std::string Ruby() {
    return Svg(100, 90, R"svg(
<polygon points="20,8 80,8 98,32 50,86 2,32" fill="#ff2f6d" stroke="#a3123f" stroke-width="5" stroke-linejoin="round"/>
<polygon points="20,8 50,32 80,8" fill="#ff9bbb"/>
<polygon points="2,32 50,32 50,86" fill="#e0185a"/>
<polygon points="20,8 2,32 50,32" fill="#ff6b96"/>
<polygon points="26,14 40,14 30,26" fill="#ffffff" fill-opacity="0.8"/>)svg");
}

std::string Pill() { return Pill("#ffffff", "#ff5fb1"); }

// The radius, 34, is half the height of 68, so the ends are full half circles. The placeholders
// are filled in order: fill first, then stroke.
std::string Pill(const char* fill, const char* stroke) {
    return Svg(
        120, 80,
        fmt::format(
            R"svg(<rect x="4" y="8" width="112" height="68" rx="34" fill="#3b0d45" fill-opacity="0.25"/>
<rect x="4" y="4" width="112" height="68" rx="34" fill="{}" fill-opacity="0.92" stroke="{}" stroke-width="5"/>)svg",
            fill, stroke));
}

// Much like Pill but with a gradient, a fixed white outline and a gloss strip near the top. The
// numbered placeholders belong to the two gradient stops only.
std::string Plate(const char* top, const char* bottom) {
    return Svg(120, 80,
               fmt::format(R"svg(<defs><linearGradient id="p" x1="0%" y1="0%" x2="0%" y2="100%">
 <stop offset="0" stop-color="{0}"/><stop offset="1" stop-color="{1}"/></linearGradient></defs>
<rect x="4" y="10" width="112" height="66" rx="33" fill="#3b0d45" fill-opacity="0.3"/>
<rect x="4" y="4" width="112" height="66" rx="33" fill="url(#p)" stroke="#ffffff" stroke-width="5"/>
<rect x="18" y="11" width="84" height="18" rx="9" fill="#ffffff" fill-opacity="0.38"/>)svg",
                           top, bottom));
}

// A shadow, a white rim and a lilac groove. The rim's curve ends at 3 + 25 = 28, within the border
// of 30 that LoadingBar uses, so only straight parts stretch along the bar.
std::string BarTrack() {
    return Svg(120, 60,
               R"svg(<rect x="3" y="7" width="114" height="50" rx="25" fill="#3b0d45" fill-opacity="0.22"/>
<rect x="3" y="3" width="114" height="50" rx="25" fill="#ffffff" fill-opacity="0.9" stroke="#ffffff" stroke-width="4"/>
<rect x="9" y="9" width="102" height="38" rx="19" fill="#f4d2ff"/>)svg");
}

// The gloss strip is narrower than the bar by 2 x inset + 1.2 x r, or 0.72 of the height. The
// width must be larger than that, or the strip's width would come out negative.
std::string BarFill(int w, int h) {
    // The bar's own size, so that its round ends stay round.
    const float inset = h * 0.15f, r = (h - 2 * inset) / 2;
    // For a 700 x 60 bar the inset is 9 and the radius 21: the body is 682 x 42, and the gloss
    // starts at (21.6, 14.25) and is 656.8 x 11.55.
    return Svg(w, h,
               fmt::format(R"svg(<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">
 <stop offset="0" stop-color="#ff9ad5"/><stop offset="1" stop-color="#ff3d9a"/></linearGradient></defs>
<rect x="{0}" y="{0}" width="{1}" height="{2}" rx="{3}" fill="url(#g)"/>
<rect x="{4}" y="{5}" width="{6}" height="{7}" rx="{8}" fill="#ffffff" fill-opacity="0.5"/>)svg",
                           inset, w - 2 * inset, h - 2 * inset, r, inset + r * 0.6f, inset + r * 0.25f,
                           w - 2 * inset - r * 1.2f, r * 0.55f, r * 0.27f));
}

// Mirrored about x = 150, apart from the small glint on the middle gem. The outer gems sit on the
// tips of the gold outline, at (40, 60) and (260, 60), so moving a tip means moving its gem as
// well.
std::string Tiara() {
    return Svg(300, 160, R"svg(<defs>
 <linearGradient id="gold" x1="0%" y1="0%" x2="0%" y2="100%">
  <stop offset="0" stop-color="#fff6b0"/><stop offset="0.5" stop-color="#ffd23f"/><stop offset="1" stop-color="#e08a00"/></linearGradient>
 <radialGradient id="gem" cx="40%" cy="35%" r="60%">
  <stop offset="0" stop-color="#ffd6ec"/><stop offset="0.5" stop-color="#ff3d9a"/><stop offset="1" stop-color="#a3125f"/></radialGradient>
</defs>
<path d="M20 140 L40 60 L90 110 L150 20 L210 110 L260 60 L280 140 Q150 118 20 140 Z"
      fill="url(#gold)" stroke="#b86a00" stroke-width="6" stroke-linejoin="round"/>
<path d="M40 128 Q150 108 260 128" stroke="#fff7c8" stroke-width="5" fill="none" stroke-linecap="round"/>
<circle cx="150" cy="76" r="20" fill="url(#gem)" stroke="#ffffff" stroke-width="4"/>
<circle cx="40" cy="60" r="11" fill="url(#gem)" stroke="#ffffff" stroke-width="3"/>
<circle cx="260" cy="60" r="11" fill="url(#gem)" stroke="#ffffff" stroke-width="3"/>
<circle cx="150" cy="20" r="9" fill="#ffffff"/>
<circle cx="144" cy="70" r="5" fill="#ffffff" fill-opacity="0.85"/>)svg");
}

// A radius of 46 puts the tips at 4 and 96, just inside the picture.
std::string Sparkle(const char* colour) { return Svg(100, 100, Star(50, 50, 46, colour, 1.0f)); }

// The round counterpart of ChunkyButton, made of three discs whose centres step upwards from 66 to
// 62 to 56. The face with its stroke ends at 108.5 and the lip at 114, leaving a thin crescent
// below. It is meant to be scaled whole, not sliced, as a stretched disc would turn oval.
std::string RoundButton(const char* top, const char* bottom, const char* lip) {
    return Svg(120, 120,
               fmt::format(R"svg(
<defs><linearGradient id="f" x1="0%" y1="0%" x2="0%" y2="100%">
 <stop offset="0" stop-color="{0}"/><stop offset="1" stop-color="{1}"/></linearGradient></defs>
<circle cx="60" cy="66" r="52" fill="#3b0d45" fill-opacity="0.22"/>
<circle cx="60" cy="62" r="52" fill="{2}"/>
<circle cx="60" cy="56" r="50" fill="url(#f)" stroke="{2}" stroke-width="5"/>
<ellipse cx="60" cy="30" rx="30" ry="13" fill="#ffffff" fill-opacity="0.4"/>)svg",
                           top, bottom, lip));
}

std::string Gear() {
    std::string teeth;
    // One tooth turned about the centre in eight steps of 45 degrees, from 0 to 315. A tooth
    // reaches down to y = 28 and the disc up to y = 20, so they overlap and no gap shows.
    for (int i = 0; i < 8; ++i)
        teeth += fmt::format(
            R"svg(<rect x="42" y="6" width="16" height="22" rx="5" fill="#ffffff" transform="rotate({} 50 50)"/>)svg",
            i * 45);
    // The middle is a violet disc and not a hole, so it keeps that colour on any background.
    return Svg(100, 100, teeth + R"svg(<circle cx="50" cy="50" r="30" fill="#ffffff"/>
<circle cx="50" cy="50" r="12" fill="#7a3cd8"/>)svg");
}

std::string WiFiLost() {
    // The signal's arcs, the outer two faded, and a pink badge with a cross.
    const char* arcs = R"svg(
 <path d="M36.4 86.4 A90 90 0 0 1 163.6 86.4" stroke="{0}" stroke-width="20" fill="none" stroke-linecap="round"/>
 <path d="M57.6 107.6 A60 60 0 0 1 142.4 107.6" stroke="{1}" stroke-width="20" fill="none" stroke-linecap="round"/>
 <path d="M78.8 128.8 A30 30 0 0 1 121.2 128.8" stroke="{2}" stroke-width="20" fill="none" stroke-linecap="round"/>
 <circle cx="100" cy="154" r="13" fill="{2}"/>)svg";
    // The same arcs are formatted twice: first as a faint shadow moved 6 units down, then in
    // colour. They share the centre (100, 150) at radii 90, 60 and 30, so strokes of 20 leave gaps
    // of 10. The third colour serves both the inner arc and the dot. Because the text comes
    // through a pointer, fmt::runtime is needed, and a bad placeholder would throw when drawn
    // instead of failing the build.
    return Svg(200, 200,
               "<g transform=\"translate(-8 6)\" opacity=\"0.16\">" +
                   fmt::format(fmt::runtime(arcs), "#3b0d45", "#3b0d45", "#3b0d45") + "</g>" +
                   "<g transform=\"translate(-8 0)\">" +
                   fmt::format(fmt::runtime(arcs), "#f1c9ec", "#eab0e2", "#c2186b") + "</g>" + R"svg(
<circle cx="154" cy="152" r="32" fill="#3b0d45" fill-opacity="0.2"/>
<circle cx="154" cy="148" r="32" fill="#ff3d9a" stroke="#ffffff" stroke-width="7"/>
<path d="M142 136 L166 160 M166 136 L142 160" stroke="#ffffff" stroke-width="9" stroke-linecap="round"/>)svg");
}

// The clock badge has the same place and radius as the cross in WiFiLost, so the two pictures look
// like a pair; move both together.
std::string NoVideo() {
    // A screen with a play mark, and a gold clock: come back in a while.
    return Svg(200, 200, R"svg(<defs>
 <linearGradient id="s" x1="0%" y1="0%" x2="0%" y2="100%">
  <stop offset="0" stop-color="#d6a4ff"/><stop offset="1" stop-color="#8a5cff"/></linearGradient>
 <linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">
  <stop offset="0" stop-color="#fff0a0"/><stop offset="1" stop-color="#ffb81f"/></linearGradient></defs>
<rect x="14" y="40" width="164" height="120" rx="28" fill="#3b0d45" fill-opacity="0.2"/>
<rect x="14" y="32" width="164" height="120" rx="28" fill="url(#s)" stroke="#6a32c8" stroke-width="6"/>
<rect x="30" y="44" width="120" height="26" rx="13" fill="#ffffff" fill-opacity="0.3"/>
<path d="M80 68 L122 92 L80 116 Z" fill="#ffffff" fill-opacity="0.92" stroke="#ffffff" stroke-width="10" stroke-linejoin="round"/>
<circle cx="154" cy="152" r="32" fill="#3b0d45" fill-opacity="0.2"/>
<circle cx="154" cy="148" r="32" fill="url(#g)" stroke="#ffffff" stroke-width="7"/>
<path d="M154 130 L154 148 L168 156" stroke="#b86a00" stroke-width="8" fill="none" stroke-linecap="round" stroke-linejoin="round"/>)svg");
}

std::string SwitchTrack() {
    return Svg(120, 60,
               R"svg(<rect x="3" y="6" width="114" height="50" rx="25" fill="#3b0d45" fill-opacity="0.2"/>
<rect x="3" y="3" width="114" height="50" rx="25" fill="#efe0f7" stroke="#ffffff" stroke-width="4"/>)svg");
}

// Covers y = 7 to 49 where the track covers 3 to 53, so both are centred on y = 28 and an even
// 4-unit rim of track shows around the fill.
std::string SwitchFill() {
    return Svg(120, 60, R"svg(<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">
 <stop offset="0" stop-color="#ff9ad5"/><stop offset="1" stop-color="#ff3d9a"/></linearGradient></defs>
<rect x="7" y="7" width="106" height="42" rx="21" fill="url(#g)"/>)svg");
}

// The shadow disc is only 3 units lower than the knob, so just a thin crescent of it shows.
std::string Knob() {
    return Svg(60, 60, R"svg(<circle cx="30" cy="33" r="24" fill="#3b0d45" fill-opacity="0.25"/>
<circle cx="30" cy="30" r="24" fill="#ffffff"/>
<circle cx="30" cy="30" r="17" fill="none" stroke="#ffd3ec" stroke-width="4"/>)svg");
}

// The letters are stroked paths, so drawing them needs no font. They run from x = 92 to 560, with
// their middle at 326; the shift of -26 brings that to 300, the centre of the 600-wide badge. The
// star comes last so that it lies over the badge's upper right corner.
std::string TovanWordmark() {
    // Rounded strokes on a white badge: the maker's name in the game's pink-to-violet.
    return Svg(600, 220, SoftShadow(24, 30, 552, 170, 85, 6, 12, "#2a0a3a", 0.06f) + R"svg(<defs>
 <linearGradient id="ink" x1="0%" y1="0%" x2="100%" y2="0%">
  <stop offset="0" stop-color="#ff3d9a"/><stop offset="1" stop-color="#8a3cff"/></linearGradient></defs>
<rect x="24" y="24" width="552" height="170" rx="85" fill="#ffffff" stroke="#ffd0ea" stroke-width="8"/>
<g fill="none" stroke="url(#ink)" stroke-width="26" stroke-linecap="round" stroke-linejoin="round" transform="translate(-26 0)">
 <path d="M92 72 L172 72 M132 72 L132 156"/>
 <circle cx="228" cy="122" r="34"/>
 <path d="M292 90 L326 156 L360 90"/>
 <circle cx="420" cy="122" r="34"/><path d="M454 90 L454 156"/>
 <path d="M502 156 L502 90 M502 118 Q502 88 531 88 Q560 88 560 118 L560 156"/>
</g>)svg" + Star(566, 44, 22, "#ffd23f", 1.0f));
}

// The curve ends at 6 + 30 = 36, inside the border of 40 used for it in Kit.cpp. The shadow is the
// same shape 5 units lower, so it shows only along the bottom.
std::string Card() {
    return Svg(120, 120,
               R"svg(<rect x="6" y="10" width="108" height="106" rx="30" fill="#3b0d45" fill-opacity="0.18"/>
<defs><linearGradient id="c" x1="0%" y1="0%" x2="0%" y2="100%">
 <stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#ffe6f5"/></linearGradient></defs>
<rect x="6" y="5" width="108" height="106" rx="30" fill="url(#c)" stroke="#ffb3dc" stroke-width="5"/>)svg");
}

// The dark line is straight between x = 34 and 86 and bends only outside that. The stretched part
// of a field, 38 to 82, therefore holds nothing curved.
std::string Field() {
    // A white well sunk into the panel: darker at its top edge, as if lit from above.
    return Svg(
        120, 80,
        R"svg(<rect x="4" y="4" width="112" height="72" rx="30" fill="#ffffff" stroke="#d9a6ff" stroke-width="5"/>
<path d="M14 18 Q18 10 34 10 L86 10 Q102 10 106 18" fill="none" stroke="#5b2470" stroke-opacity="0.16" stroke-width="5" stroke-linecap="round"/>)svg");
}

// The corner ends at 4 + 40 = 44, exactly the border ScrollGrid cuts with, so a larger radius here
// needs a larger border there.
std::string Well() {
    return Svg(
        120, 120,
        R"svg(<rect x="4" y="4" width="112" height="112" rx="40" fill="#f7d9f0" stroke="#f0bfe3" stroke-width="4"/>)svg");
}

// The two shapes mirror each other about x = 50: 62 becomes 38 and 32 becomes 68. There is no
// downward one, so Dropdown turns the right one by -90 degrees.
std::string Chevron(bool left) {
    return Svg(
        100, 100,
        left
            ? R"svg(<path d="M62 20 L32 50 L62 80" fill="none" stroke="#ffffff" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>)svg"
            : R"svg(<path d="M38 20 L68 50 L38 80" fill="none" stroke="#ffffff" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>)svg");
}

}  // namespace kit::art
