/*
 * Builds an audience of low-polygon viewers with random looks and turns it into skinned meshes.
 * Crowd::Add draws a Look with Pick, adds the viewer's nodes to the shared layout and puts its
 * shapes into one batch, each in the space of the node that moves it; Bone links batch bone
 * numbers to layout nodes. Once the viewers are added, Finish cuts the batch into stretches and
 * translates their bones to layout numbers. MakeCrowd then needs the real nodes listed by those
 * same numbers.
 */
#include "art/maps/Crowd.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <limits>

#include "art/figure/FigureRecipe.h"
#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace art::maps {
namespace {

// The shapes every viewer is made of, built once.
struct Kit {
    Shape box = Box();
    Shape head = Ball(3, 5);
    Shape knob = Ball(2, 4);
    Shape eye = Disc(3);
    Shape hat = Cylinder(6);
    Shape skirt = Lathe({{0, 0}, {1, 0}, {0.62f, 1}, {0, 1}}, 5);
    // Hips, waist, chest and shoulders of a body that is 1 high and 1 in radius at the hips.
    Shape torso = Lathe({{0, 0}, {1, 0.05f}, {0.86f, 0.5f}, {0.95f, 0.82f}, {0, 1}}, 4);
};
// The static is built at the first call and shared by every viewer after that.
const Kit& Shapes() {
    static const Kit kit;
    return kit;
}

// Pick draws a number from 0 to 7 and casts it to Hair, so a style added or removed here needs
// that range changed too.
enum class Hair { Bob, Long, Bun, Ponytail, Puff, Pigtails, Short, Cap };
enum class Hold { Nothing, Phone, Stick, Clap };

}  // namespace

struct Crowd::Look {
    glm::vec4 skin, hair, top, bottom, accent;
    Hair style;
    Hold hold;
    bool skirt, longSleeves;
    float scale;
};

// Pick chooses from both lists for each viewer and cannot draw from an empty one, hence the
// fallback colours. Looks come from one seeded generator, so they depend on the seed and on the
// order of the Add calls.
Crowd::Crowd(NodeLayout& layout, std::string name, CrowdPalette palette, std::uint32_t seed)
    : layout_(layout), name_(std::move(name)), palette_(std::move(palette)), random_(seed) {
    if (palette_.clothes.empty()) palette_.clothes = {{0.9f, 0.5f, 0.7f, 1}};
    if (palette_.accents.empty()) palette_.accents = {{1, 0.85f, 0.4f, 1}};
}

Crowd::Look Crowd::Pick(Pose pose) {
    // The range includes its upper end, so the list must not be empty: size() - 1 would wrap round
    // to a huge number.
    auto pick = [this](const auto& list) -> const auto& {
        return list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(random_)];
    };
    auto chance = [this](float p) { return std::uniform_real_distribution<float>(0, 1)(random_) < p; };
    const auto lib = figure::Library::Default();
    Look l;
    l.skin = lib->skins.empty() ? glm::vec4(0.95f, 0.8f, 0.7f, 1) : pick(lib->skins).color;
    if (lib->hairColors.empty()) {
        l.hair = {0.3f, 0.18f, 0.12f, 1};
    } else {
        const figure::HairColor& h = pick(lib->hairColors);
        l.hair = glm::mix(h.top, h.bottom, 0.4f);
    }
    l.top = pick(palette_.clothes);
    // Draws again until the bottom differs from the top; the size test lets a palette of one
    // colour leave the loop.
    do {
        l.bottom = pick(palette_.clothes);
    } while (palette_.clothes.size() > 1 && l.bottom == l.top);
    l.accent = pick(palette_.accents);
    l.style = static_cast<Hair>(std::uniform_int_distribution<int>(0, 7)(random_));
    l.skirt = chance(0.4f);
    l.longSleeves = chance(0.5f);
    const float r = std::uniform_real_distribution<float>(0, 1)(random_);
    // Unless cheering, r splits into 24% phones, 14% sticks, 18% clapping and 44% empty hands: r =
    // 0.3 gives a stick. Cheering viewers hold a stick half the time and nothing otherwise.
    l.hold = pose == Pose::Cheering ? (chance(0.5f) ? Hold::Stick : Hold::Nothing)
             : r < 0.24f            ? Hold::Phone
             : r < 0.38f            ? Hold::Stick
             : r < 0.56f            ? Hold::Clap
                                    : Hold::Nothing;
    // Grown-ups and a few children, who sit a little smaller.
    l.scale = chance(0.15f) ? 0.8f : std::uniform_real_distribution<float>(0.92f, 1.04f)(random_);
    return l;
}

// Batch bones are numbered densely while layout nodes are not: with bones_ = {5, 9}, node 9 is
// bone 1. Finish uses the list to get back to the nodes.
int Crowd::Bone(int node) {
    bones_.push_back(node);
    return static_cast<int>(bones_.size()) - 1;
}

// Returns the viewer's own node, not the body node that an idle viewer gets below it.
int Crowd::Add(int parent, const glm::vec3& at, float yaw, Pose pose, bool idle) {
    const Kit& k = Shapes();
    const Look l = Pick(pose);
    const int viewer = layout_.Add("viewer", parent, at, {0, yaw, 0});
    int bodyNode = viewer;
    // The bobbing goes on a child node, so the viewer's node keeps the place and turn it was
    // given.
    if (idle) {
        bodyNode = layout_.Add("body", viewer);
        movers_.push_back({bodyNode, Mover::Kind::Bob});
    }
    const int body = Bone(bodyNode);
    const float s = l.scale;
    // The size is baked into the vertices, not set on the node, so positions handed to the layout
    // or to phones_ must be multiplied by s separately.
    const glm::mat4 S = glm::scale(glm::mat4(1), glm::vec3(s));
    auto put = [&](const Shape& shape, const glm::mat4& m, const glm::vec4& c, int bone) {
        batch_.Add(shape, S * m, c, bone);
    };
    // A bar of square section; without a bone of its own it follows the body.
    auto limb = [&](glm::vec3 a, glm::vec3 b, float w, const glm::vec4& c, int bone = -1) {
        put(k.box, Beam(a, b, w, w), c, bone < 0 ? body : bone);
    };
    const bool seated = pose == Pose::Seated;
    // Heights of the hips and of the head's centre.
    const float hip = seated ? 0.5f : 0.64f;
    const float headY = hip + 0.58f;
    // In a skirt the legs are bare; the hips, or the lap when seated, still take the bottom
    // colour.
    const glm::vec4 legs = l.skirt ? l.skin : l.bottom;
    if (seated) {
        put(k.box, Place({0, 0.47f, 0.12f}, {}, {0.3f, 0.13f, 0.34f}), l.bottom, body);
        put(k.box, Place({0, 0.22f, 0.27f}, {}, {0.26f, 0.44f, 0.1f}), legs, body);
    } else {
        // Centred at 0.32 and 0.64 high, the legs reach from the ground to the hips at 0.64.
        for (float x : {-0.08f, 0.08f})
            put(k.box, Place({x, 0.32f, 0}, {}, {0.11f, 0.64f, 0.12f}), legs, body);
        if (l.skirt)
            put(k.skirt, Place({0, 0.42f, 0}, {}, {0.21f, 0.24f, 0.17f}), l.bottom, body);
        else
            put(k.box, Place({0, 0.6f, 0}, {}, {0.3f, 0.12f, 0.16f}), l.bottom, body);
    }
    // Four sides, turned to face front, back and sides like a body.
    put(k.torso, Place({0, hip, -0.02f}, {}, {0.226f, 0.42f, 0.156f}) * Place({}, {0, 45, 0}), l.top, body);
    const float sh = hip + 0.38f;  // shoulders
    const glm::vec4 sleeve = l.longSleeves ? l.top : l.skin;
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 shoulder(0.17f * side, sh, -0.02f);
        // Raised arms are built further down, on a separate bone.
        if (pose == Pose::Cheering) continue;
        glm::vec3 elbow(0.2f * side, sh - 0.24f, 0.03f);
        glm::vec3 hand =
            seated ? glm::vec3(0.12f * side, sh - 0.34f, 0.24f) : glm::vec3(0.21f * side, sh - 0.47f, 0.06f);
        // The hold overrides the resting hand: clapping brings both hands to 0.035 either side of
        // the middle, a phone moves only the +x hand and a stick only the -x one.
        if (l.hold == Hold::Clap) hand = {0.035f * side, sh - 0.12f, 0.24f};
        if (l.hold == Hold::Phone && side > 0) hand = {0.12f, headY - 0.06f, 0.22f};
        if (l.hold == Hold::Stick && side < 0) hand = {-0.16f, sh + 0.05f, 0.2f};
        // Only an arm that does something bends at the elbow. With a phone, side = 1 gives true
        // and side = -1 false, so the other arm hangs as one straight limb.
        const bool bent = l.hold != Hold::Nothing && (l.hold != Hold::Phone || side > 0) &&
                          (l.hold != Hold::Stick || side < 0);
        if (bent) {
            // The upper arm wears the top even with short sleeves; only the forearm changes to
            // skin.
            limb(shoulder, elbow, 0.075f, l.top);
            limb(elbow, hand, 0.065f, sleeve);
        } else {
            limb(shoulder, hand, 0.07f, l.longSleeves ? l.top : l.skin);
        }
    }
    // The points below are measured from shoulder height, since the node sits there. Standing at s
    // = 0.8, the node is at 1.02 * 0.8 = 0.816 and the hands 0.46 * 0.8 = 0.368 above it.
    if (pose == Pose::Cheering) {
        // Both arms up in a V, on a bone of their own that sways from the shoulders.
        const int arms = layout_.Add("arms", bodyNode, {0, sh * s, 0});
        const int armBone = Bone(arms);
        movers_.push_back({arms, Mover::Kind::Wave});
        for (float side : {-1.0f, 1.0f}) {
            const glm::vec3 a(0.17f * side, 0, -0.02f), b(0.27f * side, 0.22f, 0.03f),
                c(0.31f * side, 0.46f, 0.08f);
            limb(a, b, 0.075f, l.top, armBone);
            limb(b, c, 0.065f, sleeve, armBone);
        }
        if (l.hold == Hold::Stick)
            limb({0.31f, 0.46f, 0.08f}, {0.36f, 0.76f, 0.1f}, 0.04f, l.accent, armBone);
    }
    if (l.hold == Hold::Phone) {
        put(k.box, Place({0.12f, headY, 0.235f}, {-8, 0, 0}, {0.075f, 0.13f, 0.014f}),
            {0.18f, 0.16f, 0.24f, 1}, body);
        // Kept relative to the viewer's node, so an idle body's bobbing does not carry it; the
        // point lies 0.025 in front of the phone, before scaling.
        phones_.push_back({viewer, glm::vec3(0.12f, headY, 0.26f) * s});
    }
    // Starts at the point where the -x hand was placed above, so the two must change together.
    if (l.hold == Hold::Stick && pose != Pose::Cheering)
        limb({-0.16f, sh + 0.05f, 0.2f}, {-0.16f, sh + 0.36f, 0.24f}, 0.04f, l.accent);

    // The head, its eyes and hair.
    put(k.head, Place({0, headY, 0}, {}, {0.13f, 0.14f, 0.125f}), l.skin, body);
    // Disc faces -z, so it is turned half round to look the way the viewer does, towards +z. It is
    // flat, so its z scale of 1 changes nothing visible, but a 0 would leave Batch::Add no inverse
    // for the normals.
    for (float x : {-0.046f, 0.046f})
        put(k.eye, Place({x, headY + 0.005f, 0.121f}, {0, 180, 0}, {0.02f, 0.027f, 1}),
            {0.16f, 0.1f, 0.22f, 1}, body);
    const float top = headY + 0.05f;
    // Puff is a larger ball in place of the usual cap of hair, which is why the switch below adds
    // nothing for it.
    if (l.style == Hair::Puff)
        put(k.head, Place({0, top, -0.045f}, {}, {0.17f, 0.16f, 0.165f}), l.hair, body);
    else
        put(k.head, Place({0, top, -0.02f}, {}, {0.14f, 0.12f, 0.135f}), l.hair, body);
    switch (l.style) {
        case Hair::Bob:
            put(k.box, Place({0, headY - 0.06f, -0.07f}, {}, {0.28f, 0.16f, 0.12f}), l.hair, body);
            break;
        case Hair::Long:
            put(k.box, Place({0, headY - 0.15f, -0.08f}, {}, {0.27f, 0.34f, 0.09f}), l.hair, body);
            break;
        case Hair::Bun:
            put(k.knob, Place({0, top + 0.14f, -0.05f}, {}, glm::vec3(0.07f)), l.hair, body);
            break;
        case Hair::Ponytail:
            limb({0, top + 0.03f, -0.13f}, {0, headY - 0.18f, -0.2f}, 0.07f, l.hair);
            break;
        case Hair::Pigtails:
            for (float x : {-0.14f, 0.14f})
                put(k.knob, Place({x, top - 0.03f, -0.04f}, {}, glm::vec3(0.06f)), l.hair, body);
            break;
        case Hair::Cap:
            put(k.hat, Place({0, top + 0.04f, -0.02f}, {}, {0.145f, 0.06f, 0.14f}), l.accent, body);
            put(k.box, Place({0, top + 0.05f, 0.12f}, {}, {0.17f, 0.016f, 0.12f}), l.accent, body);
            break;
        case Hair::Puff:
        case Hair::Short:
            break;
    }
    return viewer;
}

CrowdMesh Crowd::Finish() const {
    if (bones_.size() > static_cast<std::size_t>(eng::SkinnedMeshRenderer::kMaxBones))
        spdlog::error("Crowd: {} has {} moving parts, more than a mesh can carry", name_, bones_.size());
    // Cut along the runway into stretches, so that the viewers behind the camera are not drawn.
    constexpr float kStretch = 8.0f;
    // The stretches are counted from the bone with the smallest z; without viewers no triangle
    // asks for one, so the starting value is never used.
    float front = std::numeric_limits<float>::max();
    std::vector<float> along;
    for (int b : bones_) {
        along.push_back(layout_.Position(b).z);
        front = std::min(front, along.back());
    }
    const int count = 8;
    // Goes by the bone's place, because triangle centres are in bone space and say nothing about
    // where the viewer sits. With front = -4, a bone at z = 13 gives 17 / 8 = 2.125, stretch 2;
    // whatever lies 64 or more beyond the front joins the last stretch.
    CrowdMesh out{name_, batch_.BuildPieces(name_.c_str(), count, [&](const glm::vec3&, int bone) {
                      if (bone < 0) return 0;
                      return std::clamp(
                          static_cast<int>((along[static_cast<std::size_t>(bone)] - front) / kStretch), 0,
                          count - 1);
                  })};
    // BuildPieces lists batch bones; here they become layout node numbers, which MakeCrowd uses to
    // index `nodes`.
    for (Batch::Piece& piece : out.pieces)
        for (int& b : piece.bones) b = bones_[static_cast<std::size_t>(b)];
    return out;
}

void MakeCrowd(eng::Node& holder, const CrowdMesh& mesh, const std::vector<eng::Node*>& nodes,
               const std::shared_ptr<eng::Material>& material) {
    eng::Node& node = holder.AddChild(mesh.name);
    for (std::size_t k = 0; k < mesh.pieces.size(); ++k) {
        const Batch::Piece& piece = mesh.pieces[k];
        // A single piece is drawn by the crowd's node itself; several get a numbered child each,
        // as each needs its own renderer.
        eng::Node& part = mesh.pieces.size() == 1 ? node : node.AddChild(fmt::format("{} {}", mesh.name, k));
        auto& r = part.Add<eng::SkinnedMeshRenderer>();
        r.mesh = piece.mesh;
        r.SetMaterial(material);
        // Keeps the order of piece.bones, since the mesh's bone indices count along that list.
        for (int b : piece.bones) r.bones.emplace_back(nodes[static_cast<std::size_t>(b)]);
        // Every piece was laid out in its own bone's space.
        r.inverseBindMatrices.assign(r.bones.size(), glm::mat4(1));
    }
}

}  // namespace art::maps
