// Hair styles and shoes: skinned to the head and its hair bones, and to the feet and shins.

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "art/figure/Pieces.h"
#include "art/wardrobe/ShapeKit.h"
#include "art/wardrobe/Shapes.h"
#include "art/wardrobe/SurfaceShapes.h"

namespace art::wardrobe {
namespace {

using kit::Json;
using kit::Num;
using kit::Obj;
using kit::Text;
using kit::Vec;

// Replaces the weights from vertex `from` to the end. Callers note positions.size() before adding
// shapes that carry no weights of their own, then call this, so `weights` must run parallel to
// `positions`.
void Weigh(figure::Surface& s, std::size_t from, const figure::Weights& w) {
    for (std::size_t v = from; v < s.weights.size(); ++v) s.weights[v] = w;
}

/// Bone weights down the back's hair chain (or a side's) by height.
figure::Weights HairChain(const figure::Body& body, float y, const std::string& chain) {
    // A bone the skeleton lacks comes back negative and is turned into index 0, so the weights
    // hold no negative index.
    auto bone = [&](const std::string& name) { return std::max(0, body.Bone(name)); };
    // Heights with the bone that rules there, listed from the top down. The search below takes the
    // first pair whose lower height is at or under y, so a new station must keep that order.
    std::vector<std::pair<float, int>> stations;
    if (chain == "side_L" || chain == "side_R") {
        const std::string side = chain == "side_L" ? "_L" : "_R";
        stations = {
            {1.38f, bone("Head")}, {1.30f, bone("HairSide" + side)}, {1.13f, bone("HairSide2" + side)}};
    } else {
        stations = {
            {1.40f, bone("Head")}, {1.33f, bone("Hair_1")}, {1.16f, bone("Hair_2")}, {0.98f, bone("Hair_3")}};
    }
    // Hair at or above the top station moves with the head alone, which keeps the fraction below
    // from going negative.
    if (y >= stations.front().first) return {{stations.front().second, 1.0f}};
    for (std::size_t i = 0; i + 1 < stations.size(); ++i) {
        const auto [y0, b0] = stations[i];
        const auto [y1, b1] = stations[i + 1];
        // Between two stations the weight slides from the upper bone to the lower. On the back
        // chain y = 1.245 lies between 1.33 and 1.16, so the fraction is 0.085 / 0.17 = 0.5: half
        // Hair_1, half Hair_2.
        if (y >= y1) return figure::Blend({{b0, 1.0f}}, {{b1, 1.0f}}, (y0 - y) / std::max(y0 - y1, 1e-5f));
    }
    // Below the last station the tip bone carries everything, however long the tail is.
    return {{stations.back().second, 1.0f}};
}

/// A tail of hair from a point on the head: out along `dir`, then falling, clear of the back.
void Tail(figure::Surface& s, const Json& r, const figure::Body& body, float mirror) {
    glm::vec3 root = Vec(r, "root", {0, 1.42f, -0.1f});
    // `dir` must not be the zero vector, since normalizing divides by its length.
    glm::vec3 dir = glm::normalize(Vec(r, "dir", {0, 0.2f, -1}));
    // Mirroring flips x in both the root and the direction. Height and depth stay, so the two
    // tails fall alike.
    root.x *= mirror;
    dir.x *= mirror;
    const float length = Num(r, "length", 0.3f), width = Num(r, "width", 0.03f);
    const float curl = Num(r, "curl", 0.0f), braid = Num(r, "braid", 0.0f);
    std::string chain = Text(r, "chain", "back");
    // The side comes from `mirror`, not from where the root lies: the plain tail hangs on the _R
    // bones and its mirrored copy on the _L ones.
    if (chain == "side") chain = mirror < 0 ? "side_L" : "side_R";
    figure::TubeShape t;
    t.segments = static_cast<int>(Num(r, "segments", 10));
    t.steps = 3;
    t.fold = Num(r, "fold", 0.12f);
    t.folds = static_cast<int>(Num(r, "folds", 6));
    constexpr int kKeys = 12;
    // `p` walks along the tail and `v` is one step of it, a twelfth of the length: 0.025 for the
    // default 0.3.
    glm::vec3 p = root, v = dir * (length / kKeys);
    for (int k = 0; k < kKeys; ++k) {
        const float f = static_cast<float>(k) / (kKeys - 1);
        // The curl circles round the path and is scaled by f, so it is nothing at the root and
        // full at the tip. The tail therefore stays attached where it starts.
        glm::vec3 at = p + glm::vec3(std::sin(f * 9) * curl, 0, std::cos(f * 9) * curl) * f;
        // Clear of the torso behind her.
        const figure::Section sec = figure::TorsoAt(body, at.y);
        // A key is pushed back where it would overlap the torso from side to side, and the min
        // leaves one that is already further back alone. The push changes `at` but not `p`, so the
        // path itself goes on undisturbed.
        if (sec.halfWidth > 0 && std::abs(at.x) < sec.halfWidth + width)
            at.z = std::min(at.z, sec.center.z - sec.halfDepth - width * 0.8f - 0.01f);
        // The width swells from 0.7 at the root to 1 at f = 0.15, then thins to 0.25 at the tip.
        // Both branches give 1 where they meet, so there is no step in the outline.
        float w = width * (f < 0.15f ? 0.7f + 2 * f : 1 - 0.75f * std::pow((f - 0.15f) / 0.85f, 1.6f));
        // Pinches the width by up to `braid`: with 0.3 it varies between 0.7 and 1 of the plain
        // width.
        if (braid > 0) w *= 1 - braid + braid * std::abs(std::sin(f * glm::pi<float>() * 9));
        // The weights are taken at the key's final height, so a tail that drops lower is handed on
        // to bones further down the chain.
        t.keys.push_back({at, w, w * Num(r, "flat", 0.8f), HairChain(body, at.y, chain)});
        p += v;
        // The downward pull adds up from key to key, so the tail bends over gradually. One that
        // starts level points about 29 degrees down after the first step.
        v += glm::vec3(0, -length / kKeys * 0.55f, 0);  // it falls
        // Brought back to the step's length, or the pull would stretch the tail as it falls.
        v = glm::normalize(v) * (length / kKeys);
    }
    s.Tube(t);
}

}  // namespace

// Puts all the hair into one surface: figure::BuildHair makes the base from the style, then tails
// and spikes are appended. Texture coordinates and normals follow once the geometry is complete,
// and the result is a single piece named Hair.
std::vector<BuiltPiece> BuildHairShape(const Json& shape, const figure::Body& body) {
    // Buns are the figure's own; a mirrored one is two.
    Json style = shape;
    // The buns are rewritten in the copy `style`, because the shape passed in is const. Tails and
    // spikes need no rewriting and are read from the original.
    if (auto buns = style.find("buns"); buns != style.end() && buns->is_array()) {
        Json all = Json::array();
        for (auto& bun : *buns) {
            all.push_back(bun);
            if (bun.value("mirror", false)) {
                Json other = bun;
                // A mirrored bun must have an `at` that starts with a number, since get<float>
                // throws on a null.
                other["at"][0] = -other["at"][0].get<float>();
                all.push_back(other);
            }
        }
        *buns = all;
    }
    figure::Surface s = figure::BuildHair(style, body);
    const int head = std::max(0, body.Bone("Head"));
    for (auto& tail : figure::ArrayField(shape, "tails")) {
        Tail(s, tail, body, 1);
        if (tail.value("mirror", false)) Tail(s, tail, body, -1);
    }
    if (auto sp = shape.find("spikes"); sp != shape.end()) {
        // Remembers where the spikes begin, so that weighting them to the head leaves the base
        // hair and the tails as they are.
        const std::size_t first = s.positions.size();
        const int count = static_cast<int>(Num(*sp, "count", 12));
        const float from = Num(*sp, "from", -60.0f), to = Num(*sp, "to", 60.0f);
        const float lean = Num(*sp, "lean", 20.0f), length = Num(*sp, "length", 0.07f);
        for (int i = 0; i < count; ++i) {
            // Spikes sit at the middles of equal slices, not at the ends of the range. Twelve of
            // them from -60 to 60 degrees stand at -55, -45 and so on up to 55.
            const float f = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
            // Along a line from the front over the crown to the back (tilt from the vertical, towards
            // the back), spread to the sides by `side`.
            const float tilt = glm::radians(from + (to - from) * f);
            // The sine scatters the spikes left and right in a fixed pattern, so the same recipe
            // gives the same hair. With `side` at 0 they stay in one line.
            const float side = glm::radians(Num(*sp, "side", 0.0f) * std::sin(f * 17.0f));
            // A negative tilt gives a positive z, which is the front, so `from` is the forehead
            // end when it is below zero.
            const glm::vec3 dir = glm::normalize(
                glm::vec3(std::sin(side) * std::cos(tilt), std::cos(tilt) * std::cos(side), -std::sin(tilt)));
            // The direction scaled by three radii puts the base on an ellipsoid round the head, a
            // little taller than it is wide.
            const glm::vec3 base = glm::vec3(0, 1.345f, -0.003f) + dir * glm::vec3(0.1f, 0.125f, 0.1f);
            // Leaning adds a backward pull before normalizing: 20 degrees takes about 0.34 off z.
            // The base stays put and the point swings to the back.
            const glm::vec3 point = glm::normalize(dir + glm::vec3(0, 0, -std::sin(glm::radians(lean))));
            // The lengths vary from 0.5 to 1.1 times `length`, again by a fixed sine of the
            // position.
            shapes::Cone(s, base, point, Num(*sp, "base", 0.022f), length * (0.8f + 0.3f * std::sin(f * 11)),
                         7);
        }
        Weigh(s, first, {{head, 1.0f}});
    }
    BuiltPiece p;
    p.name = "Hair";
    kit::TubeUv(s);
    s.ComputeNormals();
    p.surface = std::move(s);
    p.fabric = Obj(shape, "fabric");
    return {std::move(p)};
}

// ---- Shoes

namespace {

/// The leg's keys between two heights, from the top down, each grown by `ease`.
figure::TubeShape ShinBetween(const figure::PartRecipe& leg, float top, float bottom, float ease) {
    // LimbTo ends the limb at `bottom`; the loop below then cuts it off at `top`. It relies on the
    // keys running downwards.
    figure::TubeShape t = kit::LimbTo(leg, bottom, ease);
    std::vector<figure::TubeKey> keys;
    const figure::TubeKey* above = nullptr;
    for (const figure::TubeKey& k : t.keys) {
        if (k.at.y > top) {
            above = &k;
            continue;
        }
        // Makes a new first key exactly at `top`. With keys at 0.40 and 0.30 and a top of 0.32, f
        // is 0.08 / 0.10 = 0.8. A leg that already starts at or below `top` has no key above and
        // keeps its own first key.
        if (keys.empty() && above) {
            const float f = (above->at.y - top) / std::max(above->at.y - k.at.y, 1e-5f);
            keys.push_back({glm::mix(above->at, k.at, f), glm::mix(above->halfWidth, k.halfWidth, f),
                            glm::mix(above->halfDepth, k.halfDepth, f),
                            figure::Blend(above->bones, k.bones, f)});
        }
        keys.push_back(k);
    }
    // Swapped in after the loop, because `above` points into the old keys while it runs.
    t.keys = std::move(keys);
    return t;
}

}  // namespace

// Builds both feet into three shared surfaces, so a pair of shoes gives at most three pieces:
// upper with shaft, sole with heel, and straps with trims. Only x is taken from the foot for the
// small parts; their heights and depths are fixed numbers in the body's space.
std::vector<BuiltPiece> BuildShoe(const Json& shape, const figure::Body& body) {
    std::vector<BuiltPiece> out;
    const Json& upper = Obj(shape, "upper");
    const Json& heel = Obj(shape, "heel");
    const Json& shaft = Obj(shape, "shaft");
    const Json& sole = Obj(shape, "sole");
    figure::Surface main, soles, extras;
    for (const char* sideName : {"_L", "_R"}) {
        const std::string side = sideName;
        const figure::PartRecipe* foot = FindPart(body, "foot" + side);
        const figure::PartRecipe* leg = FindPart(body, "leg" + side);
        const int footBone = body.Bone("Foot" + side), shin = body.Bone("LowerLeg" + side);
        // A side without a foot part or foot bone is left out. A missing leg or shin is allowed
        // and is dealt with where it matters, at the shaft and the ankle strap.
        if (!foot || footBone < 0) continue;
        const float x = foot->tube.keys.front().at.x;
        const figure::Weights footW{{footBone, 1.0f}};
        // The upper: the foot grown by the ease, cut open as the kind of shoe wants.
        const std::string cover = Text(upper, "cover", "pump");
        // The upper gets a surface of its own, because Remove looks at the whole surface it is
        // called on. Cut in `main`, it would also bite into the shaft or the other shoe. A cover
        // not named below stays uncut.
        if (cover != "none") {
            figure::Surface u;
            figure::TubeShape t = foot->tube;
            t.inflate = Num(upper, "ease", 0.0035f);
            t.zone = 0;
            for (auto& k : t.keys) k.zone = -1;
            u.Tube(t);
            if (cover == "pump")
                u.Remove([](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
                    const glm::vec3 m = (a + b + c) / 3.0f;
                    // The opening's edge rises towards the heel: it is at y = 0.036 for z = 0.05
                    // and at 0.052 for z = 0. Triangles are judged by their centre, and those
                    // behind z = -0.016 stay as the heel cup.
                    return m.z > -0.016f && m.z < 0.05f && m.y > 0.036f + (0.05f - m.z) * 0.32f;
                });
            else if (cover == "toe")
                u.Remove([](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
                    // Leaves just the toe cap, as all triangles centred behind z = 0.035 go.
                    return (a.z + b.z + c.z) / 3.0f < 0.035f;
                });
            else if (cover == "slingback")
                u.Remove([](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
                    const glm::vec3 m = (a + b + c) / 3.0f;
                    // Opens the back of the shoe from above, while what lies below y = 0.03 stays
                    // as a low edge round the heel.
                    return m.z < 0.03f && m.y > 0.03f;
                });
            main.Append(u);
        }
        // The sole under the foot, and a platform's chunky edge.
        {
            const float thick = Num(sole, "thick", 0.004f), platform = Num(sole, "platform", 0.0f);
            figure::TubeShape t = foot->tube;
            t.zone = 0;
            t.capStart = t.capEnd = true;
            t.keys.clear();
            // Goes over the foot's own keys, as those of the copy have just been cleared.
            for (const auto& k : foot->tube.keys) {
                figure::TubeKey s = k;
                s.zone = -1;
                s.at.y -= k.halfDepth * 0.75f;
                s.halfWidth = k.halfWidth + 0.004f + platform * 0.3f;
                s.halfDepth = std::max(thick, k.halfDepth * 0.3f) + platform;
                // Lifts the sole so that its underside goes at most a tenth of its half depth
                // below y = 0. With a half depth of 0.02 the centre is at 0.018 or higher.
                s.at.y = std::max(s.at.y, s.halfDepth * 0.9f);
                t.keys.push_back(s);
            }
            t.segments = 12;
            t.steps = 2;
            t.squareness = 0.5f;
            soles.Tube(t);
        }
        // The heel down to the ground.
        const std::string type = Text(heel, "type", "stiletto");
        const float hw = Num(heel, "width", 0.011f);
        // The first key of the foot is its heel end, and the heel hangs from there.
        const glm::vec3 back = foot->tube.keys.front().at;
        if (type == "stiletto" || type == "block" || type == "cone") {
            figure::TubeShape h;
            h.segments = 10;
            h.steps = 3;
            h.squareness = type == "block" ? 0.6f : 0.0f;
            // The share of the heel's width left at the ground. A stiletto of width 0.011 starts
            // with a half width of 0.0121 and ends with about 0.0046.
            const float bottomW = type == "stiletto" ? 0.42f : type == "cone" ? 0.3f : 0.85f;
            h.keys = {{{x, back.y, back.z + 0.008f}, hw * 1.1f, hw * 1.2f, footW},
                      {{x, back.y * 0.6f, back.z + 0.005f},
                       hw * (0.7f + 0.3f * bottomW),
                       hw * (0.75f + 0.3f * bottomW),
                       footW},
                      {{x, back.y * 0.25f, back.z + 0.003f}, hw * bottomW, hw * bottomW * 1.05f, footW},
                      {{x, 0.004f, back.z + 0.002f}, hw * bottomW, hw * bottomW * 1.05f, footW}};
            soles.Tube(h);
        } else if (type == "wedge" || type == "flat") {
            // A wedge fills under the arch from the heel to the ball of the foot.
            figure::TubeShape w;
            w.segments = 10;
            w.steps = 3;
            w.squareness = 0.7f;
            w.side = {1, 0, 0};
            const int n = 6;
            // Seven keys run from behind the heel to the ball of the foot. Centre and half depth
            // are both half of `top`, so the wedge reaches from the ground up to `top`; the floor
            // of 0.003 keeps a very low one from losing its thickness.
            for (int i = 0; i <= n; ++i) {
                const float f = static_cast<float>(i) / n;
                const float z = glm::mix(back.z - 0.004f, 0.055f, f);
                const float top = glm::mix(back.y - 0.01f, 0.012f, std::pow(f, 0.9f));
                w.keys.push_back({{x, top * 0.5f, z},
                                  hw * (type == "flat" ? 1.7f : 1.5f),
                                  std::max(top * 0.5f, 0.003f),
                                  footW});
            }
            soles.Tube(w);
        }
        // A boot's shaft up the shin.
        if (!shaft.empty() && leg) {
            figure::TubeShape t =
                ShinBetween(*leg, Num(shaft, "to", 0.32f), 0.09f, Num(shaft, "ease", 0.005f));
            const float flare = Num(shaft, "flare", 0.0f);
            for (std::size_t i = 0; i < t.keys.size(); ++i) {
                // f is 1 at the top key and 0 at the bottom one, and squaring it keeps the flare
                // near the top: halfway down, a quarter is left. The max avoids dividing by zero
                // when there is a single key.
                const float f = 1 - static_cast<float>(i) /
                                        static_cast<float>(std::max<std::size_t>(t.keys.size() - 1, 1));
                t.keys[i].halfWidth += flare * f * f;
                t.keys[i].halfDepth += flare * f * f;
            }
            // Both ends stay open, so that no lid cuts across the leg.
            t.capStart = t.capEnd = false;
            t.segments = static_cast<int>(Num(shaft, "segments", static_cast<float>(t.segments)));
            t.fold = Num(shaft, "fold", 0.0f);
            t.folds = static_cast<int>(Num(shaft, "folds", 10));
            main.Tube(t);
            if (Num(shaft, "cuff", 0.0f) > 0) {
                // Taken after the flare is added, so the cuff fits the widened edge. It reuses
                // that key's bones and moves with the shaft, but goes to `extras` and so wears the
                // trim fabric.
                const figure::TubeKey& top = t.keys.front();
                const float c = Num(shaft, "cuff", 0.01f);
                figure::TubeShape cuff;
                cuff.segments = 20;
                cuff.capStart = cuff.capEnd = false;
                cuff.fold = 0.2f;
                cuff.folds = 14;
                for (float dy : {0.012f, 0.0f, -0.02f})
                    cuff.keys.push_back(
                        {top.at + glm::vec3(0, dy, 0), top.halfWidth + c, top.halfDepth + c, top.bones});
                extras.Tube(cuff);
            }
        }
        // Straps.
        const figure::Weights ankleW = shin >= 0 ? figure::Weights{{footBone, 0.5f}, {shin, 0.5f}} : footW;
        // A closed loop round `c`. A tilt of 0 lies level, and larger tilts raise the front: at 70
        // degrees the toe ring's front is about 0.015 above its centre and 0.005 ahead of it.
        auto ring = [&](glm::vec3 c, float rx, float rz, float tilt, const figure::Weights& w) {
            std::vector<glm::vec3> pts;
            for (int k = 0; k <= 12; ++k) {
                const float a = glm::two_pi<float>() * static_cast<float>(k) / 12;
                pts.push_back(c + glm::vec3(std::sin(a) * rx, std::cos(a) * rz * std::sin(glm::radians(tilt)),
                                            std::cos(a) * rz * std::cos(glm::radians(tilt))));
            }
            // Rounding leaves the sine of a full turn slightly off zero, so the first point is
            // copied to close the loop exactly.
            pts.back() = pts.front();
            const std::size_t first = extras.positions.size();
            shapes::Strand(extras, pts, Num(shape, "strapWidth", 0.0032f), 1, 5);
            Weigh(extras, first, w);
        };
        for (auto& strap : figure::ArrayField(shape, "straps")) {
            // A strap may be a bare string or an object with a `kind`. Kinds not listed here add
            // nothing.
            const std::string kind = strap.is_string() ? strap.get<std::string>() : Text(strap, "kind");
            if (kind == "ankle") ring({x, 0.104f, -0.012f}, 0.0205f, 0.0215f, 0, ankleW);
            if (kind == "toe") ring({x, 0.026f, 0.06f}, 0.026f, 0.016f, 70, footW);
            if (kind == "instep") ring({x, 0.05f, 0.03f}, 0.025f, 0.022f, 55, footW);
            if (kind == "cross")
                for (float s : {-1.0f, 1.0f}) {
                    // The two strands swap sides on the way up and meet in the middle at y =
                    // 0.058, which makes the cross.
                    const std::size_t first = extras.positions.size();
                    shapes::Strand(extras,
                                   {{x + s * 0.024f, 0.03f, 0.05f},
                                    {x, 0.058f, 0.022f},
                                    {x - s * 0.022f, 0.078f, -0.005f}},
                                   0.003f, 1, 6);
                    Weigh(extras, first, footW);
                }
            if (kind == "thong") {
                const std::size_t first = extras.positions.size();
                // Both strands start at the same point by the toes and part to either side.
                for (float s : {-1.0f, 1.0f})
                    shapes::Strand(extras,
                                   {{x, 0.026f, 0.078f},
                                    {x + s * 0.012f, 0.042f, 0.05f},
                                    {x + s * 0.022f, 0.038f, 0.02f}},
                                   0.0035f, 1, 6);
                Weigh(extras, first, footW);
            }
        }
        // Trims.
        for (auto& trim : figure::ArrayField(shape, "trims")) {
            const std::string kind = Text(trim, "kind");
            const float size = Num(trim, "size", 0.012f);
            const std::size_t first = extras.positions.size();
            if (kind == "bow") shapes::Bow(extras, {x, 0.052f, 0.045f}, {0, 0.6f, 1}, size);
            if (kind == "gem") shapes::Sphere(extras, {x, 0.04f, 0.07f}, size * 0.5f, {1, 0.7f, 1}, 10);
            if (kind == "pompom") shapes::Sphere(extras, {x, 0.06f, 0.04f}, size, glm::vec3(1), 12);
            if (kind == "fluff") {
                // Tufts wound twice round the foot from the ankle to the toes.
                const int tufts = std::max(1, static_cast<int>(Num(trim, "count", 14)));
                const float n = static_cast<float>(tufts);
                for (int i = 0; i < tufts; ++i) {
                    // Two full turns shared among the tufts: with 14 they are about 51 degrees
                    // apart, while z moves forward and y sinks.
                    const float a = glm::two_pi<float>() * static_cast<float>(i) / n * 2.0f;
                    const float z = -0.03f + 0.11f * static_cast<float>(i) / n;
                    const float y = 0.08f - 0.06f * static_cast<float>(i) / n;
                    shapes::Sphere(extras, {x + std::sin(a) * 0.022f, y + std::cos(a) * 0.012f + 0.006f, z},
                                   size * 0.9f, glm::vec3(1), 6);
                }
            }
            if (kind == "laces")
                for (int i = 0; i < 4; ++i) {
                    const float f = static_cast<float>(i) / 3;
                    const glm::vec3 c(x, glm::mix(0.05f, 0.08f, f) + 0.012f, glm::mix(0.035f, -0.002f, f));
                    shapes::Strand(extras, {c + glm::vec3(-0.012f, 0, 0), c + glm::vec3(0.012f, 0.002f, 0)},
                                   0.0022f, 1, 5);
                }
            if (kind == "gumdrops")
                for (int i = 0; i < 3; ++i)
                    shapes::Sphere(extras,
                                   {x + (static_cast<float>(i) - 1) * 0.012f, 0.07f,
                                    0.02f + 0.01f * static_cast<float>(i % 2)},
                                   size * 0.45f, {1, 0.8f, 1}, 8);
            // Laces on a boot bend with the ankle like the shaft beneath them; the other trims
            // keep to the foot.
            Weigh(extras, first, kind == "laces" && !shaft.empty() ? ankleW : footW);
        }
    }
    // Finishes a surface and adds it to `out`. An empty one is dropped, so a shoe without straps,
    // trims or cuff has no Straps piece.
    auto piece = [&](std::string name, figure::Surface s, std::string slot, const Json& fabric) {
        if (s.positions.empty()) return;
        BuiltPiece p;
        p.name = std::move(name);
        kit::TubeUv(s);
        s.ComputeNormals();
        p.surface = std::move(s);
        p.slot = std::move(slot);
        p.fabric = fabric;
        out.push_back(std::move(p));
    };
    // The upper and shaft take their weights from the foot and leg keys; straps and trims have theirs.
    piece("Upper", std::move(main), Text(upper, "slot", "main"), Obj(upper, "fabric"));
    piece("Sole", std::move(soles), Text(sole, "slot", "second"), Obj(sole, "fabric"));
    piece("Straps", std::move(extras), Text(shape, "trimSlot", "accent"), Obj(shape, "trimFabric"));
    return out;
}

}  // namespace art::wardrobe
