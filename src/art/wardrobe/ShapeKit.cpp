/*
 * Turns recipe numbers and the body's tubes into the raw material for clothes: rings, cut limbs,
 * bone weights, texture coordinates and flat outlines. The JSON readers give a fallback where a
 * field is absent or of the wrong kind, so builders need no checks of their own. Weights come from
 * a coarse copy of the body that is built on first request and kept in a cache under a mutex;
 * InheritWeights copies from such a surface, while ClingToLegs blends between the two legs.
 * CylinderUv or TubeUv work on a surface, and FixUvSeams then runs on the mesh made from it.
 */
#include "art/wardrobe/ShapeKit.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <map>
#include <mutex>

#include "art/wardrobe/Shapes.h"
#include "engine/render/Mesh.h"

namespace art::wardrobe {

// The first part of that name wins. The pointer leads into `body.parts`, so it lasts only as long
// as that list stays unchanged.
const figure::PartRecipe* FindPart(const figure::Body& body, std::string_view name) {
    for (const figure::PartRecipe& p : body.parts)
        if (p.name == name) return &p;
    return nullptr;
}

namespace kit {

// A whole number in the recipe counts as a number too and is converted; a string such as "0.5"
// does not, and gives the fallback.
float Num(const Json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

glm::vec3 Vec(const Json& j, const char* key, glm::vec3 fallback) {
    auto it = j.find(key);
    return it != j.end() ? figure::ParseVec3(*it, fallback) : fallback;
}

std::string Text(const Json& j, const char* key, const std::string& fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

const Json& Obj(const Json& j, const char* key) { return figure::ObjectField(j, key); }

figure::Section TorsoOrHips(const figure::Body& body, float y) {
    constexpr float kHips = 0.82f;
    if (y >= kHips) return figure::TorsoAt(body, y);
    // Only the height of the copied ring changes: at y = 0.5 the result has the centre x and z and
    // the half sizes of the ring at 0.82, so a skirt built from it hangs straight down.
    figure::Section s = figure::TorsoAt(body, kHips);
    s.center.y = y;
    return s;
}

glm::vec3 OnRing(const figure::Section& s, float phiDegrees, float ease) {
    const float phi = glm::radians(phiDegrees);
    // The ease is added to both half axes before the angle is applied. With a half width of 0.15
    // and an ease of 0.01, 90 degrees lands 0.16 from the centre along +x, and 0 degrees lands on
    // +z. The height is that of the ring.
    return s.center +
           glm::vec3(std::sin(phi) * (s.halfWidth + ease), 0, std::cos(phi) * (s.halfDepth + ease));
}

// Walks the limb's keys from the top and stops at the first one below `to`, so the keys must run
// downwards. If `to` lies under the last key the whole limb comes back without a cut; if it lies
// above the first key the tube has no keys at all, which callers must expect.
figure::TubeShape LimbTo(const figure::PartRecipe& limb, float to, float ease) {
    figure::TubeShape t = limb.tube;
    t.keys.clear();
    t.zone = 0;
    t.inflate = 0;
    // Both ends stay open, since the limb passes through the sleeve or trouser leg.
    t.capStart = false;
    t.capEnd = false;
    const auto& keys = limb.tube.keys;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        figure::TubeKey k = keys[i];
        k.zone = -1;
        k.lift = glm::vec3(0);
        if (k.at.y >= to) {
            k.halfWidth += ease;
            k.halfDepth += ease;
            t.keys.push_back(k);
            continue;
        }
        if (i > 0) {
            const figure::TubeKey& a = keys[i - 1];
            // The share of the way from the key above to the key below at which `to` lies: with
            // keys at 1.0 and 0.6 and a cut at 0.9, f = 0.1 / 0.4 = 0.25. The floor on the divisor
            // covers two keys at almost the same height.
            const float f = (a.at.y - to) / std::max(a.at.y - k.at.y, 1e-5f);
            figure::TubeKey cut;
            cut.at = glm::mix(a.at, k.at, f);
            // `a` is read from the limb's own keys and not from the widened copies in `t`, so the
            // ease is added just once here.
            cut.halfWidth = glm::mix(a.halfWidth, k.halfWidth, f) + ease;
            cut.halfDepth = glm::mix(a.halfDepth, k.halfDepth, f) + ease;
            cut.bones = figure::Blend(a.bones, k.bones, f);
            t.keys.push_back(cut);
        }
        break;
    }
    return t;
}

// Compares every vertex of `to` with every vertex of `from`, so the cost is the product of both
// counts; a coarse `from` keeps it bearable. `to.weights` must already have an entry for each
// position, because entries are overwritten and not added. At equal distance the lower index wins.
void InheritWeights(figure::Surface& to, const figure::Surface& from) {
    if (from.positions.empty()) return;
    for (std::size_t v = 0; v < to.positions.size(); ++v) {
        std::size_t best = 0;
        float bestD = 1e30f;
        for (std::size_t w = 0; w < from.positions.size(); ++w) {
            const glm::vec3 d = from.positions[w] - to.positions[v];
            const float dd = glm::dot(d, d);
            if (dd < bestD) {
                bestD = dd;
                best = w;
            }
        }
        to.weights[v] = from.weights[best];
    }
}

namespace {

/// The body's coarse surface; `only` names the one part to take, or is empty for all of them.
const figure::Surface& Reference(const figure::Body& body, const std::string& only) {
    // The lock is held while a surface is built, so a second caller waits for the finished one
    // instead of seeing it half filled. Adding to a std::map does not move its other entries,
    // which is why the returned reference stays valid after the lock is released.
    static std::mutex mutex;
    static std::map<std::pair<const figure::Body*, std::string>, figure::Surface> cache;
    std::lock_guard lock(mutex);
    // The body's address is part of the key, not its content: a body changed after its first use
    // here still gets the surface built earlier. A name that matches no part is cached as an empty
    // surface.
    auto [it, fresh] = cache.try_emplace({&body, only});
    if (fresh)
        for (const figure::PartRecipe& part : body.parts) {
            if (!only.empty() && part.name != only) continue;
            figure::TubeShape coarse = part.tube;
            // Half the detail, with a floor: 16 segments become 8, 10 become 6 and not 5, and a
            // single step stays 1 instead of rounding down to 0.
            coarse.segments = std::max(6, coarse.segments / 2);
            coarse.steps = std::max(1, coarse.steps / 2);
            // Each part gets a surface of its own first, so that its influences are applied to its
            // own vertices and not to those of the parts appended before it.
            figure::Surface s;
            s.Tube(coarse);
            s.Apply(part.influences);
            it->second.Append(s);
        }
    return it->second;
}

}  // namespace

const figure::Surface& BodyReference(const figure::Body& body) { return Reference(body, ""); }

namespace {

/// The nearest vertex of `s` to `p`: its index and distance.
std::pair<std::size_t, float> Nearest(const figure::Surface& s, const glm::vec3& p) {
    // An empty surface would give index 0, which does not exist there, so callers test for that
    // first.
    std::size_t best = 0;
    float bestD = 1e30f;
    for (std::size_t w = 0; w < s.positions.size(); ++w) {
        const glm::vec3 d = s.positions[w] - p;
        const float dd = glm::dot(d, d);
        if (dd < bestD) {
            bestD = dd;
            best = w;
        }
    }
    return {best, std::sqrt(bestD)};
}

}  // namespace

void ClingToLegs(figure::Surface& s, const figure::Body& body,
                 const std::function<float(const glm::vec3&)>& share) {
    const figure::Surface& left = Reference(body, "leg_L");
    const figure::Surface& right = Reference(body, "leg_R");
    if (left.positions.empty() || right.positions.empty()) return;
    for (std::size_t v = 0; v < s.positions.size(); ++v) {
        // A share above 1 counts as 1. At 0 or below the vertex keeps its weights and both
        // searches are skipped.
        const float f = std::min(share(s.positions[v]), 1.0f);
        if (f <= 0) continue;
        const auto [l, dl] = Nearest(left, s.positions[v]);
        const auto [r, dr] = Nearest(right, s.positions[v]);
        // The blend leans to the right leg by the left leg's part of the summed distance: 0.02
        // from the left and 0.06 from the right gives 0.25, so the left leg keeps three quarters.
        // Halfway between them it is 0.5. The floor avoids 0 / 0 where a vertex touches both legs.
        const figure::Weights legs =
            figure::Blend(left.weights[l], right.weights[r], dl / std::max(dl + dr, 1e-6f));
        s.weights[v] = figure::Blend(s.weights[v], legs, f);
    }
}

void CylinderUv(figure::Surface& s, glm::vec3 centre) {
    s.uvs.resize(s.positions.size());
    for (std::size_t v = 0; v < s.positions.size(); ++v) {
        const glm::vec3 p = s.positions[v] - centre;
        // The front (+z) falls on u = 0.5, +x on 0.75 and -x on 0.25, which puts the jump from 1
        // to 0 at the back.
        const float a = std::atan2(p.x, p.z) / glm::two_pi<float>() + 0.5f;
        s.uvs[v] = {a, -s.positions[v].y};
    }
}

// Needs `s.angle` to hold an angle in radians for every vertex.
void TubeUv(figure::Surface& s) {
    s.uvs.resize(s.positions.size());
    for (std::size_t v = 0; v < s.positions.size(); ++v)
        s.uvs[v] = {s.angle[v] / glm::two_pi<float>(), -s.positions[v].y};
}

void FixUvSeams(eng::Mesh& m) {
    // Without one texture coordinate per vertex there is no seam to look for.
    if (m.uvs.size() != m.positions.size()) return;
    std::map<std::uint32_t, std::uint32_t> shifted;  // vertex -> its copy one u further on
    auto copyOf = [&](std::uint32_t v) {
        // The new index is the vertex count before the copy is pushed. Triangles that share a seam
        // vertex share its copy as well, so each vertex is doubled at most once.
        auto [it, fresh] = shifted.try_emplace(v, static_cast<std::uint32_t>(m.positions.size()));
        if (fresh) {
            m.positions.push_back(m.positions[v]);
            // Optional channels grow only if the mesh has them; all the filled ones must stay as
            // long as `positions`.
            if (!m.normals.empty()) m.normals.push_back(m.normals[v]);
            m.uvs.push_back(m.uvs[v] + glm::vec2(1, 0));
            if (!m.colors.empty()) m.colors.push_back(m.colors[v]);
            if (!m.boneIndices.empty()) m.boneIndices.push_back(m.boneIndices[v]);
            if (!m.boneWeights.empty()) m.boneWeights.push_back(m.boneWeights[v]);
        }
        return it->second;
    };
    for (auto& sub : m.submeshes)
        for (std::size_t t = 0; t + 2 < sub.size(); t += 3) {
            float lo = 1e9f, hi = -1e9f;
            for (int k = 0; k < 3; ++k) {
                lo = std::min(lo, m.uvs[sub[t + k]].x);
                hi = std::max(hi, m.uvs[sub[t + k]].x);
            }
            // A span of more than half a turn is taken as a crossing. With u at 0.95, 0.98 and
            // 0.02 the span is 0.96, and the corner at 0.02 is replaced by a copy at 1.02. This
            // relies on the texture repeating beyond 1, and on no real triangle covering half the
            // way round.
            if (hi - lo <= 0.5f) continue;
            for (int k = 0; k < 3; ++k)
                if (m.uvs[sub[t + k]].x < lo + 0.5f) sub[t + k] = copyOf(sub[t + k]);
        }
}

// Gives `n` points and does not repeat the first at the end, so users join the last to the first
// themselves. An unknown kind gives a plain circle.
std::vector<glm::vec2> Outline(const std::string& kind, float size, int n) {
    std::vector<glm::vec2> out;
    const float r = size * 0.5f;
    for (int i = 0; i < n; ++i) {
        const float t = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(n);
        const float c = std::cos(t), s = std::sin(t);
        glm::vec2 p{c * r, s * r};
        if (kind == "heart") {
            // The classic parametric heart, point down.
            const float x = 16 * std::pow(s, 3.0f);
            const float y = 13 * c - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
            p = glm::vec2(x, y + 2) * (size / 34.0f);
        } else if (kind == "star") {
            // Even points lie on the outer radius and odd ones at 0.45 of it, so the star has n /
            // 2 tips: n = 10 gives five. An even `n` keeps the alternation intact where the
            // outline closes.
            const float k = (i % 2 == 0) ? 1.0f : 0.45f;
            const float a =
                glm::half_pi<float>() + glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(n);
            p = glm::vec2(std::cos(a), std::sin(a)) * r * k;
        } else if (kind == "catEye") {
            p = {c * r * 1.15f, s * r * 0.72f};
            if (c > 0 && s > 0) p.y += r * 0.45f * c * s;  // the upper outer corner flicks up
        } else if (kind == "aviator") {
            p = {c * r, s * r * 0.8f};
            // The lower half drops to the full radius (0.8 * 1.25) and is drawn in sideways, by up
            // to a quarter on the -x side and a tenth on the other.
            if (s < 0) p.y *= 1.25f, p.x *= 1 - 0.25f * -s * (c < 0 ? 1.0f : 0.4f);
        } else if (kind == "petal") {
            // A teardrop, round end up.
            p = {c * r * 0.55f * (1 + s) * 0.7f, s * r};
        } else if (kind == "wing") {
            // A butterfly's upper wing: wide at the top, tapering to the body.
            const float k = 0.6f + 0.4f * std::sin(t * 2 + 0.6f);
            p = {c * r * k, s * r * 0.8f * k};
        } else if (kind == "shell") {
            // A scallop fan: round ribs along the top, a point at the hinge.
            const float fan = s > 0 ? 1 + 0.08f * std::abs(std::sin(t * 7)) : 0.35f + 0.65f * std::abs(c);
            p = {c * r * fan, s * r * fan * 0.9f};
        } else if (kind == "square") {
            const float m = std::max(std::abs(c), std::abs(s));
            // Dividing by the larger component pushes the circle out onto a square. The corners
            // are met exactly only when a point falls on 45 degrees, as i = 6 does with n = 48.
            p = glm::vec2(c, s) / m * r;
        } else if (kind == "roundRect") {
            const float e = 0.35f;  // superellipse: rounded corners
            // The root is taken of the absolute value and the sign put back, because pow of a
            // negative base with a fractional exponent is not a number.
            p = {std::copysign(std::pow(std::abs(c), e), c) * r,
                 std::copysign(std::pow(std::abs(s), e), s) * r * 0.7f};
        } else if (kind == "lightning") {
            static const glm::vec2 bolt[] = {{0.1f, 1},     {-0.45f, 0.05f}, {-0.05f, 0.05f}, {-0.25f, -1},
                                             {0.45f, 0.1f}, {0.05f, 0.1f},   {0.35f, 1}};
            // Spreads the points over the seven edges: the whole part picks the edge, the rest is
            // the way along it. With n = 48, i = 10 gives 1.46, so the point lies 46% along the
            // second edge. The `% 7` closes the last edge onto the first corner.
            const float f = static_cast<float>(i) / static_cast<float>(n) * 7;
            const int k = static_cast<int>(f);
            const glm::vec2 a = bolt[k % 7], b = bolt[(k + 1) % 7];
            p = glm::mix(a, b, f - static_cast<float>(k)) * r;
        } else if (kind == "crown") {
            // Five points over a band.
            const float x = c, y = s;
            // The cosine peaks at x = 0, 0.4 and 0.8 on either side, which makes the five points;
            // the cube narrows them, and the factor y lowers the outer ones.
            p = {x * r,
                 y > 0
                     ? r * (0.2f + 0.8f * std::pow(std::abs(std::cos(x * glm::pi<float>() * 2.5f)), 3.0f)) * y
                     : y * r * 0.5f};
        }
        out.push_back(p);
    }
    return out;
}

}  // namespace kit
}  // namespace art::wardrobe
