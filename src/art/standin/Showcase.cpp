/*
 * Assembles a posed, skinned figure in code, with an optional stage round it, and returns its
 * nodes and triangle count. Body, clothes and hair take one path: a few elliptical rings are
 * smoothed into a dense column, lofted to a mesh, folded and moved into place, then weighted to
 * bones by vertex height. The bone numbers in those weights are positions in the returned bone
 * list, so the order in which bones are created matters. Parts bind to the skeleton as it stands
 * when they are added, so the joints are turned only after the last part is in.
 */
#include "art/standin/Showcase.h"

#include <chrono>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawStats.h"
#include "engine/render/Gl.h"
#include "engine/render/GlContext.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ReflectiveFloor.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"

namespace art {

using namespace eng;

namespace {

using Ring = MeshBuilder::Ring;

/// Catmull-Rom through the rings, `steps` rings between each pair.
std::vector<Ring> Smooth(const std::vector<Ring>& keys, int steps = 4) {
    // n keys give (n - 1) * steps + 1 rings: eight keys at four steps make 29. The keys must not
    // be empty, for the last one is read whatever happens.
    std::vector<Ring> out;
    auto at = [&](int i) {
        // An index past either end repeats the end ring, giving the first and last spans the extra
        // neighbour the spline needs.
        return keys[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(keys.size()) - 1))];
    };
    // Gives p1 at t = 0 and p2 at t = 1, so the curve passes through the keys; p0 and p3 only
    // shape the slopes.
    auto cr = [](float p0, float p1, float p2, float p3, float t) {
        return 0.5f * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t +
                       (-p0 + 3 * p1 - 3 * p2 + p3) * t * t * t);
    };
    for (int i = 0; i + 1 < static_cast<int>(keys.size()); ++i)
        for (int s = 0; s < steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            const Ring a = at(i - 1), b = at(i), c = at(i + 1), d = at(i + 2);
            // The curve can swing past its keys and dip below zero near a closed tip, so widths
            // and depths are held at zero.
            out.push_back({cr(a.y, b.y, c.y, d.y, t),
                           std::max(0.0f, cr(a.halfWidth, b.halfWidth, c.halfWidth, d.halfWidth, t)),
                           std::max(0.0f, cr(a.halfDepth, b.halfDepth, c.halfDepth, d.halfDepth, t))});
        }
    // Each span stops one step short of its far key, so the final key has to be added here.
    out.push_back(keys.back());
    return out;
}

/// A joint chain from top to bottom: each vertex follows the two bones around its height.
struct Chain {
    // Each height is the top of its bone's stretch. At least one entry is needed, as Weigh reads
    // the front; that first height has no effect, since vertices above the second joint take the
    // first bone anyway.
    std::vector<std::pair<float, int>> joints;  // height, bone, from the top down
    // Half the height of the zone round a joint in which two bones share a vertex.
    float blend = 0.04f;
    // Compares final y positions with the joints, so the mesh must already be in place. With Chest
    // from 1.15, Spine from 1.0 and blend 0.05, a vertex at 1.02 is 0.7 of the way up the zone
    // from 0.95 to 1.05: Spine gets 0.3 and Chest 0.7.
    void Weigh(Mesh& m) const {
        m.boneIndices.resize(m.positions.size());
        m.boneWeights.resize(m.positions.size());
        for (std::size_t v = 0; v < m.positions.size(); ++v) {
            const float y = m.positions[v].y;
            int bone = joints.front().second, other = bone;
            float w = 1;
            for (std::size_t j = 0; j < joints.size(); ++j)
                if (y <= joints[j].first) bone = joints[j].second;
            // Blend across the joint nearest below and above.
            for (std::size_t j = 1; j < joints.size(); ++j) {
                // The search runs downwards and stops at the first match, so where two zones
                // overlap the higher joint wins.
                const float jy = joints[j].first;
                if (std::abs(y - jy) < blend) {
                    const float t = (y - (jy - blend)) / (2 * blend);  // 0 below, 1 above
                    bone = joints[j].second;
                    other = joints[j - 1].second;
                    w = 1 - t;
                    break;
                }
            }
            m.boneIndices[v] = glm::u16vec4(bone, other, 0, 0);
            m.boneWeights[v] = glm::vec4(w, 1 - w, 0, 0);
        }
    }
};

// Folding comes before the offset because the fold's angle is taken about the y axis, and weighing
// comes last because the chain's heights refer to the placed mesh.
std::shared_ptr<Mesh> LoftMesh(const std::vector<Ring>& keys, glm::vec3 offset, int segments,
                               const Chain& chain, float fold = 0, int steps = 4) {
    MeshBuilder b;
    b.Loft(Smooth(keys, steps), segments);
    auto m = std::make_shared<Mesh>();
    b.Build(*m);
    if (fold != 0) {
        // Folds: radius *= 1 + fold t sin(12 a), t growing down the piece.
        const float top = m->bounds.max.y, bottom = m->bounds.min.y;
        for (auto& p : m->positions) {
            // The floor of 1e-4 keeps a flat piece from dividing by zero. With fold 0.09 the hem's
            // radius swings between 0.91 and 1.09 of its own, while the top edge keeps its shape.
            const float t = (top - p.y) / std::max(top - bottom, 1e-4f);
            // Taken before x changes, so both axes get the same factor and the vertex moves
            // straight in or out.
            const float a = std::atan2(p.z, p.x);
            p.x *= 1 + fold * t * std::sin(12 * a);
            p.z *= 1 + fold * t * std::sin(12 * a);
        }
        // The normals so far describe the unfolded loft and would light the folds as if they were
        // not there.
        m->RecalculateNormals();
    }
    for (auto& p : m->positions) p += offset;
    m->RecalculateBounds();
    chain.Weigh(*m);
    return m;
}

// The second eye is the first mirrored by x to 256 - x, so the centre at 88 gets a twin at 168.
// Brows and blush are written out for each side and must be changed in pairs. Where a feature
// lands on the head is decided by the texture coordinates set in BuildShowcase.
constexpr const char* kFace =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
<defs>
 <radialGradient id="iris" cx="50%" cy="40%" r="60%"><stop offset="0" stop-color="#d8b8ff"/><stop offset="0.6" stop-color="#8a5ad8"/><stop offset="1" stop-color="#4a2a90"/></radialGradient>
 <radialGradient id="blush" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#ff6f9a" stop-opacity="0.55"/><stop offset="1" stop-color="#ff6f9a" stop-opacity="0"/></radialGradient>
 <linearGradient id="lip" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ff3f7f"/><stop offset="1" stop-color="#d81e5b"/></linearGradient>
</defs>
<g>
 <ellipse cx="88" cy="118" rx="24" ry="19" fill="#ffffff"/>
 <circle cx="90" cy="118" r="15" fill="url(#iris)"/>
 <circle cx="90" cy="119" r="7" fill="#2a1040"/>
 <circle cx="95" cy="112" r="4.5" fill="#ffffff"/>
 <circle cx="85" cy="123" r="2" fill="#ffffff"/>
 <path d="M62 114 Q86 92 114 108 L120 100 Q90 84 58 108 Z" fill="#2a1030"/>
</g>
<g transform="translate(256 0) scale(-1 1)">
 <ellipse cx="88" cy="118" rx="24" ry="19" fill="#ffffff"/>
 <circle cx="90" cy="118" r="15" fill="url(#iris)"/>
 <circle cx="90" cy="119" r="7" fill="#2a1040"/>
 <circle cx="95" cy="112" r="4.5" fill="#ffffff"/>
 <circle cx="85" cy="123" r="2" fill="#ffffff"/>
 <path d="M62 114 Q86 92 114 108 L120 100 Q90 84 58 108 Z" fill="#2a1030"/>
</g>
<path d="M72 90 Q88 82 106 88" stroke="#6a3a30" stroke-width="4" fill="none" stroke-linecap="round"/>
<path d="M184 90 Q168 82 150 88" stroke="#6a3a30" stroke-width="4" fill="none" stroke-linecap="round"/>
<ellipse cx="74" cy="158" rx="22" ry="13" fill="url(#blush)"/>
<ellipse cx="182" cy="158" rx="22" ry="13" fill="url(#blush)"/>
<path d="M126 150 Q128 156 131 150" stroke="#d89080" stroke-width="2.5" fill="none"/>
<path d="M110 178 Q120 170 128 175 Q136 170 146 178 Q128 192 110 178 Z" fill="url(#lip)"/>
<ellipse cx="121" cy="177" rx="5" ry="2" fill="#ffffff" opacity="0.7"/>
</svg>)svg";

// Puts a new material in m, letting go of what it held, and returns it so that a setting can
// follow in the same statement.
Material& Gloss(std::shared_ptr<Material>& m, glm::vec4 color) {
    m = Material::Make(color);
    return *m;
}

}  // namespace

// Adds to root without clearing it, and takes only the colours of sky and arches from the look.
void BuildStage(Node& root, const StageLook& look) {
    Node& sky = root.AddChild("sky");
    sky.SetLocalPosition({0, 2, 6});
    auto& skyR = sky.Add<MeshRenderer>();
    {
        MeshBuilder b;
        b.Quad({0, 0, 0}, 14, 9);
        skyR.mesh = std::make_shared<Mesh>();
        b.Build(*skyR.mesh);
    }
    auto skyMat = Material::Make({1, 1, 1, 1}, Material::Shading::Unlit);
    skyMat->gradient = true;
    skyMat->gradientTop = look.skyTop;
    skyMat->gradientBottom = look.skyBottom;
    skyMat->queue = Material::kBackground;
    skyR.SetMaterial(skyMat);

    Node& floor = root.AddChild("floor");
    auto& floorR = floor.Add<MeshRenderer>();
    {
        MeshBuilder b;
        b.Plane({0, 0, 2}, 6, 14);
        floorR.mesh = std::make_shared<Mesh>();
        b.Build(*floorR.mesh);
    }
    auto floorMat = Material::Make({0.78f, 0.55f, 0.86f, 0.55f});
    floorMat->blend = Material::Blend::Alpha;
    floorMat->color.a = 0.4f;
    floorMat->queue = Material::kFloor;
    floorMat->specularStrength = 0.8f;
    floorMat->glossiness = 12;
    floorMat->rimStrength = 0;
    floorR.SetMaterial(floorMat);
    auto& mirror = floor.Add<ReflectiveFloor>();
    mirror.strength = 1.0f;
    mirror.fadeDistance = 1.6f;

    // Neon arches: a wide faint glow under a thin bright core.
    for (int k = 0; k < 5; ++k) {
        const float z = 0.8f + static_cast<float>(k) * 1.3f;
        std::vector<glm::vec3> pts;
        for (int i = 0; i <= 48; ++i) {
            const float a = glm::pi<float>() * static_cast<float>(i) / 48.0f;
            pts.push_back({std::cos(a) * 1.1f, std::sin(a) * 1.9f, z});
        }
        const glm::vec4 tint = k % 2 ? look.archB : look.archA;
        for (int layer = 0; layer < 2; ++layer) {
            auto& line = root.AddChild("arch").Add<LineRenderer>();
            line.points = pts;
            line.width = layer ? 0.025f : 0.11f;
            // The glow is the tint at 35% opacity; the core goes 60% of the way to white, so the
            // default archA (1, 0.45, 0.85) becomes (1, 0.78, 0.94).
            line.color = layer ? glm::mix(tint, glm::vec4(1), 0.6f) : tint * glm::vec4(1, 1, 1, 0.35f);
            auto m = Material::Make({1, 1, 1, 1}, Material::Shading::Unlit);
            m->blend = Material::Blend::Additive;
            m->doubleSided = true;
            line.material = m;
            line.reflect = true;
        }
    }

    Node& key = root.AddChild("key light");
    key.SetEulerAngles({38, 28, 0});
    auto& light = key.Add<Light>();
    light.color = {1.0f, 0.97f, 0.95f};
    light.intensity = 0.9f;
}

// The order is strict: skeleton at rest, parts bound to it, then the pose. The result refers to
// nodes the world owns, so the plain figure pointer goes stale if that node is destroyed.
Showcase BuildShowcase(World& world, bool withStage) {
    Showcase scene;
    // ---- Skeleton
    Node& figure = world.CreateNode("figure");
    scene.figure = &figure;
    figure.Add<Reflected>();
    auto& blob = figure.Add<BlobShadow>();
    blob.radius = 0.3f;
    // Takes a world position, so joints are written as plain heights and not relative to their
    // parents. Each call also appends to scene.bones.
    auto bone = [&](const char* name, Node& parent, glm::vec3 worldPos) -> Node& {
        Node& n = parent.AddChild(name);
        n.SetPosition(worldPos);
        scene.bones.emplace_back(&n);
        return n;
    };
    Node& hips = bone("hips", figure, {0, 0.9f, 0});
    Node& spine = bone("spine", hips, {0, 1.0f, 0});
    Node& chest = bone("chest", spine, {0, 1.1f, 0});
    Node& neck = bone("neck", chest, {0, 1.2f, 0});
    Node& head = bone("head", neck, {0, 1.26f, 0});
    Node& thighL = bone("thighL", hips, {-0.062f, 0.82f, 0});
    Node& shinL = bone("shinL", thighL, {-0.062f, 0.5f, 0});
    Node& thighR = bone("thighR", hips, {0.062f, 0.82f, 0});
    Node& shinR = bone("shinR", thighR, {0.062f, 0.5f, 0});
    Node& armL = bone("armL", chest, {-0.135f, 1.14f, 0});
    Node& foreL = bone("foreL", armL, {-0.135f, 0.9f, 0});
    Node& armR = bone("armR", chest, {0.135f, 1.14f, 0});
    Node& foreR = bone("foreR", armR, {0.135f, 0.9f, 0});
    // These index scene.bones, so they must follow the order of the bone() calls above exactly; a
    // bone slipped in between would shift the later ones and tie meshes to the wrong joints. The
    // figure node itself is not in the list.
    enum { Hips, Spine, Chest, Neck, Head, ThighL, ShinL, ThighR, ShinR, ArmL, ForeL, ArmR, ForeR };

    auto part = [&](const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat) {
        auto& r = figure.AddChild(name).Add<SkinnedMeshRenderer>();
        r.mesh = std::move(mesh);
        r.SetMaterial(std::move(mat));
        r.bones = scene.bones;
        // Takes the skeleton as it stands now for the shape the mesh was modelled in, so it needs
        // the bones assigned first and no joint turned yet.
        r.BindCurrentPose();
        scene.figureTriangles += r.mesh->triangleCount();
        return &r;
    };

    std::shared_ptr<Material> skin, face, dress, skirt, skirt2, hair, shoe, belt;
    Gloss(skin, {1.0f, 0.84f, 0.76f, 1}).specularStrength = 0.14f;
    skin->glossiness = 40;
    // Torso: hips to neck.
    const Chain torso{{{1.3f, Neck}, {1.15f, Chest}, {1.0f, Spine}, {0.9f, Hips}}, 0.05f};
    part("torso",
         LoftMesh({{0.74f, 0.07f, 0.05f},
                   {0.82f, 0.114f, 0.074f},
                   {0.955f, 0.06f, 0.046f},
                   {1.08f, 0.096f, 0.074f},
                   {1.145f, 0.112f, 0.048f},
                   {1.18f, 0.06f, 0.04f},
                   {1.205f, 0.026f, 0.026f},
                   {1.25f, 0.026f, 0.026f}},
                  {0, 0, 0}, 40, torso),
         skin);
    // -1 builds the limbs on the L bones, +1 those on the R bones. The offsets 0.062 and 0.135
    // repeat the bones' own x; if they differed, a limb would swing about a point beside itself.
    for (int side : {-1, 1}) {
        const float x = 0.062f * static_cast<float>(side);
        const Chain leg{{{0.9f, Hips}, {0.8f, side < 0 ? ThighL : ThighR}, {0.5f, side < 0 ? ShinL : ShinR}}};
        part("leg",
             LoftMesh({{0.04f, 0.02f, 0.03f},
                       {0.115f, 0.017f, 0.017f},
                       {0.37f, 0.038f, 0.038f},
                       {0.5f, 0.034f, 0.034f},
                       {0.72f, 0.056f, 0.056f},
                       {0.84f, 0.06f, 0.06f}},
                      {x, 0, 0}, 28, leg),
             skin);
        const float ax = 0.135f * static_cast<float>(side);
        const Chain arm{{{1.2f, Chest}, {1.12f, side < 0 ? ArmL : ArmR}, {0.9f, side < 0 ? ForeL : ForeR}}};
        // The rings of no size at both ends draw the loft to a point and so close it.
        part("arm",
             LoftMesh({{0.58f, 0.0f, 0.0f},
                       {0.6f, 0.018f, 0.012f},
                       {0.66f, 0.013f, 0.011f},
                       {0.9f, 0.02f, 0.02f},
                       {1.1f, 0.026f, 0.026f},
                       {1.16f, 0.03f, 0.03f},
                       {1.18f, 0.0f, 0.0f}},
                      {ax, 0, 0}, 20, arm),
             skin);
        std::shared_ptr<Material> s;
        Gloss(s, {1.0f, 0.25f, 0.62f, 1}).glossiness = 70;
        shoe = s;
        // The shoe lies wholly below the knee zone (0.46 to 0.54), so with the leg's chain it
        // follows the shin alone; there is no foot bone. The offset moves it forward, as the
        // figure faces -z.
        part("shoe",
             LoftMesh({{0.0f, 0.024f, 0.05f},
                       {0.03f, 0.026f, 0.052f},
                       {0.07f, 0.022f, 0.03f},
                       {0.1f, 0.019f, 0.02f}},
                      {x, 0, -0.015f}, 24, leg, 0, 3),
             s);
    }
    // Head with a painted face whose normals bend towards the camera.
    {
        Gloss(face, {1.0f, 0.87f, 0.8f, 1});
        face->faceBend = 0.65f;
        face->specularStrength = 0.15f;
        if (auto img = Image::FromSvg(kFace, 256, 256)) {
            face->texture = Texture::FromImage(*img, Texture::Filter::Linear);
            face->textureDecal = true;
        }
        // With a single joint every vertex follows the head at full weight, so the face does not
        // stretch when the neck bends.
        const Chain chain{{{1.5f, Head}}};
        auto m = LoftMesh({{1.21f, 0.0f, 0.0f},
                           {1.24f, 0.06f, 0.06f},
                           {1.29f, 0.092f, 0.09f},
                           {1.345f, 0.102f, 0.1f},
                           {1.41f, 0.098f, 0.096f},
                           {1.45f, 0.07f, 0.07f},
                           {1.467f, 0.0f, 0.0f}},
                          {0, 0, 0}, 40, chain, 0, 6);
        // Projected from the front: the face covers the front half only.
        m->uvs.resize(m->positions.size());
        for (std::size_t i = 0; i < m->positions.size(); ++i) {
            const glm::vec3 p = m->positions[i];
            // The picture spans 0.2 across and 0.22 in height, centred on 1.335, with v growing
            // downwards: the eyes, at row 118 of 256 (v 0.46), land at height 1.344. Vertices
            // further back get -1, which lies outside the picture.
            m->uvs[i] =
                p.z < 0.02f ? glm::vec2(0.5f + p.x / 0.2f, 0.5f - (p.y - 1.335f) / 0.22f) : glm::vec2(-1);
        }
        part("head", m, face);
    }
    // Bodice and a two-tier ruffled skirt, glittering, in gradients.
    Gloss(dress, {1, 1, 1, 1});
    dress->gradient = true;
    dress->gradientTop = {1.0f, 0.35f, 0.7f, 1};
    dress->gradientBottom = {0.95f, 0.2f, 0.6f, 1};
    dress->glitter = 0.9f;
    dress->glossiness = 60;
    // Shares the torso's chain and lies 0.003 to 0.004 outside its rings at 0.955 and 1.08, so
    // body and cloth bend together and the skin stays covered.
    part(
        "bodice",
        LoftMesh(
            {{0.93f, 0.064f, 0.05f}, {0.955f, 0.063f, 0.049f}, {1.08f, 0.1f, 0.078f}, {1.13f, 0.104f, 0.07f}},
            {0, 0, 0}, 40, torso),
        dress);
    Gloss(belt, {1.0f, 0.8f, 0.25f, 1}).glossiness = 90;
    belt->specularStrength = 0.9f;
    part("belt", LoftMesh({{0.93f, 0.067f, 0.053f}, {0.96f, 0.067f, 0.053f}}, {0, 0, 0}, 40, torso, 0, 2),
         belt);
    Gloss(skirt, {1, 1, 1, 1});
    skirt->gradient = true;
    skirt->gradientTop = {1.0f, 0.45f, 0.78f, 1};
    skirt->gradientBottom = {0.72f, 0.4f, 1.0f, 1};
    skirt->glitter = 1.0f;
    skirt->doubleSided = true;
    // Tied to the hips alone, so the legs step inside the skirt without dragging it along.
    const Chain hipChain{{{1.2f, Hips}}};
    // 96 segments give each of the twelve folds eight, enough to look round. At the hem the
    // half-width of 0.3 runs between 0.273 and 0.327.
    part("skirt",
         LoftMesh({{0.6f, 0.3f, 0.27f}, {0.66f, 0.25f, 0.22f}, {0.8f, 0.13f, 0.1f}, {0.935f, 0.066f, 0.052f}},
                  {0, 0, 0}, 96, hipChain, 0.09f, 6),
         skirt);
    // A copy, taken once the skirt's settings are complete: glitter and double sides carry over,
    // and the new gradient leaves the skirt's own alone.
    skirt2 = std::make_shared<Material>(*skirt);
    skirt2->gradientTop = {1.0f, 0.6f, 0.86f, 1};
    skirt2->gradientBottom = {0.85f, 0.55f, 1.0f, 1};
    part("ruffle",
         LoftMesh(
             {{0.72f, 0.22f, 0.2f}, {0.76f, 0.2f, 0.17f}, {0.86f, 0.12f, 0.095f}, {0.94f, 0.067f, 0.053f}},
             {0, 0, 0}, 96, hipChain, 0.08f, 6),
         skirt2);
    // Hair: a cap and locks falling behind the shoulders, golden at the crown, paler at the tips.
    Gloss(hair, {1, 1, 1, 1});
    hair->gradient = true;
    hair->gradientTop = {1.0f, 0.78f, 0.35f, 1};
    hair->gradientBottom = {1.0f, 0.62f, 0.42f, 1};
    hair->glossiness = 30;
    hair->specularStrength = 0.7f;
    hair->rimStrength = 0.7f;
    // Above 1.26 the hair follows the head alone, which covers the whole cap; further down the
    // locks pass to the neck and then the chest, so their ends hang with the body when the head
    // turns.
    const Chain hairChain{{{1.6f, Head}, {1.2f, Neck}, {1.1f, Chest}}, 0.06f};
    part("cap",
         LoftMesh({{1.405f, 0.106f, 0.104f},
                   {1.43f, 0.104f, 0.102f},
                   {1.46f, 0.084f, 0.084f},
                   {1.482f, 0.05f, 0.05f},
                   {1.49f, 0.0f, 0.0f}},
                  {0, 0.0f, 0.006f}, 40, hairChain, 0.03f, 5),
         hair);
    for (int i = 0; i < 9; ++i) {
        // Nine locks, 25 degrees apart: i = 4 gives 0 degrees, the middle of the back at z 0.1,
        // and the outer two reach just past the sides.
        const float a = glm::radians(-100.0f + 200.0f * static_cast<float>(i) / 8.0f);  // round the back
        const glm::vec3 at(std::sin(a) * 0.1f, 0, std::cos(a) * 0.075f + 0.025f);
        // Lengths vary between 0.26 and 0.34 by a fixed sine, so each build gives the same hair.
        // The tip lies at 1.05 - len, which is 0.75 for i = 0.
        const float len = 0.3f + 0.04f * std::sin(static_cast<float>(i) * 2.3f);
        part("lock",
             LoftMesh({{1.4f - len - 0.35f, 0.0f, 0.0f},
                       {1.4f - len - 0.3f, 0.022f, 0.014f},
                       {1.2f, 0.03f, 0.018f},
                       {1.42f, 0.028f, 0.02f},
                       {1.44f, 0.0f, 0.0f}},
                      at, 14, hairChain, 0, 4),
             hair);
    }

    // ---- Pose: a catwalk step with a hand on the hip.
    hips.SetLocalEulerAngles({0, -8, 3});
    chest.SetLocalEulerAngles({0, 10, -4});
    head.SetLocalEulerAngles({-4, -6, 3});
    thighL.SetLocalEulerAngles({-14, 0, 2});
    shinL.SetLocalEulerAngles({16, 0, 0});
    thighR.SetLocalEulerAngles({8, 0, -2});
    shinR.SetLocalEulerAngles({4, 0, 0});
    armL.SetLocalEulerAngles({0, 0, -12});
    foreL.SetLocalEulerAngles({-18, 0, -4});
    armR.SetLocalEulerAngles({0, 0, 28});
    foreR.SetLocalEulerAngles({0, 0, -75});

    // Sparkles round the figure and hearts drifting up.
    {
        World::BuildScope scope(world);
        auto& sparkle = figure.AddChild("sparkles").Add<ParticleSystem>();
        sparkle.node().SetLocalPosition({0, 0.75f, 0});
        sparkle.shape = ParticleSystem::Shape::Box;
        sparkle.boxSize = {0.8f, 1.4f, 0.5f};
        sparkle.sprite = ParticleSystem::Sprite::Star;
        sparkle.rateOverTime = 14;
        sparkle.startLifetime = {0.8f, 1.6f};
        sparkle.startSpeed = {0.02f, 0.08f};
        sparkle.startSize = {0.04f, 0.1f};
        sparkle.startRotation = {0, 45};
        sparkle.startColor = {1, 0.95f, 0.7f, 1};
        sparkle.startColor2 = {1, 0.7f, 0.95f, 1};
        // A star swells from a fifth of its size to full at 30% of its life, then shrinks to
        // nothing, so it does not vanish abruptly.
        sparkle.sizeOverLife = {{0, 0.2f}, {0.3f, 1}, {1, 0}};
        auto& hearts = figure.AddChild("hearts").Add<ParticleSystem>();
        hearts.node().SetLocalPosition({0, 0.05f, 0});
        hearts.shape = ParticleSystem::Shape::Cone;
        hearts.radius = 0.35f;
        hearts.coneAngle = 20;
        hearts.sprite = ParticleSystem::Sprite::Heart;
        hearts.blend = Material::Blend::Alpha;
        hearts.rateOverTime = 3;
        hearts.startLifetime = {2, 3};
        hearts.startSpeed = {0.25f, 0.4f};
        hearts.startSize = {0.05f, 0.09f};
        hearts.startColor = {1, 0.35f, 0.6f, 0.9f};
        hearts.startColor2 = {1, 0.6f, 0.85f, 0.9f};
        // Only the opacity changes: a heart that lives 2 s fades in over its first 0.3 s and out
        // over its last 0.4 s.
        hearts.colorOverLife = {{0, glm::vec4(1, 1, 1, 0)},
                                {0.15f, glm::vec4(1)},
                                {0.8f, glm::vec4(1)},
                                {1, glm::vec4(1, 1, 1, 0)}};
    }

    // The stage hangs under a root of its own, so moving the figure leaves it where it is.
    if (withStage) BuildStage(world.CreateNode("stage"), StageLook{});
    return scene;
}

}  // namespace art
