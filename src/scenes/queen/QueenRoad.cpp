/*
 * Builds the road's stands and skies as templates. MakeQueenRoadTemplates only wraps build
 * functions; when one runs on a root it hangs a lit and an unlit mesh there, adds a QueenEventRoad
 * and hands it pointers to the positions, labels and pictures, which start blank or hidden. The
 * meshes and their two materials come from SharedKit, made once and used by all the stands.
 * ProvideQueenAssets registers makers for the skies and the name tags under their keys. A stand
 * has its surface at about y 0, climbs towards -z and is read from +z.
 */
#include "scenes/queen/QueenRoad.h"

#include <fmt/format.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "art/maps/Batch.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "foundation/ui/WorldCanvasView.h"
#include "progression/queen/QueenEventRoad.h"
#include "progression/queen/QueenRoadProps.h"
#include "progression/queen/TriggerCongratsFirework.h"
#include "scenes/kit/Kit.h"
#include "scenes/kit/KitArt.h"
#include "scenes/queen/QueenArt.h"
#include "scenes/queen/QueenPictures.h"

namespace scenes {
namespace {

using queen_art::Picture;
using queen_art::Sprites;

using art::maps::Batch;
using art::maps::Place;
using glm::vec3;
using glm::vec4;

// A rank's tile: 1.6 long, one step of 0.22 above the one before.
constexpr float kTile = 1.6f, kStep = 0.22f, kWidth = 1.5f, kDepth = 0.5f;

vec4 Hex(unsigned rgb) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1};
}

// Looked up by the tier itself, so row 0 of kTiers is an empty filler. Side and top go into the
// lit mesh, trim into the unlit one.
struct TierLook {
    vec4 top, side, trim;
};
// Tier 1 candy pink, 2 lilac, 3 aqua, 4 peach gold, 5 ruby.
const TierLook kTiers[6] = {{},
                            {Hex(0xff8fc8), Hex(0xa8267a), Hex(0xffe27a)},
                            {Hex(0xc0a0ff), Hex(0x5a2eb0), Hex(0xffe27a)},
                            {Hex(0x8ee0ff), Hex(0x1e6fa8), Hex(0xfff3b0)},
                            {Hex(0xffd27a), Hex(0xb0661a), Hex(0xfff7d0)},
                            {Hex(0xff7aa0), Hex(0x8e1240), Hex(0xffd54f)}};

// The base colour is white because the colours come with the shapes added to each Batch, so one
// material serves all tiers and points. It is shared: a change to it shows on every stand.
std::shared_ptr<eng::Material> Lit() {
    auto m = eng::Material::Make({1, 1, 1, 1});
    m->rimStrength = 0.3f;
    m->specularStrength = 0.6f;
    m->glossiness = 40;
    m->wrap = 0.6f;
    return m;
}

std::shared_ptr<eng::Material> Glow() {
    auto m = eng::Material::Make({1, 1, 1, 1}, eng::Material::Shading::Unlit);
    m->name = "queen glow";
    return m;
}

void AddMesh(eng::Node& root, const char* name, std::shared_ptr<eng::Mesh> mesh,
             std::shared_ptr<eng::Material> material) {
    auto& r = root.AddChild(name).Add<eng::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.SetMaterial(std::move(material));
}

/// What every copy of the road shares.
struct Kit {
    std::shared_ptr<eng::Material> lit = Lit(), glow = Glow();
    // Slot 0 stays null: the slots go by tier, 1 to 5, and RoadPiece uses the tier as the index
    // without a check.
    std::shared_ptr<eng::Mesh> tiles[6], tileTrims[6];
    std::shared_ptr<eng::Mesh> start, startGlow, middle, middleGlow, last, lastGlow;
};

// The tile lies round its root's origin and is 0.5 deep. The next one is only 0.22 higher, so its
// body reaches below this one's top and no gap opens between the steps. Body and trim are separate
// batches because the lit and the glowing parts need different materials.
void TileMesh(Kit& kit, int tier) {
    const TierLook& look = kTiers[tier];
    Batch body, trim;
    const auto box = art::maps::Box();
    body.Add(box, Place({0, -kDepth * 0.5f, 0}, {}, {kWidth, kDepth, kTile}), look.side);
    // The glossy top stands a little proud of the body, so their faces never fight.
    body.Add(box, Place({0, -0.015f, 0}, {}, {kWidth - 0.08f, 0.04f, kTile - 0.02f}), look.top);
    for (float x : {-kWidth * 0.5f, kWidth * 0.5f})
        trim.Add(box, Place({x, -0.01f, 0}, {}, {0.06f, 0.05f, kTile}), look.trim);
    // Only the front edge, on the camera's side, gets a strip; the back edge runs up against the
    // next step.
    trim.Add(box, Place({0, -0.01f, kTile * 0.5f}, {}, {kWidth, 0.05f, 0.05f}), look.trim);
    kit.tiles[tier] = body.Build("queen tile");
    kit.tileTrims[tier] = trim.Build("queen tile trim");
}

/// A round platform of `radius`, its top at 0, with a glowing rim.
void Platform(Batch& body, Batch& glow, float radius, vec4 side, vec4 top, vec4 rim) {
    body.Add(art::maps::Cylinder(32), Place({0, -kDepth, 0}, {}, {radius, kDepth - 0.04f, radius}), side);
    body.Add(art::maps::Cylinder(32), Place({0, -0.04f, 0}, {}, {radius - 0.06f, 0.04f, radius - 0.06f}),
             top);
    std::vector<vec3> ring;
    for (int i = 0; i < 48; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / 48;
        ring.push_back({std::cos(a) * radius, 0.0f, std::sin(a) * radius});
    }
    // The last argument closes the tube, so the 48 points stop one step short of a full turn;
    // repeating the first would add a segment of no length.
    glow.Add(art::maps::Tube(ring, 0.035f, 6, true), glm::mat4(1), rim);
}

/// An arch of gold tube over the stand, behind where she stands.
void Arch(Batch& glow, float width, float height, float z, vec4 colour) {
    // Half an ellipse from the foot at +width / 2 over the peak to the other foot. Both ends are
    // included, so 32 steps give 33 points, and the balls on every fourth point fall on both feet
    // and the peak, nine in all.
    std::vector<vec3> path;
    for (int i = 0; i <= 32; ++i) {
        const float a = glm::pi<float>() * static_cast<float>(i) / 32;
        path.push_back({std::cos(a) * width * 0.5f, std::sin(a) * height, z});
    }
    glow.Add(art::maps::Tube(path, 0.05f, 8), glm::mat4(1), colour);
    for (int i = 0; i <= 32; i += 4)
        glow.Add(art::maps::Ball(3, 6), Place(path[static_cast<std::size_t>(i)], {}, vec3(0.09f)),
                 Hex(0xffffff));
}

// Each block makes one kind of point. The platform radii 1.1, 1.3 and 1.6 appear again as the
// reach in StartPoint, MiddlePoint and LastPoint, where they put the name plate at the front edge,
// so change them in pairs.
void PointMeshes(Kit& kit) {
    {
        Batch body, glow;
        Platform(body, glow, 1.1f, Hex(0xe0569f), Hex(0xfff0f8), Hex(0xff9ad2));
        for (float x : {-0.9f, 0.9f}) {
            body.Add(art::maps::Cylinder(12), Place({x, 0, -0.2f}, {}, {0.07f, 1.2f, 0.07f}), Hex(0xffffff));
            glow.Add(art::maps::Ball(4, 8), Place({x, 1.3f, -0.2f}, {}, vec3(0.16f)), Hex(0xff7ac8));
        }
        kit.start = body.Build("queen start");
        kit.startGlow = glow.Build("queen start glow");
    }
    {
        Batch body, glow;
        Platform(body, glow, 1.3f, Hex(0xc9922a), Hex(0xfff3c8), Hex(0xffe27a));
        Arch(glow, 2.2f, 2.3f, -0.45f, Hex(0xffd54f));
        kit.middle = body.Build("queen hundred");
        kit.middleGlow = glow.Build("queen hundred glow");
    }
    {
        Batch body, glow;
        Platform(body, glow, 1.6f, Hex(0xb01e62), Hex(0xffe0ef), Hex(0xffe27a));
        body.Add(art::maps::Cylinder(32), Place({0, 0, 0}, {}, {1.1f, 0.12f, 1.1f}), Hex(0xffd54f));
        Arch(glow, 2.8f, 2.9f, -0.6f, Hex(0xffe27a));
        // The crown over the dais.
        const vec4 gold = Hex(0xffc83a);
        // The band spans 3.0 to 3.22, just clear of the arch's peak at 2.9 and in the same plane.
        // Its points are set at 3.2, a little under the band's rim, so they do not float above it.
        body.Add(art::maps::Cylinder(24), Place({0, 3.0f, -0.6f}, {}, {0.55f, 0.22f, 0.55f}), gold);
        for (int i = 0; i < 7; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / 7;
            const vec3 at{std::cos(a) * 0.5f, 3.2f, -0.6f + std::sin(a) * 0.5f};
            body.Add(art::maps::Cone(8), Place(at, {}, {0.12f, 0.45f, 0.12f}), gold);
            glow.Add(art::maps::Ball(3, 6), Place(at + vec3(0, 0.5f, 0), {}, vec3(0.07f)),
                     i % 2 ? Hex(0xff3d9a) : Hex(0x7fe8ff));
        }
        kit.last = body.Build("queen dais");
        kit.lastGlow = glow.Build("queen dais glow");
    }
}

// Made on the first call and kept until the program ends, so the first stand pays for the building
// and later ones copy only shared pointers. Editing a mesh through one stand would change it on
// the others.
const Kit& SharedKit() {
    static const Kit kit = [] {
        Kit k;
        for (int tier = 1; tier <= 5; ++tier) TileMesh(k, tier);
        PointMeshes(k);
        return k;
    }();
    return kit;
}

// ---- The stand's world canvases

eng::Node& WorldCanvas(eng::Node& parent, const char* name, vec3 at, glm::vec2 size, float scale) {
    // The size is in canvas units and the scale turns it into the world's: 300 by 360 at 0.0015 is
    // a card 0.45 by 0.54.
    eng::Node& n = parent.AddChild(name);
    auto& canvas = n.Add<eng::ui::Canvas>();
    canvas.renderMode = eng::ui::RenderMode::World;
    canvas.depthTest = true;  // the road's signs stay behind her and the steps before them
    n.Add<WorldCanvasView>();
    kit::Place(n, {0, 0}, size);
    // Set after kit::Place, which positions the node too, so that the world position is the one
    // that stays.
    n.SetLocalPosition(at);
    n.SetLocalScale(scale);
    n.SetLocalEulerAngles({0, 180, 0});  // a canvas faces its node's -z: turned to the camera at +z
    return n;
}

/// The plate on the stand's front step: the name and the stars.
void NamePlate(eng::Node& root, QueenEventRoad& road, float frontZ) {
    auto& sprites = Sprites(root);
    // 1400 by 200 at 0.001 is 1.4 by 0.2, which fits the tile's width of 1.5 and the step of 0.22.
    // The plate is centred half a step down and stands 0.01 before the front, so the two faces do
    // not flicker.
    eng::Node& plate = WorldCanvas(root, "plate", {0, -kStep * 0.5f, frontZ + 0.01f}, {1400, 200}, 0.001f);
    auto& name =
        kit::Label(plate, "characterName", "", {-90, 0}, {640, 170}, 110, kit::kWhite, 8, kit::kPlum);
    road.characterName = &name;
    Picture(plate, "star", sprites.Svg("queen.star", queen_art::Star(), {100, 100}), {320, 0}, {130, 130});
    road.characterStar =
        &kit::Label(plate, "characterStar", "", {520, 0}, {240, 160}, 104, kit::kWhite, 8, kit::kGoldDark);
    // Aligned left so that the number starts beside the star whatever its length: the star ends at
    // 385 and this box begins at 400.
    road.characterStar->alignment = eng::ui::Alignment::Left;
}

/// The "+N" badge over where she stands: a gold pill, its label, a star. Shown on the player's stand.
void StarBadge(eng::Node& root, QueenEventRoad& road) {
    auto& sprites = Sprites(root);
    eng::Node& holder = root.AddChild("starAddedHolder");
    holder.SetLocalPosition({0, 1.72f, 0});
    eng::Node& badge = holder.AddChild("addStarEffect");
    auto& canvas = badge.Add<eng::ui::Canvas>();
    canvas.renderMode = eng::ui::RenderMode::World;
    canvas.depthTest = true;  // drawn with the road's other signs
    badge.Add<WorldCanvasView>();
    kit::Place(badge, {0, 0}, {44, 22});
    badge.SetLocalPosition({0, 0.08f, 0});
    // Mirrored across: read from the camera at +z without a turn.
    badge.SetLocalScale({-0.0075f, 0.0075f, 0.0075f});
    auto& pill = badge.Add<eng::ui::Image>();
    pill.sprite = sprites.Svg("queen.badge", queen_art::StarBadge(), {160, 80}, {40, 40, 40, 40});
    pill.type = eng::ui::Image::Type::Sliced;
    road.characterStarAdded = &kit::Label(badge, "characterStarAdded", "", {-4, 0}, {30, 18}, 14, kit::kWhite,
                                          1.2f, kit::kGoldDark);
    // The same key, drawing and size as the star on the name plate; the sprite is asked for by
    // key, so the two calls have to agree.
    Picture(badge, "star", sprites.Svg("queen.star", queen_art::Star(), {100, 100}), {15, 0}, {14, 14});
    badge.SetActive(false);
}

QueenEventRoad& Stand(eng::Node& root, vec3 next) {
    auto& road = root.Add<QueenEventRoad>();
    // The offset leads from this root to where the following stand's root goes, so each piece
    // carries its own spacing. The player's place gets no offset and stays at the root's origin,
    // the middle of the surface.
    eng::Node& end = root.AddChild("endPos");
    end.SetLocalPosition(next);
    road.endPos = &end;
    road.playerStantPos = &root.AddChild("playerStantPos");
    return road;
}

void RoadPiece(eng::Node& root, int tier) {
    const Kit& k = SharedKit();
    AddMesh(root, "tile", k.tiles[tier], k.lit);
    AddMesh(root, "trim", k.tileTrims[tier], k.glow);
    QueenEventRoad& road = Stand(root, {0, kStep, -kTile});
    NamePlate(root, road, kTile * 0.5f);
    // The rival's card, standing at the tile's edge: her picture and, under it, her place on the road.
    eng::Node& card = WorldCanvas(root, "rival", {0.56f, 0.46f, 0.2f}, {300, 360}, 0.0015f);
    // Replaces the turn WorldCanvas made, so the 180 has to be repeated; without it the card would
    // show the camera its back. The -8 tilts it.
    card.SetLocalEulerAngles({-8, 180, 0});
    auto& frame =
        Picture(card, "frame", Sprites(root).Svg("kit.card", kit::art::Card(), {120, 120}, {40, 40, 40, 40}),
                {0, -6}, {312, 372});
    frame.type = eng::ui::Image::Type::Sliced;
    frame.preserveAspect = false;
    frame.node().SetActive(false);
    // No sprite yet, and the node is switched off below until there is a rival to show. Portraits
    // are drawn at 200 by 240, close to the proportions of 290 by 350, so filling the box without
    // keeping the aspect barely stretches them.
    road.botImg = &Picture(card, "botImg", nullptr, {0, 0}, {290, 350});
    road.botImg->preserveAspect = false;
    // A child of the picture, so the rank shows and hides with it and needs no switch of its own.
    eng::Node& pill = road.botImg->node().AddChild("rankPill");
    kit::Place(pill, {0, -150}, {180, 80});
    auto& bg = pill.Add<eng::ui::Image>();
    bg.sprite = Sprites(root).Svg("kit.pill", kit::art::Pill(), {120, 80}, {40, 40, 40, 40});
    bg.type = eng::ui::Image::Type::Sliced;
    road.characterRank = &kit::Label(pill, "characterRank", "", {0, 0}, {160, 70}, 54, kit::kMagenta);
    road.botImg->node().SetActive(false);
    StarBadge(root, road);
}

eng::ParticleSystem& Firework(eng::Node& parent, const char* name, vec3 at, vec4 a, vec4 b) {
    auto& p = parent.AddChild(name).Add<eng::ParticleSystem>();
    p.node().SetLocalPosition(at);
    p.playOnAwake = false;
    p.looping = false;
    p.duration = 1.6f;
    p.rateOverTime = 0;
    // Three bursts, 180 stars together, with nothing between them as the rate is 0. The last
    // leaves at 1.1 s, inside the duration of 1.6, and its stars live up to 1.5 s, so the show is
    // over about 2.6 s after it starts.
    p.bursts = {{0, 70}, {0.55f, 60}, {1.1f, 50}};
    p.shape = eng::ParticleSystem::Shape::Sphere;
    p.radius = 0.05f;
    p.sprite = eng::ParticleSystem::Sprite::Star;
    p.startLifetime = {0.9f, 1.5f};
    p.startSpeed = {2.2f, 3.4f};
    p.startSize = {0.06f, 0.13f};
    p.startColor = a;
    p.startColor2 = b;
    p.gravity = 0.25f;
    p.drag = 1.2f;
    p.sizeOverLife = {{0, 0.4f}, {0.2f, 1}, {1, 0}};
    p.simulationSpace = eng::ParticleSystem::Space::World;
    return p;
}

/// Fireworks over a hundred, set off when she lands on it.
void Fireworks(eng::Node& root, float height) {
    eng::Node& zone = root.AddChild("TriggerCongratsFirework");
    // A trigger only, so it does not block her way. Centred at 0.8 and 1.6 high, the box reaches
    // from the surface up to 1.6.
    auto& box = zone.Add<eng::BoxCollider>();
    box.isTrigger = true;
    box.center = {0, 0.8f, 0};
    box.size = {0.8f, 1.6f, 0.8f};
    auto& show = zone.Add<TriggerCongratsFirework>();
    show.particle = {
        &Firework(zone, "fireworkLeft", {-1.6f, height, -1.2f}, Hex(0xff5fb1), Hex(0xffe27a)),
        &Firework(zone, "fireworkRight", {1.6f, height + 0.4f, -1.4f}, Hex(0x7fe8ff), Hex(0xffffff)),
        &Firework(zone, "fireworkTop", {0, height + 1.1f, -2.0f}, Hex(0xffd54f), Hex(0xff3d9a))};
    // Switched on by the road for a walk that comes this way: while the road is laid out every stand
    // passes where she waits, and a visit may begin with her standing on a hundred.
    zone.SetActive(false);
}

/// A point on the road: a platform of its own, `reach` from its middle to its front step, and with
/// fireworks `fireworksAt` high when it is a hundred or the last.
void Point(eng::Node& root, const std::shared_ptr<eng::Mesh>& body, const std::shared_ptr<eng::Mesh>& glow,
           float reach, float next, float fireworksAt) {
    const Kit& k = SharedKit();
    AddMesh(root, "platform", body, k.lit);
    AddMesh(root, "glow", glow, k.glow);
    QueenEventRoad& road = Stand(root, {0, kStep, -next});
    NamePlate(root, road, reach);
    StarBadge(root, road);
    if (fireworksAt > 0) Fireworks(root, fireworksAt);
}

// A height of 0 means no fireworks and no trigger zone. The next tile's middle is 1.6 ahead, so
// its front edge at 0.8 cuts 0.3 into the platform's radius of 1.1 and rises out of it as a step.
void StartPoint(eng::Node& root) { Point(root, SharedKit().start, SharedKit().startGlow, 1.1f, kTile, 0); }
// 2.1 is the radius of 1.3 plus half a tile, 0.8, so the next tile begins where the platform ends.
// LastPoint uses the same sum: 1.6 + 0.8 = 2.4.
void MiddlePoint(eng::Node& root) {
    Point(root, SharedKit().middle, SharedKit().middleGlow, 1.3f, 2.1f, 2.6f);
}
void LastPoint(eng::Node& root) { Point(root, SharedKit().last, SharedKit().lastGlow, 1.6f, 2.4f, 3.4f); }

// Only stores the function, which runs later on a root it is given, so whatever it captures must
// still be valid then.
std::shared_ptr<const eng::Template> Make(std::string name, std::function<void(eng::Node&)> build) {
    return std::make_shared<const eng::Template>(eng::Template{std::move(name), std::move(build)});
}

// ---- Skies

struct SkyLook {
    vec4 top, middle, bottom, glow;
};
// One a tier, brightening towards the crown: dusk, violet twilight, starry blue, aurora, sunrise, gold.
const SkyLook kSkies[6] = {
    {Hex(0x1e0840), Hex(0x6a2a90), Hex(0xe06aa8), Hex(0x8a3a9a)},
    {Hex(0x100830), Hex(0x4a2a9a), Hex(0xb07ae0), Hex(0x5a3aa8)},
    {Hex(0x040c2a), Hex(0x1a3a8a), Hex(0x5aa8e8), Hex(0x2a5aa8)},
    {Hex(0x041a2a), Hex(0x0e6a7a), Hex(0x5ae0b8), Hex(0x1a7a8a)},
    {Hex(0x3a1a5a), Hex(0xd8506a), Hex(0xffc080), Hex(0xc86a8a)},
    {Hex(0x4a0a3a), Hex(0xe87a20), Hex(0xffe08a), Hex(0xd89040)},
};

std::shared_ptr<eng::Mesh> SkyDome(const SkyLook& look) {
    art::maps::Shape dome;
    const int rings = 10, segments = 28;
    for (int i = 0; i <= rings; ++i) {
        const float el = -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / rings;
        const float h = std::sin(el);
        // Below the horizon a sea of cloud in the glow colour; above, up through the middle to the top.
        vec4 c = glm::mix(look.middle, look.top, (h - 0.4f) / 0.6f);
        // Both branches give the bottom colour at the horizon, so they meet without a jump. At h =
        // 0.2 the colour is halfway to the middle one, at 0.4 it reaches it and at 0.7 it is
        // halfway on to the top; at -0.4 and below it is all glow.
        if (h < 0)
            c = glm::mix(look.bottom, look.glow, std::min(1.0f, -h * 2.5f));
        else if (h < 0.4f)
            c = glm::mix(look.bottom, look.middle, h / 0.4f);
        // The last column repeats the first to close the circle, so a row holds 29 vertices, not
        // 28; the quads below step by that number.
        for (int j = 0; j <= segments; ++j) {
            const float az = glm::two_pi<float>() * static_cast<float>(j) / segments;
            const vec3 d(std::cos(el) * std::cos(az), h, std::cos(el) * std::sin(az));
            dome.Vertex(d, -d);
            dome.colors.push_back(c);
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(rings); ++i)
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j)
            dome.Quad(i * row + j, i * row + j + 1, (i + 1) * row + j + 1, (i + 1) * row + j);
    Batch b;
    b.Add(dome, Place({0, 0, 0}, {}, vec3(150)), vec4(1));
    // Soft clouds round the horizon and below.
    const auto puff = art::maps::Ball(4, 10);
    // Sines of the index, not random numbers, scatter the clouds, so the ring is uneven yet the
    // same each time. The elevation stays between -0.31 and -0.13, below the horizon, and the
    // centres at 120 lie inside the dome's 150.
    for (int i = 0; i < 26; ++i) {
        const float az =
            glm::two_pi<float>() * static_cast<float>(i) / 26 + 0.3f * std::sin(static_cast<float>(i) * 2.1f);
        const float el = -0.22f + 0.09f * std::sin(static_cast<float>(i) * 1.7f);
        const vec3 d(std::cos(el) * std::cos(az), std::sin(el), std::cos(el) * std::sin(az));
        const float size = 14 + 6 * std::sin(static_cast<float>(i) * 3.3f);
        b.Add(puff, Place(d * 120.0f, {}, {size * 1.8f, size * 0.55f, size}),
              glm::mix(look.bottom, look.glow, 0.6f));
    }
    return b.Build("queen sky");
}

eng::Template SkyTemplate(int index) {
    const SkyLook look = kSkies[index];
    // Built once for the template and captured, so its copies share the mesh, while the material
    // is made anew for each copy.
    auto dome = SkyDome(look);
    return {fmt::format("Sky_0{}", index + 1), [look, dome](eng::Node& root) {
                root.Add<FollowMainCamera>();
                auto m = eng::Material::Make({1, 1, 1, 1}, eng::Material::Shading::Unlit);
                // The background queue draws the sky before the road, which then covers it. The
                // dome is seen from inside, so both sides have to be drawn.
                m->queue = eng::Material::kBackground;
                m->doubleSided = true;
                AddMesh(root, "dome", dome, m);
                // Sparkles drifting past, near enough to see them move.
                auto& p = root.AddChild("sparkles").Add<eng::ParticleSystem>();
                p.shape = eng::ParticleSystem::Shape::Sphere;
                p.radius = 14;
                p.radiusThickness = 0.6f;
                p.rateOverTime = 22;
                p.prewarm = true;
                p.sprite = eng::ParticleSystem::Sprite::Star;
                p.startLifetime = {3, 5};
                p.startSpeed = {0.05f, 0.25f};
                p.startSize = {0.08f, 0.2f};
                p.startColor = look.glow;
                p.startColor2 = {1, 1, 1, 1};
                p.sizeOverLife = {{0, 0}, {0.3f, 1}, {1, 0}};
                // In world space the stars already out keep their places when the root moves with
                // its follower, which is what makes them drift past.
                p.simulationSpace = eng::ParticleSystem::Space::World;
            }};
}

}  // namespace

QueenRoadTemplates MakeQueenRoadTemplates() {
    QueenRoadTemplates t;
    // The tier is captured by value because the functions run after the loop has ended. Slot 0 of
    // road is left as it is, in step with kTiers and the kit's slots.
    for (int tier = 1; tier <= 5; ++tier)
        t.road[tier] =
            Make(fmt::format("QueenRoad_{}", tier), [tier](eng::Node& root) { RoadPiece(root, tier); });
    t.startPoint = Make("QueenStartPoint", StartPoint);
    t.middlePoint = Make("QueenMiddlePoint", MiddlePoint);
    t.lastPoint = Make("QueenLastPoint", LastPoint);
    return t;
}

void ProvideQueenAssets(eng::AssetStore& store) {
    // Index 0 goes in as Sky_01 and 5 as Sky_06. The range has to match the six rows of kSkies,
    // since SkyTemplate does not check its index.
    for (int i = 0; i < 6; ++i)
        store.Provide<eng::Template>(fmt::format("Sky/Sky_0{}.prefab", i + 1),
                                     [i] { return std::make_shared<eng::Template>(SkyTemplate(i)); });
    for (const queen_art::NameTagLook& look : queen_art::kNameTagLooks)
        store.Provide<eng::Image>(
            look.key,
            [look] {
                // The maker holds its own copy of the row, whose pointers lead to string literals,
                // so it can run at a later time. An empty text or a failed rasterising ends in a
                // null picture. 480 by 180 repeats the size NameTag draws at.
                const std::string svg = queen_art::NameTag(look);
                auto picture = svg.empty() ? std::nullopt : eng::Image::FromSvg(svg, 480, 180);
                return picture ? std::make_shared<eng::Image>(std::move(*picture)) : nullptr;
            },
            eng::Work::Worker);
}

}  // namespace scenes
