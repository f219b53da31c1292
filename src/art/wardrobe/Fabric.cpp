/*
 * Turns a fabric description in JSON, a palette and a slot name into a render material. The slot
 * picks a base colour and two companions, the pattern name a function that is sampled into a
 * square tile, and the finish name the shine. Textures are cached by pattern and colours, so
 * pieces that look alike share one. Painting is split from texture making: PaintFabricTile can
 * fill a map of images beforehand, and MakeFabric uses what it finds there and paints the rest
 * itself. Both take their key from FabricTile, which keeps them in step.
 */
#include "art/wardrobe/Fabric.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <optional>

#include "art/figure/FigureRecipe.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace art::wardrobe {
namespace {

/// Coverage of an edge at signed distance `d` (negative inside), in tile units, about a pixel wide.
float Cover(float d, float pixel) { return glm::clamp(0.5f - d / pixel, 0.0f, 1.0f); }

/// Distance from p to the nearest point of a lattice with one point per cell (cell centres).
glm::vec2 Cell(glm::vec2 p, float cells) { return glm::fract(p * cells) - 0.5f; }

float HeartDistance(glm::vec2 p) {
    // A heart from two circles and a square turned by 45 degrees, point down (y up).
    p.y = -p.y + 0.05f;
    // Folding x lets one set of sums serve both halves.
    p.x = std::abs(p.x);
    const glm::vec2 q(0.707f * (p.x + p.y), 0.707f * (p.y - p.x));
    const float box = std::max(std::abs(q.x - 0.09f), std::abs(q.y + 0.0f)) - 0.09f;
    const float circle = glm::length(p - glm::vec2(0.09f, 0.07f)) - 0.1f;
    return std::min(box, circle);
}

// Negative inside. The edge swings five times a turn between 0.505 r and r: with r = 0.2 the tips
// reach 0.2 and the notches 0.101. It is measured along the ray from the centre, so it only
// approximates the true distance.
float StarDistance(glm::vec2 p, float r) {
    const float a = std::atan2(p.y, p.x);
    const float k = 0.55f + 0.45f * std::cos(5 * a);
    return glm::length(p) - r * (0.45f + 0.55f * k);
}

// A repeatable scatter between 0 and 1: the same point gives the same value, so a tile comes out
// alike whenever it is painted.
float Hash(glm::vec2 p) {
    const float h = std::sin(glm::dot(p, glm::vec2(12.9898f, 78.233f))) * 43758.5453f;
    return h - std::floor(h);
}

// Not clamped: t outside 0..1 would run past the end colours, so callers keep it within.
glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) { return a + (b - a) * t; }
glm::vec4 Shade(glm::vec4 c, float k) { return {glm::vec3(c) * k, c.a}; }

/// The colour of a pattern at tile point p (0..1, y down), `px` being one pixel in tile units.
using PatternFn = std::function<glm::vec4(glm::vec2 p, float px, const PatternColors& c)>;

// Built on first use and kept. A pattern added here wants an entry in PatternRepeat too, or its
// tile is laid just once over the piece.
const std::map<std::string, PatternFn, std::less<>>& Patterns() {
    static const std::map<std::string, PatternFn, std::less<>> patterns = {
        {"stripes",
         [](glm::vec2 p, float px, const PatternColors& c) {
             // Negative for y between 0.25 and 0.75, so half the tile takes the second colour. At
             // y = 0.5 d is -0.25 and Cover gives 1; at 0.25 d is 0 and the colours mix evenly.
             const float d = std::abs(glm::fract(p.y) - 0.5f) - 0.25f;
             return Mix(c.a, c.b, Cover(d, px));
         }},
        {"pinstripes",
         [](glm::vec2 p, float px, const PatternColors& c) {
             // Doubling x gives two lines a tile; the factor 0.5 brings the distance back to tile
             // units, so px still fits.
             const float d = std::abs(glm::fract(p.x * 2) - 0.5f) * 0.5f - 0.03f;
             return Mix(c.a, c.b, Cover(d, px));
         }},
        {"polka",
         [](glm::vec2 p, float px, const PatternColors& c) {
             // Two dots a tile, offset like a honeycomb.
             const float d1 = glm::length(glm::fract(p) - 0.25f) - 0.13f;
             // The dots sit at (0.25, 0.25) and (0.75, 0.75); a radius of 0.13 keeps them clear of
             // the tile's edges, so neither needs wrapping.
             const float d2 = glm::length(glm::fract(p + 0.5f) - 0.25f) - 0.13f;
             return Mix(c.a, c.b, Cover(std::min(d1, d2), px));
         }},
        {"gingham",
         [](glm::vec2 p, float px, const PatternColors& c) {
             const float h = Cover(std::abs(glm::fract(p.y) - 0.5f) - 0.25f, px);
             const float v = Cover(std::abs(glm::fract(p.x) - 0.5f) - 0.25f, px);
             // A single band gives the halfway colour; only where two cross is h * v = 1, which
             // gives the full second colour.
             return Mix(Mix(c.a, Mix(c.a, c.b, 0.5f), std::max(h, v)), c.b, h * v);
         }},
        {"tartan",
         [](glm::vec2 p, float px, const PatternColors& c) {
             auto band = [&](float t) {
                 const float f = glm::fract(t);
                 const float wide = Cover(std::abs(f - 0.3f) - 0.16f, px);
                 const float thin = Cover(std::abs(f - 0.75f) - 0.025f, px);
                 return glm::vec2(wide, thin);
             };
             const glm::vec2 h = band(p.y), v = band(p.x);
             // One wide band darkens the ground to 0.775 of itself, a crossing of two to 0.55.
             glm::vec4 col = Mix(c.a, Shade(c.a, 0.55f), 0.5f * (h.x + v.x));
             col = Mix(col, c.b, 0.8f * std::max(h.y, v.y));
             // The twill: fine diagonal ribs.
             const float twill = 0.92f + 0.08f * std::sin((p.x + p.y) * glm::two_pi<float>() * 16);
             return Shade(Mix(col, c.c, 0.25f * h.x * v.x), twill);
         }},
        {"hearts",
         [](glm::vec2 p, float px, const PatternColors& c) {
             // The second heart sits half a tile away on both axes, and the added 0.04 shrinks it.
             const float d = std::min(HeartDistance(glm::fract(p) - 0.5f),
                                      HeartDistance(glm::fract(p + glm::vec2(0.5f, 0.5f)) - 0.5f) + 0.04f);
             return Mix(c.a, c.b, Cover(d, px));
         }},
        {"stars",
         [](glm::vec2 p, float px, const PatternColors& c) {
             const float d = std::min(StarDistance(glm::fract(p) - 0.5f, 0.2f),
                                      StarDistance(glm::fract(p + glm::vec2(0.5f, 0.5f)) - 0.5f, 0.1f));
             return Mix(c.a, c.b, Cover(d, px));
         }},
        {"denim",
         [](glm::vec2 p, float, const PatternColors& c) {
             const float twill = std::sin((p.x * 3 + p.y) * glm::two_pi<float>() * 8);
             // One value for each cell of a 64 by 64 grid. The brightness below runs from 0.9 to
             // 1.06, and PatternTile clamps what passes 1.
             const float grain = Hash(glm::floor(p * 64.0f)) * 0.16f;
             return Shade(Mix(c.a, c.b, 0.15f + 0.15f * twill), 0.9f + grain);
         }},
        {"knit",
         [](glm::vec2 p, float, const PatternColors& c) {
             // Rows of V stitches.
             const glm::vec2 q(glm::fract(p.x * 4) - 0.5f, glm::fract(p.y * 6));
             // Setting |x| against y slants the lines opposite ways on the two halves of a stitch,
             // which draws the V.
             const float v = std::abs(q.x) * 1.2f - (q.y - 0.5f) * 0.6f;
             const float stitch = 0.75f + 0.25f * std::cos(v * glm::two_pi<float>() * 2);
             return Shade(c.a, stitch);
         }},
        {"corduroy",
         [](glm::vec2 p, float, const PatternColors& c) {
             // The square root widens the bright crests and narrows the grooves: a sine of 0.25
             // counts as 0.5.
             const float rib = 0.78f + 0.22f * std::pow(std::abs(std::sin(p.x * glm::pi<float>() * 8)), 0.5f);
             return Shade(c.a, rib);
         }},
        {"sequins",
         [](glm::vec2 p, float px, const PatternColors& c) {
             // Each row slides half a cell further than the one above. Two half steps make a whole
             // cell, which fract drops, so only odd rows look shifted.
             const glm::vec2 q = Cell(p + glm::vec2(std::floor(p.y * 8) * 0.5f / 8, 0), 8);
             const float d = glm::length(q) - 0.42f;
             const float shine = glm::clamp(1 - glm::length(q - glm::vec2(-0.15f, -0.15f)) * 3, 0.0f, 1.0f);
             const glm::vec4 scale = Mix(c.a, c.b, 0.35f * Hash(glm::floor(p * 8.0f)));
             // d is measured in cells, each an eighth of a tile, so it is divided by 8 to match
             // px.
             return Mix(Shade(c.a, 0.6f), Mix(scale, c.c, shine * 0.8f), Cover(d / 8, px));
         }},
        {"swirl",
         [](glm::vec2 p, float px, const PatternColors& c) {
             // Diagonal candy stripes: round a piece they twist like a lollipop.
             const float f = glm::fract(p.x + p.y);
             const float d1 = std::abs(f - 0.25f) - 0.12f, d2 = std::abs(f - 0.75f) - 0.12f;
             return Mix(Mix(c.a, c.b, Cover(d1, px)), c.c, Cover(d2, px));
         }},
        {"holo",
         [](glm::vec2 p, float, const PatternColors& c) {
             const float t = 0.5f + 0.5f * std::sin((p.x * 1.3f + p.y) * glm::two_pi<float>());
             const float u = 0.5f + 0.5f * std::sin((p.x - p.y * 0.7f) * glm::two_pi<float>() + 1.7f);
             return Mix(Mix(c.a, c.b, t), c.c, u * 0.6f);
         }},
        {"floral",
         [](glm::vec2 p, float px, const PatternColors& c) {
             auto flower = [](glm::vec2 q, float r) {
                 const float a = std::atan2(q.y, q.x);
                 // Under abs, 2.5 times the angle gives five petals a turn and still joins up
                 // where atan2 jumps from pi to -pi.
                 return glm::length(q) - r * (0.6f + 0.4f * std::abs(std::cos(2.5f * a)));
             };
             const glm::vec2 q1 = glm::fract(p) - 0.3f, q2 = glm::fract(p + 0.5f) - 0.3f;
             const float petals = std::min(flower(q1, 0.16f), flower(q2, 0.11f));
             const float heart = std::min(glm::length(q1) - 0.04f, glm::length(q2) - 0.03f);
             return Mix(Mix(c.a, c.b, Cover(petals, px)), c.c, Cover(heart, px));
         }},
        {"leopard",
         [](glm::vec2 p, float px, const PatternColors& c) {
             float best = 1;
             for (int i = 0; i < 5; ++i) {
                 const glm::vec2 at(Hash({static_cast<float>(i), 1.0f}), Hash({static_cast<float>(i), 7.0f}));
                 // Wraps to the nearest copy of the spot, so one cut by an edge of the tile
                 // carries on at the opposite edge.
                 glm::vec2 d = glm::fract(p - at + 0.5f) - 0.5f;
                 d.x *= 1.3f;
                 // The abs turns a disc into a ring, lying 0.065 to 0.115 from the centre.
                 best = std::min(best, std::abs(glm::length(d) - 0.09f) - 0.025f);
             }
             return Mix(c.a, c.b, Cover(best, px));
         }},
    };
    return patterns;
}

// The table below fills these by position, so reordering the fields would change every finish.
// Rows that stop early are opaque and without glitter.
struct Finish {
    float spec, gloss, rim;
    float alpha = 1;
    float glitter = 0;
};

// An unknown name gets cotton, which must therefore stay in the table: at() would throw without
// it.
Finish FinishOf(std::string_view name) {
    static const std::map<std::string, Finish, std::less<>> finishes = {
        {"cotton", {0.1f, 28, 0.42f}},       {"knit", {0.06f, 10, 0.5f}},
        {"denim", {0.12f, 16, 0.4f}},        {"satin", {0.5f, 44, 0.6f}},
        {"silk", {0.65f, 52, 0.6f}},         {"velvet", {0.1f, 16, 0.7f}},
        {"leather", {0.65f, 64, 0.5f}},      {"patent", {0.9f, 110, 0.6f}},
        {"metallic", {0.95f, 80, 0.85f}},    {"gold", {1.3f, 110, 0.7f}},
        {"gem", {1.6f, 160, 0.9f, 1, 0.6f}}, {"plastic", {0.9f, 90, 0.5f}},
        {"jelly", {1.2f, 120, 0.7f, 0.8f}},  {"sheer", {0.5f, 40, 0.7f, 0.55f}},
        {"lens", {1.4f, 140, 0.3f, 0.7f}},   {"straw", {0.08f, 20, 0.35f}},
        {"fur", {0.05f, 8, 1.0f}},           {"pearl", {0.9f, 50, 0.8f}},
    };
    auto it = finishes.find(name);
    return it != finishes.end() ? it->second : finishes.at("cotton");
}

std::string Hex(glm::vec4 c) {
    // 0.5 becomes 128, written as 80. Colours that round to the same bytes get the same key and so
    // share a tile.
    auto b = [](float v) { return static_cast<int>(std::round(glm::clamp(v, 0.0f, 1.0f) * 255)); };
    return fmt::format("{:02x}{:02x}{:02x}{:02x}", b(c.r), b(c.g), b(c.b), b(c.a));
}

/// The slots that follow `slot` in a pattern: a piece in "main" draws its pattern in "second" and
/// "accent".
std::array<std::string_view, 2> PatternSlots(std::string_view slot) {
    if (slot == "second") return {"main", "accent"};
    if (slot == "accent") return {"main", "second"};
    if (slot == "trim") return {"accent", "main"};
    return {"second", "accent"};
}

}  // namespace

// Falls back from the slot to main and from main to white, so a sparse palette still answers.
glm::vec4 Palette::Color(std::string_view slot) const {
    if (auto it = colors.find(slot); it != colors.end()) return it->second;
    if (auto it = colors.find("main"); it != colors.end()) return it->second;
    return glm::vec4(1);
}

// Anything but an object gives an empty palette, for which Color returns white.
Palette Palette::From(const nlohmann::json& j) {
    Palette p;
    if (j.is_object())
        for (auto& [slot, colour] : j.items()) p.colors[slot] = figure::ParseColor(colour);
    return p;
}

// An unknown pattern or a size of zero or less gives a default image, not an exception.
eng::Image PatternTile(std::string_view pattern, const PatternColors& colors, int size) {
    auto it = Patterns().find(pattern);
    if (it == Patterns().end() || size <= 0) return {};
    eng::Image img = eng::Image::Blank(size, size);
    const float px = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Four samples a pixel smooth the edges.
            glm::vec4 sum(0);
            for (int s = 0; s < 4; ++s) {
                const int sx = s % 2, sy = s / 2;  // a two by two grid within the pixel
                const glm::vec2 p((static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(sx)) * px,
                                  (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(sy)) * px);
                sum += it->second(p, px, colors);
            }
            // Clamped because a pattern may shade past 1, which would not fit in a byte.
            const glm::vec4 c = glm::clamp(sum * 0.25f, 0.0f, 1.0f);
            std::uint8_t* out = img.at(x, y);
            for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>(std::round(c[k] * 255));
        }
    return img;
}

// x counts repeats round the piece, y along it. MakeFabric scales both.
glm::vec2 PatternRepeat(std::string_view pattern) {
    static const std::map<std::string, glm::vec2, std::less<>> repeat = {
        {"stripes", {1, 14}}, {"pinstripes", {18, 1}}, {"polka", {10, 16}}, {"gingham", {12, 18}},
        {"tartan", {6, 9}},   {"hearts", {8, 12}},     {"stars", {7, 11}},  {"denim", {6, 8}},
        {"knit", {10, 14}},   {"corduroy", {6, 4}},    {"sequins", {3, 5}}, {"swirl", {2, 6}},
        {"holo", {1, 3}},     {"floral", {7, 10}},     {"leopard", {5, 7}},
    };
    auto it = repeat.find(pattern);
    return it != repeat.end() ? it->second : glm::vec2(1);
}

namespace {

/// The pattern a fabric worn in `slot` draws, its colours and the key its tile is kept under; nullopt
/// for a plain colour.
struct TileOf {
    std::string pattern;
    PatternColors colors;
    std::string key;
};
// The description must be an object, since value() throws on other types. An unknown pattern
// counts as plain. The key holds the colours and not the slot, so two slots that resolve to the
// same three colours share a tile.
std::optional<TileOf> FabricTile(const nlohmann::json& f, const Palette& palette, std::string_view slot) {
    const std::string pattern = f.value("pattern", std::string("solid"));
    if (pattern == "solid" || !Patterns().count(pattern)) return std::nullopt;
    const auto slots = PatternSlots(slot);
    const PatternColors colors{palette.Color(slot), palette.Color(slots[0]), palette.Color(slots[1])};
    return TileOf{pattern, colors, pattern + Hex(colors.a) + Hex(colors.b) + Hex(colors.c)};
}

}  // namespace

// Does nothing for a plain fabric or a tile already in the map. It makes an image and no texture,
// and writes to the map without a lock, so two threads must not fill one map at once.
void PaintFabricTile(const nlohmann::json& fabric, const Palette& palette, std::string_view slot,
                     PaintedTiles& painted) {
    const nlohmann::json f = fabric.is_object() ? fabric : nlohmann::json::object();
    if (const auto tile = FabricTile(f, palette, slot); tile && !painted.count(tile->key))
        painted.emplace(tile->key, PatternTile(tile->pattern, tile->colors));
}

// Later steps overwrite earlier ones, so their order counts: opacity comes before colour, and the
// hair and skin gradients replace the soft shading set ahead of them.
std::shared_ptr<eng::Material> MakeFabric(const nlohmann::json& fabric, const Palette& palette,
                                          std::string_view slot, TileCache& tiles,
                                          const PaintedTiles* painted) {
    // A description that is not an object becomes an empty one, and the defaults then give plain
    // cotton.
    const nlohmann::json f = fabric.is_object() ? fabric : nlohmann::json::object();
    const std::string pattern = f.value("pattern", std::string("solid"));
    const Finish finish = FinishOf(f.value("finish", std::string("cotton")));
    const glm::vec4 base = palette.Color(slot);
    auto m = std::make_shared<eng::Material>();
    m->name = fmt::format("{} {} {}", pattern, f.value("finish", std::string("cotton")), slot);
    m->specularStrength = finish.spec;
    m->glossiness = finish.gloss;
    m->rimStrength = finish.rim;
    m->glitter = f.value("glitter", finish.glitter);
    m->glitterDensity = f.value("glitterDensity", 90.0f);
    m->doubleSided = f.value("doubleSided", true);
    // The recipe's own alpha wins over the finish's. At 1 or more the material keeps its default
    // blending.
    const float alpha = f.value("alpha", finish.alpha);
    if (alpha < 1) {
        m->blend = eng::Material::Blend::Alpha;
        m->color.a = alpha;
    }
    if (f.contains("emission")) m->emission = glm::vec3(figure::ParseColor(f["emission"]));
    // A soft gradient down the piece: lighter where the light falls from, deeper at the hem.
    const float shade = f.value("gradient", 0.14f);
    m->gradient = shade > 0;
    const auto slots = PatternSlots(slot);
    if (const auto tile = FabricTile(f, palette, slot); !tile) {
        // Replaces the colour but keeps the opacity set above.
        m->color = glm::vec4(glm::vec3(base), m->color.a);
    } else {
        // A new key leaves an empty entry here; tex refers to it, so the assignment below is what
        // fills the cache.
        auto& tex = tiles[tile->key];
        if (!tex) {
            const eng::Image* ahead = nullptr;
            if (painted)
                if (auto it = painted->find(tile->key); it != painted->end()) ahead = &it->second;
            const eng::Image picture = ahead ? eng::Image() : PatternTile(tile->pattern, tile->colors);
            tex = eng::Texture::FromImage(ahead ? *ahead : picture, eng::Texture::Filter::Mipmapped,
                                          eng::Texture::Wrap::Repeat);
        }
        m->texture = tex;
        // Whole repeats round a piece, so the pattern closes on itself.
        m->textureScale = PatternRepeat(pattern) * f.value("scale", 1.0f);
        // Tartan at scale 0.7 gives 6 * 0.7 = 4.2 repeats round, rounded to 4. Down the piece 6.3
        // is kept, as its two ends need not meet.
        m->textureScale.x = std::max(1.0f, std::round(m->textureScale.x));
    }
    if (m->gradient) {
        // With the default shade of 0.14 the top is lifted to 1.07 and the bottom lowered to 0.86.
        m->gradientTop = glm::vec4(glm::vec3(1 + shade * 0.5f), 1);
        m->gradientBottom = glm::vec4(glm::vec3(1 - shade), 1);
    }
    // Here the gradient holds real colours and not brightness factors, so the material's own
    // colour goes to white to avoid tinting them again.
    if (f.value("hairGradient", false)) {
        // Hair runs from its root colour down to its tips'.
        m->color = glm::vec4(1, 1, 1, m->color.a);
        m->gradient = true;
        m->gradientTop = base;
        m->gradientBottom = palette.Color(slots[0]);
    }
    // Expects a height and a colour; a value of another shape is ignored.
    if (auto line = f.find("skinBelow"); line != f.end() && line->is_array() && line->size() == 2) {
        // Painted on the body: skin below a line (where a sleeve ends), the fabric above.
        const float at = (*line)[0].get<float>();
        const glm::vec4 skin = figure::ParseColor((*line)[1]);
        m->gradient = true;
        m->gradientRange = glm::vec2(at - 0.003f, at + 0.003f);
        m->gradientTop = glm::vec4(1);
        // The gradient multiplies the fabric's colour, so the skin is divided by it first: base
        // 0.5 and skin 0.8 give 1.6, and 0.5 * 1.6 is 0.8 again. The floor of 0.02 prevents a
        // division by zero.
        m->gradientBottom = skin / glm::max(base, glm::vec4(0.02f));
        // The division above also ran over alpha, so it is set back to 1.
        m->gradientBottom.a = 1;
    }
    return m;
}

}  // namespace art::wardrobe
