/*
 * Writes the face picture as SVG text, element by element, so whatever comes later covers what
 * came before. ResolveFace first settles a look's colours into a FaceLook; FaceSvg then lays down
 * the shared gradients and goes on to eyes, brows, cheeks, nose and mouth. The eye functions refer
 * to gradients by the number FaceSvg hands them, so the names written in both places have to
 * agree. No state is kept between calls.
 */
#include "art/figure/FaceArt.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "art/figure/FigureRecipe.h"

namespace art::figure {
namespace {

// Clamping comes before scaling, so a brightened colour cannot run to three hex digits: a channel
// of 0.98 times 1.08 is 1.058, which is held at 1 and written ff. The colour's alpha is dropped
// here; where it counts it goes through Alpha into a stop-opacity.
std::string Hex(const glm::vec4& c) {
    auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return fmt::format("#{:02x}{:02x}{:02x}", b(c.r), b(c.g), b(c.b));
}
std::string Alpha(const glm::vec4& c) { return fmt::format("{:.3f}", std::clamp(c.a, 0.0f, 1.0f)); }

constexpr const char* kLash = "#2a1426";
constexpr float kEye = 1.28f;  // the eyes' size against their drawing

// One eye in its own frame: x grows outwards from the nose, y down; the almond spans -40..44.
constexpr const char* kAlmond = "M-40,6 C-30,-30 25,-38 44,-4 C30,28 -24,32 -40,6 Z";

// The iris reaches past the eye opening, so the order matters: white, iris, pupil and highlights
// first, then a skin-coloured rectangle with the almond cut out of it by the even-odd rule, then
// shadow and lashes on top of that skin. A side of -1 mirrors the whole group, highlights
// included.
std::string OpenEye(const FaceLook& f, float cx, float cy, float side, int id) {
    // At wing 0 the lash line ends at (46, -13), by the eye's corner; at 1 it reaches (62, -20),
    // further out and higher, as y grows downwards.
    const float wing = f.wing;
    std::string s = fmt::format(R"svg(<g transform="translate({:.1f} {:.1f}) scale({:.2f} {:.2f})">)svg", cx,
                                cy, side * kEye, kEye);
    s += fmt::format(R"svg(<path d="{}" fill="#ffffff"/>)svg", kAlmond);
    s +=
        R"svg(<path d="M-40,6 C-30,-30 25,-38 44,-4 C25,-20 -20,-18 -40,6 Z" fill="#d8c8e8" opacity="0.55"/>)svg";
    s += fmt::format(R"svg(<circle cx="3" cy="1" r="26" fill="url(#iris{})"/>)svg", id);
    s += fmt::format(R"svg(<circle cx="3" cy="2" r="11" fill="{}"/>)svg", Hex(f.irisDark * 0.45f));
    s += R"svg(<circle cx="12" cy="-9" r="8" fill="#ffffff"/>)svg";
    s += R"svg(<circle cx="-8" cy="12" r="3.6" fill="#ffffff" opacity="0.9"/>)svg";
    // The skin round the almond hides the iris's edge.
    s += fmt::format(R"svg(<path d="M-70,-70 H80 V40 H-70 Z {}" fill="{}" fill-rule="evenodd"/>)svg", kAlmond,
                     Hex(f.skin));
    if (f.eyeShadow.a > 0)
        s += fmt::format(
            R"svg(<path d="M-42,5 C-30,-31 25,-39 46,-5 C36,-44 -26,-56 -42,5 Z" fill="url(#shadow{})"/>)svg",
            id);
    // Upper lash line sweeping out into a wing, lashes at the outer corner, a soft lower line.
    s += fmt::format(
        R"svg(<path d="M-41,7 C-31,-31 25,-40 45,-5 L{:.1f},{:.1f} L44,2 C28,-28 -26,-26 -41,7 Z" fill="{}"/>)svg",
        46 + 16 * wing, -13 - 7 * wing, kLash);
    if (f.lashes)
        for (int i = 0; i < 3; ++i) {
            // With the 4 added to y, the roots fall at (14, -26), (25, -18) and (36, -10), down
            // the slope of the lid, and each lash reaches 3 units further out than the one before.
            const float x = 14.0f + 11.0f * static_cast<float>(i), y = -30.0f + 8.0f * static_cast<float>(i);
            s += fmt::format(
                R"svg(<path d="M{:.1f},{:.1f} q{:.1f},{:.1f} {:.1f},{:.1f}" stroke="{}" stroke-width="3" fill="none" stroke-linecap="round"/>)svg",
                x, y + 4, 4.0f + 2 * static_cast<float>(i), -7.0f, 9.0f + 3 * static_cast<float>(i), -10.0f,
                kLash);
        }
    s += fmt::format(
        R"svg(<path d="M-10,29 C10,28 30,20 42,4" stroke="{}" stroke-width="2.2" fill="none" opacity="0.55" stroke-linecap="round"/>)svg",
        kLash);
    s += "</g>";
    return s;
}

std::string ClosedEye(const FaceLook& f, float cx, float cy, float side, int id) {
    const float wing = f.wing;
    std::string s = fmt::format(R"svg(<g transform="translate({:.1f} {:.1f}) scale({:.2f} {:.2f})">)svg", cx,
                                cy, side * kEye, kEye);
    if (f.eyeShadow.a > 0)
        s += fmt::format(
            R"svg(<path d="M-42,4 C-24,-26 26,-30 46,0 C30,16 -24,18 -42,4 Z" fill="url(#shadow{})"/>)svg",
            id);
    s += fmt::format(
        R"svg(<path d="M-41,3 C-20,24 22,24 45,1 L{:.1f},{:.1f} L44,7 C20,30 -22,30 -41,3 Z" fill="{}"/>)svg",
        47 + 14 * wing, -6 - 5 * wing, kLash);
    if (f.lashes)
        for (int i = 0; i < 4; ++i) {
            const float x = -6.0f + 13.0f * static_cast<float>(i);
            // The squared term lifts the row towards the outer corner, along the lash curve: y
            // goes 21, 19.7, 15.7, 9 while x goes from -6 to 33.
            const float y = 21.0f - 4.0f * static_cast<float>(i) * static_cast<float>(i) / 3.0f;
            s += fmt::format(
                R"svg(<path d="M{:.1f},{:.1f} l{:.1f},{:.1f}" stroke="{}" stroke-width="2.6" fill="none" stroke-linecap="round"/>)svg",
                x, y, 2.0f + 1.5f * static_cast<float>(i), 8.0f, kLash);
        }
    s += "</g>";
    return s;
}

}  // namespace

FaceLook ResolveFace(const SkinTone& skin, const EyeColor& eyes, const MakeUp& makeUp,
                     const HairColor& hair) {
    FaceLook f;
    f.skin = skin.color;
    f.irisLight = eyes.light;
    f.irisMid = eyes.mid;
    f.irisDark = eyes.dark;
    f.eyeShadow = makeUp.shadow;
    // An alpha of 0 means the make-up leaves this colour alone. Above 0 it replaces the skin's own
    // colour whole, without mixing; the lip's alpha then has no further effect, while the blush's
    // becomes the opacity of the cheeks.
    f.lip = makeUp.lip.a > 0 ? makeUp.lip : skin.lip;
    f.blush = makeUp.blush.a > 0 ? makeUp.blush : skin.blush;
    f.brow = hair.brow;
    f.wing = makeUp.wing;
    f.lashes = makeUp.lashes;
    return f;
}

std::string FaceSvg(const FaceLook& f, bool eyesOpen) {
    // 2000 units a metre; the face square's centre is (205, 235). The eyes sit a little below it.
    constexpr float kEyeY = 252, kEyeX = 76, kBrowY = 186, kMouthY = 369, kCheekY = 318, kCheekX = 114;
    std::string s = fmt::format(
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}"><defs>)svg",
        kFaceWidth, kFaceHeight);
    for (int id = 0; id < 2; ++id) {
        s += fmt::format(
            R"svg(<radialGradient id="iris{}" cx="45%" cy="32%" r="62%"><stop offset="0" stop-color="{}"/><stop offset="0.55" stop-color="{}"/><stop offset="1" stop-color="{}"/></radialGradient>)svg",
            id, Hex(f.irisLight), Hex(f.irisMid), Hex(f.irisDark));
        // Runs from the bottom of the shape to its top, so the shadow is strongest low on the lid
        // and fades towards the brow.
        s += fmt::format(
            R"svg(<linearGradient id="shadow{}" x1="0%" y1="100%" x2="0%" y2="0%"><stop offset="0" stop-color="{}" stop-opacity="{}"/><stop offset="1" stop-color="{}" stop-opacity="0"/></linearGradient>)svg",
            id, Hex(f.eyeShadow), Alpha(f.eyeShadow), Hex(f.eyeShadow));
    }
    s += fmt::format(
        R"svg(<radialGradient id="blush" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="{0}" stop-opacity="{1}"/><stop offset="1" stop-color="{0}" stop-opacity="0"/></radialGradient>)svg",
        Hex(f.blush), Alpha(f.blush));
    s += fmt::format(
        R"svg(<linearGradient id="lip" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="{}"/><stop offset="1" stop-color="{}"/></linearGradient>)svg",
        Hex(f.lip * 1.08f), Hex(f.lip * 0.78f));
    s += "</defs>";
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;  // -1: the eye on the picture's left
        const float cx = 205 + side * kEyeX;
        s += eyesOpen ? OpenEye(f, cx, kEyeY, side, i) : ClosedEye(f, cx, kEyeY, side, i);
        // Brows have to follow the eyes: an open eye's skin patch covers y from about 162 to 303,
        // and the brow sits at 186. The second eye's patch begins near x = 191, past the first
        // brow's inner end at 159, so it leaves that brow whole.
        s += fmt::format(
            R"svg(<g transform="translate({:.1f} {:.1f}) scale({:.0f} 1)"><path d="M-34,10 Q-4,-16 40,-2 Q-2,-8 -34,10 Z" fill="{}" stroke="{}" stroke-width="3.2" stroke-linejoin="round" opacity="0.9"/></g>)svg",
            cx + side * 4, kBrowY, side, Hex(f.brow), Hex(f.brow));
    }
    // Cheeks over the skin round the eyes.
    for (float side : {-1.0f, 1.0f})
        s += fmt::format(R"svg(<ellipse cx="{:.1f}" cy="{:.1f}" rx="40" ry="24" fill="url(#blush)"/>)svg",
                         205 + side * kCheekX, kCheekY);
    // A hint of a nose, then glossy lips in a small smile.
    s += fmt::format(
        R"svg(<path d="M199,312 Q205,319 212,312" stroke="{}" stroke-width="2.6" fill="none" opacity="0.45" stroke-linecap="round"/>)svg",
        Hex(f.skin * glm::vec4(0.72f, 0.55f, 0.55f, 1)));
    s += fmt::format(R"svg(<g transform="translate(205 {:.1f})">)svg", kMouthY);
    // Both lips name one gradient, but SVG fits it to the box of each shape, so each lip runs from
    // light to dark by itself.
    s +=
        R"svg(<path d="M-27,-1 Q-15,-12 -4,-7 Q0,-5 4,-7 Q15,-12 27,-1 Q0,3 -27,-1 Z" fill="url(#lip)"/>)svg";
    s += R"svg(<path d="M-25,0 Q0,4 25,0 Q15,17 0,17 Q-15,17 -25,0 Z" fill="url(#lip)"/>)svg";
    s += fmt::format(
        R"svg(<path d="M-27,-1 Q0,4 27,-1" stroke="{}" stroke-width="1.6" fill="none" opacity="0.6"/>)svg",
        Hex(f.lip * 0.5f));
    s += R"svg(<ellipse cx="6" cy="8" rx="7" ry="2.6" fill="#ffffff" opacity="0.6"/>)svg";
    s += "</g></svg>";
    return s;
}

}  // namespace art::figure
