/*
 * Turns tagged UTF-8 text into styled characters and places them in lines. ParseRichText decodes
 * the bytes and resolves the tags into a style per character; LayoutText measures those characters
 * with a font and breaks lines; LayoutInBox calls it, several times for best fit, and then aligns
 * the lines. Sizes stay relative to the base size until LayoutText, which is why one parse can be
 * laid out at many sizes. Glyphs refer to their characters by index, so the parsed text must stay
 * unchanged beside its layout.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "engine/ui/Font.h"

namespace eng::ui {
namespace {

// Accepts the names below in lower case, or # with six or eight hex digits, with or without double
// quotes. Anything else gives nullopt, which makes the caller show the tag as text.
std::optional<glm::vec4> ParseColor(std::string_view v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    struct Named {
        const char* name;
        std::uint32_t rgba;
    };
    static constexpr Named kNames[] = {{"white", 0xffffffff},  {"black", 0x000000ff}, {"red", 0xff3b3bff},
                                       {"green", 0x3bd16fff},  {"blue", 0x3b7bffff},  {"yellow", 0xffe14aff},
                                       {"orange", 0xff9a3bff}, {"pink", 0xff6fb5ff},  {"purple", 0xa45bffff}};
    for (const Named& n : kNames)
        if (v == n.name) return Rgba(n.rgba);
    if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return std::nullopt;
    std::uint32_t value = 0;
    for (char ch : v.substr(1)) {
        const int d = std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0'
                      : (ch >= 'a' && ch <= 'f')                   ? ch - 'a' + 10
                      : (ch >= 'A' && ch <= 'F')                   ? ch - 'A' + 10
                                                                   : -1;
        if (d < 0) return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(d);
    }
    // Six digits carry no alpha, so an opaque one is added: #ff8000 becomes 0xff8000ff.
    if (v.size() == 7) value = (value << 8) | 0xff;
    return Rgba(value);
}

// Strips one pair of matching quotes; a lone quote or a mixed pair stays as it is.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

// Splits the code point into groups of six bits behind a lead byte that tells the length: U+00E9
// becomes C3 A9, and U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of bytes that follow; -1 marks a continuation
        // byte or another value that cannot start a character.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // A sequence cut off by the end of the text is replaced one byte at a time, so E2 82 alone
        // gives two U+FFFD.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        // Keeps the lead byte's payload: five, four or three bits for one, two or three following
        // bytes.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto nb = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((nb & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (nb & 0x3F);
        }
        // Only the lead byte is consumed, so a good character after it survives: C3 41 gives
        // U+FFFD and then A.
        if (!ok) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        out += c;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

ParsedText ParseRichText(std::string_view text, bool rich, float baseSize) {
    ParsedText out;
    const std::u32string cs = DecodeUtf8(text);
    // The bottom entry is the plain style and is never popped, so `stack` always has one entry
    // more than `open`.
    std::vector<StyledChar> stack{StyledChar{}};
    enum Kind { kColor, kBold, kUnderline, kSize, kLink };
    std::vector<Kind> open;
    // Adds a character in the innermost style to chars and plain, and to its link's text if it is
    // inside one.
    auto emit = [&](char32_t c) {
        StyledChar sc = stack.back();
        sc.c = c;
        out.chars.push_back(sc);
        AppendUtf8(out.plain, c);
        if (sc.link >= 0) AppendUtf8(out.links[static_cast<std::size_t>(sc.link)].text, c);
    };
    for (std::size_t i = 0; i < cs.size(); ++i) {
        if (!rich || cs[i] != U'<') {
            emit(cs[i]);
            continue;
        }
        const std::size_t close = cs.find(U'>', i);
        if (close == std::u32string::npos) {
            emit(cs[i]);
            continue;
        }
        std::string tag;
        for (std::size_t k = i + 1; k < close; ++k) AppendUtf8(tag, cs[k]);
        bool known = true;
        const bool closing = !tag.empty() && tag[0] == '/';
        const std::string_view body = closing ? std::string_view(tag).substr(1) : std::string_view(tag);
        const std::size_t eq = body.find('=');
        const std::string_view name = body.substr(0, eq);
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
        const Kind kind = name == "color"  ? kColor
                          : name == "b"    ? kBold
                          : name == "u"    ? kUnderline
                          : name == "size" ? kSize
                                           : kLink;
        // kLink above is also the fallback for unknown names, so the name has to be tested again
        // here.
        if (name != "color" && name != "b" && name != "u" && name != "size" && name != "link") known = false;
        if (known && closing) {
            // Close the innermost open tag of this kind; a stray closing tag shows as text.
            auto it = std::find(open.rbegin(), open.rend(), kind);
            if (it == open.rend()) {
                known = false;
            } else {
                // With color, b and u open, closing b gives depth 2: `open` keeps color, and
                // `stack` keeps the plain and color styles.
                const auto depth = static_cast<std::size_t>(std::distance(it, open.rend()));  // 1-based
                // Tags close in order; closing an outer one also closes those inside it.
                open.resize(depth - 1);
                stack.resize(depth);
            }
        } else if (known) {
            // The new style starts as a copy of the innermost one and is pushed only if its value
            // is good, so a bad tag changes nothing.
            StyledChar s = stack.back();
            if (kind == kColor) {
                auto c = ParseColor(value);
                if (!c) known = false;
                s.colored = true;
                s.color = c.value_or(glm::vec4(1));
            } else if (kind == kBold) {
                known = eq == std::string_view::npos;
                s.bold = true;
            } else if (kind == kUnderline) {
                known = eq == std::string_view::npos;
                s.underline = true;
            } else if (kind == kSize) {
                // The whole value must be a positive number, so 12px is rejected. Percentages
                // multiply the inherited scale, 50% inside 50% giving 0.25, while an absolute 24
                // at a base of 48 gives 0.5 however deep it is.
                std::string v(Unquote(value));
                const bool percent = !v.empty() && v.back() == '%';
                if (percent) v.pop_back();
                char* end = nullptr;
                const float n = std::strtof(v.c_str(), &end);
                if (v.empty() || end != v.c_str() + v.size() || n <= 0) known = false;
                // Absolute sizes are kept relative to the text's size, which best fit may shrink.
                s.sizeScale = percent ? s.sizeScale * n / 100.0f : n / std::max(baseSize, 1e-3f);
            } else {
                if (value.empty()) known = false;
                // The index is taken before the push, so it is the new link's own position; emit
                // then uses it to collect the link's shown text.
                s.link = static_cast<int>(out.links.size());
                if (known) out.links.push_back({std::string(Unquote(value)), "", s.link});
            }
            if (known) {
                stack.push_back(s);
                open.push_back(kind);
            }
        }
        // Only the < is emitted and reading goes on right after it, so a good tag further along
        // still works: in "<foo <b>x", the text "<foo " is shown and x is bold.
        if (!known) {
            emit(cs[i]);
            continue;
        }
        // The loop's own increment then steps past the >.
        i = close;
    }
    return out;
}

TextLayoutResult LayoutText(const ParsedText& text, const Font& font, const TextLayoutParams& p) {
    TextLayoutResult r;
    r.size = p.size;
    auto sizeOf = [&](const StyledChar& c) { return c.sizeScale * p.size; };
    std::vector<LaidGlyph> line;
    int lineIndex = 0;
    // Closes the current line: measures it, stacks it below the earlier ones and moves its glyphs
    // to the result. It advances lineIndex, so glyphs added afterwards must use the new value.
    auto finish = [&]() {
        TextLine tl;
        float maxSize = 0, width = 0;
        for (const LaidGlyph& g : line) {
            maxSize = std::max(maxSize, g.size);
            // Width ends at the last glyph that is not a space, so trailing spaces do not shift
            // aligned text.
            if (text.chars[static_cast<std::size_t>(g.charIndex)].c != U' ') width = g.x + g.advance;
        }
        // A line without glyphs takes the base size, so blank lines keep their height.
        if (maxSize == 0) maxSize = p.size;
        tl.width = width;
        // For size 40, ascender 0.8, line height 1.2 and spacing 1.5, the height is 72 instead of
        // 48, and the baseline sits at 40 * (0.8 + 0.3) = 44 instead of 32: half of the extra 24
        // is above.
        tl.height = maxSize * font.lineHeight() * p.lineSpacing;
        tl.top = r.height;
        // Extra line spacing goes half above and half below, keeping the ink centred in its line.
        tl.baseline = tl.top + maxSize * (font.ascender() + font.lineHeight() * (p.lineSpacing - 1) * 0.5f);
        r.height += tl.height;
        r.width = std::max(r.width, width);
        r.lines.push_back(tl);
        for (LaidGlyph& g : line) r.glyphs.push_back(g);
        line.clear();
        ++lineIndex;
    };
    float pen = 0;
    // Zero stands for no previous glyph, so nothing is kerned across a line break.
    std::uint32_t prev = 0;
    for (std::size_t i = 0; i < text.chars.size(); ++i) {
        const StyledChar& c = text.chars[i];
        if (c.c == U'\n') {
            finish();
            pen = 0;
            prev = 0;
            continue;
        }
        // Skipped without a glyph, so a \r\n pair breaks the line once.
        if (c.c == U'\r') continue;
        const float size = sizeOf(c);
        const std::uint32_t g = font.GlyphIndex(c.c);
        float advance = font.Advance(g) * size + (c.bold ? Font::kBoldEm * size : 0);
        const float kern = font.Kerning(prev, g) * size;
        // A space never starts a new line; it may hang past the edge. A glyph wider than the box
        // still goes on an empty line, so each character is placed and the loop moves on.
        if (pen + kern + advance > p.wrapWidth + 1e-3f && c.c != U' ' && !line.empty()) {
            // Break after the last space, underscore or hyphen of the line (names like "royal_2_ballGown"
            // wrap at their parts), else between letters.
            std::size_t cut = line.size();
            // In "ab cdef" with f too wide, the cut falls after the space: c, d and e are carried
            // over and f follows them. With no break character, nothing is carried and f alone
            // starts the new line.
            for (std::size_t k = line.size(); k-- > 0;)
                if (const char32_t b = text.chars[static_cast<std::size_t>(line[k].charIndex)].c;
                    b == U' ' || b == U'_' || b == U'-') {
                    cut = k + 1;
                    break;
                }
            std::vector<LaidGlyph> carry(line.begin() + static_cast<std::ptrdiff_t>(cut), line.end());
            line.resize(cut);
            finish();
            // Carried glyphs keep their spacing but move left so that the first one starts at
            // zero.
            const float shift = carry.empty() ? 0 : carry.front().x;
            for (LaidGlyph& lg : carry) {
                lg.x -= shift;
                lg.line = lineIndex;
            }
            line = std::move(carry);
            pen = line.empty() ? 0 : line.back().x + line.back().advance;
            prev = 0;
        }
        // Looked up again because a wrap has just cleared prev and may have emptied the line.
        const float k = line.empty() ? 0 : font.Kerning(prev, g) * size;
        line.push_back({g, static_cast<int>(i), lineIndex, pen + k, advance, size});
        pen += k + advance;
        prev = g;
    }
    // Runs even with no characters left, so empty text still has one line.
    finish();
    return r;
}

TextLayoutResult LayoutInBox(const ParsedText& text, const Font& font, TextLayoutParams params, glm::vec2 box,
                             bool wrap, bool bestFit, float minSize, Alignment alignment) {
    // An infinite width makes the wrap test in LayoutText never true, leaving only the text's own
    // newlines.
    params.wrapWidth = wrap ? box.x : std::numeric_limits<float>::infinity();
    // The small margin keeps rounding from rejecting text whose box was sized to its own
    // measurements.
    auto fits = [&](const TextLayoutResult& r) {
        return r.width <= box.x + 0.01f && r.height <= box.y + 0.01f;
    };
    TextLayoutResult r = LayoutText(text, font, params);
    r.fits = fits(r);
    if (bestFit && !r.fits) {
        // The largest size that fits, to a hundredth of the range.
        float lo = std::max(0.5f, std::min(minSize, params.size)), hi = params.size;
        // The smallest size is tried first; if even that does not fit, it is returned with `fits`
        // false and no search is made.
        TextLayoutParams q = params;
        q.size = lo;
        TextLayoutResult best = LayoutText(text, font, q);
        best.fits = fits(best);
        if (best.fits) {
            // `lo` always fits and `hi` does not, and nine halvings close the gap to 1/512:
            // between 10 and 48 the answer is within about 0.08. `best` is the layout made at
            // `lo`, so it needs no further run.
            for (int it = 0; it < 9; ++it) {
                q.size = (lo + hi) * 0.5f;
                TextLayoutResult t = LayoutText(text, font, q);
                if (fits(t)) {
                    lo = q.size;
                    best = std::move(t);
                    best.fits = true;
                } else {
                    hi = q.size;
                }
            }
        }
        r = std::move(best);
    }
    const glm::vec2 a = AlignmentFraction(alignment);
    // Glyph positions are relative to their line, so setting l.x is enough to align it. A line of
    // 120 in a box of 200 at fraction 0.5 starts at 40; a line wider than the box gets a negative
    // x when centred and sticks out equally on both sides.
    for (TextLine& l : r.lines) l.x = (box.x - l.width) * a.x;
    return r;
}

}  // namespace eng::ui
