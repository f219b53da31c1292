/*
 * Loads a scalable font through FreeType, measures its glyphs in ems and renders them into a
 * UiAtlas. Measurements don't depend on the pixel size, so callers scale them; Raster works at one
 * size, rounded to quarter pixels. Both load into the same face, overwriting its glyph slot, so
 * calls on one font must not overlap between threads. Indices and advances stay cached for the
 * font's life, while KeepRecent drops bitmaps that have gone unused.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H
#include <spdlog/spdlog.h>

#include <cmath>
#include <unordered_map>

namespace eng::ui {

struct Font::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
    float unitsPerEm = 1000;
    bool hasKerning = false;
    // The size last set on the face, in 1/64 pixels; any other code that resizes the face must
    // update it too.
    FT_F26Dot6 currentSize = 0;
    mutable std::unordered_map<std::uint32_t, float> advances;
    mutable std::unordered_map<char32_t, std::uint32_t> indices;
    std::unordered_map<std::uint64_t, Bitmap> bitmaps;

    // The stroker and face belong to the library, so it goes last. The null checks cover a Load
    // that failed halfway.
    ~Impl() {
        if (stroker) FT_Stroker_Done(stroker);
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file) {
    std::shared_ptr<Font> font(new Font());
    font->impl_ = std::make_unique<Impl>();
    Impl& im = *font->impl_;
    // Stops at the first failure, and `font` then frees whatever was opened. Bitmap-only faces are
    // refused because the metrics below divide by units_per_EM, which has meaning only for
    // scalable ones.
    if (FT_Init_FreeType(&im.library) != 0 ||
        FT_New_Face(im.library, file.string().c_str(), 0, &im.face) != 0 || !FT_IS_SCALABLE(im.face)) {
        spdlog::error("Font: cannot load {}", file.string());
        return nullptr;
    }
    FT_Stroker_New(im.library, &im.stroker);
    im.unitsPerEm = static_cast<float>(im.face->units_per_EM);
    im.hasKerning = FT_HAS_KERNING(im.face);
    font->name_ = file.stem().string();
    font->ascender_ = static_cast<float>(im.face->ascender) / im.unitsPerEm;
    font->descender_ = static_cast<float>(im.face->descender) / im.unitsPerEm;
    font->lineHeight_ = static_cast<float>(im.face->height) / im.unitsPerEm;
    return font;
}

Font::~Font() = default;

std::uint32_t Font::GlyphIndex(char32_t c) const {
    auto it = impl_->indices.find(c);
    if (it != impl_->indices.end()) return it->second;
    const std::uint32_t g = FT_Get_Char_Index(impl_->face, c);
    impl_->indices.emplace(c, g);
    return g;
}

float Font::Advance(std::uint32_t glyph) const {
    auto it = impl_->advances.find(glyph);
    if (it != impl_->advances.end()) return it->second;
    float adv = 0;
    // Unscaled loading gives font units whatever size Raster last set: 600 of 1000 units is 0.6
    // em, or 24 pixels at size 40. A failed load is cached as 0.
    if (FT_Load_Glyph(impl_->face, glyph, FT_LOAD_NO_SCALE) == 0)
        adv = static_cast<float>(impl_->face->glyph->advance.x) / impl_->unitsPerEm;
    impl_->advances.emplace(glyph, adv);
    return adv;
}

float Font::Kerning(std::uint32_t left, std::uint32_t right) const {
    if (!impl_->hasKerning || !left || !right) return 0;
    FT_Vector k{};
    if (FT_Get_Kerning(impl_->face, left, right, FT_KERNING_UNSCALED, &k) != 0) return 0;
    return static_cast<float>(k.x) / impl_->unitsPerEm;
}

const Font::Bitmap& Font::Raster(std::uint32_t glyph, float pixelSize, bool bold, float outline,
                                 UiAtlas& atlas) {
    // Quarter-pixel steps let near sizes share a bitmap: 23.9 * 4 rounds to 96, the same as 24.
    const auto q = static_cast<std::uint64_t>(std::lround(std::clamp(pixelSize, 1.0f, 4000.0f) * 4));
    const auto qo = static_cast<std::uint64_t>(std::lround(std::clamp(outline, 0.0f, 400.0f) * 4));
    // Glyph in bits 0 to 23, size from 24, outline from 40, bold in 63. The clamps keep size at
    // most 16000, within its 16 bits; a limit above 16383 pixels would spill into the outline.
    const std::uint64_t key =
        static_cast<std::uint64_t>(glyph) | (q << 24) | (qo << 40) | (bold ? 1ull << 63 : 0);
    Impl& im = *impl_;
    if (auto it = im.bitmaps.find(key); it != im.bitmaps.end()) {
        it->second.lastUse = atlas.frame();
        return it->second;
    }

    // Stored before rendering, so a blank or failed glyph is remembered without a page and not
    // tried again. The reference survives later insertions, but not KeepRecent erasing the entry.
    Bitmap& out = im.bitmaps[key];
    out.lastUse = atlas.frame();
    out.pixelSize = static_cast<float>(q) / 4.0f;
    const auto size26 = static_cast<FT_F26Dot6>(q * 16);  // quarter pixels to 26.6
    if (size26 != im.currentSize) {
        FT_Set_Char_Size(im.face, 0, size26, 72, 72);
        im.currentSize = size26;
    }
    // Light hinting only moves points vertically, so shapes keep the unhinted advances layout uses.
    if (FT_Load_Glyph(im.face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return out;
    FT_GlyphSlot slot = im.face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return out;
    if (bold) FT_Outline_Embolden(&slot->outline, static_cast<FT_Pos>(out.pixelSize * kBoldEm * 64));
    FT_Glyph g = nullptr;
    if (FT_Get_Glyph(slot, &g) != 0) return out;
    if (qo > 0) {
        // The radius is in 1/64 pixels too: an outline of 3 pixels gives qo = 12 and 12 * 16 = 192
        // = 3 * 64.
        FT_Stroker_Set(im.stroker, static_cast<FT_Fixed>(qo * 16), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        // The outside border alone encloses the glyph and its outline, so the fill drawn over it leaves no
        // seam.
        FT_Glyph_StrokeBorder(&g, im.stroker, false, true);
    }
    // On success this frees the outline glyph and points g at the bitmap one; on failure g is
    // unchanged. Either way g must be released once.
    if (FT_Glyph_To_Bitmap(&g, FT_RENDER_MODE_NORMAL, nullptr, true) != 0) {
        FT_Done_Glyph(g);
        return out;
    }
    auto* bg = reinterpret_cast<FT_BitmapGlyph>(g);
    const FT_Bitmap& bm = bg->bitmap;
    if (bm.width > 0 && bm.rows > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
        eng::Image img = eng::Image::Blank(static_cast<int>(bm.width), static_cast<int>(bm.rows), 0xffffff00);
        for (unsigned y = 0; y < bm.rows; ++y) {
            // Rows are `pitch` bytes apart, which may be more than the width.
            const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
            for (unsigned x = 0; x < bm.width; ++x)
                img.at(static_cast<int>(x), static_cast<int>(y))[3] = row[x];
        }
        UiAtlas::Slot slotIn = atlas.Place(img, 1);
        out.page = slotIn.page;
        out.pixels = slotIn.pixels;
        out.bearing = {static_cast<float>(bg->left), static_cast<float>(bg->top)};
    }
    FT_Done_Glyph(g);
    return out;
}

void Font::KeepRecent(unsigned since, std::vector<UiAtlas::Resident>& out) {
    // Erasing comes first because `out` receives addresses inside the map's entries. They hold
    // until an entry is erased, so `out` must not be used after the next call. An entry last used
    // exactly at `since` stays.
    std::erase_if(impl_->bitmaps, [since](const auto& entry) { return entry.second.lastUse < since; });
    for (auto& [key, bm] : impl_->bitmaps)
        if (bm.page) out.push_back({&bm.page, &bm.pixels, 1, bm.lastUse});
}

}  // namespace eng::ui
