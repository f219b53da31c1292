/*
 * Builds a dressed, animated figure under a parent node from the library's recipes and a
 * FigureLook. BuildFigure does the work in a fixed order: the skeleton first, because each skinned
 * renderer is bound to its bones; then materials, body zones and holders; then hair and clothes,
 * which look up those holders; the animator and hair sway come last. Meshes, face textures and the
 * state machine are made once for a world and kept in its FigureCache, while nodes and skin
 * materials belong to one figure. The FigureBody left on the root is the handle for later changes:
 * hiding zones, blinking, finding holders and binding new items.
 */
#include "art/figure/Figure.h"

#include <spdlog/spdlog.h>

#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include "art/figure/FaceArt.h"
#include "art/figure/FigureClips.h"
#include "art/figure/HairSway.h"
#include "art/figure/Pieces.h"
#include "art/figure/ZoneBatch.h"
#include "engine/animation/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ReflectiveFloor.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"

namespace art {

namespace {

// One piece of an outfit, its surface already turned into a mesh that figures share. The material
// stays a recipe, turned into a material each time a figure is dressed; `holder` is the key passed
// to FigureBody::Holder.
struct PieceMeshes {
    std::string name, holder;
    std::shared_ptr<eng::Mesh> mesh;
    nlohmann::json material;
};

/// What every figure of a world shares: meshes, face pictures and the state machine. The textures go
/// with the world, while its GL context is still current.
class FigureCache {
  public:
    explicit FigureCache(eng::World&) {}

    std::shared_ptr<const figure::Library> library;
    // A flag of its own, because a zone without geometry leaves its entry in `body` null, so a
    // null mesh cannot tell that the body is still to be built.
    bool bodyBuilt = false;
    std::array<std::shared_ptr<eng::Mesh>, figure::kZoneCount> body;
    std::map<std::string, std::shared_ptr<eng::Mesh>> hair;
    std::map<std::string, std::vector<PieceMeshes>> outfits;
    std::map<std::string, std::shared_ptr<eng::Texture>> faces;
    std::shared_ptr<const eng::AnimatorController> controller;
};

// Gathers the parts into one surface and then cuts that by zone, so a zone can take triangles from
// several parts. The library has to be in the cache already.
void BuildBody(FigureCache& cache) {
    const figure::Body& body = cache.library->body;
    figure::Surface all;
    for (const figure::PartRecipe& part : body.parts) {
        figure::Surface s;
        s.Tube(part.tube);
        s.Apply(part.influences);
        s.ComputeNormals();
        if (part.name == "head") {
            // The face is painted on from the front: it takes the front of the head.
            const glm::vec2 c = body.faceCenter, size = body.faceSize;
            // The whole head gets face coordinates, the back too; the Rezone below decides which
            // triangles show the picture. A vertex at the square's centre gets (0.5, 0.5), one
            // half a width towards +x gets u = 0, and one half a height up gets v = 0.
            for (std::size_t v = 0; v < s.positions.size(); ++v) {
                const glm::vec3& p = s.positions[v];
                s.uvs[v] = {0.5f - (p.x - c.x) / size.x, 0.5f - (p.y - c.y) / size.y};
            }
            // All three corners must lie in front, so a triangle that straddles the border stays
            // with the rest of the head.
            s.Rezone(figure::kFaceZone, [](const glm::vec3& a, const glm::vec3& b, const glm::vec3& d) {
                return a.z > 0.01f && b.z > 0.01f && d.z > 0.01f;
            });
        }
        all.Append(s);
        if (part.innerSkin) {
            // The skin under a limb's outer layer: coarser, a little inside it.
            figure::TubeShape inner = part.tube;
            // Whole-number arithmetic with a floor: 16 segments become 9, while 8 would give 4 and
            // are held at 6. Likewise 5 steps become 2, and 1 stays 1 instead of dropping to 0.
            inner.segments = std::max(6, part.tube.segments * 3 / 5);
            inner.steps = std::max(1, part.tube.steps / 2);
            inner.inflate = -0.0025f;
            inner.zone = figure::SkinZoneUnder(part.tube.zone);
            for (auto& k : inner.keys)
                if (k.zone >= 0) k.zone = figure::SkinZoneUnder(k.zone);
            figure::Surface in;
            in.Tube(inner);
            in.Apply(part.influences);
            in.ComputeNormals();
            all.Append(in);
        }
    }
    for (int z : all.Zones())
        if (z >= 0 && z < figure::kZoneCount)
            cache.body[static_cast<std::size_t>(z)] = all.ToMesh(z, figure::ZoneName(z));
    cache.bodyBuilt = true;
}

// The key holds just what changes the picture: hair colour is in it because the brows take it,
// hair style and outfit are not. A null result is stored as well, so a face that cannot be drawn
// is tried and logged once, not again for each figure with that look.
std::shared_ptr<eng::Texture> FaceTexture(FigureCache& cache, const FigureLook& look, bool open) {
    const std::string key =
        fmt::format("{}/{}/{}/{}/{}", look.skin, look.eyes, look.makeUp, look.hairColor, open);
    if (auto it = cache.faces.find(key); it != cache.faces.end()) return it->second;
    const figure::Library& lib = *cache.library;
    const auto* skin = lib.Skin(look.skin);
    const auto* eyes = lib.Eyes(look.eyes);
    const auto* make = lib.Make(look.makeUp);
    const auto* hair = lib.HairTint(look.hairColor);
    std::shared_ptr<eng::Texture> tex;
    if (skin && eyes && make && hair) {
        const std::string svg = figure::FaceSvg(figure::ResolveFace(*skin, *eyes, *make, *hair), open);
        if (auto img = eng::Image::FromSvg(svg, 448, 512))
            tex = eng::Texture::FromImage(*img);
        else
            spdlog::error("Figure: the face of {} does not draw", key);
    }
    cache.faces[key] = tex;
    return tex;
}

std::shared_ptr<eng::Material> SkinMaterial(const figure::SkinTone& tone) {
    auto m = eng::Material::Make(tone.color);
    m->name = "Skin " + tone.name;
    m->shadowTint = tone.shadow;
    m->specularStrength = tone.gloss;
    m->glossiness = 28;
    m->rimStrength = 0.42f;
    return m;
}

// `worldAt` is in the figure's space, not the world's. With the parent bone at height 1.0, a
// holder wanted at 1.19 gets a local y of 0.19. This holds only in the bind pose, so holders are
// placed before the animator is added.
eng::Node& Holder(FigureBody& fb, eng::Node& parent, const std::string& key, const std::string& nodeName,
                  glm::vec3 worldAt) {
    eng::Node& n = parent.AddChild(nodeName);
    // Bones hold no rotation in the bind pose, so an offset in the figure's space is a local one.
    eng::Node& root = fb.node();
    const glm::vec3 parentAt =
        &parent == &root ? glm::vec3(0) : root.InverseTransformPoint(parent.position());
    n.SetLocalPosition(worldAt - parentAt);
    fb.holders.emplace_back(key, eng::Ref<eng::Node>(&n));
    return n;
}

}  // namespace

namespace figure {

// A parent has to stand before its children in the recipe's list, since a child is hung on a node
// already made. Offsets are differences of bind positions: a parent at height 0.8 and a child at
// 1.0 give 0.2.
std::vector<eng::Node*> AddSkeleton(eng::Node& root, const Body& body, std::vector<glm::mat4>& inverseBind) {
    std::vector<eng::Node*> nodes(body.bones.size(), nullptr);
    for (std::size_t i = 0; i < body.bones.size(); ++i) {
        const BoneRecipe& b = body.bones[i];
        const int p = body.Bone(b.parent);
        eng::Node* parentNode =
            p >= 0 && nodes[static_cast<std::size_t>(p)] ? nodes[static_cast<std::size_t>(p)] : &root;
        eng::Node& n = parentNode->AddChild(b.name);
        n.SetLocalPosition(p >= 0 ? b.at - body.bones[static_cast<std::size_t>(p)].at : b.at);
        nodes[i] = &n;
        // With no rotation in the bind pose, undoing it is a plain shift. Matrices are appended in
        // bone order, so the caller passes an empty vector to keep the two lists in step.
        inverseBind.push_back(glm::translate(glm::mat4(1), -b.at));
    }
    return nodes;
}

}  // namespace figure

// An unknown name gives the default look, and a field the recipe leaves out keeps its default.
FigureLook FigureLook::Named(std::string_view name) {
    FigureLook look;
    const auto lib = figure::Library::Default();
    auto it = lib->looks.find(std::string(name));
    if (it == lib->looks.end()) return look;
    const auto& j = it->second;
    look.skin = j.value("skin", look.skin);
    look.eyes = j.value("eyes", look.eyes);
    look.makeUp = j.value("makeUp", look.makeUp);
    look.hair = j.value("hair", look.hair);
    look.hairColor = j.value("hairColor", look.hairColor);
    look.outfit = j.value("outfit", look.outfit);
    return look;
}

void FigureBody::SetZoneVisible(int zone, bool visible) {
    if (zone < 0 || zone >= figure::kZoneCount) return;
    if (auto* r = zones[static_cast<std::size_t>(zone)].Get()) r->node().SetActive(visible);
}

// Reads the zone's own switch, so a zone still counts as visible while the figure above it is
// switched off.
bool FigureBody::ZoneVisible(int zone) const {
    if (zone < 0 || zone >= figure::kZoneCount) return false;
    auto* r = zones[static_cast<std::size_t>(zone)].Get();
    return r && r->node().activeSelf();
}

std::vector<eng::SkinnedMeshRenderer*> FigureBody::Group(std::string_view group) const {
    std::vector<const char*> list;
    if (group == "shirt")
        list = {"Shirt_Body", "Arm_L_1_Main", "Arm_L_2_Main", "Arm_R_1_Main", "Arm_R_2_Main"};
    else if (group == "skirt")
        list = {"Skirt_Body", "Leg_L_1_Main", "Leg_L_2_Main", "Leg_R_1_Main", "Leg_R_2_Main"};
    else if (group == "skin")
        list = {"Main_Body",    "Hand_L_Main",  "Hand_R_Main",  "Foot_L_Main", "Foot_R_Main", "Arm_L_1_Skin",
                "Arm_L_2_Skin", "Arm_R_1_Skin", "Arm_R_2_Skin", "Hand_L_Skin", "Hand_R_Skin", "Leg_L_1_Skin",
                "Leg_L_2_Skin", "Leg_R_1_Skin", "Leg_R_2_Skin", "Foot_L_Skin", "Foot_R_Skin"};
    std::vector<eng::SkinnedMeshRenderer*> out;
    // The result of ZoneOf is used as an index unchecked, so names in these lists must be zones it
    // knows. Zones without a renderer are left out, and an unknown group gives an empty list.
    for (const char* name : list)
        if (auto* r = zones[static_cast<std::size_t>(figure::ZoneOf(name))].Get()) out.push_back(r);
    return out;
}

// Both materials were made with the figure, so a blink swaps one for the other and draws nothing
// anew.
void FigureBody::SetEyesOpen(bool open) {
    if (auto* r = zones[figure::kFaceZone].Get()) r->SetMaterial(open ? faceOpen : faceClosed);
}

eng::Node* FigureBody::Holder(std::string_view name) const {
    for (auto& [key, node] : holders)
        if (key == name) return node.Get();
    return nullptr;
}

eng::Node* FigureBody::Bone(std::string_view name) const {
    for (auto& b : bones)
        if (b && b->name == name) return b.Get();
    return nullptr;
}

// The two lists run in parallel, one entry a bone, and must be replaced together.
void FigureBody::Bind(eng::SkinnedMeshRenderer& r) const {
    r.bones = bones;
    r.inverseBindMatrices = inverseBind;
}

int FigureBody::BindAll(eng::Node& item) const {
    int n = 0;
    for (auto* r : item.GetAllInChildren<eng::SkinnedMeshRenderer>(true)) {
        Bind(*r);
        ++n;
    }
    return n;
}

std::int64_t FigureBody::VisibleTriangles() const {
    std::int64_t n = 0;
    // The batch's joined renderer repeats the zones' triangles, so it is singled out here and
    // skipped below; counting it too would double them.
    const ZoneBatch* batch = node().Get<ZoneBatch>();
    const eng::SkinnedMeshRenderer* joined = batch ? batch->renderer.Get() : nullptr;
    // The zones count themselves, drawn alone or joined.
    for (auto* r : node().GetAllInChildren<eng::SkinnedMeshRenderer>())
        if (r != joined && r->enabled() && r->mesh) n += r->mesh->triangleCount();
    return n;
}

eng::Node& BuildFigure(eng::Node& parent, const FigureLook& look) {
    eng::World& world = parent.world();
    eng::World::BuildScope scope(world);
    auto& cache = world.Service<FigureCache>();
    if (!cache.library) cache.library = figure::Library::Default();
    const figure::Library& lib = *cache.library;
    const figure::Body& body = lib.body;
    if (!cache.bodyBuilt) BuildBody(cache);

    eng::Node& root = parent.AddChild("Figure");
    root.Add<eng::Reflected>();
    root.Add<eng::BlobShadow>().radius = 0.26f;
    auto& fb = root.Add<FigureBody>();
    fb.library = cache.library;

    // ---- Skeleton: bind positions in the figure's space, no rotation.
    const std::vector<eng::Node*> nodes = figure::AddSkeleton(root, body, fb.inverseBind);
    for (eng::Node* n : nodes) fb.bones.emplace_back(n);
    // A bone missing from the recipe falls back to the root. Holder treats the root as the origin,
    // so an item meant for that bone still lands in its place, but does not follow the limb.
    auto bone = [&](const char* name) -> eng::Node& {
        const int i = body.Bone(name);
        return i >= 0 ? *nodes[static_cast<std::size_t>(i)] : root;
    };

    // ---- Materials of the look.
    const figure::SkinTone fallbackTone;
    const figure::SkinTone& tone = lib.Skin(look.skin) ? *lib.Skin(look.skin) : fallbackTone;
    fb.skin = SkinMaterial(tone);
    auto face = [&](bool open) {
        auto m = std::make_shared<eng::Material>(*fb.skin);
        m->name = open ? "Face open" : "Face closed";
        m->faceBend = 0.6f;
        // Null when the look names an unknown recipe or the SVG fails to draw; the face then has
        // just the skin's settings.
        m->texture = FaceTexture(cache, look, open);
        m->textureDecal = true;
        return m;
    };
    fb.faceOpen = face(true);
    fb.faceClosed = face(false);
    // A copy, like the face materials: a later change to `skin` does not reach it. It shares the
    // face's bend so that both zones of the head are set alike at their border.
    fb.headSkin = std::make_shared<eng::Material>(*fb.skin);
    fb.headSkin->faceBend = 0.6f;

    // ---- The body's zones.
    auto skinned = [&](eng::Node& under, const std::string& name, std::shared_ptr<eng::Mesh> mesh,
                       std::shared_ptr<eng::Material> material) -> eng::SkinnedMeshRenderer& {
        eng::Node& n = under.AddChild(name);
        auto& r = n.Add<eng::SkinnedMeshRenderer>();
        r.mesh = std::move(mesh);
        r.SetMaterial(std::move(material));
        fb.Bind(r);
        return r;
    };
    for (int z = 0; z < figure::kZoneCount; ++z) {
        auto mesh = cache.body[static_cast<std::size_t>(z)];
        // The entry in `zones` stays empty, which is why the FigureBody methods test it before
        // use.
        if (!mesh) continue;
        auto mat = z == figure::kFaceZone ? fb.faceOpen : z == figure::kHeadSkinZone ? fb.headSkin : fb.skin;
        fb.zones[static_cast<std::size_t>(z)] = eng::Ref(&skinned(root, figure::ZoneName(z), mesh, mat));
    }
    AddZoneBatch(fb);

    // ---- Holders. Skinned items hang at the root; rigid ones ride their bone.
    const glm::vec2 fc = body.faceCenter;
    for (const char* category : {"FullDress", "Shirt", "Skirt", "Hair", "Shoe", "Effect"})
        Holder(fb, root, category, std::string(category) + "Holder", {0, 0, 0});
    Holder(fb, bone("Head"), "Glass", "GlassHolder", {0, fc.y - 0.01f, 0.105f});
    Holder(fb, bone("HeadTop"), "Hat", "HatHolder", root.InverseTransformPoint(bone("HeadTop").position()));
    Holder(fb, bone("Chest"), "Neck", "NeckHolder", {0, 1.19f, 0.0f});
    Holder(fb, bone("Chest"), "Wing", "WingHolder", {0, 1.08f, -0.07f});
    Holder(fb, bone("Hand_R"), "Bag", "BagHolder", {0.168f, 0.69f, 0.0f});
    Holder(fb, bone("Hand_R"), "HAND", "HandEffect", {0.168f, 0.69f, 0.0f});
    Holder(fb, bone("Foot_R"), "FOOT", "FootEffect", {0.038f, 0.03f, 0.04f});
    Holder(fb, root, "NONE", "NoEffect", {0, 0.8f, 0});
    Holder(fb, bone("Head"), "LIP", "LipEffect", {0, 1.27f, 0.1f});
    Holder(fb, bone("Hips"), "BUTT", "ButtEffect", {0, 0.8f, -0.09f});
    Holder(fb, root, "BodyEffect", "BodyEffect", {0, 0.75f, 0});
    Holder(fb, bone("Head"), "BlinkEffect", "BlinkEffect", {0, fc.y, 0.1f});
    // These two hang on the root at ground height, so they stay level with the floor while the
    // feet move; FOOT above rides the foot bone.
    Holder(fb, root, "LeftFootEffect", "LeftFootEffect", {-0.04f, 0, 0.03f});
    Holder(fb, root, "RightFootEffect", "RightFootEffect", {0.04f, 0, 0.03f});
    // The pet trots at her right, clear of the widest ball gown's hem.
    Holder(fb, root, "Pet", "PetHolder", {0.7f, 0, 0.04f});
    Holder(fb, bone("HeadTop"), "HeadTop", "HeadTopHolder",
           root.InverseTransformPoint(bone("HeadTop").position()));

    // ---- Hair.
    if (const auto* style = lib.Hair(look.hair)) {
        auto& mesh = cache.hair[style->name];
        // `mesh` is a reference into the cache, so the assignment also stores it for later figures
        // with this style. A style that yields no mesh stays null and is tried again next time.
        if (!mesh) mesh = figure::BuildHair(style->recipe, body).ToMesh(0, "Hair " + style->name);
        if (mesh) {
            const auto* tint = lib.HairTint(look.hairColor);
            auto mat = eng::Material::Make({1, 1, 1, 1});
            mat->name = "Hair";
            mat->gradient = true;
            mat->gradientTop = tint ? tint->top : glm::vec4(1, 0.8f, 0.4f, 1);
            mat->gradientBottom = tint ? tint->bottom : glm::vec4(1, 0.6f, 0.4f, 1);
            mat->glossiness = 56;
            mat->specularStrength = 0.5f;
            mat->rimStrength = 0.6f;
            skinned(*fb.Holder("Hair"), "Hair", mesh, mat);
        }
    }
    // ---- The model's own clothes.
    if (const auto* outfit = lib.Dress(look.outfit)) {
        auto& pieces = cache.outfits[outfit->name];
        if (pieces.empty())
            for (auto& p : figure::BuildOutfit(outfit->recipe, body))
                pieces.push_back({p.name, p.holder, p.surface.ToMesh(0, p.name), p.material});
        for (auto& p : pieces) {
            // A piece whose holder key is unknown, or whose surface gave no mesh, is left off and
            // the rest of the outfit still goes on.
            eng::Node* holder = fb.Holder(p.holder);
            if (p.mesh && holder) skinned(*holder, p.name, p.mesh, figure::MakeMaterial(p.material));
        }
    }

    // ---- Foot triggers, at the balls of the feet.
    for (const char* side : {"_L", "_R"}) {
        eng::Node& foot = bone((std::string("Toes") + side).c_str());
        eng::Node& t = foot.AddChild(std::string("FootTrigger") + side);
        t.SetLocalPosition({0, 0, 0});
        auto& c = t.Add<eng::SphereCollider>();
        c.isTrigger = true;
        c.radius = 0.03f;
    }

    // ---- Motion.
    if (!cache.controller) {
        std::vector<std::shared_ptr<const eng::AnimationClip>> clips;
        for (const auto& r : lib.clips)
            if (auto clip = figure::CompileClip(r.recipe, body)) clips.push_back(std::move(clip));
        cache.controller = figure::BuildController(clips);
    }
    auto& animator = root.Add<eng::Animator>();
    animator.SetController(cache.controller);
    fb.animator = &animator;
    // One chain of three bones for the back hair and one of two for each side, listed from the
    // first bone outwards.
    auto& sway = root.Add<HairSway>();
    sway.AddChain({&bone("Hair_1"), &bone("Hair_2"), &bone("Hair_3")}, {0, -0.16f, 0.01f});
    for (const char* side : {"_L", "_R"})
        sway.AddChain({&bone((std::string("HairSide") + side).c_str()),
                       &bone((std::string("HairSide2") + side).c_str())},
                      {0, -0.12f, 0});
    return root;
}

}  // namespace art
