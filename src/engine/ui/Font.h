#pragma once
// Font: a FreeType face. Layout reads its metrics in ems (multiply by the font size in canvas units);
// glyphs are drawn at the pixel size they will cover on screen, white with coverage as alpha, into the UI
// atlas, optionally emboldened and grown by an outline. Main thread only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UiTexture.h"

namespace eng::ui {

class Font {
  public:
    /// nullptr, and an error line, when the file is missing or is not a font.
    static std::shared_ptr<Font> Load(const std::filesystem::path& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    /// Metrics in ems: ascender above the baseline (positive), descender below it (negative), and the
    /// distance between baselines.
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }
    float lineHeight() const { return lineHeight_; }
    /// How much `<b>` widens each glyph, in ems.
    static constexpr float kBoldEm = 1.0f / 24.0f;

    /// The glyph for a code point (0 when the font lacks it).
    std::uint32_t GlyphIndex(char32_t c) const;
    float Advance(std::uint32_t glyph) const;
    float Kerning(std::uint32_t left, std::uint32_t right) const;

    struct Bitmap {
        std::shared_ptr<UiTexture> page;  // null for a blank glyph (a space)
        Rect pixels;                      // on the page, y down
        glm::vec2 bearing{0};  // from the pen on the baseline to the bitmap's top left, pixels, y up
        float pixelSize = 0;   // the em size it was drawn at
        unsigned lastUse = 0;  // the atlas frame it was last asked for in
    };
    /// The glyph drawn at `pixelSize` pixels per em (to a quarter pixel), with an outline of `outline`
    /// pixels around it when that is above 0 (the glyph and its outline as one shape). Kept for reuse.
    const Bitmap& Raster(std::uint32_t glyph, float pixelSize, bool bold, float outline, UiAtlas& atlas);
    /// Before the atlas is packed anew: forgets the glyphs not asked for since atlas frame `since` (they are
    /// drawn again when next needed) and adds the rest to `out`.
    void KeepRecent(unsigned since, std::vector<UiAtlas::Resident>& out);

  private:
    struct Impl;
    Font() = default;
    std::unique_ptr<Impl> impl_;
    std::string name_;
    float ascender_ = 0.8f, descender_ = -0.2f, lineHeight_ = 1.2f;
};

}  // namespace eng::ui
