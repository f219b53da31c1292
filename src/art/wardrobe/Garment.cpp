// Garments: bodices, sleeves, skirts and trouser legs that follow the body's rings, and their trims.

#include <cmath>
#include <glm/gtc/constants.hpp>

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

// Takes the surface by value and finishes it in place: UVs, then normals, then the move into the
// piece. The section's own "slot" wins over the argument, which is only a fallback. Callers append
// their surface to the shared one before calling, because they move it in here.
BuiltPiece Piece(std::string name, const Json& section, figure::Surface s, std::string slot = "main") {
    BuiltPiece p;
    p.name = std::move(name);
    p.slot = Text(section, "slot", slot);
    p.fabric = Obj(section, "fabric");
    kit::TubeUv(s);
    s.ComputeNormals();
    p.surface = std::move(s);
    return p;
}

/// The skirt's ring at a height: the torso's (or the hips') widened by its flare.
struct SkirtProfile {
    // Borrowed, not owned: the profile reads the body each time a ring is asked for, so the body
    // must outlive it.
    const figure::Body* body = nullptr;
    float waist = 0.95f, hem = 0.6f, flare = 0.1f, curve = 1.5f, ease = 0.009f, train = 0;
    // How far down the skirt a height lies: 0 at the waist and above, 1 at the hem and below. With
    // waist 0.95 and hem 0.62, y = 0.785 gives 0.5. The lower bound on the length keeps a skirt
    // whose hem is level with its waist from dividing by zero.
    float Share(float y) const { return glm::clamp((waist - y) / std::max(waist - hem, 1e-4f), 0.0f, 1.0f); }
    figure::Section At(float y, float more = 0) const {
        figure::Section s = kit::TorsoOrHips(*body, y);
        const float t = Share(y);
        // A curve above 1 holds the skirt close at the top and opens it late. With flare 0.1 and
        // curve 1.5, halfway down adds 0.1 * 0.5^1.5, about 0.035, where a straight cone would add
        // 0.05.
        const float extra = flare * std::pow(t, curve) + more;
        s.halfWidth += ease + extra;
        s.halfDepth += ease + extra * 0.92f;
        // Deepening the ring by half the train and moving its centre back by the same half leaves
        // the front edge where it was and sends the back out by the full amount. A train of 0.4 at
        // the hem adds 0.2 to the half depth and shifts the centre by -0.2. Changing one of the
        // two lines without the other would push the front in or out.
        if (train > 0) {
            const float tt = t * t;
            s.halfDepth += train * tt * 0.5f;
            s.center.z -= train * tt * 0.5f;
        }
        return s;
    }
};

// Sets every field, so the fallbacks given here are the ones that count, not the initial values in
// the struct. Both the skirt and its trims get their profile this way, which is what keeps a hem
// trim on the hem.
SkirtProfile ProfileOf(const Json& skirt, const figure::Body& body) {
    SkirtProfile p;
    p.body = &body;
    p.waist = Num(skirt, "waist", 0.95f);
    p.hem = Num(skirt, "hem", 0.62f);
    p.flare = Num(skirt, "flare", 0.1f);
    p.curve = Num(skirt, "curve", 1.5f);
    p.ease = Num(skirt, "ease", 0.009f);
    p.train = Num(skirt, "train", 0.0f);
    return p;
}

// Builds one open tube between two heights of the profile. The weights are layered in order: torso
// influences first, then the pull of the legs, then the optional cling, each working on what the
// step before left.
figure::Surface SkirtBand(const SkirtProfile& profile, float top, float bottom, float more, const Json& r,
                          const figure::Body& body, bool tucked = false) {
    figure::TubeShape t;
    t.segments = static_cast<int>(Num(r, "segments", 48));
    t.steps = 3;
    t.capStart = t.capEnd = false;
    t.fold = Num(r, "fold", 0.07f);
    t.folds = static_cast<int>(Num(r, "folds", 12));
    constexpr int kKeys = 6;
    for (int k = 0; k < kKeys; ++k) {
        const float y = top + (bottom - top) * static_cast<float>(k) / (kKeys - 1);
        // The extra width grows from nothing at the top ring to its full value at the bottom one,
        // so a tier leaves the profile gradually instead of starting with a step.
        const figure::Section s = profile.At(y, more * static_cast<float>(k) / (kKeys - 1));
        figure::TubeKey key{s.center, s.halfWidth, s.halfDepth, s.bones};
        // A lower tier starts inside the one above, so its top never shows between that one's folds.
        if (tucked && k == 0) key.halfWidth *= 0.82f, key.halfDepth *= 0.82f;
        // The lift goes on the last ring only, so it shapes the lower edge and leaves the rings
        // above level. With tiers it applies to the lower edge of each.
        if (k == kKeys - 1) key.lift = Vec(r, "hemLift");
        t.keys.push_back(key);
    }
    figure::Surface s;
    s.Tube(t);
    s.Apply(figure::TorsoInfluences(body));
    // The hem follows the thighs a little, so a stride does not push a knee through it.
    std::vector<figure::Influence> legs;
    for (const char* b : {"UpperLeg_L", "UpperLeg_R"}) {
        const int bone = body.Bone(b);
        if (bone < 0) continue;
        const float x = body.bones[static_cast<std::size_t>(bone)].at.x;
        // The pull is centred somewhat outside the leg's own x and at a fixed height of 0.6,
        // whatever the length of the skirt.
        const float reach = Num(r, "legFollow", 0.55f);
        legs.push_back({bone, {x * 1.3f, 0.6f, 0.0f}, 0.24f, reach});
        // Only a skirt reaching below 0.4 gets a lower leg influence too, at 0.6 of the thigh's
        // strength: 0.33 with the default 0.55. The comparison goes through std::string because
        // comparing two char pointers would compare addresses, not text.
        if (profile.hem < 0.4f)
            legs.push_back({body.Bone(b == std::string("UpperLeg_L") ? "LowerLeg_L" : "LowerLeg_R"),
                            {x, 0.3f, 0.0f},
                            0.2f,
                            reach * 0.6f});
    }
    s.Apply(legs);
    // A clinging skirt moves with the leg nearest each part of it below the hips, so that no stride
    // or dance pushes a knee through it.
    if (const float cling = Num(r, "cling", 0.0f); cling > 0) {
        constexpr float kHips = 0.86f;
        const float reach = Num(r, "clingReach", 0.14f);  // how far below the hips it clings fully
        // The weight is 0 at the hips and above and reaches the full cling one reach lower. With
        // the default reach of 0.14 that is y = 0.72, and y = 0.79, the midpoint, gets half.
        kit::ClingToLegs(s, body, [&](const glm::vec3& p) {
            return cling * glm::smoothstep(0.0f, 1.0f, (kHips - p.y) / reach);
        });
    }
    return s;
}

// Samples the body at nine evenly spaced heights from the neckline down, about 0.024 apart with
// the defaults, and offsets each ring by the ease.
void Bodice(const Json& r, const figure::Body& body, std::vector<BuiltPiece>& out, figure::Surface& all) {
    const float from = Num(r, "from", 1.12f), to = Num(r, "to", 0.93f), ease = Num(r, "ease", 0.006f);
    figure::TubeShape t;
    t.segments = static_cast<int>(Num(r, "segments", 30));
    t.steps = 3;
    t.capStart = t.capEnd = false;
    constexpr int kKeys = 9;
    for (int k = 0; k < kKeys; ++k) {
        const float y = from + (to - from) * static_cast<float>(k) / (kKeys - 1);
        const figure::Section s = kit::TorsoOrHips(body, y);
        // The flare grows with the square of the distance down, so the ring halfway gets a quarter
        // of it and the fit stays close above the waist.
        const float flare = Num(r, "flare", 0.0f) * std::pow(static_cast<float>(k) / (kKeys - 1), 2.0f);
        figure::TubeKey key{s.center, s.halfWidth + ease + flare, s.halfDepth + ease + flare, s.bones};
        if (k == 0) key.lift = Vec(r, "neckline");
        if (k == kKeys - 1) key.lift = Vec(r, "hemLift");
        t.keys.push_back(key);
    }
    figure::Surface s;
    s.Tube(t);
    s.Apply(figure::TorsoInfluences(body));
    // The shared surface collects the weighted garment, and trims later take their weights from
    // it. This has to come before the move on the next line, which empties s.
    all.Append(s);
    out.push_back(Piece("Bodice", r, std::move(s)));
}

// Both arms go into one surface and so become one piece with one fabric. The rings come from the
// arm's own recipe, and no torso influences are applied here, unlike in the other garments.
void Sleeves(const Json& r, const figure::Body& body, std::vector<BuiltPiece>& out, figure::Surface& all) {
    const float to = Num(r, "to", 1.0f), ease = Num(r, "ease", 0.006f);
    const float puff = Num(r, "puff", 0.0f), flare = Num(r, "flare", 0.0f);
    figure::Surface both;
    for (const char* side : {"arm_L", "arm_R"}) {
        const figure::PartRecipe* arm = FindPart(body, side);
        if (!arm) continue;
        figure::TubeShape t = kit::LimbTo(*arm, to, ease);
        t.segments = static_cast<int>(Num(r, "segments", 12));
        // Treating fewer than two keys as two keeps the divisor at 1 or more, and keeps the
        // unsigned size from wrapping round when there are no keys. The share s then runs from 0
        // at the first key to 1 at the last, by index and not by length along the arm.
        const float n = static_cast<float>(std::max<std::size_t>(t.keys.size(), 2) - 1);
        for (std::size_t i = 0; i < t.keys.size(); ++i) {
            const float s = static_cast<float>(i) / n;
            // The puff is a single hump: it starts at 0, peaks at s = 0.3125 and is back to 0 from
            // s = 0.625 on, where the min holds the sine at pi. The flare does the reverse,
            // staying small near the shoulder and reaching its full value at the cuff.
            const float grow = puff * std::sin(glm::pi<float>() * std::min(1.0f, s * 1.6f)) + flare * s * s;
            t.keys[i].halfWidth += grow;
            t.keys[i].halfDepth += grow;
        }
        t.fold = Num(r, "fold", 0.0f);
        t.folds = static_cast<int>(Num(r, "folds", 10));
        both.Tube(t);
    }
    all.Append(both);
    out.push_back(Piece("Sleeves", r, std::move(both)));
}

void Skirt(const Json& r, const figure::Body& body, std::vector<BuiltPiece>& out, figure::Surface& all) {
    const SkirtProfile profile = ProfileOf(r, body);
    // At least one tier is built, so a zero or negative count still gives a plain skirt.
    const int tiers = std::max(1, static_cast<int>(Num(r, "tiers", 1)));
    const auto& slots = figure::ArrayField(r, "tierSlots");
    for (int i = 0; i < tiers; ++i) {
        // Each tier starts under the one above and stands a little further out.
        const float a = static_cast<float>(i) / static_cast<float>(tiers);
        const float b = static_cast<float>(i + 1) / static_cast<float>(tiers);
        // Scaling only the start by 0.82 makes the tiers overlap. With three tiers from 0.95 to
        // 0.62, the first ends at 0.84 while the second starts at about 0.86. The last tier still
        // ends exactly at the hem.
        const float top = profile.waist + (profile.hem - profile.waist) * a * 0.82f;
        const float bottom = profile.waist + (profile.hem - profile.waist) * b;
        figure::Surface s = SkirtBand(
            profile, top, bottom, Num(r, "tierFlare", 0.012f) * static_cast<float>(i > 0), r, body, i > 0);
        all.Append(s);
        std::string slot = Text(r, "slot", "main");
        // The list repeats when there are more tiers than slots: with two slots, the third tier
        // takes the first again.
        if (!slots.empty()) slot = slots[static_cast<std::size_t>(i) % slots.size()].get<std::string>();
        BuiltPiece p = Piece(tiers > 1 ? "Tier " + std::to_string(i) : "Skirt", r, std::move(s), slot);
        out.push_back(std::move(p));
    }
}

// The seat and both legs are separate tubes gathered in one surface, so the torso influences are
// applied once to all of them and the result is a single piece.
void Legs(const Json& r, const figure::Body& body, std::vector<BuiltPiece>& out, figure::Surface& all) {
    const float waist = Num(r, "waist", 0.95f), to = Num(r, "to", 0.12f), ease = Num(r, "ease", 0.007f);
    const float flare = Num(r, "flare", 0.0f);
    figure::Surface s;
    // The seat: the torso from the waist down to the crotch.
    figure::TubeShape seat;
    seat.segments = 28;
    seat.steps = 3;
    seat.capStart = false;
    // The waist stays open for the body to pass through, while the lower end is closed to cover
    // the gap between the tops of the legs.
    seat.capEnd = true;
    // The rings crowd together towards the bottom. A waist of 0.95 gives 0.95, 0.885, 0.82, 0.78
    // and 0.75; the last three are fixed, so the waist should lie above 0.82 for the heights to
    // keep descending.
    for (float y : {waist, (waist + 0.82f) * 0.5f, 0.82f, 0.78f, 0.75f}) {
        const figure::Section sec = figure::TorsoAt(body, y);
        seat.keys.push_back({sec.center, sec.halfWidth + ease, sec.halfDepth + ease, sec.bones});
    }
    s.Tube(seat);
    for (const char* side : {"leg_L", "leg_R"}) {
        const figure::PartRecipe* leg = FindPart(body, side);
        if (!leg) continue;
        figure::TubeShape t = kit::LimbTo(*leg, to, ease);
        t.segments = static_cast<int>(Num(r, "segments", 14));
        const float n = static_cast<float>(std::max<std::size_t>(t.keys.size(), 2) - 1);
        for (std::size_t i = 0; i < t.keys.size(); ++i) {
            const float f = static_cast<float>(i) / n;
            // Squaring keeps the thigh close and opens the leg low down: the middle key gets a
            // quarter of the flare and the last key all of it.
            t.keys[i].halfWidth += flare * f * f;
            t.keys[i].halfDepth += flare * f * f;
        }
        s.Tube(t);
    }
    s.Apply(figure::TorsoInfluences(body));
    all.Append(s);
    out.push_back(Piece("Legs", r, std::move(s)));
}

// ---- Trims

/// A ring of the garment at `at`: a height, "hem" (the skirt's), "neck" (the bodice's top) or "waist".
figure::Section TrimRing(const Json& at, const Json& shape, const figure::Body& body, float& y) {
    const Json& skirt = Obj(shape, "skirt");
    const Json& bodice = Obj(shape, "bodice");
    const Json& legs = Obj(shape, "legs");
    if (at.is_string()) {
        const std::string where = at.get<std::string>();
        // The hem returns at once with the skirt's own ring, without passing the height test
        // below. When there is no skirt, "hem" means the lower edge of the bodice instead.
        if (where == "hem" && !skirt.empty()) {
            const SkirtProfile p = ProfileOf(skirt, body);
            y = p.hem;
            return p.At(y);
        }
        if (where == "neck") y = Num(bodice, "from", 1.12f);
        if (where == "waist") y = Num(skirt, "waist", Num(legs, "waist", 0.95f));
        if (where == "hem" && !bodice.empty()) y = Num(bodice, "to", 0.93f);
    } else if (at.is_number()) {
        y = at.get<float>();
    }
    if (!skirt.empty()) {
        const SkirtProfile p = ProfileOf(skirt, body);
        // Heights within the skirt use its widened ring, so trims lie on the cloth and not on the
        // body inside it. The small margin lets a trim placed at the hem stay on the skirt despite
        // rounding or a slight overhang. At the waist and above, the body's ring is used.
        if (y < p.waist && y >= p.hem - 0.01f) return p.At(y);
    }
    return kit::TorsoOrHips(body, y);
}

// Each kind fills s with its geometry and picks a default slot; the shared ending then gives it
// weights and adds it as one piece. Heights come from the ring named by "at", and kinds that cover
// a range look up a new ring at each height.
void Trim(const Json& trim, const Json& shape, const figure::Body& body, std::vector<BuiltPiece>& out,
          const figure::Surface& all) {
    const std::string kind = Text(trim, "kind");
    float y = 0.95f;
    // Without an "at" the value is null, so y keeps the 0.95 set above.
    const figure::Section ring = TrimRing(trim.value("at", Json()), shape, body, y);
    const float ease = Num(trim, "ease", 0.004f);
    const float size = Num(trim, "size", 0.01f);
    figure::Surface s;
    std::string slot = "trim";
    if (kind == "band") {
        const float h = Num(trim, "height", 0.025f);
        figure::TubeShape t;
        t.segments = 40;
        t.steps = 2;
        t.capStart = t.capEnd = false;
        for (float dy : {h * 0.5f, 0.0f, -h * 0.5f}) {
            float yy = y + dy;
            // Each of the three rings is looked up at its own height, so a band on a flaring skirt
            // slopes with it instead of standing as a straight cylinder.
            figure::Section r = TrimRing(Json(yy), shape, body, yy);
            t.keys.push_back({r.center, r.halfWidth + ease + 0.004f, r.halfDepth + ease + 0.004f, r.bones});
        }
        s.Tube(t);
    } else if (kind == "ruffle") {
        // A short frill below the ring, flaring out in tight folds.
        const float h = Num(trim, "height", 0.035f), flare = Num(trim, "flare", 0.03f);
        const float up = Num(trim, "up", 0.0f);
        figure::TubeShape t;
        t.segments = static_cast<int>(Num(trim, "segments", 48));
        t.steps = 2;
        t.capStart = t.capEnd = false;
        t.fold = Num(trim, "fold", 0.14f);
        t.folds = static_cast<int>(Num(trim, "folds", 28));
        for (int k = 0; k < 4; ++k) {
            const float f = static_cast<float>(k) / 3;
            // A positive "up" makes the frill rise by that amount, and "height" then plays no
            // part. All four rings are copies of the same one, so the frill's form comes from its
            // flare alone: with the defaults it grows by 0.004, 0.007, 0.017 and 0.034.
            const float dy = up > 0 ? up * f : -h * f;
            const float grow = ease + flare * f * f;
            t.keys.push_back({ring.center + glm::vec3(0, dy, 0), ring.halfWidth + grow, ring.halfDepth + grow,
                              ring.bones});
        }
        s.Tube(t);
        slot = "second";
    } else if (kind == "buttons" || kind == "gems") {
        // Both ends default to the ring's height, so a vertical row needs "from" or "to". Four
        // buttons from 1.1 to 0.95 sit at 1.1, 1.05, 1.0 and 0.95; a single one sits at "from",
        // which also avoids dividing by zero.
        const float from = Num(trim, "from", y), to = Num(trim, "to", y);
        const int count = static_cast<int>(Num(trim, "count", 4));
        const float phi = Num(trim, "phi", 0.0f);
        for (int i = 0; i < count; ++i) {
            float yy =
                count > 1 ? from + (to - from) * static_cast<float>(i) / static_cast<float>(count - 1) : from;
            const figure::Section r = TrimRing(Json(yy), shape, body, yy);
            shapes::Sphere(s, kit::OnRing(r, phi, ease + size * 0.4f), size, {1, 1, 0.55f}, 8);
        }
        slot = kind == "gems" ? "gem" : "trim";
    } else if (kind == "studs" || kind == "spikes" || kind == "pearls" || kind == "shells") {
        // A row (or rows) round the ring, between azimuths.
        const int count = static_cast<int>(Num(trim, "count", 12));
        const int rows = static_cast<int>(Num(trim, "rows", 1));
        const float a0 = Num(trim, "from", -180.0f), a1 = Num(trim, "to", 180.0f);
        const float rowStep = Num(trim, "rowStep", size * 2.4f);
        const float drop = Num(trim, "drop", 0.0f);
        for (int row = 0; row < rows; ++row)
            for (int i = 0; i < count; ++i) {
                // The half step keeps a full circle from putting two pieces at the seam, where
                // -180 and 180 are the same place. Twelve pieces start at -165 and end at 165, 30
                // degrees apart, and every second row is shifted by 15 to fall between them.
                const float f = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
                const float phi =
                    a0 + (a1 - a0) * f + (row % 2 ? (a1 - a0) * 0.5f / static_cast<float>(count) : 0);
                // The squared cosine is 1 at the front (phi 0), a half at the sides and 0 at the
                // back, so "drop" makes the row dip in front while its back stays at its height.
                float yy = y - static_cast<float>(row) * rowStep -
                           drop * std::pow(std::cos(glm::radians(phi) * 0.5f), 2.0f);
                const figure::Section r = TrimRing(Json(yy), shape, body, yy);
                const glm::vec3 at = kit::OnRing(r, phi, ease);
                const float a = glm::radians(phi);
                // Azimuth 0 points along +z, the front, and 90 along +x. The direction is level
                // and comes from the angle alone, so pieces do not tilt with the slope of a skirt.
                const glm::vec3 normal(std::sin(a), 0, std::cos(a));
                if (kind == "pearls") {
                    shapes::Sphere(s, at + normal * size, size, glm::vec3(1), 6);
                } else if (kind == "shells") {
                    shapes::Plate(s, kit::Outline("shell", size * 2, 16), at + normal * size * 0.4f, normal,
                                  {0, 1, 0}, size * 0.35f);
                } else {
                    // Spikes add the lean before normalising, so the default 0.8 upward tips them
                    // about 39 degrees above level. Studs point straight out.
                    const glm::vec3 dir =
                        kind == "spikes" ? glm::normalize(normal + Vec(trim, "lean", {0, 0.8f, 0})) : normal;
                    shapes::Cone(s, at, dir, size, size * (kind == "spikes" ? 3.2f : 1.2f));
                }
            }
        slot = kind == "pearls" ? "accent" : kind == "shells" ? "accent" : "metal";
    } else if (kind == "fringe") {
        const int count = static_cast<int>(Num(trim, "count", 32));
        const float len = Num(trim, "length", 0.06f), w = Num(trim, "width", 0.0035f);
        for (int i = 0; i < count; ++i) {
            // Dividing by the count, not count - 1, leaves out 360 degrees, which would double the
            // strand at 0.
            const float phi = 360.0f * static_cast<float>(i) / static_cast<float>(count);
            const glm::vec3 top = kit::OnRing(ring, phi, ease);
            const float a = glm::radians(phi);
            // Inside this loop the name is a direction and hides the list of pieces.
            const glm::vec3 out(std::sin(a), 0, std::cos(a));
            shapes::Strand(s,
                           {top, top + out * 0.006f + glm::vec3(0, -len * 0.5f, 0),
                            top + out * 0.01f + glm::vec3(0, -len, 0)},
                           w, 0.7f, 4);
        }
        slot = "second";
    } else if (kind == "chains") {
        const int loops = static_cast<int>(Num(trim, "count", 2));
        const float dropBy = Num(trim, "drop", 0.04f);
        for (int k = 0; k < loops; ++k) {
            std::vector<glm::vec3> pts;
            // Running to 48 inclusive brings the last point back onto the first, which closes the
            // loop.
            for (int i = 0; i <= 48; ++i) {
                const float phi = -180.0f + 360.0f * static_cast<float>(i) / 48;
                // Each further loop hangs one more drop lower in front, 0.04 and then 0.08 by
                // default, while all meet at the back, where the cosine is 0. The ring is looked
                // up at the sagging height so that the chain follows the surface there.
                const float sag =
                    dropBy * static_cast<float>(k + 1) * std::pow(std::cos(glm::radians(phi) * 0.5f), 2.0f);
                float yy = y - sag;
                const figure::Section r = TrimRing(Json(yy), shape, body, yy);
                pts.push_back(kit::OnRing(r, phi, ease + 0.006f));
            }
            shapes::Strand(s, pts, size * 0.5f, 1, 5);
        }
        slot = "metal";
    } else if (kind == "straps") {
        const float x = Num(trim, "x", 0.055f), w = Num(trim, "width", 0.006f);
        const float front = Num(trim, "front", y), back = Num(trim, "back", y);
        for (float side : {-1.0f, 1.0f}) {
            std::vector<glm::vec3> pts;
            for (int i = 0; i <= 8; ++i) {
                const float f = static_cast<float>(i) / 8;  // front to back over the shoulder
                // The sine lifts the strap from its end heights to exactly 1.17 midway. With both
                // ends at 1.0, a quarter of the way gives about 1.12. Meanwhile the cosine below
                // carries z from the front of the torso through its centre to the back.
                const float yy = glm::mix(front, back, f) +
                                 (1.17f - glm::mix(front, back, f)) * std::sin(f * glm::pi<float>());
                figure::Section r = figure::TorsoAt(body, std::min(yy, 1.17f));
                const float z = r.center.z + (r.halfDepth + ease + 0.002f) * std::cos(f * glm::pi<float>());
                pts.push_back({side * x, yy, z});
            }
            shapes::Strand(s, pts, w, 0.45f);
        }
        slot = Text(trim, "slot", "main");
    } else if (kind == "collar") {
        const float h = Num(trim, "height", 0.02f), flare = Num(trim, "flare", 0.025f);
        figure::TubeShape t;
        t.segments = 40;
        t.steps = 2;
        t.capStart = t.capEnd = false;
        for (int k = 0; k < 3; ++k) {
            const float f = static_cast<float>(k) / 2;
            // The first ring is the raised, narrow edge and the last lies at the ring's own height
            // with the full flare, so the collar spreads outwards as it comes down.
            t.keys.push_back({ring.center + glm::vec3(0, h * (1 - f), 0), ring.halfWidth + ease + flare * f,
                              ring.halfDepth + ease + flare * f, ring.bones});
        }
        s.Tube(t);
        slot = Text(trim, "slot", "second");
    } else if (kind == "zip") {
        // The zip's range is its own and does not depend on "at".
        const float from = Num(trim, "from", 1.1f), to = Num(trim, "to", 0.94f), phi = Num(trim, "phi", 0.0f);
        std::vector<glm::vec3> pts;
        for (int i = 0; i <= 8; ++i) {
            float yy = from + (to - from) * static_cast<float>(i) / 8;
            const figure::Section r = TrimRing(Json(yy), shape, body, yy);
            pts.push_back(kit::OnRing(r, phi, ease + 0.002f));
        }
        shapes::Strand(s, pts, Num(trim, "width", 0.003f), 0.6f);
        slot = "metal";
    } else if (kind == "hoop") {
        // A ring round the skirt like a planet's.
        const float radius = Num(trim, "radius", 0.3f), thick = Num(trim, "thick", 0.012f);
        const float tilt = glm::radians(Num(trim, "tilt", 8.0f));
        std::vector<glm::vec3> pts;
        for (int i = 0; i <= 64; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / 64;
            // The loop is centred on the body's axis and takes only its height from the ring. The
            // tilt raises the front and lowers the back: a radius of 0.3 at 8 degrees gives about
            // 0.042 each way.
            pts.push_back({std::sin(a) * radius, y + std::cos(a) * radius * std::sin(tilt),
                           std::cos(a) * radius * 0.9f});
        }
        shapes::Strand(s, pts, thick, 0.3f, 10);
        slot = "accent";
    } else if (kind == "bow") {
        const float phi = Num(trim, "phi", 0.0f);
        glm::vec3 at = kit::OnRing(ring, phi, ease + size * 0.3f);
        // The offset is in the body's axes, not turned with phi, so a positive z moves the bow
        // forward even when it sits at the side.
        at += Vec(trim, "offset");
        const float a = glm::radians(phi);
        shapes::Bow(s, at, glm::vec3(std::sin(a), 0, std::cos(a)), size);
        slot = Text(trim, "slot", "accent");
    } else if (kind == "patches") {
        // Here "at" is a list of pairs, a height and an azimuth, and entries of another shape are
        // skipped. Only the sign of the azimuth matters: negative picks the left leg, zero or more
        // the right.
        for (auto& p : figure::ArrayField(trim, "at")) {
            if (!p.is_array() || p.size() != 2) continue;
            float yy = p[0].get<float>();
            const float phi = p[1].get<float>();
            const std::string side = phi < 0 ? "leg_L" : "leg_R";
            const figure::PartRecipe* leg = FindPart(body, side);
            if (!leg) continue;
            const figure::TubeShape t = kit::LimbTo(*leg, yy, 0.0f);
            // The limb is cut at the patch's height, so its last key is the leg's ring there, and
            // the patch is set just in front of it.
            const figure::TubeKey& k = t.keys.back();
            const glm::vec3 at = k.at + glm::vec3(0, 0, k.halfDepth + 0.009f);
            shapes::Plate(s, kit::Outline("roundRect", size * 2), at, {0, 0, 1}, {0, 1, 0}, 0.0015f);
        }
        slot = "second";
    } else {
        // An unknown kind adds nothing, and the rest of the trims still get built.
        return;
    }
    // A count of 0, or patches with no usable entry, leaves no geometry, and no empty piece is
    // added.
    if (s.positions.empty()) return;
    // Taking weights from the garment makes a trim move with the cloth it sits on. With no garment
    // surface at all, the body stands in as the reference. Trims are not added to the shared
    // surface, so one trim does not affect the weights of the next.
    kit::InheritWeights(s, all.positions.empty() ? kit::BodyReference(body) : all);
    out.push_back(Piece(kind, trim, std::move(s), Text(trim, "slot", slot)));
}

}  // namespace

// Trims come last because they need the finished shared surface of all garments for their weights.
// Sections that are absent are skipped, and the pieces come out in the order built, with trims in
// the order of their list.
std::vector<BuiltPiece> BuildGarment(const Json& shape, const figure::Body& body) {
    std::vector<BuiltPiece> out;
    figure::Surface all;
    if (auto it = shape.find("bodice"); it != shape.end()) Bodice(*it, body, out, all);
    if (auto it = shape.find("sleeves"); it != shape.end()) Sleeves(*it, body, out, all);
    if (auto it = shape.find("skirt"); it != shape.end()) Skirt(*it, body, out, all);
    if (auto it = shape.find("legs"); it != shape.end()) Legs(*it, body, out, all);
    for (auto& t : figure::ArrayField(shape, "trims")) Trim(t, shape, body, out, all);
    return out;
}

}  // namespace art::wardrobe
