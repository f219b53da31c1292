#pragma once
// Rich text and line layout, without drawing: what Text draws and measures.
// Tags: <color=#RRGGBB> or #RRGGBBAA or a name, <b>, <u> (underlined), <size=N> (canvas units) or <size=N%>,
// <link="id">, each closed by its </tag>. An unknown or malformed tag is shown as written.

#include <glm/glm.hpp>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Geometry.h"

namespace eng::ui {

class Font;

struct TextLink {
    std::string id;
    std::string text;
    int index = -1;
};

struct StyledChar {
    char32_t c = 0;
    float sizeScale = 1;  // times the text's font size
    bool bold = false;
    bool underline = false;
    bool colored = false;  // false: the text's own colour
    glm::vec4 color{1};
    int link = -1;
};

struct ParsedText {
    std::vector<StyledChar> chars;
    std::vector<TextLink> links;
    std::string plain;  // the shown text, tags removed
};

/// `baseSize`: the text's font size, which <size=N> is measured against.
ParsedText ParseRichText(std::string_view text, bool rich, float baseSize);
/// Decodes UTF-8; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view s);
void AppendUtf8(std::string& out, char32_t c);

struct LaidGlyph {
    std::uint32_t glyph = 0;
    int charIndex = 0;  // into ParsedText::chars
    int line = 0;
    float x = 0;  // pen position, relative to the line's start
    float advance = 0;
    float size = 0;  // em size in canvas units
};

struct TextLine {
    float top = 0;  // below the block's top, downwards (0 for the first line)
    float height = 0;
    float baseline = 0;  // below the block's top
    float width = 0;     // trailing spaces excluded
    float x = 0;         // where the line starts after alignment, relative to the rectangle's left
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    std::vector<TextLine> lines;
    float size = 0;    // the font size used (after best fit)
    float width = 0;   // the widest line
    float height = 0;  // all lines
    bool fits = true;  // inside the rectangle it was laid out for
};

struct TextLayoutParams {
    float size = 40;
    float wrapWidth = std::numeric_limits<float>::infinity();  // infinity: no wrapping
    float lineSpacing = 1;
};

/// Breaks into lines at spaces (a word wider than a line breaks between letters) and at '\n'.
TextLayoutResult LayoutText(const ParsedText& text, const Font& font, const TextLayoutParams& params);
/// Lays out in `box` with alignment: with `bestFit`, the largest size from `minSize` to `size` that fits.
TextLayoutResult LayoutInBox(const ParsedText& text, const Font& font, TextLayoutParams params, glm::vec2 box,
                             bool wrap, bool bestFit, float minSize, Alignment alignment);

}  // namespace eng::ui
