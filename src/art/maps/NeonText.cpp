/*
 * Turns a line of text into flattened letter outlines, and those into SVG path data. FreeType
 * walks each glyph's outline through four callbacks, which share one Walk holding the contours so
 * far, the pen and the glyph's offset along the line. Points are gathered in font units and scaled
 * to capital heights only once the whole line's width is known. The SVG step then fits these
 * outlines into a box and flips them, since SVG's y runs down.
 */
#include "art/maps/NeonText.h"

#include <fmt/format.h>

#include <ft2build.h>
#include <spdlog/spdlog.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

namespace art::maps {
namespace {

// The state handed to the callbacks as their user pointer. The pen is the last point added, which
// a curve needs as its start because FreeType passes only the points after it.
struct Walk {
    std::vector<std::vector<glm::vec2>> contours;
    glm::vec2 pen{0};
    glm::vec2 offset{0};
    float step = 1;  // in font units

    glm::vec2 At(const FT_Vector* v) const { return offset + glm::vec2(v->x, v->y); }
    void Line(glm::vec2 to) {
        contours.back().push_back(to);
        pen = to;
    }
    template <class F>
    void Curve(F at, float length) {
        // The length passed in is that of the control polygon, never shorter than the curve, so
        // pieces come out at most about a step long until the cap of 24. A length of 230 at step
        // 42 gives 5 pieces. The loop starts at 1 because the start point is already in the
        // contour.
        const int n = std::clamp(static_cast<int>(length / step), 2, 24);
        for (int i = 1; i <= n; ++i)
            contours.back().push_back(at(static_cast<float>(i) / static_cast<float>(n)));
        pen = at(1);
    }
};

// Opens a new contour, which the other callbacks append to, so it has to come first in each.
// Returning 0 tells FreeType to go on; any other value would stop the walk.
int MoveTo(const FT_Vector* to, void* user) {
    auto& w = *static_cast<Walk*>(user);
    w.contours.emplace_back();
    w.contours.back().push_back(w.At(to));
    w.pen = w.At(to);
    return 0;
}
int LineTo(const FT_Vector* to, void* user) {
    static_cast<Walk*>(user)->Line(static_cast<Walk*>(user)->At(to));
    return 0;
}
int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto& w = *static_cast<Walk*>(user);
    const glm::vec2 a = w.pen, b = w.At(control), c = w.At(to);
    w.Curve([&](float t) { return (1 - t) * (1 - t) * a + 2 * (1 - t) * t * b + t * t * c; },
            glm::distance(a, b) + glm::distance(b, c));
    return 0;
}
int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto& w = *static_cast<Walk*>(user);
    const glm::vec2 a = w.pen, b = w.At(c1), c = w.At(c2), d = w.At(to);
    w.Curve(
        [&](float t) {
            const float u = 1 - t;
            return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
        },
        glm::distance(a, b) + glm::distance(b, c) + glm::distance(c, d));
    return 0;
}

}  // namespace

std::vector<std::vector<glm::vec2>> TextOutlines(const std::filesystem::path& file, const std::string& text,
                                                 float step) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib)) return {};
    FT_Face face = nullptr;
    if (FT_New_Face(lib, file.c_str(), 0, &face)) {
        spdlog::error("NeonText: cannot read the font {}", file.string());
        FT_Done_FreeType(lib);
        return {};
    }
    const float units = static_cast<float>(face->units_per_EM);
    Walk walk;
    // Converts the step from capital heights to font units, 0.7 being roughly the inverse of the
    // 1.4 used below: 0.06 at 1000 units an em gives 42.
    walk.step = step * units * 0.7f;
    FT_Outline_Funcs funcs{};
    funcs.move_to = MoveTo;
    funcs.line_to = LineTo;
    funcs.conic_to = ConicTo;
    funcs.cubic_to = CubicTo;
    float x = 0;
    FT_UInt previous = 0;
    // Each byte is looked up as one character code; unsigned keeps those above 127 from turning
    // negative.
    for (unsigned char ch : text) {
        const FT_UInt glyph = FT_Get_Char_Index(face, ch);
        // Glyph 0 is the font's missing glyph, so it takes no part in kerning.
        if (previous && glyph && FT_HAS_KERNING(face)) {
            FT_Vector k;
            if (!FT_Get_Kerning(face, previous, glyph, FT_KERNING_UNSCALED, &k)) x += static_cast<float>(k.x);
        }
        // Unscaled loading keeps outlines, advances and kerning all in font units, so they can be
        // summed in x.
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE)) continue;
        walk.offset = {x, 0};
        if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
            FT_Outline_Decompose(&face->glyph->outline, &funcs, &walk);
        x += static_cast<float>(face->glyph->advance.x);
        previous = glyph;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    // Capitals about 1 high: the em is about 1.4 capitals in a script face.
    const float scale = 1.4f / units;
    // Centres on the summed advances, not on the ink, so side bearings can leave the drawn letters
    // slightly off centre.
    const float mid = x * 0.5f;
    for (auto& c : walk.contours) {
        for (auto& p : c) p = glm::vec2(p.x - mid, p.y) * scale;
        // A contour ends where it began; the tube closes it itself.
        if (c.size() > 2 && glm::distance(c.front(), c.back()) < 1e-4f) c.pop_back();
    }
    // Fewer than three points enclose no area.
    std::erase_if(walk.contours, [](const auto& c) { return c.size() < 3; });
    return walk.contours;
}

std::string TextPathData(const std::filesystem::path& file, const std::string& text, const TextBox& box,
                         float step) {
    const auto contours = TextOutlines(file, text, step);
    if (contours.empty()) return "";
    float lo = 0, hi = 0;
    for (const auto& c : contours)
        for (glm::vec2 p : c) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
    // The tighter limit wins: with capHeight 108 and width 356, a word 4 wide is scaled by 89
    // instead of 108. The floor of 0.1 avoids dividing by zero.
    const float scale = std::min(box.capHeight, box.width / std::max(0.1f, hi - lo));
    // At scale 89, centreY 120 and a drop of 0.5 the baseline lies at 164.5, so capitals 1 high
    // reach up to 75.5, evenly about the centre.
    const float baseline = box.centreY + scale * box.baselineDrop;
    // Centres the ink itself this time, using the measured extent.
    const float mid = box.centreX - (lo + hi) * 0.5f * scale;
    std::string d;
    for (const auto& c : contours) {
        for (std::size_t i = 0; i < c.size(); ++i)
            d += fmt::format("{}{:.1f} {:.1f} ", i ? 'L' : 'M', mid + c[i].x * scale,
                             baseline - c[i].y * scale);
        // Z draws the closing edge, as the repeated end point was dropped from the contour.
        d += "Z ";
    }
    return d;
}

}  // namespace art::maps
