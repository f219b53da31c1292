/*
 * Builds what is worn over the body: hair as one surface, clothes as a list of pieces, and
 * materials from their recipes. Both builders first measure the body through Profile, which turns
 * a part's tube into rings sorted by height; hair keeps clear of the skull and torso, clothes add
 * an ease to the rings they look up. The measurements become tube keys with bone weights, which
 * Surface lofts; the hair cap instead writes its own vertices and triangles. Normals are computed
 * after a surface's tubes are in place. Azimuths start at +z and grow towards +x.
 */
#include "art/figure/Pieces.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/render/Material.h"

namespace art::figure {
namespace {

// The pointer leads into body.parts, so it holds only as long as that vector is left alone. With
// two parts of one name the first wins.
const PartRecipe* FindPart(const Body& body, std::string_view name) {
    for (const PartRecipe& p : body.parts)
        if (p.name == name) return &p;
    return nullptr;
}

/// A part's rings sampled finely, for looking its surface up by height (parts that run up or down y).
class Profile {
  public:
    // A null part leaves the profile empty, and At then returns a section without width, which
    // Lock and the skirt test for. The rings are sorted because a tube may be keyed from top to
    // bottom or the other way, while At needs rising heights.
    explicit Profile(const PartRecipe* part) {
        if (!part) return;
        TubeShape fine = part->tube;
        fine.steps = 8;
        rings_ = SampleRings(fine);
        std::sort(rings_.begin(), rings_.end(), [](auto& a, auto& b) { return a.at.y < b.at.y; });
    }
    bool empty() const { return rings_.empty(); }
    float top() const { return rings_.empty() ? 0 : rings_.back().at.y; }
    float bottom() const { return rings_.empty() ? 0 : rings_.front().at.y; }
    /// The ring at height y; empty outside the part.
    Section At(float y) const {
        Section s;
        if (rings_.size() < 2 || y < rings_.front().at.y || y > rings_.back().at.y) return s;
        auto hi =
            std::lower_bound(rings_.begin(), rings_.end(), y, [](auto& r, float v) { return r.at.y < v; });
        // A height exactly on the lowest ring finds the first element, which has no ring below it;
        // stepping on one keeps hi - 1 valid, and t becomes 0.
        if (hi == rings_.begin()) ++hi;
        if (hi == rings_.end()) --hi;
        const TubeRing &a = *(hi - 1), &b = *hi;
        const float t = std::clamp((y - a.at.y) / std::max(b.at.y - a.at.y, 1e-6f), 0.0f, 1.0f);
        s.center = glm::mix(a.at, b.at, t);
        s.halfWidth = glm::mix(a.halfWidth, b.halfWidth, t);
        s.halfDepth = glm::mix(a.halfDepth, b.halfDepth, t);
        s.bones = Blend(a.bones, b.bones, t);
        return s;
    }
    /// The widest ring.
    Section Widest() const {
        Section s;
        for (const TubeRing& r : rings_)
            if (r.halfWidth > s.halfWidth) s = {r.at, r.halfWidth, r.halfDepth, r.bones};
        return s;
    }

  private:
    std::vector<TubeRing> rings_;
};

/// Distance from a vertical axis through `axis` to a ring's ellipse, towards azimuth phi (0: +z, 90: +x).
float RadiusToward(const Section& s, glm::vec3 axis, float phi) {
    // A flat or empty section has no ellipse to meet, and the divisions below would blow up.
    if (s.halfWidth <= 1e-5f || s.halfDepth <= 1e-5f) return 0;
    const float sn = std::sin(phi), cs = std::cos(phi);
    const float r =
        1.0f / std::sqrt((sn / s.halfWidth) * (sn / s.halfWidth) + (cs / s.halfDepth) * (cs / s.halfDepth));
    // The ellipse's radius is taken around its own centre, then shifted by how far that centre
    // lies from the axis in the direction of phi. With half width 0.10, half depth 0.12 and no
    // shift, phi 0 gives 0.12 and 90 degrees gives 0.10.
    return r + (s.center.x - axis.x) * sn + (s.center.z - axis.z) * cs;
}

/// The head as hair sees it: the skull's own rings above its widest point, and below it a fall that
/// narrows only slowly (hair hangs from the skull, it does not hug the jaw and neck).
struct Skull {
    Profile head;
    Section widest;
    glm::vec3 center{0};
    explicit Skull(const Body& body) : head(FindPart(body, "head")) {
        widest = head.Widest();
        center = widest.center;
    }
    float top() const { return head.top(); }
    float RadiusAt(float y, float phi) const {
        // The height is clamped to the head, so a point above the skull or down at the shoulders
        // still gets the nearest end ring's radius instead of 0.
        const float own = RadiusToward(head.At(std::clamp(y, head.bottom(), head.top())), center, phi);
        if (y >= center.y) return own;
        // The widest radius loses 35% for every 0.12 of drop: 0.06 below the centre it is still
        // 82.5%. Far down the factor turns negative, and the max below then leaves the head's own
        // clamped radius as the floor.
        const float fall = RadiusToward(widest, center, phi) * (1 - 0.35f * (center.y - y) / 0.12f);
        return std::max(own, fall);
    }
};

/// Bone weights down a chain of (height, bone) stations, blended linearly between them.
Weights DownChain(const std::vector<std::pair<float, int>>& chain, float y) {
    // Stations must be listed from high to low. Above the first or below the last, that end's bone
    // takes the full weight. On the back chain of BuildHair, height 1.245 lies midway between 1.33
    // and 1.16, so Hair_1 and Hair_2 get half each.
    if (chain.empty()) return {};
    if (y >= chain.front().first) return {{chain.front().second, 1.0f}};
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        const auto& [y0, b0] = chain[i];
        const auto& [y1, b1] = chain[i + 1];
        if (y >= y1) {
            const float t = (y0 - y) / std::max(y0 - y1, 1e-5f);
            return Blend({{b0, 1.0f}}, {{b1, 1.0f}}, t);
        }
    }
    return {{chain.back().second, 1.0f}};
}

/// A small, stable variation for lock i of a group.
float Jitter(int i, int salt) {
    // Keeps the fraction of a large sine, so neighbouring i land far apart, and maps it to -1..1.
    // The same i and salt give the same value, so a style keeps its shape from build to build; a
    // different salt varies each property independently.
    const float v = std::sin(static_cast<float>(i * 12.9898 + salt * 78.233)) * 43758.5453f;
    return (v - std::floor(v)) * 2 - 1;
}

float Deg(float d) { return glm::radians(d); }

// Lays a grid of rings by columns over the skull, with a single crown vertex closing the top. The
// whole cap is weighted to the head bone, so it never sways.
void Cap(Surface& out, const nlohmann::json& cap, const Skull& skull, int headBone) {
    const int cols = cap.value("segments", 36), rows = cap.value("rings", 12);
    const float thick = cap.value("thick", 0.009f);
    const float front = cap.value("front", 1.41f), back = cap.value("back", 1.25f);
    const float power = cap.value("power", 1.3f);
    const float grooves = cap.value("grooves", 0.0f);
    const int grooveCount = cap.value("grooveCount", 24);
    const float part = glm::radians(cap.value("part", 0.0f));
    // Each column runs from the crown down to the hairline at its azimuth, a little off the skin; the
    // last ring tucks in against it, so the edge has thickness.
    Surface s;
    const Weights head{{headBone, 1.0f}};
    const float crownY = skull.top() + 0.006f + thick;
    std::vector<std::uint32_t> grid;
    std::vector<glm::vec3> radial;
    auto vertex = [&](glm::vec3 p, float t, float phi) {
        s.positions.push_back(p);
        s.weights.push_back(head);
        s.along.push_back(t);
        s.angle.push_back(phi);
        s.uvs.emplace_back(0, 0);
        return static_cast<std::uint32_t>(s.positions.size() - 1);
    };
    // One ring more than `rows`: the extra one repeats the hairline's height but sits almost on
    // the skin, which makes the tucked edge.
    for (int r = 1; r <= rows + 1; ++r)
        for (int c = 0; c < cols; ++c) {
            const float phi = glm::two_pi<float>() * static_cast<float>(c) / static_cast<float>(cols);
            // The cosine is cut at 0 because a negative base with a fractional power gives NaN. It
            // also gives the whole rear half the `back` height: with the defaults the hairline is
            // 1.41 at phi 0, about 1.315 at 60 degrees and 1.25 from 90 degrees on.
            const float f = std::pow(std::max(0.0f, std::cos(phi)), power);
            const float hairline = back + (front - back) * f;
            // Squared below, this puts ring 1 of 12 only 1/144 of the way down and ring 6 a
            // quarter of the way. The tuck ring is held at t = 1.
            const float t = static_cast<float>(std::min(r, rows)) / static_cast<float>(rows);
            // Rows crowd near the crown, where the surface is flattest.
            const float y = crownY - (crownY - hairline) * t * t;
            const bool tuck = r > rows;
            float rad = skull.RadiusAt(y, phi);
            // Near the crown the skull's rings run out; round the cap over it.
            const float overTop = std::clamp((y - skull.top()) / (crownY - skull.top()), 0.0f, 1.0f);
            // A quarter ellipse: full radius at the skull's top, 0.866 of it halfway to the crown
            // and nothing at the crown, where the single vertex sits.
            rad *= std::sqrt(1 - overTop * overTop);
            // Strands part at `part` and fall away from it.
            const float fromPart = std::abs(std::remainder(phi - part, glm::two_pi<float>()));
            // Halves the thickness right on the parting and recovers quickly: about 0.73 at 0.1
            // radians and 0.95 at 0.2. The remainder above measures the short way round, so a
            // parting near the seam works on both sides.
            const float parted = 1 - 0.5f * std::exp(-fromPart * fromPart * 60.0f);
            float k = tuck ? 0.001f : thick * (0.6f + 0.4f * t) * parted;
            // Grooves scale the layer above the skull and not the radius, and grow with t, so the
            // crown stays smooth. A whole groove count makes the sine meet itself where the last
            // column joins the first.
            k *= 1 + grooves * 0.35f * t * std::sin(static_cast<float>(grooveCount) * phi);
            const glm::vec3 dir(std::sin(phi), 0, std::cos(phi));
            const glm::vec3 p = skull.center + dir * (rad + k) + glm::vec3(0, y - skull.center.y, 0);
            grid.push_back(vertex(p, t, phi));
            // A rough outward direction, tilted fully upwards near the crown. It serves to orient
            // the triangles and is not used as a shading normal.
            radial.push_back(glm::normalize(dir * (1 - overTop) + glm::vec3(0, overTop + 0.1f, 0)));
        }
    const auto crown = vertex(skull.center + glm::vec3(0, crownY - skull.center.y, 0), 0, 0);
    auto index = [&](int r, int c) {
        // Rings count from 1 because the crown is stored apart. The modulo joins the last column
        // back to the first.
        const int i = (r - 1) * cols + (c % cols);
        return static_cast<std::size_t>(i);
    };
    auto at = [&](int r, int c) { return grid[index(r, c)]; };
    // Picks the winding whose normal agrees with the outward direction o, so callers may pass
    // corners in either order.
    auto tri = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 o) {
        const glm::vec3 n = glm::cross(s.positions[b] - s.positions[a], s.positions[c] - s.positions[a]);
        if (glm::dot(n, o) >= 0)
            s.tris.push_back({a, b, c, 0});
        else
            s.tris.push_back({a, c, b, 0});
    };
    for (int c = 0; c < cols; ++c) tri(crown, at(1, c), at(1, c + 1), {0, 1, 0});
    for (int r = 1; r <= rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const glm::vec3 o = radial[index(r, c)];
            tri(at(r, c), at(r + 1, c), at(r, c + 1), o);
            tri(at(r + 1, c), at(r + 1, c + 1), at(r, c + 1), o);
        }
    out.Append(s);
}

/// One lock falling from the scalp: over the skull, then clear of the neck and shoulders.
struct LockShape {
    // BuildHair fills these by position and Lock unpacks them by position. All are floats, so
    // reordering them here without changing both places still compiles but mixes up their
    // meanings.
    float phi, root, tip, width, thick, wave, waves, spread, tipWidth;
};

void Lock(Surface& out, const Profile& torso, const Skull& skull, const LockShape& shape,
          const std::vector<std::pair<float, int>>& chain) {
    const auto [phi, root, tip, width, thick, wave, waves, spread, tipWidth] = shape;
    TubeShape t;
    t.segments = 6;
    t.steps = 2;
    const glm::vec3 tangent(std::cos(phi), 0, -std::sin(phi));
    const glm::vec3 outward(std::sin(phi), 0, std::cos(phi));
    // The side vector runs around the head, so a lock's width lies along the scalp and its
    // thickness points outwards.
    t.side = tangent;
    constexpr int kKeys = 10;
    float prevR = 0;
    for (int k = 0; k < kKeys; ++k) {
        const float s = static_cast<float>(k) / (kKeys - 1);
        const float y = root + (tip - root) * s;
        // Over the skull: its radius plus the cap's volume; below it: clear of the torso.
        float r = skull.RadiusAt(y, phi) + 0.006f + thick * 0.5f;
        // Above or below the torso this section is empty and the skull alone sets the distance.
        // Where it exists, the radius is measured from the skull's axis, since that is what the
        // lock is placed around.
        const Section sec = torso.At(y);
        if (sec.halfWidth > 0)
            r = std::max(r, RadiusToward(sec, skull.center, phi) + thick * 0.5f + 0.01f + spread * s);
        // Falling hair does not tuck back in under the skull's curve.
        if (k > 0 && y < skull.center.y) r = std::max(r, prevR - 0.006f);
        // Remembers the distance so that the next key under the skull's centre may come in by at
        // most 0.006. Without it a lock would jump inwards wherever the torso's section ends.
        prevR = r;
        // The wave fades in over the first half of the lock, which keeps the root fixed to its
        // place on the scalp; `waves` counts full periods from root to tip.
        const float sway = wave * std::sin(glm::two_pi<float>() * waves * s) * std::min(1.0f, s * 2);
        TubeKey key;
        key.at = skull.center + outward * r + tangent * sway;
        key.at.y = y;
        // Widens from 55% at the root to full width a quarter of the way down, then narrows along
        // a parabola to tipWidth. With tipWidth 0.35, s = 0.625 gives 1 - 0.65 * 0.25, about 0.84.
        const float taper =
            s < 0.25f ? 0.55f + 0.45f * s / 0.25f : 1 - (1 - tipWidth) * std::pow((s - 0.25f) / 0.75f, 2.0f);
        key.halfWidth = width * 0.5f * taper;
        // Thickness stops shrinking at 30%, so a narrow tip keeps some body.
        key.halfDepth = thick * 0.5f * std::max(taper, 0.3f);
        key.bones = DownChain(chain, y);
        t.keys.push_back(std::move(key));
    }
    out.Tube(t);
}

}  // namespace

// Samples and sorts the torso's rings anew on each call; for many heights keep one Profile, as
// BuildOutfit does. Outside the torso the section comes back empty.
Section TorsoAt(const Body& body, float y) {
    // The clothes' rings are looked up on the same smooth curve the skin is lofted on, so that cloth
    // between two keys cannot dip inside it.
    return Profile(FindPart(body, "torso")).At(y);
}

// The result refers into `body`, or to a shared empty list when there is no torso, so it must not
// outlive the body.
const std::vector<Influence>& TorsoInfluences(const Body& body) {
    static const std::vector<Influence> none;
    const PartRecipe* torso = FindPart(body, "torso");
    return torso ? torso->influences : none;
}

Surface BuildHair(const nlohmann::json& style, const Body& body) {
    Surface out;
    const Skull skull(body);
    const Profile torso(FindPart(body, "torso"));
    const int head = body.Bone("Head");
    // Everything here hangs on the head bone, so without it the result is an empty surface.
    if (head < 0) return out;
    if (auto cap = style.find("cap"); cap != style.end()) Cap(out, *cap, skull, head);
    // A hair bone the skeleton lacks becomes index 0, so no weight ever carries a negative bone
    // index.
    auto bone = [&](const char* name) { return std::max(0, body.Bone(name)); };
    const std::vector<std::pair<float, int>> back = {
        {1.40f, head}, {1.33f, bone("Hair_1")}, {1.16f, bone("Hair_2")}, {0.98f, bone("Hair_3")}};
    for (auto& g : ArrayField(style, "locks")) {
        const int count = g.value("count", 1);
        const float from = g.value("from", 180.0f), to = g.value("to", 180.0f);
        for (int i = 0; i < count; ++i) {
            // Puts each lock in the middle of its own slot: three locks from 90 to 270 degrees
            // stand at 120, 180 and 240, before a jitter of up to 3 degrees. A single lock lands
            // halfway between the two ends.
            const float a = from + (to - from) * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
            const float phi = Deg(a + 3.0f * Jitter(i, 1));
            // The sine of the azimuth has the sign of x, and negative x is the figure's left.
            const std::string side = std::sin(phi) < 0 ? "_L" : "_R";
            const std::vector<std::pair<float, int>> sideChain = {
                {1.38f, head},
                {1.30f, bone(("HairSide" + side).c_str())},
                {1.13f, bone(("HairSide2" + side).c_str())}};
            const bool useSide = g.value("chain", std::string("back")) == "side";
            const LockShape shape{phi,
                                  g.value("root", 1.42f) + 0.01f * Jitter(i, 2),
                                  g.value("tip", 1.0f) + 0.03f * Jitter(i, 3),
                                  g.value("width", 0.04f) * (1 + 0.1f * Jitter(i, 4)),
                                  g.value("thick", 0.014f),
                                  g.value("wave", 0.0f),
                                  g.value("waves", 2.0f),
                                  g.value("spread", 0.0f),
                                  g.value("tipWidth", 0.35f)};
            Lock(out, torso, skull, shape, useSide ? sideChain : back);
        }
    }
    // The fringe sweeps across the forehead, from the crown towards a temple.
    for (auto& f : ArrayField(style, "fringe")) {
        TubeShape t;
        t.segments = 7;
        t.steps = 3;
        const float a0 = Deg(f.value("at", 0.0f)), a1 = Deg(f.value("to", 40.0f));
        const float root = f.value("root", 1.46f), tip = f.value("tip", 1.36f);
        const float width = f.value("width", 0.04f), thick = f.value("thick", 0.012f);
        const float tipWidth = f.value("tipWidth", 0.15f);
        constexpr int kKeys = 7;
        // The side is fixed at the root's azimuth for the whole strand, although its keys move on
        // round the head towards a1.
        t.side = glm::vec3(std::cos(a0), 0, -std::sin(a0));
        for (int k = 0; k < kKeys; ++k) {
            const float s = static_cast<float>(k) / (kKeys - 1);
            const float phi = a0 + (a1 - a0) * s;
            // The power makes the strand drop a little early: halfway along, it has covered 57% of
            // the height but half of the sweep. With the defaults that is azimuth 20 degrees at
            // height 1.403.
            const float y = root + (tip - root) * std::pow(s, 0.8f);
            const float r = skull.RadiusAt(y, phi) + 0.008f + thick * 0.6f;
            TubeKey key;
            key.at = skull.center + glm::vec3(std::sin(phi), 0, std::cos(phi)) * r;
            key.at.y = y;
            // Both branches give 1 at s = 0.3, so the width has no step there.
            const float taper =
                s < 0.3f ? 0.7f + s : 1.0f - (1 - tipWidth) * std::pow((s - 0.3f) / 0.7f, 1.5f);
            key.halfWidth = width * 0.5f * taper;
            key.halfDepth = thick * 0.5f * std::max(taper, 0.35f);
            key.bones = {{head, 1.0f}};
            t.keys.push_back(std::move(key));
        }
        out.Tube(t);
    }
    // Buns and puffs: round, ridged balls pinned to the head.
    for (auto& b : ArrayField(style, "buns")) {
        const glm::vec3 c = ParseVec3(b.value("at", nlohmann::json()), {0, 1.5f, -0.05f});
        const float r = b.value("r", 0.04f);
        TubeShape t;
        t.segments = b.value("segments", 14);
        t.steps = 2;
        t.fold = b.value("ridges", 0.08f);
        t.folds = b.value("ridgeCount", 9);
        constexpr int kKeys = 7;
        for (int k = 0; k < kKeys; ++k) {
            const float a = glm::pi<float>() * static_cast<float>(k) / (kKeys - 1);
            // Keys run from the bottom pole to the top one. The radius is kept to at least 12% of
            // r, so the ends do not shrink to a point: with r = 0.04 they are 0.0048 wide and the
            // middle key is the full 0.04.
            const float w = r * std::max(std::sin(a), 0.12f);
            t.keys.push_back({c + glm::vec3(0, -r * std::cos(a), 0), w, w, {{head, 1.0f}}});
        }
        out.Tube(t);
    }
    // A braid: a chain of slanted links along a path, swaying with a side chain of hair bones.
    for (auto& b : ArrayField(style, "braids")) {
        std::vector<glm::vec3> path;
        for (auto& p : ArrayField(b, "path")) path.push_back(ParseVec3(p));
        // One point has no direction; the links need a segment to follow and the tuft reads the
        // last but one point.
        if (path.size() < 2) continue;
        const int links = b.value("links", 8);
        const float r = b.value("r", 0.02f);
        const std::string sideName = path.front().x < 0 ? "_L" : "_R";
        const std::vector<std::pair<float, int>> chain = {{1.36f, head},
                                                          {1.28f, bone(("HairSide" + sideName).c_str())},
                                                          {1.12f, bone(("HairSide2" + sideName).c_str())}};
        // Arc length along the path, to space the links evenly.
        std::vector<float> at(path.size(), 0);
        for (std::size_t i = 1; i < path.size(); ++i) at[i] = at[i - 1] + glm::distance(path[i - 1], path[i]);
        // Finds the place at distance d along the path. The last segment also takes anything
        // beyond its end, so rounding in d cannot run past the path; the clamp then holds it at
        // the final point.
        auto point = [&](float d) {
            for (std::size_t i = 1; i < path.size(); ++i)
                if (d <= at[i] || i + 1 == path.size()) {
                    const float u =
                        std::clamp((d - at[i - 1]) / std::max(at[i] - at[i - 1], 1e-5f), 0.0f, 1.0f);
                    return glm::mix(path[i - 1], path[i], u);
                }
            return path.back();
        };
        const float length = at.back();
        for (int l = 0; l < links; ++l) {
            // Links share the length evenly, whatever the spacing of the path's points: over 0.4
            // with 8 links, link 2 covers 0.10 to 0.15.
            const float d0 = length * static_cast<float>(l) / static_cast<float>(links);
            const float d1 = length * static_cast<float>(l + 1) / static_cast<float>(links);
            const glm::vec3 a = point(d0), c = point(d1);
            const float taper = 1 - 0.45f * static_cast<float>(l) / static_cast<float>(links);
            // A direction across the link, seen from the front. A link running along z has none,
            // so x stands in. The sign flips from link to link, which makes them slant alternately
            // left and right.
            glm::vec3 across = glm::cross(glm::normalize(c - a), glm::vec3(0, 0, 1));
            if (glm::length(across) < 1e-4f) across = {1, 0, 0};
            across = glm::normalize(across) * (l % 2 ? 1.0f : -1.0f) * r * 0.35f;
            TubeShape t;
            t.segments = 8;
            t.steps = 2;
            t.side = {0, 0, 1};
            const float w = r * taper;
            // Each link reaches into its neighbours, so the braid reads as one plait.
            const glm::vec3 a0 = a - (c - a) * 0.35f, c0 = c + (c - a) * 0.35f;
            t.keys = {{a0 - across * 0.5f, w * 0.3f, w * 0.25f, DownChain(chain, a0.y)},
                      {glm::mix(a0, c0, 0.5f), w, w * 0.8f, DownChain(chain, (a.y + c.y) * 0.5f)},
                      {c0 + across * 0.5f, w * 0.3f, w * 0.25f, DownChain(chain, c0.y)}};
            out.Tube(t);
        }
        // The tuft below the tie.
        const glm::vec3 end = path.back(), dir = glm::normalize(path.back() - path[path.size() - 2]);
        TubeShape tuft;
        tuft.segments = 8;
        tuft.steps = 2;
        tuft.side = {0, 0, 1};
        // The tuft swells and closes again over 0.06. Its weights are looked up as if it hung
        // straight down, whichever way the path's last segment points.
        tuft.keys = {{end, r * 0.35f, r * 0.3f, DownChain(chain, end.y)},
                     {end + dir * 0.03f, r * 0.6f, r * 0.45f, DownChain(chain, end.y - 0.03f)},
                     {end + dir * 0.06f, r * 0.2f, r * 0.15f, DownChain(chain, end.y - 0.06f)}};
        out.Tube(tuft);
    }
    out.ComputeNormals();
    return out;
}

// Each garment is optional and is built when its key is present, in the order top, band, skirt,
// shoes.
std::vector<Piece> BuildOutfit(const nlohmann::json& outfit, const Body& body) {
    std::vector<Piece> pieces;
    const Profile torso(FindPart(body, "torso"));
    const auto& influences = TorsoInfluences(body);
    if (auto top = outfit.find("top"); top != outfit.end()) {
        const float from = top->value("from", 1.12f), to = top->value("to", 0.93f);
        const float ease = top->value("ease", 0.006f);
        TubeShape t;
        t.segments = top->value("segments", 36);
        t.steps = 3;
        t.capStart = t.capEnd = false;
        constexpr int kKeys = 8;
        for (int k = 0; k < kKeys; ++k) {
            const float y = from + (to - from) * static_cast<float>(k) / (kKeys - 1);
            // Both `from` and `to` have to lie within the torso's height; outside it the section
            // is empty and the ease alone would be left as the ring's size.
            const Section s = torso.At(y);
            TubeKey key{s.center, s.halfWidth + ease, s.halfDepth + ease, s.bones};
            // The first key is the upper edge, so the neckline's lift and notch are given to that
            // one alone.
            if (k == 0) {
                key.lift = ParseVec3(top->value("neckline", nlohmann::json()));
                key.notch = top->value("notch", 0.0f);
            }
            t.keys.push_back(key);
        }
        Piece p{"Top", "Shirt", {}, ObjectField(*top, "material")};
        p.surface.Tube(t);
        // The torso skin's own influences are reused, so the cloth is weighted by the same rules
        // as the skin beneath it.
        p.surface.Apply(influences);
        p.surface.ComputeNormals();
        pieces.push_back(std::move(p));
    }
    if (auto band = outfit.find("band"); band != outfit.end()) {
        const float at = band->value("at", 0.94f), h = band->value("height", 0.025f);
        // The default is larger than the top's 0.006, so the band lies 0.003 outside the shirt
        // where they overlap.
        const float ease = band->value("ease", 0.009f);
        TubeShape t;
        t.segments = 36;
        t.steps = 2;
        t.capStart = t.capEnd = false;
        for (float y : {at + h * 0.5f, at, at - h * 0.5f}) {
            const Section s = torso.At(y);
            t.keys.push_back({s.center, s.halfWidth + ease, s.halfDepth + ease, s.bones});
        }
        Piece p{"Band", "Shirt", {}, ObjectField(*band, "material")};
        p.surface.Tube(t);
        p.surface.Apply(influences);
        p.surface.ComputeNormals();
        pieces.push_back(std::move(p));
    }
    if (auto skirt = outfit.find("skirt"); skirt != outfit.end()) {
        TubeShape t;
        t.segments = skirt->value("segments", 64);
        t.steps = 4;
        t.capStart = t.capEnd = false;
        t.fold = skirt->value("fold", 0.08f);
        t.folds = skirt->value("folds", 12);
        const float ease = skirt->value("ease", 0.008f);
        // Below the widest ring the skirt falls free of the legs instead of following the crotch in.
        const Section hips = torso.At(0.82f);
        for (auto& f : ArrayField(*skirt, "flare")) {
            if (!f.is_array() || f.size() != 2) continue;
            const float y = f[0].get<float>(), extra = f[1].get<float>();
            Section s = torso.At(y);
            // Below 0.82, or where the torso has no ring, the hips' centre and size take over as a
            // minimum. A flare of [0.7, 0.05] with the default ease then gives at least the hips'
            // half width plus 0.058 and half depth plus 0.054.
            if (y < 0.82f || s.halfWidth == 0) {
                s.center = {hips.center.x, y, hips.center.z};
                s.halfWidth = std::max(s.halfWidth, hips.halfWidth);
                s.halfDepth = std::max(s.halfDepth, hips.halfDepth);
                if (s.bones.empty()) s.bones = hips.bones;
            }
            t.keys.push_back(
                {s.center, s.halfWidth + ease + extra, s.halfDepth + ease + extra * 0.92f, s.bones});
        }
        Piece p{"Skirt", "Skirt", {}, ObjectField(*skirt, "material")};
        p.surface.Tube(t);
        p.surface.Apply(influences);
        // The hem follows the thighs a little, so a stride does not push a knee through it.
        std::vector<Influence> legs;
        for (const char* b : {"UpperLeg_L", "UpperLeg_R"}) {
            const int bone = body.Bone(b);
            if (bone < 0) continue;
            // The bone's own x carries the side in its sign, so one formula serves both legs, set
            // 30% further out than the bone.
            const float x = body.bones[static_cast<std::size_t>(bone)].at.x;
            legs.push_back({bone, {x * 1.3f, 0.6f, 0.0f}, 0.24f, 0.55f});
        }
        p.surface.Apply(legs);
        p.surface.ComputeNormals();
        pieces.push_back(std::move(p));
    }
    if (auto shoes = outfit.find("shoes"); shoes != outfit.end()) {
        Piece p{"Shoes", "Shoe", {}, ObjectField(*shoes, "material")};
        const float ease = shoes->value("ease", 0.0035f);
        const float heel = shoes->value("heel", 0.011f);
        for (const char* side : {"_L", "_R"}) {
            const PartRecipe* foot = FindPart(body, std::string("foot") + side);
            const int footBone = body.Bone(std::string("Foot") + side);
            const int shin = body.Bone(std::string("LowerLeg") + side);
            // A side without its foot part or foot bone gets no shoe, while the other is still
            // built. The shin is needed just for the strap.
            if (!foot || footBone < 0) continue;
            const float x = foot->tube.keys.front().at.x;
            Surface shoe;
            // A toe cap and a heel counter cut along the foot's own rings, so their edges run clean, on
            // a sole that follows the underside; the instep between them shows.
            TubeShape fine = foot->tube;
            // The inflated rings already include the ease, so the toe cap, heel counter and sole
            // built from them must not add it again.
            fine.inflate = ease;
            fine.steps = 3;
            const std::vector<TubeRing> rings = SampleRings(fine);
            // Reuses the sampled rings between two fractions of the foot's length, 0 at the heel
            // and 1 at the toe. The small tolerance keeps a ring that falls exactly on a cut; one
            // step is enough because the rings are already fine.
            auto piece = [&](float from, float to, bool capStart, bool capEnd) {
                TubeShape t;
                t.segments = foot->tube.segments;
                t.steps = 1;
                t.side = foot->tube.side;
                t.capStart = capStart;
                t.capEnd = capEnd;
                for (const TubeRing& r : rings)
                    if (r.along >= from - 1e-4f && r.along <= to + 1e-4f)
                        t.keys.push_back({r.at, r.halfWidth, r.halfDepth, r.bones});
                shoe.Tube(t);
            };
            piece(shoes->value("toeCap", 0.5f), 1.0f, false, true);
            piece(0.0f, shoes->value("counter", 0.2f), true, false);
            TubeShape sole;
            sole.segments = 8;
            sole.steps = 1;
            sole.side = foot->tube.side;
            for (std::size_t i = 0; i < rings.size(); ++i) {
                const TubeRing& r = rings[i];
                // The direction is taken from the neighbours on both sides, and at either end from
                // the one that exists.
                const glm::vec3 along =
                    glm::normalize(rings[std::min(i + 1, rings.size() - 1)].at - rings[i ? i - 1 : 0].at);
                const glm::vec3 up = glm::normalize(glm::cross(along, foot->tube.side));
                // The sole's centre sits 0.0015 above the ring's underside and its half thickness
                // is 0.0028, so it overlaps the shoe by 0.0043 and shows 0.0013 below it.
                sole.keys.push_back(
                    {r.at - up * (r.halfDepth - 0.0015f), r.halfWidth * 0.96f, 0.0028f, r.bones});
            }
            shoe.Tube(sole);
            TubeShape h;
            h.segments = 10;
            h.steps = 3;
            // `heel` sets the thickness and not the height: the four stations stay between 0.086
            // and 0.004 above the ground plane. At 0.011 the half width narrows from about 0.012
            // to 0.0046.
            h.keys = {{{x, 0.086f, -0.028f}, heel * 1.1f, heel * 1.2f, {{footBone, 1.0f}}},
                      {{x, 0.05f, -0.031f}, heel * 0.7f, heel * 0.75f, {{footBone, 1.0f}}},
                      {{x, 0.02f, -0.033f}, heel * 0.45f, heel * 0.48f, {{footBone, 1.0f}}},
                      {{x, 0.004f, -0.034f}, heel * 0.42f, heel * 0.45f, {{footBone, 1.0f}}}};
            shoe.Tube(h);
            if (shoes->value("strap", false) && shin >= 0) {
                TubeShape s;
                s.segments = 6;
                s.steps = 2;
                s.side = {0, 1, 0};
                const glm::vec3 c(x, 0.104f, -0.012f);
                // Eleven keys, the last at the same place as the first, close the loop around the
                // ankle. Foot and shin share the weight equally, so the strap moves between them
                // when the ankle bends.
                for (int k = 0; k <= 10; ++k) {
                    const float a = glm::two_pi<float>() * static_cast<float>(k) / 10.0f;
                    s.keys.push_back({c + glm::vec3(std::sin(a) * 0.0205f, 0, std::cos(a) * 0.0215f),
                                      0.0032f,
                                      0.0017f,
                                      {{footBone, 0.5f}, {shin, 0.5f}}});
                }
                shoe.Tube(s);
            }
            // Normals are computed for each shoe before it joins its twin in the one shared piece.
            shoe.ComputeNormals();
            p.surface.Append(shoe);
        }
        pieces.push_back(std::move(p));
    }
    return pieces;
}

// The recipe must be a JSON object, because value() throws on other kinds; ObjectField ensures
// that for the outfit's pieces. A gradient counts only as an array of exactly two colours,
// otherwise the plain colour stands. Materials are double-sided by default, which shows the inside
// of the open-ended top and skirt.
std::shared_ptr<eng::Material> MakeMaterial(const nlohmann::json& r) {
    auto m = eng::Material::Make(ParseColor(r.value("color", nlohmann::json()), glm::vec4(1)));
    if (auto g = r.find("gradient"); g != r.end() && g->is_array() && g->size() == 2) {
        m->gradient = true;
        m->gradientTop = ParseColor((*g)[0]);
        m->gradientBottom = ParseColor((*g)[1]);
    }
    m->glitter = r.value("glitter", 0.0f);
    m->glossiness = r.value("gloss", 48.0f);
    m->specularStrength = r.value("specular", 0.55f);
    m->rimStrength = r.value("rim", 0.55f);
    m->doubleSided = r.value("doubleSided", true);
    return m;
}

}  // namespace art::figure
