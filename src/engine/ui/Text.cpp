/*
 * Turns a label's string into glyph quads: the text is parsed into styled characters, laid out in
 * lines, then drawn in up to three passes. The parse and the measurements are cached beside the
 * inputs that made them, so changing a public field is enough to refresh the next read. Each laid
 * glyph points back to its character through charIndex, so a layout must be used with the parse of
 * the same text. Heights inside a layout run down from the block's top, while local y runs up,
 * hence the subtractions from BlockTop.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {

namespace {
// The largest em, in pixels, that glyphs are drawn at; larger text scales them. Text in the world passes
// through its sizes as the camera moves, each a new set of glyphs: it stops at a smaller size.
constexpr float kLargestRasterPx = 256.0f;
constexpr float kLargestWorldRasterPx = 128.0f;
}  // namespace

// The label's own font wins over the UI's default. Callers take null to mean there is nothing to
// measure or draw.
Font* Text::resolvedFont() const {
    if (font) return font.get();
    return world().Service<UiSystem>().defaultFont().get();
}

const ParsedText& Text::parsed() const {
    // fontSize matters here because the parser stores absolute size tags as a ratio to it. The
    // returned reference is to a member that the next changed input overwrites.
    if (parsedSize_ != fontSize || parsedRich_ != richText || parsedText_ != text) {
        parsed_ = ParseRichText(text, richText, fontSize);
        parsedText_ = text;
        parsedRich_ = richText;
        parsedSize_ = fontSize;
    }
    return parsed_;
}

const TextLayoutResult& Text::LayoutFor(const Rect& rect) const {
    static const TextLayoutResult kEmpty;
    Font* f = resolvedFont();
    if (!f) return kEmpty;
    // Only the rectangle's size is in the key: moving it keeps the layout, and callers add
    // rect.min themselves.
    LayoutKey key{text,        richText, fontSize, lineSpacing, minFontSize,
                  rect.size(), wrap,     bestFit,  alignment,   f};
    // hasLayout_ covers the first call, when layoutKey_ holds only defaults and describes no
    // layout.
    if (!hasLayout_ || !(key == layoutKey_)) {
        layout_ = LayoutInBox(parsed(), *f, {fontSize, 0, lineSpacing}, rect.size(), wrap, bestFit,
                              minFontSize, alignment);
        layoutKey_ = std::move(key);
        hasLayout_ = true;
    }
    return layout_;
}

const TextLayoutResult& Text::layout() const { return LayoutFor(RectOf(node())); }

// Gives the y of the block's top edge. With 40 units of text in a rectangle from 0 to 100 and a
// fraction of 0.5, it is 0 + 40 + 60 * 0.5 = 70, so the block covers 30 to 70. Text taller than
// the rectangle makes the slack negative and spills out by the same fractions.
float Text::BlockTop(const Rect& rect, const TextLayoutResult& r) const {
    return rect.min.y + r.height + (rect.height() - r.height) * AlignmentFraction(alignment).y;
}

float Text::PreferredWidth() const {
    Font* f = resolvedFont();
    if (!f) return 0;
    // Box, wrap, best fit and minimum size stay at fixed values, since this measurement uses none
    // of them and should not be repeated when they change.
    LayoutKey key{text, richText, fontSize, lineSpacing, 0, {}, false, false, alignment, f};
    if (!(key == preferredKey_)) {
        preferredWidth_ = LayoutText(parsed(), *f, {fontSize}).width;
        preferredKey_ = std::move(key);
    }
    return preferredWidth_;
}

float Text::PreferredHeight(float width) const {
    Font* f = resolvedFont();
    if (!f) return 0;
    // The height is measured at the full fontSize, without best fit, so only the width of the box
    // is part of the key.
    LayoutKey key{text, richText, fontSize, lineSpacing, 0, {width, 0}, wrap, false, alignment, f};
    if (!(key == heightKey_)) {
        TextLayoutParams p{fontSize};
        p.lineSpacing = lineSpacing;
        if (wrap) p.wrapWidth = width;
        preferredHeight_ = LayoutText(parsed(), *f, p).height;
        heightKey_ = std::move(key);
    }
    return preferredHeight_;
}

std::optional<TextLink> Text::LinkAtLocal(glm::vec2 local) const {
    const Rect rect = RectOf(node());
    const TextLayoutResult& r = LayoutFor(rect);
    const ParsedText& pt = parsed();
    const float top = BlockTop(rect, r);
    // The target is each glyph's advance by the full height of its line, not its ink, so spaces
    // inside a link count as well.
    for (const LaidGlyph& g : r.glyphs) {
        const int link = pt.chars[static_cast<std::size_t>(g.charIndex)].link;
        if (link < 0) continue;
        const TextLine& line = r.lines[static_cast<std::size_t>(g.line)];
        const float x0 = rect.min.x + line.x + g.x;
        const Rect box{{x0, top - line.top - line.height}, {x0 + g.advance, top - line.top}};
        if (box.Contains(local)) return pt.links[static_cast<std::size_t>(link)];
    }
    return std::nullopt;
}

std::optional<TextLink> Text::LinkAt(glm::vec2 screen) const {
    auto local = rectTransform().ScreenToLocal(screen);
    if (!local) return std::nullopt;
    return LinkAtLocal(*local);
}

// Finds the first glyph at or after `index`; newlines have no glyph, so an exact match may not
// exist. Past the last glyph, the caret goes to the end of the last line.
Text::Caret Text::CaretAt(std::size_t index) const {
    const Rect rect = RectOf(node());
    const TextLayoutResult& r = LayoutFor(rect);
    const float top = BlockTop(rect, r);
    // Only the empty result used without a font has no lines, as a real layout has at least one.
    if (r.lines.empty()) return {{rect.min.x, top}, 0};
    for (const LaidGlyph& g : r.glyphs) {
        if (static_cast<std::size_t>(g.charIndex) < index) continue;
        const TextLine& line = r.lines[static_cast<std::size_t>(g.line)];
        return {{rect.min.x + line.x + g.x, top - line.top - line.height}, line.height};
    }
    const TextLine& last = r.lines.back();
    float x = last.x;
    // For text ending in a newline, the last glyph is on an earlier line, so the caret stays at
    // the empty line's own start.
    if (!r.glyphs.empty() && r.glyphs.back().line == static_cast<int>(r.lines.size()) - 1)
        x += r.glyphs.back().x + r.glyphs.back().advance;
    return {{rect.min.x + x, top - last.top - last.height}, last.height};
}

void Text::Populate(QuadMesh& mesh, const Rect& rect, float groupAlpha, const PopulateContext& ctx) {
    Font* f = resolvedFont();
    if (!f || text.empty()) return;
    const TextLayoutResult& r = LayoutFor(rect);
    const ParsedText& pt = parsed();
    // While the scale moves (a popping popup) glyphs are drawn at quarter-octave steps and scaled, so the
    // atlas is not filled with every passing size; once it rests they are drawn exactly and pixel-snapped.
    // In the world they always take the steps: a road of signs rests at as many sizes as it has signs.
    if (std::abs(ctx.pixelsPerUnit - lastPixelsPerUnit_) < 1e-4f * ctx.pixelsPerUnit)
        ++stableFrames_;
    else
        stableFrames_ = lastPixelsPerUnit_ < 0 ? 2 : 0;
    // The starting value of -1 counts as already at rest, so a new label is exact on its first
    // call. After a change the counter goes 0, 1, 2, so exact drawing returns on the second
    // unchanged call.
    lastPixelsPerUnit_ = ctx.pixelsPerUnit;
    const bool exact = stableFrames_ >= 2 && !ctx.inWorld;
    const float top = BlockTop(rect, r);
    const glm::vec4 base = DrawColor(groupAlpha);
    const float fade = color.a * tint.a * groupAlpha;
    UiAtlas& atlas = ctx.ui->atlas();

    struct Pen {
        glm::vec2 at;
        float rasterPx;
        float unitsPerPx;
    };
    // Pens are worked out once, so shadow, outline and fill share the same snapped positions and
    // raster sizes.
    std::vector<Pen> pens(r.glyphs.size());
    for (std::size_t i = 0; i < r.glyphs.size(); ++i) {
        const LaidGlyph& g = r.glyphs[i];
        const TextLine& line = r.lines[static_cast<std::size_t>(g.line)];
        float px = g.size * ctx.pixelsPerUnit;
        // Steps are a factor of about 1.19 apart: 50 px has a log of 5.64, which rounds to 5.75
        // and gives 53.8, then 53.75 after the rounding below.
        if (!exact) px = std::exp2(std::round(std::log2(std::max(px, 1.0f)) * 4) / 4);
        // A sign passing close to the camera would ask for glyphs a screen high, each a texture of its own
        // at every size it passes through: past this size they are drawn once and scaled.
        px = std::clamp(std::round(px * 4) / 4, 1.0f, ctx.inWorld ? kLargestWorldRasterPx : kLargestRasterPx);
        glm::vec2 at{rect.min.x + line.x + g.x, top - line.baseline};
        // Finds where the pen falls in canvas pixels and moves it to the nearest whole one,
        // converted back to local units: at 2 pixels per unit, 100.3 moves by -0.3 / 2 = -0.15.
        if (exact && ctx.axisAligned) {
            const glm::vec2 c =
                glm::vec2(ctx.toCanvas * glm::vec4(at, 0, 1)) * ctx.canvasPixelsPerUnit + ctx.pixelOrigin;
            const glm::vec2 perUnit =
                glm::vec2(glm::length(glm::vec3(ctx.toCanvas[0])), glm::length(glm::vec3(ctx.toCanvas[1]))) *
                ctx.canvasPixelsPerUnit;
            at += (glm::round(c) - c) / perUnit;
        }
        // The last value undoes all rounding and clamping of px, so a glyph keeps its laid-out
        // size whatever size it is rastered at.
        pens[i] = {at, px, g.size / px};
    }
    auto pass = [&](bool outline, glm::vec2 offset, const glm::vec4* override) {
        for (std::size_t i = 0; i < r.glyphs.size(); ++i) {
            const LaidGlyph& g = r.glyphs[i];
            const StyledChar& sc = pt.chars[static_cast<std::size_t>(g.charIndex)];
            if (sc.c == U' ') continue;
            const Pen& pen = pens[i];
            // The width is given at fontSize and shrinks with smaller glyphs: 4 units at 48 become
            // 2 for a glyph of 24, which is 4 pixels at 0.5 units per pixel.
            const float outlinePx = outline ? outlineWidth * (g.size / fontSize) / pen.unitsPerPx : 0.0f;
            const Font::Bitmap& bm = f->Raster(g.glyph, pen.rasterPx, sc.bold, outlinePx, atlas);
            if (!bm.page) continue;
            // Shadow and outline ignore tag colours and tint. A tag colour replaces the label's
            // own but keeps the tint, and `fade` carries the label's alpha into each case.
            glm::vec4 c;
            if (override)
                c = *override * glm::vec4(1, 1, 1, fade);
            else if (sc.colored)
                c = sc.color * glm::vec4(glm::vec3(tint), fade);
            else
                c = base;
            const glm::vec2 topLeft = pen.at + offset + bm.bearing * pen.unitsPerPx;
            const glm::vec2 size = bm.pixels.size() * pen.unitsPerPx;
            const Rect pos{{topLeft.x, topLeft.y - size.y}, {topLeft.x + size.x, topLeft.y}};
            // Pixels run down and the quad runs up, so the bottom left corner takes the pixel
            // rectangle's max.y.
            const Rect uv{bm.page->Uv({bm.pixels.min.x, bm.pixels.max.y}),
                          bm.page->Uv({bm.pixels.max.x, bm.pixels.min.y})};
            mesh.Add(bm.page.get(), pos, uv, PackPremultiplied(c), true);
        }
        // Underlines: one bar under each run of underlined glyphs on a line, in the run's colour.
        const UiAtlas::Slot& white = atlas.white();
        // Both corners use the middle of the white patch, so filtering does not pull in its
        // neighbours.
        const glm::vec2 mid = (white.pixels.min + white.pixels.max) * 0.5f;
        const Rect whiteUv{white.page->Uv(mid), white.page->Uv(mid)};
        for (std::size_t i = 0; i < r.glyphs.size();) {
            const StyledChar& first = pt.chars[static_cast<std::size_t>(r.glyphs[i].charIndex)];
            if (!first.underline) {
                ++i;
                continue;
            }
            std::size_t end = i + 1;
            while (end < r.glyphs.size() && r.glyphs[end].line == r.glyphs[i].line &&
                   pt.chars[static_cast<std::size_t>(r.glyphs[end].charIndex)].underline)
                ++end;
            // A line that wraps inside the run leaves its space out of the bar.
            std::size_t stop = end;
            // At least one glyph stays, so a run of nothing but spaces still gets a bar.
            while (stop > i + 1 && pt.chars[static_cast<std::size_t>(r.glyphs[stop - 1].charIndex)].c == U' ')
                --stop;
            const LaidGlyph& last = r.glyphs[stop - 1];
            const float size = r.glyphs[i].size;
            // Never thinner than one screen pixel: size 48 gives 3.36 units, while size 10 gives
            // 0.7 and is raised to 1 at one pixel per unit.
            const float thick = std::max(size * 0.07f, 1.0f / ctx.pixelsPerUnit);
            const float grow = outline ? outlineWidth * (size / fontSize) : 0.0f;
            const float y = pens[i].at.y - size * 0.12f + offset.y;
            const float x0 = pens[i].at.x + offset.x - grow;
            const float x1 = pens[stop - 1].at.x + last.advance + offset.x + grow;
            glm::vec4 c = override        ? *override * glm::vec4(1, 1, 1, fade)
                          : first.colored ? first.color * glm::vec4(glm::vec3(tint), fade)
                                          : base;
            mesh.Add(white.page.get(), {{x0, y - thick - grow}, {x1, y + grow}}, whiteUv,
                     PackPremultiplied(c));
            i = end;
        }
    };
    const bool outlined = outlineWidth > 0 && outlineColor.a > 0;
    // Drawn back to front, each pass over the whole text, so one letter's outline cannot cover its
    // neighbour's fill. The shadow takes the outlined shape when there is an outline.
    if (shadowOffset != glm::vec2(0) && shadowColor.a > 0) pass(outlined, shadowOffset, &shadowColor);
    if (outlined) pass(true, {0, 0}, &outlineColor);
    pass(false, {0, 0}, nullptr);
}

}  // namespace eng::ui
