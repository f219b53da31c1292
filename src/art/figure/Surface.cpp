/*
 * Builds skinned triangle surfaces from tubes and cuts them into meshes. A tube's keys are first
 * sampled into rings; each ring becomes a loop of vertices in the parallel per-vertex arrays, and
 * neighbouring loops are stitched into triangles that carry a zone. Tubes and appended surfaces
 * pile up in the same arrays, where they can be bent towards bones, offset, rezoned or trimmed.
 * Normals are the one array filled late: a count that differs from the positions marks them as
 * missing, and Offset and ToMesh then compute them.
 */
#include "art/figure/Surface.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <unordered_map>

#include "engine/render/Mesh.h"

namespace art::figure {
namespace {

// The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the slopes there.
// With 0, 1, 2, 3 and t = 0.5 it gives 1.5.
float CatmullRom(float p0, float p1, float p2, float p3, float t) {
    return 0.5f * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t +
                   (-p0 + 3 * p1 - 3 * p2 + p3) * t * t * t);
}

glm::vec3 CatmullRom(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                     float t) {
    return {CatmullRom(a.x, b.x, c.x, d.x, t), CatmullRom(a.y, b.y, c.y, d.y, t),
            CatmullRom(a.z, b.z, c.z, d.z, t)};
}

float Total(const Weights& w) {
    float sum = 0;
    for (auto& [bone, v] : w) sum += v;
    return sum;
}

/// Signed power that keeps the sign: the superellipse's corners.
float SignedPow(float v, float e) { return std::copysign(std::pow(std::abs(v), e), v); }

}  // namespace

// Each side is divided by its own total, so their scales need not match: {0: 2} and {1: 1} at t =
// 0.25 give {0: 0.75, 1: 0.25}. An empty side adds nothing, which leaves the result summing to
// less than 1 until a later Blend or ToMesh normalises it.
Weights Blend(const Weights& a, const Weights& b, float t) {
    Weights out;
    const float ta = Total(a), tb = Total(b);
    if (ta > 0)
        for (auto& [bone, v] : a) out[bone] += v / ta * (1 - t);
    if (tb > 0)
        for (auto& [bone, v] : b) out[bone] += v / tb * t;
    return out;
}

// Grows every per-vertex array except normals, so adding a vertex to a surface with finished
// normals makes the counts differ and forces a recompute.
std::uint32_t Surface::AddVertex(const glm::vec3& p, const Weights& w, float t, float a) {
    positions.push_back(p);
    weights.push_back(w);
    along.push_back(t);
    angle.push_back(a);
    uvs.emplace_back(0, 0);
    return static_cast<std::uint32_t>(positions.size() - 1);
}

// `outward` need only be roughly right, as just the sign of its dot product counts; callers can
// pass corners in either order.
void Surface::AddTri(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& outward, int zone) {
    // The engine's winding: (b - a) x (c - a) points out of the surface.
    const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    if (glm::dot(n, outward) >= 0)
        tris.push_back({a, b, c, zone});
    else
        tris.push_back({a, c, b, zone});
}

std::vector<TubeRing> SampleRings(const TubeShape& shape) {
    const auto& keys = shape.keys;
    std::vector<TubeRing> rings;
    if (keys.size() < 2) return rings;
    const int n = static_cast<int>(keys.size());
    // Repeats the first and last key beyond the ends, so the end spans also have four points to
    // curve through.
    auto key = [&](int i) -> const TubeKey& {
        return keys[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
    };
    // Zones carried down the keys.
    std::vector<int> zones(keys.size());
    // A key's zone of -1 inherits: keys 2, -1, 5 become 2, 2, 5, and leading -1 keys take the
    // shape's zone.
    int zone = shape.zone;
    for (int i = 0; i < n; ++i) {
        if (keys[static_cast<std::size_t>(i)].zone >= 0) zone = keys[static_cast<std::size_t>(i)].zone;
        zones[static_cast<std::size_t>(i)] = zone;
    }
    const int steps = std::max(shape.steps, 1);
    const float total = static_cast<float>((n - 1) * steps);
    for (int i = 0; i + 1 < n; ++i)
        for (int s = 0; s < steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            const TubeKey &a = key(i - 1), &b = key(i), &c = key(i + 1), &d = key(i + 2);
            TubeRing r;
            r.at = CatmullRom(a.at, b.at, c.at, d.at, t);
            // The spline can overshoot below zero between a wide key and a narrow one, so both
            // half-axes are clamped.
            r.halfWidth = std::max(0.0f, CatmullRom(a.halfWidth, b.halfWidth, c.halfWidth, d.halfWidth, t));
            r.halfDepth = std::max(0.0f, CatmullRom(a.halfDepth, b.halfDepth, c.halfDepth, d.halfDepth, t));
            r.lift = glm::mix(b.lift, c.lift, t);
            r.notch = glm::mix(b.notch, c.notch, t);
            r.bones = Blend(b.bones, c.bones, glm::smoothstep(0.0f, 1.0f, t));
            r.zone = zones[static_cast<std::size_t>(i)];
            // With 3 keys and 4 steps the total is 8, so span 1, step 2 lies at 6 / 8 = 0.75.
            r.along = static_cast<float>(i * steps + s) / total;
            rings.push_back(std::move(r));
        }
    // The loops stop one step short of the final key, so it is added as it stands: 3 keys at 4
    // steps make 9 rings.
    const TubeKey& last = keys.back();
    rings.push_back(
        {last.at, last.halfWidth, last.halfDepth, last.lift, last.notch, last.bones, zones.back(), 1.0f});
    for (auto& r : rings) {
        r.halfWidth += shape.inflate;
        r.halfDepth += shape.inflate;
    }
    return rings;
}

void Surface::Tube(const TubeShape& shape) {
    std::vector<TubeRing> rings = SampleRings(shape);
    if (rings.size() < 2) return;
    const std::size_t count = rings.size();

    // Frames that turn as little as possible along the path.
    std::vector<glm::vec3> tangent(count), sideDir(count), across(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The direction runs from the previous ring to the next, and one-sided at the ends. Where
        // those points coincide, the last good tangent is kept so that normalising never divides
        // by zero.
        const glm::vec3 d = rings[std::min(i + 1, count - 1)].at - rings[i == 0 ? 0 : i - 1].at;
        tangent[i] = glm::length(d) > 1e-7f ? glm::normalize(d) : (i ? tangent[i - 1] : glm::vec3(0, 1, 0));
    }
    glm::vec3 s = shape.side - glm::dot(shape.side, tangent[0]) * tangent[0];
    if (glm::length(s) < 1e-5f) s = glm::cross(tangent[0], glm::vec3(0, 0, 1));
    // Each ring starts from the side direction of the ring before and only removes the part along
    // its own tangent. Working in order is what stops the tube twisting between rings.
    for (std::size_t i = 0; i < count; ++i) {
        s = s - glm::dot(s, tangent[i]) * tangent[i];
        s = glm::normalize(s);
        sideDir[i] = s;
        across[i] = glm::normalize(glm::cross(tangent[i], s));
    }

    const int seg = std::max(shape.segments, 3);
    // Squareness 0 gives exponent 1, a plain ellipse. Squareness 1 gives 0.5, which pushes the 45
    // degree point from 0.707 to 0.841 of each half-axis, towards the corner.
    const float e = 1.0f / (1.0f + shape.squareness);
    const auto base = static_cast<std::uint32_t>(positions.size());
    std::vector<glm::vec3> radial;
    radial.reserve(count * static_cast<std::size_t>(seg));
    for (std::size_t i = 0; i < count; ++i) {
        const TubeRing& r = rings[i];
        for (int j = 0; j < seg; ++j) {
            const float th = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(seg);
            const float c = SignedPow(std::cos(th), e), sn = SignedPow(std::sin(th), e);
            float scale = 1;
            // Folds deepen along the tube: a fold of 0.1 changes the radius by up to 5% halfway
            // and 10% at the end, and the first ring stays unfolded.
            if (shape.fold != 0)
                scale += shape.fold * r.along * std::sin(static_cast<float>(shape.folds) * th);
            const glm::vec3 dir = sideDir[i] * c + across[i] * sn;
            glm::vec3 p = r.at + (sideDir[i] * (c * r.halfWidth) + across[i] * (sn * r.halfDepth)) * scale;
            if (r.lift != glm::vec3(0) || r.notch != 0) {
                // h is the vertex's horizontal direction, with h.y holding the figure's z. Once
                // normalised, its squares sum to 1, so front, side and back lifts blend without a
                // step: midway between front and side, each counts half.
                glm::vec2 h(dir.x, dir.z);
                if (glm::length(h) > 1e-5f) h = glm::normalize(h);
                p.y += r.lift.x * std::pow(std::max(0.0f, h.y), 2.0f) + r.lift.y * h.x * h.x +
                       r.lift.z * std::pow(std::max(0.0f, -h.y), 2.0f);
                // The angle is 0 at the front centre. The cut shrinks linearly to nothing at 0.45
                // radians, so at 0.225 it is half as deep.
                const float fromFront = std::abs(std::atan2(h.x, h.y));
                p.y -= r.notch * std::max(0.0f, 1 - fromFront / 0.45f);
            }
            AddVertex(p, r.bones, r.along, th);
            radial.push_back(dir);
        }
    }
    const auto useg = static_cast<std::uint32_t>(seg);
    for (std::uint32_t i = 0; i + 1 < count; ++i)
        for (std::uint32_t j = 0; j < useg; ++j) {
            // a and c sit on this ring, b and d on the next. The modulo joins the last segment
            // back to the first, so no seam vertices are duplicated.
            const std::uint32_t a = base + i * useg + j, b = a + useg;
            const std::uint32_t c = base + i * useg + (j + 1) % useg, d = c + useg;
            const glm::vec3 out = radial[i * useg + j];
            // The nearer ring's zone colours the whole band, so a zone change starts exactly at
            // its key. The last ring's zone shows only on the end cap.
            const int z = rings[i].zone;
            AddTri(a, b, c, out, z);
            AddTri(b, d, c, out, z);
        }
    // Rounded caps: a centre pushed out a little past the last ring.
    for (int end = 0; end < 2; ++end) {
        if (end == 0 ? !shape.capStart : !shape.capEnd) continue;
        const std::size_t ri = end == 0 ? 0 : count - 1;
        const TubeRing& r = rings[ri];
        const glm::vec3 out = end == 0 ? -tangent[ri] : tangent[ri];
        // Using the smaller half-axis keeps flat tubes from growing long tips: 0.04 by 0.02 bulges
        // 0.007. The cap reuses the ring's vertices, so shading runs smoothly over the rim.
        const float bulge = 0.35f * std::min(r.halfWidth, r.halfDepth);
        const auto centre = AddVertex(r.at + out * bulge, r.bones, r.along, 0);
        const std::uint32_t first = base + static_cast<std::uint32_t>(ri) * useg;
        for (std::uint32_t j = 0; j < useg; ++j)
            AddTri(centre, first + j, first + (j + 1) % useg, out, r.zone);
    }
}

// Triangle indices are shifted by the vertex count before the insert, so `base` must be read
// first. Touching vertices of the two surfaces are not merged.
void Surface::Append(const Surface& o) {
    const auto base = static_cast<std::uint32_t>(positions.size());
    positions.insert(positions.end(), o.positions.begin(), o.positions.end());
    normals.insert(normals.end(), o.normals.begin(), o.normals.end());
    uvs.insert(uvs.end(), o.uvs.begin(), o.uvs.end());
    weights.insert(weights.end(), o.weights.begin(), o.weights.end());
    along.insert(along.end(), o.along.begin(), o.along.end());
    angle.insert(angle.end(), o.angle.begin(), o.angle.end());
    for (const Tri& t : o.tris) tris.push_back({t.a + base, t.b + base, t.c + base, t.zone});
}

void Surface::ComputeNormals() {
    normals.assign(positions.size(), glm::vec3(0));
    for (const Tri& t : tris) {
        // The cross product is left unnormalised because its length is twice the triangle's area,
        // which gives larger triangles more say.
        const glm::vec3 n = glm::cross(positions[t.b] - positions[t.a], positions[t.c] - positions[t.a]);
        normals[t.a] += n;
        normals[t.b] += n;
        normals[t.c] += n;
    }
    for (auto& n : normals) {
        const float len = glm::length(n);
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    }
}

// At half the radius with strength 1 the pull is 0.25; at the centre it is 1 and replaces the old
// weights. Influences act in list order, each diluting the ones before, so reordering overlapping
// ones changes the result.
void Surface::Apply(const std::vector<Influence>& influences) {
    for (std::size_t v = 0; v < positions.size(); ++v)
        for (const Influence& inf : influences) {
            const float d = glm::distance(positions[v], inf.center) / std::max(inf.radius, 1e-5f);
            if (d >= 1) continue;
            const float w = inf.strength * (1 - d) * (1 - d);
            weights[v] = Blend(weights[v], Weights{{inf.bone, 1.0f}}, w);
        }
}

// The stored normals are used as they are when the counts match, and are not refreshed after the
// move.
void Surface::Offset(float distance) {
    if (normals.size() != positions.size()) ComputeNormals();
    for (std::size_t v = 0; v < positions.size(); ++v) positions[v] += normals[v] * distance;
}

void Surface::Rezone(int zone,
                     const std::function<bool(const glm::vec3&, const glm::vec3&, const glm::vec3&)>& pick) {
    for (Tri& t : tris)
        if (pick(positions[t.a], positions[t.b], positions[t.c])) t.zone = zone;
}

// Only triangles go; vertices and normals stay, so indices remain valid and normals computed
// earlier keep their shading along the cut. ToMesh leaves out vertices that no triangle uses.
void Surface::Remove(const std::function<bool(const glm::vec3&, const glm::vec3&, const glm::vec3&)>& drop) {
    std::erase_if(tris, [&](const Tri& t) { return drop(positions[t.a], positions[t.b], positions[t.c]); });
}

std::vector<int> Surface::Zones() const {
    std::vector<int> out;
    for (const Tri& t : tris)
        if (std::find(out.begin(), out.end(), t.zone) == out.end()) out.push_back(t.zone);
    std::sort(out.begin(), out.end());
    return out;
}

std::shared_ptr<eng::Mesh> Surface::ToMesh(int zone, const std::string& name) const {
    // Normals are computed on the whole surface, before one zone is picked out, so vertices on a
    // zone border get the same normal in both meshes. This writes to the surface even though the
    // method is const.
    if (normals.size() != positions.size()) const_cast<Surface*>(this)->ComputeNormals();
    std::unordered_map<std::uint32_t, std::uint32_t> remap;
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->name = name;
    mesh->submeshes.resize(1);
    auto& idx = mesh->submeshes[0];
    auto use = [&](std::uint32_t v) {
        // A vertex's new index is the mesh's size before it is pushed, so shared corners are
        // copied once per mesh.
        auto [it, fresh] = remap.try_emplace(v, static_cast<std::uint32_t>(mesh->positions.size()));
        if (fresh) {
            mesh->positions.push_back(positions[v]);
            mesh->normals.push_back(normals[v]);
            mesh->uvs.push_back(uvs[v]);
            // The four strongest bones, normalised.
            std::vector<std::pair<float, int>> ranked;
            for (auto& [bone, w] : weights[v])
                if (w > 1e-4f) ranked.emplace_back(w, bone);
            std::sort(ranked.begin(), ranked.end(), std::greater<>());
            if (ranked.size() > 4) ranked.resize(4);
            float sum = 0;
            for (auto& r : ranked) sum += r.first;
            glm::u16vec4 bi(0);
            glm::vec4 bw(0);
            // Dividing by the sum of the kept weights makes up for dropped bones: 0.4, 0.3, 0.15,
            // 0.1 and 0.05 keep four, and the first becomes 0.4 / 0.95 = 0.42.
            for (std::size_t k = 0; k < ranked.size(); ++k) {
                bi[static_cast<int>(k)] = static_cast<std::uint16_t>(ranked[k].second);
                bw[static_cast<int>(k)] = sum > 0 ? ranked[k].first / sum : 0;
            }
            // A vertex without usable weights follows bone 0 fully, as its index slots are all
            // zero.
            if (ranked.empty()) bw.x = 1;
            mesh->boneIndices.push_back(bi);
            mesh->boneWeights.push_back(bw);
        }
        return it->second;
    };
    for (const Tri& t : tris) {
        if (t.zone != zone) continue;
        idx.push_back(use(t.a));
        idx.push_back(use(t.b));
        idx.push_back(use(t.c));
    }
    if (idx.empty()) return nullptr;
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace art::figure
