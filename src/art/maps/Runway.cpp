#include "art/maps/Runway.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <random>

#include "art/figure/FigureRecipe.h"
#include "art/maps/Batch.h"
#include "art/maps/Crowd.h"
#include "art/maps/MapMotion.h"
#include "art/maps/NeonText.h"
#include "art/maps/NodeLayout.h"
#include "engine/core/Node.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ReflectiveFloor.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace art::maps {

// What a runway is made of, worked out from its recipe on any thread: every mesh, and where each node
// that moves on its own stands. BuildRunway turns it into nodes, components and materials; the hall's
// lights and the win particles need nothing worked out and are set from the recipe as they are made.
struct RunwayParts {
    MapRecipe recipe;
    // The light beams: each pivot's place and sweep (its pivot filled in once made), and their cones, one
    // skinned mesh with a bone a beam.
    struct Beam {
        glm::vec3 at;
        BeamSweep::Beam sweep;
    };
    std::vector<Beam> beams;
    std::shared_ptr<eng::Mesh> beamCones;
    // The audience: its stands, fans' spots and viewers laid out under "Audience", the crowds' meshes,
    // the parts that bob and wave, the phones held up, and the entries the game moves (RunwayAudience).
    struct Idle {
        int node;
        bool wave;
        float phase, pace;
    };
    NodeLayout audience;
    std::vector<CrowdMesh> crowds;
    std::vector<Idle> idle;
    std::vector<PhoneSpot> phones;
    std::vector<int> viewers, fans, fanSpots, cheerers, cheerSpots;
    // The static meshes by material, all but the sky and the catwalk's top cut along the runway.
    std::shared_ptr<eng::Mesh> sky, catwalk;
    std::vector<std::shared_ptr<eng::Mesh>> hall, lamps, glow;
};

namespace {

constexpr const char* kSignFont = "/usr/share/fonts/opentype/lobster/lobster.otf";

// The layout every map shares.
constexpr float kFloor = -0.55f;                      // the hall's floor; the catwalk's top is at 0
constexpr float kLeft = -2.2f, kRight = 1.0f;         // the catwalk's long edges
constexpr float kStart = -4.0f, kEnd = 28.0f;         // and its ends
constexpr float kMid = (kLeft + kRight) * 0.5f;       // its centre line
constexpr float kFarStand = 29.2f;                    // first row behind the far end
constexpr float kFarWall = 33.6f, kNearWall = -7.2f;  // the two backdrops
constexpr int kRows = 3;
constexpr float kRowDepth = 0.78f, kRowRise = 0.34f;
constexpr float kFirstRow = 1.15f;  // from the catwalk's edge to the first row of seats
const glm::vec3 kSkyCentre(kMid, kFloor, 12);
constexpr float kSkyRadius = 78;

using Rng = std::mt19937;
float Uniform(Rng& r, float a, float b) { return std::uniform_real_distribution<float>(a, b)(r); }
int Pick(Rng& r, int n) { return std::uniform_int_distribution<int>(0, n - 1)(r); }
glm::vec4 PickColor(Rng& r, const std::vector<glm::vec4>& list, glm::vec4 fallback = glm::vec4(1)) {
    return list.empty() ? fallback : list[static_cast<std::size_t>(Pick(r, static_cast<int>(list.size())))];
}
glm::vec4 Bright(glm::vec4 c, float k) { return glm::vec4(glm::vec3(c) * k, c.a); }
glm::vec4 Whiten(glm::vec4 c, float k) { return glm::vec4(glm::mix(glm::vec3(c), glm::vec3(1), k), c.a); }

/// Paints each vertex of `s` by its height in the shape's own space.
template <class F>
Shape Painted(Shape s, F colorAt) {
    s.colors.clear();
    for (const glm::vec3& p : s.positions) s.colors.push_back(colorAt(p));
    return s;
}

// The map's meshes by material, each drawn in one call.
struct Batches {
    Batch sky;     // background, unlit: dome, stars, hills, moon
    Batch lit;     // lit: the hall, stands, props, the catwalk's body
    Batch bright;  // unlit: lamps, neon cores, the backdrops' glowing faces
    Batch glow;    // additive: neon glow, footlight halos
    Batch floor;   // the catwalk's glossy top
};

std::shared_ptr<eng::Material> LitMaterial() {
    auto m = eng::Material::Make({1, 1, 1, 1});
    m->name = "map lit";
    m->rimStrength = 0.25f;
    m->specularStrength = 0.35f;
    m->glossiness = 30;
    m->wrap = 0.6f;
    return m;
}

/// The batch cut along the runway into stretches, so that what lies behind the camera is not drawn.
std::vector<std::shared_ptr<eng::Mesh>> Sliced(const Batch& batch, const char* name) {
    constexpr float kStretch = 8.0f;
    const int count = static_cast<int>(std::ceil((kEnd - kStart) / kStretch));
    std::vector<std::shared_ptr<eng::Mesh>> meshes;
    for (Batch::Piece& piece : batch.BuildPieces(name, count, [count](const glm::vec3&c, int) {
             return std::clamp(static_cast<int>(std::floor((c.z - kStart) / kStretch)), 0, count - 1);
         }))
        meshes.push_back(std::move(piece.mesh));
    return meshes;
}

// ---- Sky

void BuildSky(Batches& b, const MapRecipe& m, Rng& rng) {
    // A dome seen from inside, painted by elevation: horizon, middle, zenith.
    Shape dome;
    const int rings = 7, segments = 24;
    auto color = [&](float el) {
        if (el < 0.05f) return m.skyHorizon;
        if (el < 0.45f) return glm::mix(m.skyHorizon, m.skyMiddle, (el - 0.05f) / 0.4f);
        return glm::mix(m.skyMiddle, m.skyZenith, std::min(1.0f, (el - 0.45f) / 0.8f));
    };
    for (int i = 0; i <= rings; ++i) {
        const float el = -0.2f + (glm::half_pi<float>() + 0.2f) * static_cast<float>(i) / rings;
        for (int j = 0; j <= segments; ++j) {
            const float az = glm::two_pi<float>() * static_cast<float>(j) / segments;
            const glm::vec3 d(std::cos(el) * std::cos(az), std::sin(el), std::cos(el) * std::sin(az));
            dome.Vertex(d, -d);
            dome.colors.push_back(color(el));
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(rings); ++i)
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j)
            dome.Quad(i * row + j, i * row + j + 1, (i + 1) * row + j + 1, (i + 1) * row + j);
    b.sky.Add(dome, Place(kSkyCentre, {}, glm::vec3(kSkyRadius)), glm::vec4(1));

    // Stars, thicker towards the zenith.
    const Shape star = Disc(4);
    for (int i = 0; i < 48; ++i) {
        const float az = Uniform(rng, 0, glm::two_pi<float>());
        const float el = std::asin(Uniform(rng, 0.28f, 0.98f));
        const glm::vec3 d(std::cos(el) * std::cos(az), std::sin(el), std::cos(el) * std::sin(az));
        const glm::vec3 at = kSkyCentre + d * (kSkyRadius * 0.96f);
        glm::mat4 face = glm::inverse(glm::lookAt(at, kSkyCentre, glm::vec3(0, 1, 0)));
        const float size = Uniform(rng, 0.12f, 0.3f);
        b.sky.Add(star, face * glm::scale(glm::mat4(1), glm::vec3(size)),
                  Whiten(m.moon, Uniform(rng, 0.2f, 0.8f)));
    }

    // The moon with a soft halo, over the far end on the right.
    {
        const glm::vec3 d = glm::normalize(glm::vec3(0.35f, 0.42f, 1));
        const glm::vec3 at = kSkyCentre + d * (kSkyRadius * 0.9f);
        const glm::mat4 face = glm::inverse(glm::lookAt(at, kSkyCentre, glm::vec3(0, 1, 0)));
        b.sky.Add(Disc(20), face * glm::scale(glm::mat4(1), glm::vec3(4.2f)), m.moon);
        Shape halo = Ribbon({}, {0, 0, 1}, 0, 0);
        for (int k = 0; k <= 24; ++k) {
            const float a = glm::two_pi<float>() * static_cast<float>(k) / 24;
            halo.Vertex({std::cos(a) * 4.2f, std::sin(a) * 4.2f, 0.2f}, {0, 0, -1});
            halo.colors.push_back(Bright(m.moon, 0.35f));
            halo.Vertex({std::cos(a) * 11.0f, std::sin(a) * 11.0f, 0.2f}, {0, 0, -1});
            halo.colors.push_back(glm::vec4(0, 0, 0, 1));
        }
        for (std::uint32_t k = 0; k < 24; ++k) halo.Quad(2 * k, 2 * k + 1, 2 * k + 3, 2 * k + 2);
        b.glow.Add(halo, face, glm::vec4(1));
    }

    // Two rings of hills round the horizon, the nearer darker.
    for (int layer = 0; layer < 2; ++layer) {
        Shape hills;
        const float r = kSkyRadius * (layer ? 0.8f : 0.92f);
        const int n = 72;
        const float p1 = Uniform(rng, 0, 6), p2 = Uniform(rng, 0, 6);
        const glm::vec4 top = layer ? Bright(m.hills, 0.75f) : Whiten(m.hills, 0.12f);
        for (int k = 0; k <= n; ++k) {
            const float a = glm::two_pi<float>() * static_cast<float>(k) / n;
            const float h = (layer ? 4.0f : 7.0f) + 2.6f * std::sin(a * 3 + p1) +
                            1.8f * std::sin(a * 7 + p2) + 0.9f * std::sin(a * 17 + p1 * 2);
            const glm::vec3 d(std::cos(a), 0, std::sin(a));
            hills.Vertex(kSkyCentre + d * r + glm::vec3(0, -2, 0), -d);
            hills.colors.push_back(Bright(top, 0.7f));
            hills.Vertex(kSkyCentre + d * r + glm::vec3(0, std::max(1.0f, h), 0), -d);
            hills.colors.push_back(top);
        }
        for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(n); ++k)
            hills.Quad(2 * k, 2 * k + 1, 2 * k + 3, 2 * k + 2);
        b.sky.Add(hills, glm::mat4(1), glm::vec4(1));
    }
}

// ---- The catwalk

void BuildCatwalk(Batches& b, const MapRecipe& m) {
    const Shape box = Box(), ball = Ball(2, 4);
    const float w = kRight - kLeft, len = kEnd - kStart;
    // The body, with a dark plinth and a glowing strip along each side.
    // Only its sides: whatever lay under the see-through top would cover the mirrored models.
    const float h = -kFloor - 0.02f, y = (kFloor - 0.02f) * 0.5f, zc = (kStart + kEnd) * 0.5f;
    for (float x : {kLeft + 0.02f, kRight - 0.02f})
        b.lit.Add(box, Place({x, y, zc}, {}, {0.04f, h, len}), m.runwaySide);
    for (float z : {kStart + 0.02f, kEnd - 0.02f})
        b.lit.Add(box, Place({kMid, y, z}, {}, {w, h, 0.04f}), m.runwaySide);
    for (float x : {kLeft - 0.04f, kRight + 0.04f})
        b.lit.Add(box, Place({x, kFloor + 0.04f, zc}, {}, {0.08f, 0.08f, len + 0.16f}),
                  Bright(m.runwaySide, 0.6f));
    for (float z : {kStart - 0.04f, kEnd + 0.04f})
        b.lit.Add(box, Place({kMid, kFloor + 0.04f, z}, {}, {w, 0.08f, 0.08f}), Bright(m.runwaySide, 0.6f));
    const glm::vec4 strip = m.neon.size() > 1 ? m.neon[1] : m.runwayTrim;
    for (float x : {kLeft - 0.005f, kRight + 0.005f})
        b.bright.Add(box, Place({x, -0.26f, (kStart + kEnd) * 0.5f}, {}, {0.012f, 0.05f, len}),
                     Whiten(strip, 0.3f));
    b.bright.Add(box, Place({kMid, -0.26f, kStart - 0.005f}, {}, {w, 0.05f, 0.012f}), Whiten(strip, 0.3f));
    // The gold rail round the top.
    for (float x : {kLeft, kRight})
        b.lit.Add(box, Place({x, -0.015f, (kStart + kEnd) * 0.5f}, {}, {0.07f, 0.05f, len + 0.07f}),
                  m.runwayTrim);
    for (float z : {kStart, kEnd})
        b.lit.Add(box, Place({kMid, -0.015f, z}, {}, {w + 0.07f, 0.05f, 0.07f}), m.runwayTrim);

    // Footlights: warm bulbs just inside the rail, each with a halo on the floor.
    const Shape halo = Disc(4);
    for (float z = kStart + 0.4f; z < kEnd; z += 0.8f)
        for (float x : {kLeft + 0.09f, kRight - 0.09f}) {
            b.bright.Add(ball, Place({x, 0.02f, z}, {}, glm::vec3(0.03f)), Whiten(m.runwayTrim, 0.55f));
            b.glow.Add(halo, Place({x, 0.006f, z}, {90, 0, 0}, glm::vec3(0.16f)),
                       Bright(m.runwayTrim, 0.28f));
        }

    // The glossy top: tiles of two tones in a diamond band along the middle, with a bright seam between
    // the lanes. It mirrors what walks on it.
    const int cols = 8;
    const float tw = w / cols, tl = 0.8f;
    Shape tile;
    tile.Quad(tile.Vertex({-0.5f, 0, -0.5f}, {0, 1, 0}), tile.Vertex({0.5f, 0, -0.5f}, {0, 1, 0}),
              tile.Vertex({0.5f, 0, 0.5f}, {0, 1, 0}), tile.Vertex({-0.5f, 0, 0.5f}, {0, 1, 0}));
    for (int row = 0; kStart + tl * static_cast<float>(row) < kEnd - 1e-3f; ++row)
        for (int c = 0; c < cols; ++c) {
            const float x = kLeft + tw * (static_cast<float>(c) + 0.5f);
            const float z = kStart + tl * (static_cast<float>(row) + 0.5f);
            const bool inner = c >= 2 && c < cols - 2;
            const glm::vec4 col = ((row + c) % 2 == 0) == inner ? m.runwayTop : m.runwayTile;
            b.floor.Add(tile, Place({x, 0, z}, {}, {tw - 0.012f, 1, tl - 0.012f}),
                        inner ? col : Bright(col, 0.9f));
        }
}

// ---- Neon: a bright core tube and a soft additive sleeve round it

void Neon(Batches& b, const std::vector<glm::vec3>& path, float r, glm::vec4 color, bool closed = false) {
    b.bright.Add(Tube(path, r, 3, closed), glm::mat4(1), Whiten(color, 0.55f));
    b.glow.Add(Tube(path, r * 3.2f, 3, closed), glm::mat4(1), Bright(color, 0.3f));
}

void BuildArches(Batches& b, const MapRecipe& m) {
    // Arches over the catwalk between the stops, and a doubled one at the judging line.
    const float zs[] = {1.0f, 4.8f, 8.5f, 12.2f, 15.9f, 21.0f, 26.5f};
    int k = 0;
    for (float z : zs) {
        std::vector<glm::vec3> arch;
        const float half = 2.35f, rise = 3.5f;
        for (int i = 0; i <= 18; ++i) {
            const float a = glm::pi<float>() * static_cast<float>(i) / 18;
            arch.push_back({kMid + std::cos(a) * half, -0.02f + std::sin(a) * rise, z});
        }
        // Feet that carry it down to the hall's floor.
        arch.insert(arch.begin(), glm::vec3(kMid + half, kFloor, z));
        arch.push_back({kMid - half, kFloor, z});
        Neon(b, arch, 0.03f,
             m.neon.empty()
                 ? glm::vec4(1, 0.4f, 0.8f, 1)
                 : m.neon[static_cast<std::size_t>(k++) % std::min<std::size_t>(2, m.neon.size())]);
    }
}

void NeonSign(Batches& b, const std::string& text, const glm::mat4& place, float height, glm::vec4 color,
              glm::vec4 underline) {
    const glm::vec3 facing = glm::normalize(glm::vec3(place * glm::vec4(0, 0, -1, 0)));
    const auto contours = TextOutlines(kSignFont, text, 0.2f);
    float lo = 0, hi = 0;
    for (const auto& c : contours)
        for (glm::vec2 p : c) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
    for (const auto& c : contours) {
        std::vector<glm::vec3> path;
        path.reserve(c.size() + 1);
        for (glm::vec2 p : c) path.push_back(glm::vec3(place * glm::vec4(p.x * height, p.y * height, 0, 1)));
        path.push_back(path.front());
        const float r = 0.045f * height / 1.6f;
        b.bright.Add(Tube(path, r, 3), glm::mat4(1), Whiten(color, 0.55f));
        // The glow lies flat on the wall: a band either side of the tube that fades out.
        const glm::vec4 g = Bright(color, 0.45f), none(0, 0, 0, 1);
        b.glow.Add(Ribbon(path, facing, 0, r * 5, g, none), glm::mat4(1), glm::vec4(1));
        b.glow.Add(Ribbon(path, facing, 0, -r * 5, g, none), glm::mat4(1), glm::vec4(1));
    }
    std::vector<glm::vec3> line;
    for (int i = 0; i <= 12; ++i) {
        const float x = (lo - 0.2f + (hi - lo + 0.4f) * static_cast<float>(i) / 12) * height;
        line.push_back(glm::vec3(
            place * glm::vec4(x, -0.32f * height - 0.04f * std::sin(static_cast<float>(i) * 0.8f), 0, 1)));
    }
    Neon(b, line, 0.03f * height / 1.6f, underline);
}

// A backdrop across the hall: a wall shading up into the night, a pleated curtain round a bright
// doorway, the show's name in neon above and a frame of bulbs. `facing` is +1 when it faces +z.
void BuildBackdrop(Batches& b, const MapRecipe& m, float z, float facing, float signHeight) {
    const float width = 17, top = 9.5f;
    const glm::vec3 n(0, 0, facing);
    // The wall's glowing face: a gradient from the bottom colour up to the top colour.
    Shape wall;
    for (int i = 0; i <= 6; ++i) {
        const float t = static_cast<float>(i) / 6;
        const glm::vec4 c = glm::mix(m.backdropBottom, m.backdropTop, std::pow(t, 0.8f));
        wall.Vertex({kMid - width * 0.5f, kFloor + t * (top - kFloor), z}, n);
        wall.colors.push_back(c);
        wall.Vertex({kMid + width * 0.5f, kFloor + t * (top - kFloor), z}, n);
        wall.colors.push_back(c);
    }
    for (std::uint32_t i = 0; i < 6; ++i) wall.Quad(2 * i, 2 * i + 1, 2 * i + 3, 2 * i + 2);
    b.bright.Add(wall, glm::mat4(1), glm::vec4(1));
    b.lit.Add(Box(), Place({kMid, (kFloor + top) * 0.5f, z - 0.2f * facing}, {}, {width, top - kFloor, 0.3f}),
              Bright(m.backdropTop, 0.5f));

    // Curtains either side of a doorway, pleated, lighter where the folds catch the light.
    const float door = 1.7f;
    for (float side : {-1.0f, 1.0f}) {
        Shape pleats;
        const int folds = 9;
        const float x0 = kMid + side * door, x1 = kMid + side * 5.2f;
        for (int i = 0; i <= folds * 4; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(folds * 4);
            const float x = x0 + (x1 - x0) * t;
            const float wave = std::sin(t * glm::two_pi<float>() * folds);
            const glm::vec4 c = Bright(m.curtain, 0.72f + 0.28f * wave);
            const float dz = facing * (0.06f + 0.05f * wave);
            pleats.Vertex({x, kFloor, z + dz}, n);
            pleats.colors.push_back(Bright(c, 0.55f));
            pleats.Vertex({x, 4.4f - 0.3f * std::abs(side * t), z + dz}, n);
            pleats.colors.push_back(c);
        }
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(folds * 4); ++i)
            pleats.Quad(2 * i, 2 * i + 1, 2 * i + 3, 2 * i + 2);
        b.bright.Add(pleats, glm::mat4(1), glm::vec4(1));
    }
    // The doorway's light and its arch of bulbs.
    {
        // The doorway the models come out of, lit from within: bright at the floor, into the curtain's
        // colour at the top.
        Shape light;
        const float dz = z + facing * 0.02f;
        for (int i = 0; i <= 3; ++i) {
            const float t = static_cast<float>(i) / 3;
            const glm::vec4 c = glm::mix(Whiten(m.runwayTop, 0.3f), Whiten(m.curtain, 0.2f), t);
            light.Vertex({kMid - door, kFloor + t * (4.4f - kFloor), dz}, n);
            light.colors.push_back(c);
            light.Vertex({kMid + door, kFloor + t * (4.4f - kFloor), dz}, n);
            light.colors.push_back(c);
        }
        for (std::uint32_t i = 0; i < 3; ++i) light.Quad(2 * i, 2 * i + 1, 2 * i + 3, 2 * i + 2);
        b.bright.Add(light, glm::mat4(1), glm::vec4(1));
    }
    const Shape ball = Ball(3, 6);
    for (int i = 0; i <= 20; ++i) {
        const float t = static_cast<float>(i) / 20;
        glm::vec3 p = t < 0.3f   ? glm::vec3(kMid - door, kFloor + (4.4f - kFloor) * t / 0.3f, 0)
                      : t < 0.7f ? glm::vec3(kMid - door + 2 * door * (t - 0.3f) / 0.4f, 4.4f, 0)
                                 : glm::vec3(kMid + door, 4.4f - (4.4f - kFloor) * (t - 0.7f) / 0.3f, 0);
        p.z = z + facing * 0.12f;
        b.bright.Add(ball, Place(p, {}, glm::vec3(0.07f)), Whiten(m.runwayTrim, 0.6f));
        b.glow.Add(
            Disc(8),
            Place(p + glm::vec3(0, 0, facing * 0.02f), {0, facing > 0 ? 180.0f : 0.0f, 0}, glm::vec3(0.22f)),
            Bright(m.runwayTrim, 0.3f));
    }
    // The show's name, read the right way from the catwalk.
    const glm::vec4 signColor = m.neon.empty() ? glm::vec4(1, 0.4f, 0.8f, 1) : m.neon[0];
    const glm::vec4 lineColor = m.neon.size() > 1 ? m.neon[1] : signColor;
    const glm::mat4 place = Place({kMid, 6.6f, z + facing * 0.25f}, {0, facing > 0 ? 180.0f : 0.0f, 0});
    NeonSign(b, m.sign, place, signHeight, signColor, lineColor);
    // Neon stars either side of the name on the far wall, the one the players face all the while.
    if (facing < 0) {
        const glm::vec4 star = m.neon.size() > 2 ? m.neon[2] : signColor;
        for (float side : {-1.0f, 1.0f}) {
            std::vector<glm::vec3> path;
            const glm::vec3 c(kMid + side * 6.6f, 6.9f, z + facing * 0.25f);
            for (int i = 0; i < 10; ++i) {
                const float a = glm::half_pi<float>() + glm::two_pi<float>() * static_cast<float>(i) / 10;
                const float r = i % 2 ? 0.32f : 0.8f;
                path.push_back(c + glm::vec3(std::cos(a) * r, std::sin(a) * r, 0));
            }
            Neon(b, path, 0.035f, star, true);
        }
    }
}

// ---- Stands

struct Side {
    float edge;  // the catwalk's edge this stand faces
    float out;   // -1: towards -x, +1: towards +x
};

// Tiered seating down one side: stepped boxes in the seat colour with a neon rail in front.
void BuildSideStand(Batches& b, const MapRecipe& m, Side s) {
    const float z0 = kStart - 1.5f, z1 = kFarStand - 0.4f;
    for (int r = 0; r < kRows; ++r) {
        const float d = kFirstRow + kRowDepth * static_cast<float>(r);
        const float topY = kFloor + 0.06f + kRowRise * static_cast<float>(r);
        const float x = s.edge + s.out * (d + kRowDepth * 0.5f - 0.2f);
        b.lit.Add(
            Box(),
            Place({x, (kFloor + topY) * 0.5f, (z0 + z1) * 0.5f}, {}, {kRowDepth, topY - kFloor, z1 - z0}),
            r % 2 ? m.seat : Whiten(m.seat, 0.08f));
    }
    // A back wall to the stand's height and beyond it the hall's dark.
    const float back = s.edge + s.out * (kFirstRow + kRowDepth * kRows);
    b.lit.Add(Box(),
              Place({back + s.out * 0.15f, kFloor + 1.3f, (z0 + z1) * 0.5f}, {}, {0.3f, 2.6f, z1 - z0}),
              Bright(m.seat, 0.6f));
    const glm::vec4 rail = m.neon.size() > 2 ? m.neon[2] : glm::vec4(1, 0.9f, 0.5f, 1);
    Neon(b,
         {{s.edge + s.out * (kFirstRow - 0.28f), kFloor + 0.32f, z0},
          {s.edge + s.out * (kFirstRow - 0.28f), kFloor + 0.32f, z1}},
         0.015f, rail);
    Neon(b, {{back, kFloor + 2.6f, z0}, {back, kFloor + 2.6f, z1}}, 0.03f, m.neon.empty() ? rail : m.neon[0]);
}

void BuildFarStand(Batches& b, const MapRecipe& m) {
    const float x0 = kMid - 8, x1 = kMid + 8;
    for (int r = 0; r < kRows; ++r) {
        const float topY = kFloor + 0.06f + kRowRise * static_cast<float>(r);
        const float z = kFarStand + kRowDepth * static_cast<float>(r) + 0.2f;
        b.lit.Add(Box(), Place({kMid, (kFloor + topY) * 0.5f, z}, {}, {x1 - x0, topY - kFloor, kRowDepth}),
                  r % 2 ? m.seat : Whiten(m.seat, 0.08f));
    }
    b.lit.Add(Box(),
              Place({kMid, kFloor + 0.001f, (kFarStand + kFarWall) * 0.5f}, {},
                    {x1 - x0, 0.002f, kFarWall - kFarStand}),
              m.seat);
}

// ---- Props that tell the place

void Lollipop(Batches& b, glm::vec3 at, float h, float r, glm::vec4 a, glm::vec4 c2, float yaw) {
    b.lit.Add(Cylinder(6), Place(at, {}, {0.05f * h, h, 0.05f * h}), {0.98f, 0.96f, 0.98f, 1});
    Shape candy;
    const int n = 16;
    for (float side : {-1.0f, 1.0f}) {
        const auto c = candy.Vertex({0, 0, side * 0.12f}, {0, 0, side});
        candy.colors.push_back(Whiten(a, 0.5f));
        for (int k = 0; k <= n; ++k) {
            const float ang = glm::two_pi<float>() * static_cast<float>(k) / n;
            candy.Vertex({std::cos(ang), std::sin(ang), side * 0.12f}, {0, 0, side});
            candy.colors.push_back(k % 2 ? a : c2);
        }
        for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(n); ++k)
            candy.Triangle(c, c + 1 + k, c + 2 + k);
    }
    b.lit.Add(candy, Place(at + glm::vec3(0, h + r * 0.9f, 0), {0, yaw, 0}, glm::vec3(r)), glm::vec4(1));
    b.lit.Add(Cylinder(16),
              Place(at + glm::vec3(0, h + r * 0.9f, 0), {90, yaw, 0}, {r, 0.24f * r, r}) *
                  glm::translate(glm::mat4(1), glm::vec3(0, -0.5f, 0)),
              c2);
}

void CandyCane(Batches& b, glm::vec3 at, float h, glm::vec4 stripe, float yaw) {
    std::vector<glm::vec3> path;
    for (int i = 0; i <= 8; ++i) path.push_back({0, h * static_cast<float>(i) / 8, 0});
    for (int i = 1; i <= 10; ++i) {
        const float a = glm::pi<float>() * static_cast<float>(i) / 10;
        path.push_back({0.35f * h * 0.5f * (1 - std::cos(a)), h + 0.35f * h * 0.5f * std::sin(a), 0});
    }
    Shape cane = Tube(path, 0.06f * h, 8);
    cane.colors.clear();
    for (std::size_t v = 0; v < cane.positions.size(); ++v)
        cane.colors.push_back((v / 16) % 2 ? stripe : glm::vec4(1, 0.97f, 0.98f, 1));
    b.lit.Add(cane, Place(at, {0, yaw, 0}), glm::vec4(1));
}

void Balloons(Batches& b, glm::vec3 at, const MapRecipe& m, Rng& rng) {
    for (int i = 0; i < 5; ++i) {
        const glm::vec3 p =
            at + glm::vec3(Uniform(rng, -0.5f, 0.5f), Uniform(rng, 2.2f, 3.2f), Uniform(rng, -0.5f, 0.5f));
        b.lit.Add(Ball(4, 7), Place(p, {}, {0.34f, 0.42f, 0.34f}), PickColor(rng, m.propColors));
        b.lit.Add(Box(), Beam(p - glm::vec3(0, 0.42f, 0), at, 0.012f, 0.012f), {1, 1, 1, 1});
    }
}

void Palm(Batches& b, glm::vec3 at, float h, const MapRecipe& m, Rng& rng) {
    std::vector<glm::vec3> trunk;
    const float lean = Uniform(rng, -0.5f, 0.5f);
    for (int i = 0; i <= 6; ++i) {
        const float t = static_cast<float>(i) / 6;
        trunk.push_back(at + glm::vec3(lean * t * t * h * 0.3f, t * h, 0));
    }
    b.lit.Add(Tube(trunk, 0.09f * h / 3, 6), glm::mat4(1), {0.55f, 0.36f, 0.3f, 1});
    const glm::vec4 leaf = m.propColors.size() > 4 ? m.propColors[4] : glm::vec4(0.24f, 0.85f, 0.66f, 1);
    for (int k = 0; k < 7; ++k) {
        const float a = 360.0f * static_cast<float>(k) / 7 + Uniform(rng, -10, 10);
        b.lit.Add(Box(),
                  Place(trunk.back(), {0, a, 0}) *
                      Place({0, -0.1f, 0.55f * h / 3}, {28, 0, 0}, {0.34f * h / 3, 0.03f, 1.2f * h / 3}),
                  Bright(leaf, Uniform(rng, 0.8f, 1.05f)));
    }
}

void Shell(Batches& b, glm::vec3 at, float s, glm::vec4 c, float yaw) {
    // A scallop standing open: ribs that widen from the hinge out to a round rim, with a pearl inside.
    static const Shape rib = Cone(6);
    for (int k = 0; k < 9; ++k) {
        const float a = -72 + 144.0f * static_cast<float>(k) / 8;
        b.lit.Add(rib, Place(at, {0, yaw, a}) * Place({0, s, 0}, {180, 0, 0}, {0.2f * s, s, 0.07f * s}),
                  k % 2 ? c : Whiten(c, 0.35f));
    }
    b.lit.Add(Ball(4, 8), Place(at + glm::vec3(0, 0.3f * s, 0), {}, glm::vec3(0.14f * s)),
              {1, 0.98f, 0.96f, 1});
}

void Pine(Batches& b, glm::vec3 at, float h, glm::vec4 needles, glm::vec4 snow) {
    // A snowy fir: a trunk and three tiers of cone, each dusted white at its tip.
    b.lit.Add(Cylinder(6), Place(at, {}, {0.12f * h / 3, 0.3f * h, 0.12f * h / 3}), {0.42f, 0.28f, 0.26f, 1});
    static const Shape tier = Cone(9);
    for (int k = 0; k < 3; ++k) {
        const float t = static_cast<float>(k);
        const float r = h * (0.34f - 0.08f * t), y = h * (0.22f + 0.24f * t), th = h * 0.42f;
        b.lit.Add(tier, Place(at + glm::vec3(0, y, 0), {}, {r, th, r}), Bright(needles, 1 - 0.08f * t));
        b.lit.Add(tier, Place(at + glm::vec3(0, y + th * 0.62f, 0), {}, {r * 0.4f, th * 0.38f, r * 0.4f}),
                  snow);
    }
}

void IceCrystals(Batches& b, glm::vec3 at, float h, glm::vec4 ice, Rng& rng) {
    // A cluster of faceted ice spires leaning out from one root, lit from inside.
    static const Shape prism = Cylinder(6, false);
    static const Shape tip = Cone(6);
    for (int k = 0; k < 4; ++k) {
        const float s = h * (k == 0 ? 1.0f : Uniform(rng, 0.45f, 0.7f));
        const float w = 0.16f * s;
        const glm::vec3 tilt(Uniform(rng, -22, 22), Uniform(rng, 0, 360),
                             k == 0 ? 0.0f : Uniform(rng, -28, 28));
        const glm::vec4 c = k % 2 ? Whiten(ice, 0.45f) : ice;
        b.lit.Add(prism, Place(at, tilt) * Place({}, {}, {w, s * 0.8f, w}), c);
        b.lit.Add(tip, Place(at, tilt) * Place({0, s * 0.8f, 0}, {}, {w, s * 0.3f, w}), Whiten(c, 0.3f));
    }
    b.glow.Add(Disc(10), Place(at + glm::vec3(0, 0.05f, 0), {90, 0, 0}, glm::vec3(h * 0.45f)),
               glm::vec4(glm::vec3(ice) * 0.35f, 1));
}

void Planet(Batches& b, glm::vec3 at, float r, glm::vec4 body, glm::vec4 ring, float tilt) {
    // A ringed planet floating on a thin stem, with a small moon beside it.
    const glm::vec3 c = at + glm::vec3(0, 2.2f + r, 0);
    b.lit.Add(Cylinder(5), Place(at, {}, {0.04f, 2.2f, 0.04f}), {0.85f, 0.85f, 0.95f, 1});
    b.lit.Add(Ball(6, 12), Place(c, {}, glm::vec3(r)), body);
    b.lit.Add(Ball(4, 10), Place(c, {tilt, 0, 0}, {r * 1.02f, r * 0.3f, r * 1.02f}), Whiten(body, 0.35f));
    b.bright.Add(Cylinder(20), Place(c, {tilt, 0, 18}, {r * 1.9f, 0.02f, r * 1.9f}), ring);
    b.lit.Add(Ball(4, 8), Place(c + glm::vec3(r * 1.5f, r * 0.9f, 0), {}, glm::vec3(r * 0.22f)),
              {0.92f, 0.92f, 1, 1});
}

void StarPole(Batches& b, glm::vec3 at, float h, glm::vec4 c, float yaw) {
    // A five-pointed star on a pole, a glowing sign of the night show.
    b.lit.Add(Cylinder(6), Place(at, {}, {0.05f, h, 0.05f}), {0.9f, 0.9f, 1, 1});
    Shape star;
    for (float side : {-1.0f, 1.0f}) {
        const auto centre = star.Vertex({0, 0, side * 0.15f}, {0, 0, side});
        star.colors.push_back(Whiten(c, 0.6f));
        for (int k = 0; k <= 10; ++k) {
            const float a = glm::half_pi<float>() + glm::two_pi<float>() * static_cast<float>(k) / 10;
            const float r = k % 2 ? 0.42f : 1.0f;
            star.Vertex({std::cos(a) * r, std::sin(a) * r, 0}, {0, 0, side});
            star.colors.push_back(c);
        }
        for (std::uint32_t k = 0; k < 10; ++k)
            side < 0 ? star.Triangle(centre, centre + 1 + k, centre + 2 + k)
                     : star.Triangle(centre, centre + 2 + k, centre + 1 + k);
    }
    b.bright.Add(star, Place(at + glm::vec3(0, h + 0.6f, 0), {0, yaw, 0}, glm::vec3(0.75f)), glm::vec4(1));
}

void BuildProps(Batches& b, const MapRecipe& m, Rng& rng) {
    // Big props beyond each stand and flanking the far backdrop, where they rise into the picture.
    std::vector<std::pair<glm::vec3, float>> spots;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side < 0 ? kLeft - 5.4f : kRight + 5.4f;
        for (float z = 0; z <= 28; z += 5.5f)
            spots.push_back({{x + side * Uniform(rng, 0, 1.2f), kFloor, z + Uniform(rng, -1, 1)}, side});
        spots.push_back({{kMid + side * 7.4f, kFloor, kFarWall - 2.2f}, side});
        spots.push_back({{kMid + side * 6.2f, kFloor, kNearWall + 1.4f}, side});
    }
    int i = 0;
    for (auto [at, side] : spots) {
        const glm::vec4 a = PickColor(rng, m.propColors), c = PickColor(rng, m.propColors);
        const float yaw = side < 0 ? 90.0f : -90.0f;
        if (m.props == "ocean") {
            if (i % 2)
                Shell(b, at, Uniform(rng, 2.2f, 3.0f), a, yaw + (at.z > 30 ? 90.0f * side : 0.0f));
            else
                for (int p = 0; p < 3; ++p)
                    b.lit.Add(Ball(5, 9),
                              Place(at + glm::vec3(0, 0.5f + 1.1f * static_cast<float>(p), 0), {},
                                    glm::vec3(0.55f - 0.1f * static_cast<float>(p))),
                              Whiten(a, 0.6f));
        } else if (m.props == "sunset") {
            Palm(b, at, Uniform(rng, 4.5f, 6.0f), m, rng);
        } else if (m.props == "winter") {
            // The last prop colour is the firs' green; the ice takes the others (the first is the
            // confetti's).
            const std::size_t n = m.propColors.size();
            if (i % 2)
                IceCrystals(b, at, Uniform(rng, 2.4f, 3.4f),
                            n > 2 ? m.propColors[1 + static_cast<std::size_t>(i / 2) % (n - 2)] : a, rng);
            else
                Pine(b, at, Uniform(rng, 4.0f, 5.5f), n ? m.propColors[n - 1] : a, {0.97f, 0.98f, 1, 1});
        } else if (m.props == "space") {
            if (i % 2)
                StarPole(b, at, Uniform(rng, 2.6f, 3.6f), a, yaw);
            else
                Planet(b, at, Uniform(rng, 0.8f, 1.2f), a, Whiten(c, 0.2f), Uniform(rng, -25, 25));
        } else {
            if (i % 3 == 2)
                Balloons(b, at, m, rng);
            else if (i % 3 == 1)
                CandyCane(b, at, Uniform(rng, 2.6f, 3.4f), a, yaw);
            else
                Lollipop(b, at, Uniform(rng, 2.6f, 3.8f), Uniform(rng, 0.8f, 1.1f), a, Whiten(c, 0.3f), yaw);
        }
        ++i;
    }
}

// ---- Light beams from the stands' tops, sweeping over the catwalk

void PrepareBeams(RunwayParts& parts, const MapRecipe& m, Rng& rng) {
    Batch beams;
    const float length = 9.5f;
    const Shape cone = Painted(Lathe({{0, 0}, {1, 0.02f}, {0.02f, 1}, {0, 1}}, 10), [](const glm::vec3& p) {
        const float t = std::clamp(p.y, 0.0f, 1.0f);
        return glm::vec4(glm::vec3(0.015f + 0.2f * t * t * t), 1);
    });
    for (float z : {12.0f, 24.0f})
        for (float side : {-1.0f, 1.0f}) {
            const glm::vec3 at(side < 0 ? kLeft - 4.4f : kRight + 4.4f, 7.2f, z);
            // Tipped in towards the catwalk.
            const glm::vec3 aim(0, 0, -side * 34.0f);
            const glm::vec4 color = PickColor(rng, m.beams, {1, 0.6f, 0.9f, 1});
            // The cone hangs down from the pivot, its apex at the lamp.
            beams.Add(cone, Place({0, -length, 0}, {}, {1.1f, length, 1.1f}), color,
                      static_cast<int>(parts.beams.size()));
            parts.beams.push_back(
                {at, {{}, aim, {14, 0, 16}, Uniform(rng, 0, 6.28f), Uniform(rng, 0.12f, 0.2f)}});
        }
    parts.beamCones = beams.Build("beams");
}

// ---- The audience

void AddIdle(RunwayParts& parts, const std::vector<Crowd*>& crowds, Rng& rng) {
    for (Crowd* c : crowds) {
        for (const Mover& mv : c->movers())
            parts.idle.push_back(
                {mv.node, mv.kind == Mover::Kind::Wave, Uniform(rng, 0, 6.28f), Uniform(rng, 0.85f, 1.15f)});
        for (const PhoneSpot& p : c->phones()) parts.phones.push_back(p);
    }
}

// A simple seated figure for the rows behind, part of the hall's mesh: a body and a head, in the crowd's
// colours a little shaded.
void Figure(Batches& b, glm::vec3 at, float yaw, const MapRecipe& m, Rng& rng) {
    static const Shape body = Lathe({{1, 0}, {0.62f, 1}, {0, 1}}, 4, false), head = Ball(2, 4);
    static const glm::vec4 skins[] = {{0.98f, 0.84f, 0.76f, 1},
                                      {0.88f, 0.66f, 0.52f, 1},
                                      {0.66f, 0.44f, 0.32f, 1},
                                      {0.42f, 0.27f, 0.2f, 1}};
    const glm::mat4 base = Place(at, {0, yaw + Uniform(rng, -10, 10), 0}) *
                           glm::scale(glm::mat4(1), glm::vec3(Uniform(rng, 0.9f, 1.05f)));
    b.lit.Add(body, base * Place({0, 0.25f, 0}, {0, 45, 0}, {0.2f, 0.66f, 0.15f}),
              Bright(PickColor(rng, m.clothes), 0.8f));
    // Hair painted on the crown of the head, fading into the face at its widest.
    static const glm::vec4 hairs[] = {{0.16f, 0.1f, 0.08f, 1},  {0.32f, 0.2f, 0.12f, 1},
                                      {0.86f, 0.66f, 0.36f, 1}, {0.56f, 0.24f, 0.14f, 1},
                                      {0.08f, 0.06f, 0.08f, 1}, {0.95f, 0.55f, 0.75f, 1}};
    const glm::vec4 skin = skins[Pick(rng, 4)], hair = hairs[Pick(rng, 6)];
    b.lit.Add(Painted(head, [&](const glm::vec3& p) { return p.y > 0.5f ? hair : skin; }),
              base * Place({0, 1.04f, 0}, {}, {0.13f, 0.15f, 0.13f}), glm::vec4(1));
}

// The audience, laid out under "Audience" (the layout's top).
void PrepareAudience(RunwayParts& parts, Batches& b, const MapRecipe& m, Rng& rng) {
    NodeLayout& nodes = parts.audience;
    CrowdPalette palette{m.clothes, m.accents, m.seat};
    std::vector<std::unique_ptr<Crowd>> crowds;
    auto crowd = [&](const char* name) {
        crowds.push_back(std::make_unique<Crowd>(nodes, name, palette,
                                                 m.seed * 977u + static_cast<unsigned>(crowds.size())));
        return crowds.back().get();
    };
    const float judging = 20.6f;
    // Down both sides, seated: the front rows in full, the rows behind them and those near the start,
    // which the cameras only glimpse, as a packed house of simple figures.
    for (float out_ : {-1.0f, 1.0f}) {
        const float edge = out_ < 0 ? kLeft : kRight;
        // +z of a viewer's parent points across to the catwalk.
        const int side =
            nodes.Add(out_ < 0 ? "Stand L" : "Stand R", -1, {}, {0, out_ < 0 ? 90.0f : -90.0f, 0});
        Crowd* c = crowd(out_ < 0 ? "crowd L" : "crowd R");
        for (int r = 0; r < kRows; ++r) {
            const float d = kFirstRow + kRowDepth * static_cast<float>(r) + 0.12f;
            const float seatY = kFloor + 0.06f + kRowRise * static_cast<float>(r);
            const float fullFrom = r == 0 ? 9.0f : r == 1 ? 15.0f : 1e9f;
            for (float z = kStart - 0.8f + static_cast<float>(r % 2) * 0.3f; z < kFarStand - 0.8f;
                 z += (z < fullFrom ? 0.84f : 0.72f) + Uniform(rng, -0.05f, 0.08f)) {
                const glm::vec3 world(edge + out_ * d + Uniform(rng, -0.04f, 0.04f), seatY, z);
                if (z < fullFrom) {
                    if (r >= 1 && z < 2) continue;  // behind every camera
                    Figure(b, world, out_ < 0 ? 90.0f : -90.0f, m, rng);
                    continue;
                }
                const glm::vec3 local = nodes.InverseTransformPoint(side, world);
                const bool turnsAtJudging = z > 11 && Uniform(rng, 0, 1) < 0.35f;
                // Looking up the catwalk to where the models come from, or turned away chatting.
                const float towards = std::clamp((judging - z) * 2.0f, -25.0f, 25.0f) * -out_;
                const float yaw = turnsAtJudging
                                      ? (Uniform(rng, 0, 1) < 0.5f ? 1.0f : -1.0f) * Uniform(rng, 22, 38)
                                      : towards * 0.5f + Uniform(rng, -8, 8);
                const int v = c->Add(side, local, yaw, Crowd::Pose::Seated, Uniform(rng, 0, 1) < 0.3f);
                if (turnsAtJudging) parts.viewers.push_back(v);
            }
        }
    }
    // Behind the far end, facing back down the catwalk.
    {
        const int far = nodes.Add("Stand Far", -1, {}, {0, 180, 0});
        Crowd* c = crowd("crowd far");
        for (int r = 0; r < kRows; ++r) {
            const float z = kFarStand + kRowDepth * static_cast<float>(r) + 0.3f;
            const float seatY = kFloor + 0.06f + kRowRise * static_cast<float>(r);
            for (float x = kMid - 7.4f + static_cast<float>(r % 2) * 0.3f; x < kMid + 7.4f;
                 x += 0.72f + Uniform(rng, -0.04f, 0.06f)) {
                if (r >= 2 || (r == 1 && std::abs(x - kMid) > 4)) {
                    Figure(b, {x, seatY, z}, 180, m, rng);
                    continue;
                }
                const glm::vec3 local = nodes.InverseTransformPoint(far, {x, seatY, z});
                const bool turns = std::abs(x - kMid) > 1.2f && Uniform(rng, 0, 1) < 0.3f;
                const float yaw = turns ? (Uniform(rng, 0, 1) < 0.5f ? 1.0f : -1.0f) * Uniform(rng, 22, 38)
                                        : std::clamp((x - kMid) * 4.0f, -20.0f, 20.0f) + Uniform(rng, -6, 6);
                const int v = c->Add(far, local, yaw, r == 1 ? Crowd::Pose::Standing : Crowd::Pose::Seated,
                                     Uniform(rng, 0, 1) < 0.3f);
                if (turns) parts.viewers.push_back(v);
            }
        }
    }
    // Fans on their feet by the catwalk: they all face back down it, towards the models coming, and are
    // scattered over their spots when the home screen opens.
    {
        const int fans = nodes.Add("Fans", -1, {}, {0, 180, 0});
        const int cheer = nodes.Add("Cheering Fans", -1, {}, {0, 180, 0});
        Crowd* c = crowd("crowd fans");
        auto spotsAlong = [&](int parent, std::vector<int>& spots, int perSide, float z0, float z1) {
            for (int i = 0; i < perSide; ++i)
                for (float out_ : {-1.0f, 1.0f}) {
                    const float z = z0 + (z1 - z0) * (static_cast<float>(i) + Uniform(rng, 0.2f, 0.8f)) /
                                             static_cast<float>(perSide);
                    const float x = out_ < 0 ? kLeft - 0.5f : kRight + 0.5f;
                    spots.push_back(nodes.Add(
                        "spot", parent,
                        nodes.InverseTransformPoint(parent, {x + Uniform(rng, -0.08f, 0.08f), kFloor, z})));
                }
        };
        spotsAlong(fans, parts.fanSpots, 6, 8, 27);
        spotsAlong(cheer, parts.cheerSpots, 4, 10, 27.5f);
        // And in front of the far stand, either side of the catwalk's end.
        for (float x : {kLeft - 1.3f, kLeft - 2.3f, kRight + 1.3f, kRight + 2.3f}) {
            parts.cheerSpots.push_back(
                nodes.Add("spot", cheer, nodes.InverseTransformPoint(cheer, {x, kFloor, kEnd + 0.4f})));
        }
        for (int i = 0; i < 7; ++i)
            parts.fans.push_back(c->Add(fans, nodes[parts.fanSpots[static_cast<std::size_t>(i)]].position,
                                        Uniform(rng, -12, 12), Crowd::Pose::Standing,
                                        Uniform(rng, 0, 1) < 0.5f));
        for (int i = 0; i < 7; ++i)
            parts.cheerers.push_back(c->Add(cheer,
                                            nodes[parts.cheerSpots[static_cast<std::size_t>(i)]].position,
                                            Uniform(rng, -12, 12), Crowd::Pose::Cheering, true));
    }
    std::vector<Crowd*> all;
    for (auto& c : crowds) {
        parts.crowds.push_back(c->Finish());
        all.push_back(c.get());
    }
    AddIdle(parts, all, rng);
}

// ---- Lights and the win

void BuildLights(eng::Node& root, const MapRecipe& m) {
    // The hall's light: from behind the start, down the catwalk, so the home screen lights her face.
    eng::Node& main = root.AddChild(kMainLight);
    main.SetLocalEulerAngles({36, 16, 0});
    auto& light = main.Add<eng::Light>();
    light.color = m.lightColor;
    light.intensity = m.lightIntensity;
    // The stage's own light from high above, tinted by the show; it takes over when the hall dims.
    eng::Node& show = root.AddChild(kShowLight);
    show.SetLocalEulerAngles({62, 200, 0});
    auto& stage = show.Add<eng::Light>();
    stage.color = glm::mix(m.lightColor, glm::vec3(m.neon.empty() ? glm::vec4(1) : m.neon[0]), 0.25f);
    stage.intensity = 0.62f;
    auto& follow = show.Add<StageLight>();
    follow.hall = &light;
    follow.aim = show.localEulerAngles();
    follow.color = stage.color;
    root.Add<MapAmbience>().ambient = m.ambient;
}

eng::ParticleSystem& WinSystem(eng::Node& parent, const char* name, glm::vec3 at) {
    eng::Node& n = parent.AddChild(name);
    n.SetLocalPosition(at);
    auto& ps = n.Add<eng::ParticleSystem>();
    ps.playOnAwake = false;
    ps.looping = false;
    ps.simulationSpace = eng::ParticleSystem::Space::World;
    return ps;
}

void Confetti(eng::ParticleSystem& ps, const MapRecipe& m, int maxParticles) {
    ps.startSize = {0.06f, 0.12f};
    ps.startRotation = {0, 360};
    ps.rotationSpeed = {-420, 420};
    ps.drag = 1.1f;
    ps.blend = eng::Material::Blend::Alpha;
    ps.startColor = m.propColors.empty() ? glm::vec4(1, 0.4f, 0.7f, 1) : m.propColors.front();
    ps.startColor2 = m.neon.size() > 1 ? m.neon[1] : glm::vec4(0.5f, 0.9f, 1, 1);
    ps.colorOverLife = {{0, {1, 1, 1, 1}}, {0.85f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    ps.maxParticles = maxParticles;
}

void BuildWinEffects(eng::Node& root, const MapRecipe& m) {
    eng::Node& holder = root.AddChild(kWinEffects);
    // Two cannons at the catwalk's corners by the judging line shoot confetti and hearts up over the
    // models; it flutters down on them.
    int k = 0;
    for (float x : {kLeft - 0.25f, kRight + 0.25f}) {
        auto& ps = WinSystem(holder, k ? "WinEffect 1" : "WinEffect 0", {x, 0, 19.4f});
        ps.node().SetLocalEulerAngles({0, 0, k ? 24.0f : -24.0f});
        Confetti(ps, m, 220);
        ps.duration = 2.5f;
        ps.shape = eng::ParticleSystem::Shape::Cone;
        ps.coneAngle = 18;
        ps.radius = 0.12f;
        ps.rateOverTime = 0;
        ps.bursts = {{0, 80}, {0.7f, 60}, {1.5f, 50}};
        ps.startSpeed = {7, 10};
        ps.startLifetime = {3.0f, 4.0f};
        ps.gravity = 0.1f;
        ps.sprite = k ? eng::ParticleSystem::Sprite::Heart : eng::ParticleSystem::Sprite::Star;
        ++k;
    }
    // Confetti raining from above the judging line.
    auto& rain = WinSystem(holder, "WinEffect 2", {kMid, 4.6f, 20.6f});
    Confetti(rain, m, 260);
    rain.startColor = m.propColors.size() > 3 ? m.propColors[3] : glm::vec4(1, 0.9f, 0.4f, 1);
    rain.startColor2 = m.propColors.size() > 4 ? m.propColors[4] : glm::vec4(0.7f, 0.55f, 1, 1);
    rain.duration = 3;
    rain.shape = eng::ParticleSystem::Shape::Box;
    rain.boxSize = {4.6f, 0.3f, 5};
    rain.rateOverTime = 70;
    rain.startSpeed = {0, 0.3f};
    rain.startLifetime = {3.5f, 4.5f};
    rain.gravity = 0.03f;
    rain.sprite = eng::ParticleSystem::Sprite::SoftDot;
    // Sparkles twinkling over the far end.
    auto& sparkle = WinSystem(holder, "WinEffect 3", {kMid, 3.2f, 24.5f});
    sparkle.duration = 3;
    sparkle.shape = eng::ParticleSystem::Shape::Box;
    sparkle.boxSize = {6, 3, 5};
    sparkle.rateOverTime = 50;
    sparkle.startSpeed = {0.1f, 0.4f};
    sparkle.startLifetime = {0.8f, 1.4f};
    sparkle.startSize = {0.1f, 0.24f};
    sparkle.sprite = eng::ParticleSystem::Sprite::Star;
    sparkle.startColor = {1, 0.95f, 0.75f, 1};
    sparkle.startColor2 = Whiten(m.neon.empty() ? glm::vec4(1) : m.neon[0], 0.5f);
    sparkle.sizeOverLife = {{0, 0.2f}, {0.3f, 1}, {1, 0}};
    sparkle.rotationSpeed = {-90, 90};
    sparkle.maxParticles = 120;
}

}  // namespace

std::shared_ptr<RunwayParts> PrepareRunway(const MapRecipe& m) {
    auto parts = std::make_shared<RunwayParts>();
    parts->recipe = m;
    Rng rng(m.seed);
    Batches b;
    BuildSky(b, m, rng);
    // The hall's floor, far enough that no camera sees its edge under the hills.
    // It stops at the catwalk's foot: nothing may lie under the catwalk's see-through top, where it would
    // cover the models' reflections.
    {
        const float far = 2 * kSkyRadius, x0 = kMid - far * 0.5f, x1 = kMid + far * 0.5f;
        const float z0 = 12 - far * 0.5f, z1 = 12 + far * 0.5f;
        auto slab = [&](float xa, float xb, float za, float zb) {
            b.lit.Add(
                Box(),
                Place({(xa + xb) * 0.5f, kFloor - 0.05f, (za + zb) * 0.5f}, {}, {xb - xa, 0.1f, zb - za}),
                m.ground);
        };
        slab(x0, kLeft, z0, z1);
        slab(kRight, x1, z0, z1);
        slab(kLeft, kRight, z0, kStart);
        slab(kLeft, kRight, kEnd, z1);
    }
    BuildCatwalk(b, m);
    BuildArches(b, m);
    BuildSideStand(b, m, {kLeft, -1});
    BuildSideStand(b, m, {kRight, 1});
    BuildFarStand(b, m);
    BuildBackdrop(b, m, kFarWall, -1, 1.45f);
    BuildBackdrop(b, m, kNearWall, 1, 1.15f);
    BuildProps(b, m, rng);

    PrepareBeams(*parts, m, rng);
    PrepareAudience(*parts, b, m, rng);
    if (!b.sky.empty()) parts->sky = b.sky.Build("Sky");
    parts->hall = Sliced(b.lit, "Hall");
    parts->lamps = Sliced(b.bright, "Lamps");
    parts->glow = Sliced(b.glow, "Glow");
    if (!b.floor.empty()) parts->catwalk = b.floor.Build("Catwalk");
    return parts;
}

// ---- On the main thread: the parts become nodes

namespace {

eng::Node* AddMesh(eng::Node& root, const char* name, std::shared_ptr<eng::Mesh> mesh,
                   std::shared_ptr<eng::Material> material) {
    if (!mesh) return nullptr;
    eng::Node& node = root.AddChild(name);
    auto& r = node.Add<eng::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.SetMaterial(std::move(material));
    return &node;
}

/// The stretches of one material under one node, each a renderer of its own.
void AddSlicedMesh(eng::Node& root, const char* name, const std::vector<std::shared_ptr<eng::Mesh>>& pieces,
                   const std::shared_ptr<eng::Material>& material) {
    if (pieces.empty()) return;
    eng::Node& node = root.AddChild(name);
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        auto& r = node.AddChild(fmt::format("{} {}", name, k)).Add<eng::MeshRenderer>();
        r.mesh = pieces[k];
        r.SetMaterial(material);
    }
}

void MakeBeams(eng::Node& root, const RunwayParts& parts) {
    eng::Node& holder = root.AddChild("Beams");
    auto& sweep = holder.Add<BeamSweep>();
    std::vector<eng::Node*> bones;
    for (const RunwayParts::Beam& beam : parts.beams) {
        eng::Node& pivot = holder.AddChild("beam");
        pivot.SetLocalPosition(beam.at);
        pivot.SetLocalEulerAngles(beam.sweep.aim);
        bones.push_back(&pivot);
        sweep.beams.push_back(beam.sweep);
        sweep.beams.back().pivot = &pivot;
    }
    auto mat = eng::Material::Make({1, 1, 1, 1}, eng::Material::Shading::Unlit);
    mat->name = "beams";
    mat->blend = eng::Material::Blend::Additive;
    mat->doubleSided = true;
    auto& r = holder.AddChild("beam cones").Add<eng::SkinnedMeshRenderer>();
    r.mesh = parts.beamCones;
    r.SetMaterial(mat);
    for (eng::Node* b : bones) r.bones.emplace_back(b);
    r.inverseBindMatrices.assign(bones.size(), glm::mat4(1));
}

RunwayAudience MakeAudience(eng::Node& root, const RunwayParts& parts) {
    eng::Node& holder = root.AddChild("Audience");
    auto material = eng::Material::Make({1, 1, 1, 1});
    material->name = "audience";
    material->rimStrength = 0.4f;
    material->specularStrength = 0.3f;
    material->wrap = 0.7f;
    const std::vector<eng::Node*> nodes = parts.audience.Make(holder);
    for (const CrowdMesh& crowd : parts.crowds) MakeCrowd(holder, crowd, nodes, material);

    auto node = [&](int entry) { return nodes[static_cast<std::size_t>(entry)]; };
    auto& idle = holder.Add<CrowdIdle>();
    auto& flashes = holder.Add<PhoneFlashes>();
    for (const RunwayParts::Idle& part : parts.idle)
        idle.parts.push_back({node(part.node), part.wave, part.phase, part.pace});
    for (const PhoneSpot& p : parts.phones) flashes.phones.push_back({node(p.viewer), p.local});
    eng::Node& flashNode = holder.AddChild("PhoneFlashes");
    auto& ps = flashNode.Add<eng::ParticleSystem>();
    ps.simulationSpace = eng::ParticleSystem::Space::World;
    ps.rateOverTime = 0;
    ps.useUnscaledTime = true;
    ps.startLifetime = {0.12f, 0.2f};
    ps.startSpeed = 0;
    ps.startSize = {0.22f, 0.34f};
    ps.sprite = eng::ParticleSystem::Sprite::Star;
    ps.startColor = {1, 1, 1, 1};
    ps.startColor2 = {0.85f, 0.95f, 1, 1};
    ps.sizeOverLife = {{0, 0.4f}, {0.3f, 1}, {1, 0.2f}};
    ps.maxParticles = 16;
    flashes.flashes = &ps;
    flashes.rate = 2.5f;

    RunwayAudience out;
    auto made = [&](const std::vector<int>& entries, std::vector<eng::Node*>& into) {
        for (int e : entries) into.push_back(node(e));
    };
    made(parts.viewers, out.viewers);
    made(parts.fans, out.fans);
    made(parts.fanSpots, out.fanSpots);
    made(parts.cheerers, out.cheerers);
    made(parts.cheerSpots, out.cheerSpots);
    return out;
}

}  // namespace

RunwayAudience BuildRunway(eng::Node& root, const RunwayParts& parts) {
    MakeBeams(root, parts);
    RunwayAudience audience = MakeAudience(root, parts);
    auto sky = eng::Material::Make({1, 1, 1, 1}, eng::Material::Shading::Unlit);
    sky->name = "map sky";
    sky->queue = eng::Material::kBackground;
    sky->doubleSided = true;
    AddMesh(root, "Sky", parts.sky, sky);
    AddSlicedMesh(root, "Hall", parts.hall, LitMaterial());
    auto bright = eng::Material::Make({1, 1, 1, 1}, eng::Material::Shading::Unlit);
    bright->name = "map lamps";
    AddSlicedMesh(root, "Lamps", parts.lamps, bright);
    auto glow = eng::Material::Make({1, 1, 1, 1}, eng::Material::Shading::Unlit);
    glow->name = "map glow";
    glow->blend = eng::Material::Blend::Additive;
    glow->doubleSided = true;
    AddSlicedMesh(root, "Glow", parts.glow, glow);
    auto floor = eng::Material::Make({1, 1, 1, 0.5f});
    floor->name = "catwalk";
    floor->blend = eng::Material::Blend::Alpha;
    floor->queue = eng::Material::kFloor;
    floor->specularStrength = 0.9f;
    floor->glossiness = 14;
    floor->rimStrength = 0;
    floor->wrap = 1;
    if (eng::Node* top = AddMesh(root, "Catwalk", parts.catwalk, floor)) {
        auto& mirror = top->Add<eng::ReflectiveFloor>();
        mirror.strength = 0.85f;
        mirror.fadeDistance = 0.6f;
    }
    BuildLights(root, parts.recipe);
    BuildWinEffects(root, parts.recipe);
    return audience;
}

}  // namespace art::maps
