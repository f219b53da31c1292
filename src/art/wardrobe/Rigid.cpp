// Rigid items: glasses, hats, crowns, necklaces, wings and bags, composed of simple parts in the space
// of their holder (x to her right, y up, z the way she faces).

#include <spdlog/spdlog.h>

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <map>

#include "art/wardrobe/ShapeKit.h"
#include "art/wardrobe/Shapes.h"
#include "art/wardrobe/SurfaceShapes.h"
#include "engine/core/Node.h"
#include "engine/render/Mesh.h"

namespace art::wardrobe {
namespace {

using kit::Json;
using kit::Num;
using kit::Text;
using kit::Vec;

std::vector<glm::vec3> Points(const Json& part, const char* key) {
    std::vector<glm::vec3> pts;
    for (auto& p : figure::ArrayField(part, key)) pts.push_back(figure::ParseVec3(p));
    return pts;
}

/// A curve through points: a polyline made smooth (Catmull-Rom, `steps` a segment).
std::vector<glm::vec3> Smooth(const std::vector<glm::vec3>& p, int steps = 6) {
    // One or two points have no bend to smooth and go back unchanged.
    if (p.size() < 3) return p;
    std::vector<glm::vec3> out;
    // Clamping repeats the end points as their own neighbours, so the first and last segments need
    // no special case.
    auto at = [&](int i) {
        return p[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(p.size()) - 1))];
    };
    for (int i = 0; i + 1 < static_cast<int>(p.size()); ++i)
        for (int s = 0; s < steps; ++s) {
            // t stops short of 1, because the next segment starts at that point; the last point is
            // added after the loops. Four points with 6 steps give 3 * 6 + 1 = 19.
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            const glm::vec3 a = at(i - 1), b = at(i), c = at(i + 1), d = at(i + 2);
            // At t = 0 this is exactly b, so the curve passes through the points it was given.
            out.push_back(0.5f * ((2.0f * b) + (-a + c) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t * t +
                                  (-a + 3.0f * b - 3.0f * c + d) * t * t * t));
        }
    out.push_back(p.back());
    return out;
}

/// An arc round the vertical axis: from azimuth a0 to a1 (degrees, 0 at the front), radii rx, rz.
std::vector<glm::vec3> Arc(glm::vec3 c, float rx, float rz, float a0, float a1, float droop, int n) {
    std::vector<glm::vec3> pts;
    // Gives n + 1 points with both ends included, so n must be above zero.
    for (int i = 0; i <= n; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(n);
        const float a = glm::radians(a0 + (a1 - a0) * f);
        // The sag is full at the front, half at the sides and nothing at the back: a droop of 0.02
        // lowers the sides by 0.01. A necklace so hangs lowest in front.
        const float sag = droop * std::pow(std::cos(a * 0.5f), 2.0f);
        pts.push_back(c + glm::vec3(std::sin(a) * rx, -sag, std::cos(a) * rz));
    }
    return pts;
}

/// One part, in its own space.
void Part(figure::Surface& s, const Json& p) {
    // Picks one shape by name, a sphere if none is given. An unknown name adds no vertices, and
    // BuildRigid then passes over the part. Keys get empty bone lists here, because rigid items
    // carry no weights.
    const std::string prim = Text(p, "prim", "sphere");
    const float r = Num(p, "r", 0.01f);
    if (prim == "sphere") {
        shapes::Sphere(s, {0, 0, 0}, r, Vec(p, "squash", glm::vec3(1)),
                       static_cast<int>(Num(p, "segments", 14)));
    } else if (prim == "box") {
        const glm::vec3 size = Vec(p, "size", glm::vec3(0.02f));
        figure::TubeShape t;
        t.segments = 16;
        t.steps = 1;
        t.squareness = Num(p, "round", 0.8f);
        t.side = {1, 0, 0};
        // The bevel is 15% of the shortest side. A cube of 0.02 gets 0.003, so its end rings
        // shrink from a half width of 0.01 to 0.007 and the edges look rounded.
        const float h = size.y * 0.5f, bevel = std::min({size.x, size.y, size.z}) * 0.15f;
        t.keys = {{{0, -h, 0}, size.x * 0.5f - bevel, size.z * 0.5f - bevel, {}},
                  {{0, -h + bevel, 0}, size.x * 0.5f, size.z * 0.5f, {}},
                  {{0, h - bevel, 0}, size.x * 0.5f, size.z * 0.5f, {}},
                  {{0, h, 0}, size.x * 0.5f - bevel, size.z * 0.5f - bevel, {}}};
        s.Tube(t);
    } else if (prim == "disk") {
        // A flat cylinder facing +z.
        const float depth = Num(p, "depth", 0.002f);
        // `r` is a radius while the outline wants the full size, hence the doubling. The plate
        // below takes its full size directly.
        shapes::Plate(s, kit::Outline(Text(p, "outline", "circle"), r * 2, 32), {0, 0, 0}, {0, 0, 1},
                      {0, 1, 0}, depth);
    } else if (prim == "plate") {
        const float depth = Num(p, "depth", 0.003f);
        shapes::Plate(s, kit::Outline(Text(p, "outline", "circle"), Num(p, "size", 0.03f), 32), {0, 0, 0},
                      {0, 0, 1}, {0, 1, 0}, depth);
    } else if (prim == "outline") {
        // A frame round an outline, in the xy plane.
        auto o = kit::Outline(Text(p, "outline", "circle"), Num(p, "size", 0.05f), 24);
        std::vector<glm::vec3> pts;
        pts.reserve(o.size() + 1);
        for (auto& q : o) pts.emplace_back(q.x, q.y, 0);
        // The first point is repeated to close the frame.
        pts.push_back(pts.front());
        shapes::Strand(s, pts, Num(p, "thick", 0.003f), 1, 5);
    } else if (prim == "ring") {
        const float thick = Num(p, "thick", 0.003f);
        std::vector<glm::vec3> pts;
        for (int i = 0; i <= 32; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / 32;
            pts.emplace_back(std::cos(a) * r, std::sin(a) * r * Num(p, "aspect", 1.0f), 0);
        }
        pts.back() = pts.front();
        shapes::Strand(s, pts, thick, 1, 6);
    } else if (prim == "tube") {
        auto pts = Smooth(Points(p, "points"));
        // Closing comes after the smoothing, so the last stretch back to the start is a straight
        // line, not part of the curve.
        if (p.value("closed", false) && !pts.empty()) pts.push_back(pts.front());
        shapes::Strand(s, pts, r, Num(p, "taper", 1.0f), static_cast<int>(Num(p, "segments", 6)));
    } else if (prim == "arc") {
        // A band or a string of things round the vertical: necklaces, crowns, headbands.
        const glm::vec3 c = Vec(p, "center");
        auto pts = Arc(c, Num(p, "rx", 0.05f), Num(p, "rz", 0.05f), Num(p, "from", -180), Num(p, "to", 180),
                       Num(p, "droop", 0.0f), static_cast<int>(Num(p, "steps", 40)));
        const std::string as = Text(p, "as", "tube");
        if (as == "beads") {
            shapes::Beads(s, pts, static_cast<int>(Num(p, "count", 24)), r);
        } else if (as == "links") {
            const int n = static_cast<int>(Num(p, "count", 30));
            for (int i = 0; i < n; ++i) {
                const float f = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
                // Finds the arc segment under the link's middle. The cap at size - 2 keeps pts[k +
                // 1] inside the list, which needs an arc of at least two points.
                const std::size_t k = std::min(
                    pts.size() - 2, static_cast<std::size_t>(f * static_cast<float>(pts.size() - 1)));
                const glm::vec3 a = pts[k], b = pts[k + 1];
                const glm::vec3 d = glm::normalize(b - a), m = (a + b) * 0.5f;
                // Neighbouring links are turned a quarter against each other, as in a real chain:
                // odd ones stand upright, even ones lie level.
                const glm::vec3 side =
                    i % 2 ? glm::vec3(0, 1, 0) : glm::normalize(glm::cross(d, glm::vec3(0, 1, 0)));
                std::vector<glm::vec3> loop;
                for (int j = 0; j <= 8; ++j) {
                    const float t = glm::two_pi<float>() * static_cast<float>(j) / 8;
                    // A link is half as long again as it is wide, with its long axis along the
                    // chain.
                    loop.push_back(m + d * (std::cos(t) * r * 1.5f) + side * (std::sin(t) * r));
                }
                loop.back() = loop.front();
                shapes::Strand(s, loop, r * 0.3f, 1, 4);
            }
        } else if (as == "spikes" || as == "points") {
            const int n = static_cast<int>(Num(p, "count", 8));
            const float h = Num(p, "height", 0.03f);
            for (int i = 0; i < n; ++i) {
                const float f = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
                const std::size_t k = static_cast<std::size_t>(f * static_cast<float>(pts.size() - 1));
                // For "points" the height falls from full in the middle of the arc to almost half
                // at its ends, like a tiara. Spikes are all equally tall.
                const float tall = as == "points" ? 1 - 0.5f * std::abs(f - 0.5f) * 2 : 1;
                const glm::vec3 out = glm::normalize(glm::vec3(pts[k].x - c.x, 0, pts[k].z - c.z));
                // A lean of 0 stands upright and 1 tips the spike 45 degrees outwards, away from
                // the arc's centre.
                shapes::Cone(s, pts[k], glm::normalize(glm::vec3(0, 1, 0) + out * Num(p, "lean", 0.0f)), r,
                             h * tall, 8);
            }
        } else if (as == "band") {
            // A band is built from the centre and radii alone, so it goes all the way round
            // whatever `from`, `to` and `droop` say.
            const float h = Num(p, "height", 0.02f);
            figure::TubeShape t;
            t.segments = 40;
            t.steps = 1;
            t.capStart = t.capEnd = false;
            const float rx = Num(p, "rx", 0.05f), rz = Num(p, "rz", 0.05f);
            for (float dy : {-h * 0.5f, h * 0.5f}) t.keys.push_back({c + glm::vec3(0, dy, 0), rx, rz, {}});
            s.Tube(t);
        } else {
            shapes::Strand(s, pts, r, 1.0f, static_cast<int>(Num(p, "segments", 6)));
        }
    } else if (prim == "cone") {
        shapes::Cone(s, {0, 0, 0}, Vec(p, "dir", {0, 1, 0}), r, Num(p, "height", 0.03f), 10);
    } else if (prim == "loft") {
        // Rings [y, half-width, half-depth] up the y axis: hat crowns, bag bodies, domes.
        figure::TubeShape t;
        t.segments = static_cast<int>(Num(p, "segments", 32));
        t.steps = static_cast<int>(Num(p, "steps", 3));
        t.fold = Num(p, "fold", 0.0f);
        t.folds = static_cast<int>(Num(p, "folds", 12));
        t.squareness = Num(p, "square", 0.0f);
        t.capStart = p.value("capStart", true);
        t.capEnd = p.value("capEnd", true);
        // A ring needs three numbers, and shorter ones are skipped. A fourth, if given, moves the
        // ring forward or back, which lets a shape lean.
        for (auto& k : figure::ArrayField(p, "rings"))
            if (k.is_array() && k.size() >= 3)
                t.keys.push_back({{0, k[0].get<float>(), k.size() > 3 ? k[3].get<float>() : 0.0f},
                                  k[1].get<float>(),
                                  k[2].get<float>(),
                                  {}});
        s.Tube(t);
    } else if (prim == "brim") {
        // A hat's brim: a flat ring from the crown outwards, drooping at its edge.
        const float r0 = Num(p, "inner", 0.1f), r1 = Num(p, "outer", 0.16f), droop = Num(p, "droop", 0.01f);
        const float thick = Num(p, "thick", 0.004f), front = Num(p, "front", 0.0f);
        figure::TubeShape t;
        t.segments = static_cast<int>(Num(p, "segments", 48));
        t.steps = 2;
        t.fold = Num(p, "fold", 0.0f);
        t.folds = static_cast<int>(Num(p, "folds", 9));
        t.capStart = t.capEnd = false;
        const float d = Num(p, "depth", 0.94f);
        // The profile goes out along the top, over the rim and back underneath to the crown, so
        // the brim has thickness. `front` shifts the outer rings forward, and the middle one by
        // 0.4 of that, for a brim that is longer in front.
        t.keys = {{{0, thick, 0}, r0, r0 * d, {}},
                  {{0, 0, front * 0.4f}, glm::mix(r0, r1, 0.5f), glm::mix(r0, r1, 0.5f) * d, {}},
                  {{0, -droop, front}, r1, r1 * d, {}},
                  {{0, -droop - thick, front}, r1 - thick, (r1 - thick) * d, {}},
                  {{0, -thick, 0}, r0, r0 * d, {}}};
        s.Tube(t);
    }
}

glm::quat Rotation(glm::vec3 euler) { return eng::EulerToQuat(euler); }

}  // namespace

// Makes every part in its own space, places it, and merges it into a group with others of the same
// slot and fabric. The groups then become meshes without bones, since a rigid item rides on its
// holder.
std::vector<BuiltPiece> BuildRigid(const Json& shape) {
    // Parts that wear the same slot and fabric share one mesh.
    std::map<std::string, std::pair<figure::Surface, const Json*>> groups;
    // The group key mixes slot and fabric text, so the plain slot name is kept here for naming the
    // piece later.
    std::map<std::string, std::string> slots;
    for (auto& p : figure::ArrayField(shape, "parts")) {
        figure::Surface local;
        Part(local, p);
        if (local.positions.empty()) continue;
        const glm::vec3 at = Vec(p, "at"), rot = Vec(p, "rot"), scale = Vec(p, "scale", glm::vec3(1));
        const std::string slot = Text(p, "slot", "main");
        // The same slot with another fabric gives another key and so another mesh. The map sorts
        // by key, so pieces come out in that order and not in that of the parts.
        const std::string key = slot + figure::ObjectField(p, "fabric").dump();
        slots[key] = slot;
        auto& [group, fabric] = groups[key];
        fabric = &figure::ObjectField(p, "fabric");
        const bool mirror = p.value("mirror", false);
        for (float m : {1.0f, -1.0f}) {
            // A part that is not mirrored is placed once. A mirrored one gets a second pass from
            // the same untouched `local` surface.
            if (m < 0 && !mirror) continue;
            figure::Surface placed = local;
            const glm::quat q = Rotation(m < 0 ? glm::vec3(rot.x, -rot.y, -rot.z) : rot);
            for (auto& v : placed.positions) {
                // Scaling comes first, along the part's own axes, then turning, then moving;
                // scaling later would shift the offset too. The flip of x comes last, so `at` also
                // lands on the other side.
                v = q * (v * scale) + at;
                v.x *= m;
            }
            if (m < 0)  // mirrored triangles turn inside out: wind them back
                for (auto& t : placed.tris) std::swap(t.b, t.c);
            group.Append(placed);
        }
    }
    std::vector<BuiltPiece> out;
    for (auto& [key, entry] : groups) {
        auto& [surface, fabric] = entry;
        // Done on the merged group, so the coordinates and normals cover all of its parts at once.
        kit::CylinderUv(surface);
        surface.ComputeNormals();
        BuiltPiece piece;
        piece.name = slots[key];
        piece.slot = slots[key];
        piece.fabric = *fabric;
        piece.rigid = surface.ToMesh(0, "Rigid " + slots[key]);
        // A surface that yields no mesh is left out, and the lines below may then use the pointer
        // freely.
        if (!piece.rigid) continue;
        piece.rigid->boneIndices.clear();
        piece.rigid->boneWeights.clear();
        kit::FixUvSeams(*piece.rigid);
        out.push_back(std::move(piece));
    }
    return out;
}

// Chooses the builder by `kind`, with garment as the default. "painted" has no geometry and
// quietly gives an empty list, while an unknown kind gives the same but logs an error. Rigid items
// are built without the body, as they live in their holder's space.
std::vector<BuiltPiece> BuildShape(const Json& shape, const figure::Body& body) {
    const std::string kind = Text(shape, "kind", "garment");
    if (kind == "garment") return BuildGarment(shape, body);
    if (kind == "hair") return BuildHairShape(shape, body);
    if (kind == "shoe") return BuildShoe(shape, body);
    if (kind == "rigid") return BuildRigid(shape);
    if (kind != "painted") spdlog::error("Wardrobe: no shape of kind {}", kind);
    return {};
}

}  // namespace art::wardrobe
