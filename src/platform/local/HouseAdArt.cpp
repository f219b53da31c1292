/*
 * Composes SVG documents from string pieces and returns them as text. Doc wraps a body in the root
 * element, and the small helpers beside it supply gradients, twinkles and star corners as
 * fragments. HouseCreatives holds the table of promoted games; an entry carries its colours and a
 * pointer to one of the private art functions, so callers reach those drawings through the table.
 * Backdrop, Card and Strip take their colours from the creative, while the pills and marks take no
 * input. Later elements paint over earlier ones, so the order of the pieces matters.
 */
#include "platform/local/HouseAdArt.h"

#include <fmt/format.h>

#include <cmath>

namespace platform::local::art {
namespace {

// The viewBox repeats the width and height, so one unit in the body is one unit of the stated
// size. The body is joined on after formatting, which keeps braces in it from being read as fmt
// fields.
std::string Doc(int w, int h, const std::string& body) {
    return fmt::format(
               R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}">)svg",
               w, h) +
           body + "</svg>";
}

// `id` is what a shape names in its fill, so it has to be unique within one document and spelt the
// same in both places. `from` is the top colour and `to` the bottom one.
std::string VerticalGradient(const char* id, const std::string& from, const std::string& to) {
    return fmt::format(
        R"svg(<linearGradient id="{}" x1="0%" y1="0%" x2="0%" y2="100%">)svg"
        R"svg(<stop offset="0" stop-color="{}"/><stop offset="1" stop-color="{}"/></linearGradient>)svg",
        id, from, to);
}

/// A four-pointed twinkle.
std::string Twinkle(float x, float y, float r, float opacity) {
    // Each side is a quadratic curve with its control point at the centre, which pulls the sides
    // inwards and leaves thin tips. The path runs top, right, bottom, left: x 70, y 110, r 26
    // gives tips at (70,84), (96,110), (70,136) and (44,110).
    return fmt::format(
        R"svg(<path d="M{0} {1} Q{0} {2} {3} {2} Q{0} {2} {0} {4} Q{0} {2} {5} {2} Q{0} {2} {0} {1} Z" )svg"
        R"svg(fill="#ffffff" fill-opacity="{6}"/>)svg",
        x, y - r, y, x + r, y + r, x - r, opacity);
}

/// The points of a five-pointed star.
std::string StarPoints(float cx, float cy, float outer, float inner) {
    std::string points;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 ? inner : outer;
        // Ten corners lie 36 degrees apart, even ones on the outer radius. Sine for x and minus
        // cosine for y start at the top and go clockwise, as SVG's y grows downwards. For centre
        // (30,32) and radii 27 and 12, corner 0 is 30.0,5.0 and corner 5 is 30.0,44.0.
        const float a = static_cast<float>(i) * 3.14159265f / 5.0f;
        points += fmt::format("{:.1f},{:.1f} ", cx + r * std::sin(a), cy - r * std::cos(a));
    }
    return points;
}

std::string Cupcake() {
    std::string sprinkles;
    // Per sprinkle: centre x, centre y, rotation in degrees, and an index into `colours`, which
    // has to stay between 0 and 2.
    const float bits[][4] = {{150, 200, 30, 0}, {190, 165, -40, 1}, {240, 190, 60, 2}, {270, 225, -20, 0},
                             {120, 235, 70, 1}, {215, 225, 15, 2},  {175, 125, 45, 0}, {230, 140, -60, 1}};
    const char* colours[] = {"#ff4fa3", "#5fd3ff", "#ffd23f"};
    // The 22 x 8 bar is moved back by half its size so that it turns about its own centre: the
    // first entry becomes a bar at (139,196), rotated 30 degrees around (150,200).
    for (auto& b : bits)
        sprinkles += fmt::format(R"svg(<rect x="{}" y="{}" width="22" height="8" rx="4" fill="{}" )svg"
                                 R"svg(transform="rotate({} {} {})"/>)svg",
                                 b[0] - 11, b[1] - 4, colours[static_cast<int>(b[3])], b[2], b[0], b[1]);
    // The sprinkles go in after the cream, which would otherwise hide them.
    return Doc(400, 400,
               "<defs>" + VerticalGradient("wrap", "#ffb3d6", "#ff5fa8") +
                   VerticalGradient("cream", "#fffaf2", "#ffd9ec") + R"svg(
<radialGradient id="cherry" cx="38%" cy="35%" r="65%"><stop offset="0" stop-color="#ff8aa8"/>
<stop offset="1" stop-color="#d0103f"/></radialGradient></defs>
<ellipse cx="200" cy="372" rx="120" ry="16" fill="#5b2470" fill-opacity="0.25"/>
<path d="M102 236 L298 236 L270 362 L130 362 Z" fill="url(#wrap)" stroke="#c2186b" stroke-width="8" stroke-linejoin="round"/>
<path d="M150 244 L160 356 M200 244 L200 356 M250 244 L240 356" stroke="#ffffff" stroke-opacity="0.55" stroke-width="10" stroke-linecap="round"/>
<path d="M86 236 Q70 190 118 176 Q112 128 164 126 Q176 78 230 96 Q286 98 282 146 Q336 160 318 206 Q330 240 300 246 L100 246 Q78 244 86 236 Z"
 fill="url(#cream)" stroke="#ff8cc6" stroke-width="8" stroke-linejoin="round"/>
<path d="M128 196 Q170 176 210 196 Q250 214 290 196" stroke="#ffb3d6" stroke-width="8" fill="none" stroke-linecap="round"/>
)svg" + sprinkles + R"svg(
<path d="M206 74 Q214 40 244 28" stroke="#3f8a2c" stroke-width="7" fill="none" stroke-linecap="round"/>
<circle cx="204" cy="88" r="28" fill="url(#cherry)" stroke="#9e0d33" stroke-width="5"/>
<ellipse cx="194" cy="78" rx="9" ry="6" fill="#ffffff" fill-opacity="0.8"/>
)svg" + Twinkle(70, 110, 26, 0.9f) +
                   Twinkle(340, 90, 20, 0.8f) + Twinkle(345, 300, 16, 0.7f));
}

std::string PawAndBow() {
    // The toes mirror each other about x = 200 and tilt around their own centres. The bow comes
    // after the pad so that it overlaps it, and its knot hides the point where the two loops meet.
    return Doc(400, 400,
               "<defs>" + VerticalGradient("paw", "#9ff2de", "#2fc7a6") + R"svg(</defs>
<ellipse cx="200" cy="370" rx="120" ry="16" fill="#1d5a50" fill-opacity="0.22"/>
<ellipse cx="200" cy="268" rx="98" ry="82" fill="url(#paw)" stroke="#15997d" stroke-width="8"/>
<ellipse cx="98" cy="170" rx="38" ry="48" fill="url(#paw)" stroke="#15997d" stroke-width="8" transform="rotate(-24 98 170)"/>
<ellipse cx="160" cy="116" rx="40" ry="52" fill="url(#paw)" stroke="#15997d" stroke-width="8" transform="rotate(-8 160 116)"/>
<ellipse cx="240" cy="116" rx="40" ry="52" fill="url(#paw)" stroke="#15997d" stroke-width="8" transform="rotate(8 240 116)"/>
<ellipse cx="302" cy="170" rx="38" ry="48" fill="url(#paw)" stroke="#15997d" stroke-width="8" transform="rotate(24 302 170)"/>
<ellipse cx="176" cy="236" rx="34" ry="18" fill="#ffffff" fill-opacity="0.5"/>
<path d="M262 248 L330 206 L334 292 Z" fill="#ff5fa8" stroke="#c2186b" stroke-width="7" stroke-linejoin="round"/>
<path d="M262 248 L192 208 L194 294 Z" fill="#ff5fa8" stroke="#c2186b" stroke-width="7" stroke-linejoin="round"/>
<circle cx="262" cy="250" r="22" fill="#ff8cc6" stroke="#c2186b" stroke-width="7"/>
)svg" + Twinkle(60, 70, 26, 0.9f) +
                   Twinkle(350, 70, 18, 0.8f) + Twinkle(360, 330, 14, 0.7f));
}

std::string StarMirror() {
    // Both stars share the centre (200,210) and nearly the same ratio of radii (70/160 and
    // 48/110), so the pale one reads as an inset of the gold one. The raw strings break off inside
    // the points attribute to let the computed corners in.
    return Doc(400, 400,
               "<defs>" + VerticalGradient("gold", "#fff6b0", "#f0a000") + R"svg(
<radialGradient id="halo" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#ffffff" stop-opacity="0.9"/>
<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>
<circle cx="200" cy="200" r="190" fill="url(#halo)"/>
<polygon points=")svg" +
                   StarPoints(200, 210, 160, 70) +
                   R"svg(" fill="url(#gold)" stroke="#b86a00" stroke-width="9" stroke-linejoin="round"/>
<polygon points=")svg" +
                   StarPoints(200, 210, 110, 48) +
                   R"svg(" fill="#ffffff" fill-opacity="0.25"/>
<ellipse cx="168" cy="150" rx="26" ry="14" fill="#ffffff" fill-opacity="0.75" transform="rotate(-30 168 150)"/>
)svg" + Twinkle(62, 84, 30, 0.95f) +
                   Twinkle(340, 60, 22, 0.85f) + Twinkle(352, 320, 18, 0.8f) + Twinkle(52, 320, 14, 0.7f));
}

}  // namespace

const std::vector<HouseCreative>& HouseCreatives() {
    // Built on the first call and kept until the program ends, so references into it stay valid.
    // The values follow HouseCreative's member order. Keys have to differ because HouseAdViews.cpp
    // makes sprite names from them, and the last member must be a real function because the
    // builders there call it without a test.
    static const std::vector<HouseCreative> creatives = {
        {"pastry", "Pastry Parade", "Bake, frost and sprinkle the sweetest cakes in town!", "Play free",
         "#ffc2a8", "#ff5fa8", "#d0146f", "4.8", true, &Cupcake},
        {"pets", "Pet Glam Salon", "Brush, bathe and dress up the fluffiest pets!", "Play now", "#a8f0e0",
         "#4a9dff", "#1b6fa8", "4.7", false, &PawAndBow},
        {"stylist", "Starlight Stylist", "Hair, nails and glitter: make-overs that shine!", "Play free",
         "#ffd98a", "#a35cff", "#6a2ccf", "4.9", true, &StarMirror},
    };
    return creatives;
}

std::string Backdrop(const HouseCreative& c) {
    std::string confetti;
    const float dots[][3] = {{120, 300, 12},  {960, 240, 16},  {880, 900, 10}, {90, 1100, 14},
                             {990, 1500, 12}, {160, 1750, 16}, {600, 140, 9},  {760, 1820, 11}};
    for (auto& d : dots)
        confetti += fmt::format(
            R"svg(<circle cx="{}" cy="{}" r="{}" fill="#ffffff" fill-opacity="0.55"/>)svg", d[0], d[1], d[2]);
    // The glow gradient is measured against the shape it fills, so one definition serves both
    // circles. The second circle spans x from -280 to 440, and the part left of 0 falls outside
    // the viewBox. The sky has to come first, since it covers the whole area.
    return Doc(1080, 1920,
               "<defs>" + VerticalGradient("sky", c.top, c.bottom) + R"svg(
<radialGradient id="glow" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#ffffff" stop-opacity="0.6"/>
<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>
<rect width="1080" height="1920" fill="url(#sky)"/>
<circle cx="540" cy="700" r="620" fill="url(#glow)"/>
<circle cx="80" cy="1500" r="360" fill="url(#glow)"/>
)svg" + confetti + Twinkle(180, 520, 40, 0.9f) +
                   Twinkle(900, 420, 30, 0.85f) + Twinkle(940, 1320, 36, 0.8f) +
                   Twinkle(140, 1420, 24, 0.75f));
}

std::string Card(const HouseCreative& c) {
    // The corners end inside the 90-unit slice border (14 + 64 = 78 for the outer shape, 26 + 54 =
    // 80 for the inner), so stretching the middle leaves them round. Check those sums again when
    // changing a radius or an inset.
    return Doc(240, 240, "<defs>" + VerticalGradient("in", "#ffffff", c.top) + R"svg(</defs>
<rect x="14" y="24" width="212" height="208" rx="64" fill="#3b0d45" fill-opacity="0.16"/>
<rect x="14" y="10" width="212" height="208" rx="64" fill="#ffffff"/>
<rect x="26" y="22" width="188" height="184" rx="54" fill="url(#in)" stroke="#ffffff" stroke-width="6"/>)svg");
}

std::string Strip(const HouseCreative& c) {
    // The pale highlight lies between y 10 and 32, within the 44-unit top border, so a taller
    // strip does not thicken it.
    return Doc(320, 100, "<defs>" + VerticalGradient("s", c.top, c.bottom) + R"svg(</defs>
<rect x="3" y="3" width="314" height="94" rx="44" fill="url(#s)" stroke="#ffffff" stroke-width="6"/>
<rect x="24" y="10" width="272" height="22" rx="11" fill="#ffffff" fill-opacity="0.35"/>)svg");
}

std::string GoldPill() {
    // The rim ends at y 126 and the face at 114, so a dark lip shows below and the button looks
    // thick. The rounded ends finish by x 64, inside the 66-unit border.
    return Doc(200, 140, "<defs>" + VerticalGradient("g", "#fff0a0", "#ffb000") + R"svg(</defs>
<rect x="8" y="22" width="184" height="112" rx="56" fill="#3b0d45" fill-opacity="0.22"/>
<rect x="8" y="14" width="184" height="112" rx="56" fill="#c77a00"/>
<rect x="8" y="4" width="184" height="110" rx="55" fill="url(#g)" stroke="#c77a00" stroke-width="6"/>
<rect x="34" y="14" width="132" height="30" rx="15" fill="#ffffff" fill-opacity="0.45"/>)svg");
}

std::string WhitePill() {
    // Radius 29 is half the height, which makes the ends half circles, and 3 + 29 = 32 is the
    // slice border.
    return Doc(
        120, 64,
        R"svg(<rect x="3" y="3" width="114" height="58" rx="29" fill="#ffffff" fill-opacity="0.88"/>)svg");
}

std::string CloseMark() {
    // The shadow circle is painted first and 3 units lower, so just its bottom edge shows.
    return Doc(100, 100, R"svg(<circle cx="50" cy="53" r="40" fill="#3b0d45" fill-opacity="0.25"/>
<circle cx="50" cy="50" r="40" fill="#ffffff"/>
<path d="M35 35 L65 65 M65 35 L35 65" stroke="#5b2470" stroke-width="10" stroke-linecap="round"/>)svg");
}

std::string Ring() {
    // With no fill the middle stays clear for the close mark. The stroke reaches from radius 47 to
    // 57, inside the picture's half width of 60.
    return Doc(120, 120,
               R"svg(<circle cx="60" cy="60" r="52" fill="none" stroke="#ffffff" stroke-width="10"/>)svg");
}

std::string RatingStar() {
    // The centre is at y 32, not 30, because a five-pointed star reaches further up than down: its
    // tips run from y 5 to about 54.
    return Doc(60, 60,
               "<polygon points=\"" + StarPoints(30, 32, 27, 12) +
                   R"svg(" fill="#ffd23f" stroke="#c77a00" stroke-width="3" stroke-linejoin="round"/>)svg");
}

std::string AdChoicesMark() {
    return Doc(60, 60,
               R"svg(<rect x="2" y="2" width="56" height="56" rx="14" fill="#ffffff" fill-opacity="0.9"/>
<path d="M16 14 L46 30 L16 46 Z" fill="none" stroke="#2f8fd8" stroke-width="5" stroke-linejoin="round"/>
<circle cx="26" cy="24" r="3.5" fill="#2f8fd8"/><path d="M26 31 L26 38" stroke="#2f8fd8" stroke-width="5" stroke-linecap="round"/>)svg");
}

std::string DebugPanel() {
    // The corners end at x 60 (10 + 50), exactly the slice border, so a larger radius would be
    // distorted when the panel is stretched.
    return Doc(200, 200,
               R"svg(<rect x="10" y="18" width="180" height="176" rx="50" fill="#1c0726" fill-opacity="0.3"/>
<rect x="10" y="8" width="180" height="176" rx="50" fill="#fff8fd" stroke="#a35cff" stroke-width="8"/>)svg");
}

}  // namespace platform::local::art
