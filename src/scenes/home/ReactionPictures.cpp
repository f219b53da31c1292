/*
 * Draws the pictures for reaction words and supplies them as image assets. ProvideReactionPictures
 * leads to a resolver on the asset store, which turns a matching key into a name and registers a
 * maker for its picture. The maker derives two things from that name: the display text and a tier
 * that picks the colours. DrawReaction then rasterises a star-shaped SVG burst and letters the
 * text over it with FreeType. Failure of either step leaves no picture, not a burst without its
 * word.
 */
#include "scenes/home/ReactionPictures.h"

#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"

namespace scenes {
namespace {

constexpr const char* kTitleFile = "/usr/share/fonts/opentype/lobster/lobster.otf";
constexpr int kWidth = 640, kHeight = 260;
constexpr const char* kPrefix = "Reaction/";

// The words of each tier, best first; any other word takes the plainest colours.
int TierOf(const std::string& name) {
    // The match is exact and case-sensitive, so this needs the raw lower-case name. Row 0 gives
    // tier 3: "great" is found at t = 1 and returns 2.
    static const char* const kTiers[][4] = {{"gorgeous", "perfect", "stunning", "wonderful"},
                                            {"amazing", "attractive", "elegant", "great"},
                                            {"cool", "good", "nice", "pretty"}};
    for (int t = 0; t < 3; ++t)
        for (const char* w : kTiers[t])
            if (name == w) return 3 - t;
    return 0;
}

struct Colours {
    const char *inner, *outer, *ink;
};
Colours TierColours(int tier) {
    switch (tier) {
        case 3:
            return {"#fff6a0", "#ffb81f", "#c2186b"};
        case 2:
            return {"#ffc4e6", "#ff3d9a", "#8a1050"};
        case 1:
            return {"#e6d0ff", "#9b5cff", "#4a1c8a"};
        default:
            return {"#c8f0ff", "#3db8ff", "#12558a"};
    }
}

// Builds the burst as a polygon of 28 points around the centre (320, 130), even ones on the larger
// ellipse and odd ones on the smaller. Point 0 lands at (620, 130) and point 7, a notch, at (320,
// 226). The lowest spikes reach about y = 245, so the shadow, shifted 8 down, still fits in the
// height of 260.
std::string Burst(int tier) {
    const Colours c = TierColours(tier);
    std::string points;
    const int spikes = 14;
    for (int i = 0; i < spikes * 2; ++i) {
        const double a = 3.14159265 * static_cast<double>(i) / spikes;
        const double rx = (i % 2 == 0) ? 300 : 262, ry = (i % 2 == 0) ? 118 : 96;
        points += fmt::format("{:.1f},{:.1f} ", 320 + rx * std::cos(a), 130 + ry * std::sin(a));
    }
    return fmt::format(
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">
<defs><radialGradient id="g" cx="50%" cy="40%" r="60%"><stop offset="0" stop-color="{inner}"/><stop offset="1" stop-color="{outer}"/></radialGradient></defs>
<polygon points="{pts}" fill="{ink}" fill-opacity="0.35" transform="translate(0,8)"/>
<polygon points="{pts}" fill="url(#g)" stroke="#ffffff" stroke-width="8" stroke-linejoin="round"/>
</svg>)svg",
        fmt::arg("w", kWidth), fmt::arg("h", kHeight), fmt::arg("inner", c.inner), fmt::arg("outer", c.outer),
        fmt::arg("ink", c.ink), fmt::arg("pts", points));
}

struct Rgb {
    float r, g, b;
};
// Skips the leading '#' and expects six hex digits: "#c2186b" becomes 194, 24, 107.
Rgb Hex(const char* hex) {
    const unsigned v = static_cast<unsigned>(std::strtoul(hex + 1, nullptr, 16));
    return {static_cast<float>((v >> 16) & 0xff), static_cast<float>((v >> 8) & 0xff),
            static_cast<float>(v & 0xff)};
}

// Lays `bitmap` over `img` with its top left at (x0, y0) in `colour`, "over" blending.
void Blend(eng::Image& img, const FT_Bitmap& bitmap, int x0, int y0, Rgb colour) {
    for (unsigned y = 0; y < bitmap.rows; ++y)
        for (unsigned x = 0; x < bitmap.width; ++x) {
            const int px = x0 + static_cast<int>(x), py = y0 + static_cast<int>(y);
            if (px < 0 || py < 0 || px >= img.width || py >= img.height) continue;
            // Rows are stepped by pitch, not width, because FreeType may pad them. Each byte is
            // the glyph's coverage of that pixel.
            const float a = bitmap.buffer[y * static_cast<unsigned>(bitmap.pitch) + x] / 255.0f;
            // Skipping zero coverage also keeps oa above zero, which mix divides by.
            if (a <= 0) continue;
            std::uint8_t* p = img.at(px, py);
            const float da = p[3] / 255.0f;
            // Colours are stored unpremultiplied, hence the division by oa in mix. With a = 0.5
            // over da = 0.5, oa is 0.75, and a channel of 255 over 0 becomes 170.
            const float oa = a + da * (1 - a);
            auto mix = [&](std::uint8_t d, float s) {
                return static_cast<std::uint8_t>(std::clamp((s * a + d * da * (1 - a)) / oa, 0.0f, 255.0f));
            };
            p[0] = mix(p[0], colour.r);
            p[1] = mix(p[1], colour.g);
            p[2] = mix(p[2], colour.b);
            p[3] = static_cast<std::uint8_t>(std::clamp(oa * 255.0f, 0.0f, 255.0f));
        }
}

// Frees whatever was created on every way out of DrawWord; the null defaults let a half-finished
// setup unwind. The library must go last, since the stroker and face depend on it.
struct FreeTypeHandles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
    ~FreeTypeHandles() {
        if (stroker) FT_Stroker_Done(stroker);
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

// Draws `word` centred on `img`: a drop, a thick outline in `ink`, then white letters.
bool DrawWord(eng::Image& img, const std::string& word, Rgb ink) {
    FreeTypeHandles ft;
    if (FT_Init_FreeType(&ft.library) || FT_New_Face(ft.library, kTitleFile, 0, &ft.face)) return false;
    FT_Stroker_New(ft.library, &ft.stroker);
    // Shrinks the size until the word fits well inside the burst.
    int size = 130;
    // Sums the advances, converting 26.6 fixed point to whole pixels. It also leaves the face set
    // to size px, which the drawing below relies on.
    auto measure = [&](int px) {
        FT_Set_Pixel_Sizes(ft.face, 0, static_cast<FT_UInt>(px));
        long w = 0;
        for (unsigned char ch : word)
            if (!FT_Load_Char(ft.face, ch, FT_LOAD_DEFAULT)) w += ft.face->glyph->advance.x >> 6;
        return w;
    };
    while (size > 40 && measure(size) > 470) size -= 6;
    // The loop can stop at 40 with the word still wider than 470, so the width is measured again
    // at the final size.
    const long width = measure(size);
    const int baseline = kHeight / 2 + size * 3 / 10;
    const float outline = static_cast<float>(size) * 0.09f;
    // Each pass covers the whole word before the next starts, so no letter's outline can paint
    // over its neighbour's white face.
    for (int pass = 0; pass < 3; ++pass) {
        long pen = (kWidth - width) / 2;
        for (unsigned char ch : word) {
            if (FT_Load_Char(ft.face, ch, FT_LOAD_DEFAULT)) continue;
            FT_Glyph glyph = nullptr;
            if (FT_Get_Glyph(ft.face->glyph, &glyph)) continue;
            if (pass < 2) {
                // The stroker takes its radius in 1/64 pixel: size 130 gives an outline of 11.7
                // and a radius of 748.
                FT_Stroker_Set(ft.stroker, static_cast<FT_Fixed>(outline * 64), FT_STROKER_LINECAP_ROUND,
                               FT_STROKER_LINEJOIN_ROUND, 0);
                // Replaces the glyph with its outer border, a fattened letter whose middle the
                // white pass covers.
                FT_Glyph_StrokeBorder(&glyph, ft.stroker, 0, 1);
            }
            // On success the glyph is swapped for its bitmap and the old one freed; on failure it
            // stays as it was. Either way one FT_Done_Glyph below releases it.
            if (!FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1)) {
                auto* bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
                const int drop = pass == 0 ? static_cast<int>(outline) : 0;
                const Rgb colour = pass == 2 ? Rgb{255, 255, 255} : ink;
                // bg->top counts upwards from the baseline while image rows run downwards, so it
                // is subtracted.
                Blend(img, bg->bitmap, static_cast<int>(pen) + bg->left, baseline - bg->top + drop, colour);
            }
            // Uses the same rounded advance as measure, which keeps the word centred.
            pen += ft.face->glyph->advance.x >> 6;
            FT_Done_Glyph(glyph);
        }
    }
    return true;
}

struct ReactionProvider {
    explicit ReactionProvider(eng::World& world) {
        world.Service<eng::AssetStore>().AddResolver([](const std::string& key, eng::AssetStore& store) {
            if (!key.starts_with(kPrefix) || !key.ends_with(".png")) return;
            // "Reaction/great.png" has 18 characters, less 4 and 9, leaving "great". The prefix
            // and suffix cannot overlap, so the length never goes below zero.
            const std::string name =
                key.substr(std::string(kPrefix).size(), key.size() - 4 - std::string(kPrefix).size());
            store.Provide<eng::Image>(
                key,
                [name]() -> std::shared_ptr<eng::Image> {
                    // The tier comes from the raw name, because the capital and "!" added by
                    // ReactionWord would match no entry in TierOf.
                    std::optional<eng::Image> img = DrawReaction(ReactionWord(name), TierOf(name));
                    return img ? std::make_shared<eng::Image>(std::move(*img)) : nullptr;
                },
                eng::Work::Worker);
        });
    }
};

}  // namespace

// Turns "well_done" into "Well done!"; an empty name gives just "!".
std::string ReactionWord(const std::string& name) {
    std::string word = name;
    std::replace(word.begin(), word.end(), '_', ' ');
    if (!word.empty()) word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    return word + "!";
}

std::optional<eng::Image> DrawReaction(const std::string& word, int tier) {
    std::optional<eng::Image> img = eng::Image::FromSvg(Burst(tier), kWidth, kHeight);
    if (!img) return std::nullopt;
    if (!DrawWord(*img, word, Hex(TierColours(tier).ink))) {
        spdlog::error("Reaction pictures: cannot read {}", kTitleFile);
        return std::nullopt;
    }
    return img;
}

void ProvideReactionPictures(eng::World& world) { world.Service<ReactionProvider>(); }

}  // namespace scenes
