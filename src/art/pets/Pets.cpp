/*
 * Turns JSON pet recipes into animated, skinned pets under a given node, and renders icons of
 * them. The recipes and a common motion table are loaded once and shared read-only. BuildPet looks
 * in its world's cache first; on the first request for a name it expands the recipe, merges the
 * surfaces into one mesh per material and compiles a clip for each state of the model's animation
 * library. Later copies in that world share those meshes, materials and controller, and get their
 * own bones, renderers and animator. PetIcon takes the same path on a temporary stage.
 */
#include "art/pets/Pets.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <glm/gtc/constants.hpp>
#include <mutex>

#include "art/figure/Figure.h"
#include "art/figure/FigureClips.h"
#include "art/figure/FigureRecipe.h"
#include "art/figure/Pieces.h"
#include "art/figure/Surface.h"
#include "art/wardrobe/IconStage.h"
#include "art/wardrobe/ShapeKit.h"
#include "art/wardrobe/SurfaceShapes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetFolder.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ReflectiveFloor.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace art {
namespace {

using Json = nlohmann::json;
using wardrobe::kit::Num;
using wardrobe::kit::Text;
using wardrobe::kit::Vec;

// Parsing runs with exceptions off and comments allowed, so a missing or malformed file ends as a
// discarded value, is logged and gives nullopt instead of throwing. An array or a bare value at
// the top is refused too, since callers look fields up by key.
std::optional<Json> ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    auto j = Json::parse(in, nullptr, false, true);
    if (!in || j.is_discarded() || !j.is_object()) {
        spdlog::error("Pets: {} is not a JSON object", file.string());
        return std::nullopt;
    }
    return j;
}

/// Radii as [x, y, z], or one number for all three.
glm::vec3 Radii(const Json& j, const char* key, float fallback) {
    auto it = j.find(key);
    if (it != j.end() && it->is_number()) return glm::vec3(it->get<float>());
    return Vec(j, key, glm::vec3(fallback));
}

/// A part written as {"ball": {at, r, axis, rings, bone | bones}}: the keys of an ellipsoid lofted along
/// its axis ("x", "y" or "z"), rings spaced so that the poles close round.
Json ExpandBall(const Json& part) {
    // A part without a "ball" object passes through unchanged, so ordinary parts and balls can
    // stand in the same list. For a ball, the "side" and "keys" made below replace whatever the
    // part itself had under those names.
    auto b = part.find("ball");
    if (b == part.end() || !b->is_object()) return part;
    Json out = part;
    out.erase("ball");
    const glm::vec3 at = Vec(*b, "at"), r = Radii(*b, "r", 0.05f);
    const std::string axis = Text(*b, "axis", "y");
    // At least three rings: the spacing divides by rings - 1, and the third gives a full-width
    // ring between the two ends.
    const int rings = std::max(3, b->value("rings", 6));
    glm::vec3 dir(0, 1, 0);
    // The radius along the loft, then the one along `side`, then the one across both. They must
    // change together with the axis: for "x" the side becomes z, so w takes r.z and d takes r.y.
    // Any other axis text is treated as "y".
    float along = r.y, w = r.x, d = r.z;
    Json side = {1, 0, 0};
    if (axis == "z") dir = {0, 0, 1}, along = r.z, w = r.x, d = r.y;
    if (axis == "x") dir = {1, 0, 0}, along = r.x, w = r.z, d = r.y, side = {0, 0, 1};
    out["side"] = side;
    constexpr float kPole = 0.22f;  // radians short of each pole, where the rounded cap takes over
    Json keys = Json::array();
    // Steps the angle evenly from pole to pole, so rings crowd towards the ends, where the outline
    // curves in fastest. With 3 rings and a radius of 0.05, the angles are 0.22, 1.57 and 2.92:
    // the first ring sits 0.049 below the centre and is 0.011 wide, the middle one is at the
    // centre with the full 0.05.
    for (int i = 0; i < rings; ++i) {
        const float th =
            kPole + (glm::pi<float>() - 2 * kPole) * static_cast<float>(i) / static_cast<float>(rings - 1);
        const glm::vec3 p = at + dir * (-std::cos(th) * along);
        Json k = {{"at", {p.x, p.y, p.z}}, {"w", std::sin(th) * w}, {"d", std::sin(th) * d}};
        // Each ring gets the ball's own bone or bones, so the whole ball follows the same ones.
        for (const char* f : {"bone", "bones"})
            if (b->contains(f)) k[f] = (*b)[f];
        keys.push_back(std::move(k));
    }
    out["keys"] = std::move(keys);
    return out;
}

/// A bit: a small solid riding one bone, from the wardrobe's solids.
figure::Surface BuildBit(const Json& bit, const figure::Body& body) {
    figure::Surface s;
    const std::string kind = Text(bit, "kind", "sphere");
    const glm::vec3 at = Vec(bit, "at");
    const float size = Num(bit, "size", 0.03f);
    if (kind == "bow") {
        wardrobe::shapes::Bow(s, at, Vec(bit, "normal", {0, 0, 1}), size);
    } else if (kind == "cone") {
        wardrobe::shapes::Cone(s, at, Vec(bit, "dir", {0, 1, 0}), Num(bit, "r", size * 0.3f), size,
                               static_cast<int>(Num(bit, "segments", 8)));
    } else if (kind == "sphere") {
        wardrobe::shapes::Sphere(s, at, size, Vec(bit, "scale", glm::vec3(1)),
                                 static_cast<int>(Num(bit, "segments", 8)));
    } else if (kind == "ring") {
        // A collar: a loop round the vertical, tipped forward by "tilt" degrees.
        const float rx = Num(bit, "rx", size), rz = Num(bit, "rz", size),
                    tilt = glm::radians(Num(bit, "tilt", 0));
        std::vector<glm::vec3> loop;
        // Nineteen points for eighteen steps: the last falls on the first again. Tilt turns the
        // loop about x, so the front goes down: with rz 0.1 and 30 degrees the front point moves
        // to y -0.05, z 0.087.
        for (int i = 0; i <= 18; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / 18;
            const glm::vec3 p(std::sin(a) * rx, 0, std::cos(a) * rz);
            loop.push_back(at + glm::vec3(p.x, p.y * std::cos(tilt) - p.z * std::sin(tilt),
                                          p.y * std::sin(tilt) + p.z * std::cos(tilt)));
        }
        // The sine of a full turn is not exactly zero in floats; copying the first point makes the
        // ends meet exactly.
        loop.back() = loop.front();
        wardrobe::shapes::Strand(s, loop, Num(bit, "thick", 0.006f), 1, 5);
    } else if (kind == "flower") {
        // Petals round a centre, facing along "normal".
        const glm::vec3 normal = glm::normalize(Vec(bit, "normal", {0, 0, 1}));
        // The slight lean in z keeps the cross product from vanishing when the flower faces
        // straight up: a normal of (0, 1, 0) still gives a right of (-1, 0, 0). The normal must
        // not be zero, as it is normalized first.
        const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0.01f), normal));
        const glm::vec3 up = glm::cross(normal, right);
        const int petals = static_cast<int>(Num(bit, "petals", 5));
        for (int i = 0; i < petals; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(petals);
            const glm::vec3 out = up * std::cos(a) + right * std::sin(a);
            wardrobe::shapes::Plate(s, wardrobe::kit::Outline("petal", size * 0.5f, 16),
                                    at + out * size * 0.25f, normal, out, size * 0.12f);
        }
    } else {
        // A plate: its own outline ([[x, y], ...] in sizes, about `at`, round whose middle it must
        // be star-shaped), or a named one: "star", "heart", "petal"...
        std::vector<glm::vec2> outline;
        // Entries that are not pairs are skipped; if none remain, `kind` is taken as the name of a
        // ready-made outline.
        for (auto& p : figure::ArrayField(bit, "outline"))
            if (p.is_array() && p.size() == 2)
                outline.emplace_back(p[0].get<float>() * size, p[1].get<float>() * size);
        if (outline.empty()) {
            const int points = static_cast<int>(Num(bit, "points", 30));  // a star's tips are half of them
            outline = wardrobe::kit::Outline(kind, size, points);
        }
        wardrobe::shapes::Plate(s, outline, at, Vec(bit, "normal", {0, 0, 1}), Vec(bit, "up", {0, 1, 0}),
                                Num(bit, "depth", size * 0.2f));
    }
    // A bone name the body lacks falls back to bone 0, so the index is never negative. Every
    // vertex then rides that one bone at full weight, replacing any weights the shape came with.
    const int bone = std::max(0, body.Bone(Text(bit, "bone", "Body")));
    for (auto& w : s.weights) w = {{bone, 1.0f}};
    return s;
}

// The copy of a surface on the other side of the x = 0 plane, riding the opposite bones.
figure::Surface Mirrored(const figure::Surface& s, const figure::Body& body) {
    figure::Surface m = s;
    for (auto& p : m.positions) p.x = -p.x;
    // Reflecting turns each triangle's winding round; swapping two corners turns it back, so that
    // the faces still point outward.
    for (auto& t : m.tris) std::swap(t.b, t.c);
    for (auto& w : m.weights) {
        figure::Weights to;
        for (auto& [b, v] : w) {
            // A bone with no counterpart in the body keeps its own weight. Adding rather than
            // assigning keeps the total when two bones end on the same one.
            const int r = body.Bone(figure::LeftToRight(body.bones[static_cast<std::size_t>(b)].name));
            to[r >= 0 ? r : b] += v;
        }
        w = std::move(to);
    }
    return m;
}

// Takes the figure's material for this recipe and lays the pet's own settings over it. An absent
// "shadow" or "wrap" leaves what the figure's material had, while "doubleSided" is set either way
// and is off by default.
std::shared_ptr<eng::Material> PetMaterial(const Json& recipe) {
    auto m = figure::MakeMaterial(recipe);
    m->doubleSided = recipe.value("doubleSided", false);
    if (recipe.value("unlit", false)) m->shading = eng::Material::Shading::Unlit;
    if (auto s = recipe.find("shadow"); s != recipe.end())
        m->shadowTint = glm::vec3(figure::ParseColor(*s, glm::vec4(m->shadowTint, 1)));
    m->wrap = recipe.value("wrap", m->wrap);
    return m;
}

/// Takes out of a clip recipe every entry for a bone the pet lacks (a pony has no wings).
void KeepBonesOf(Json& clip, const figure::Body& body) {
    // Bone gives a negative index for a name the body lacks.
    auto known = [&](const std::string& bone) { return body.Bone(bone) >= 0; };
    for (const char* field : {"pose", "keys", "posKeys"})
        if (auto f = clip.find(field); f != clip.end() && f->is_object())
            for (auto it = f->begin(); it != f->end();) it = known(it.key()) ? std::next(it) : f->erase(it);
    if (auto w = clip.find("waves"); w != clip.end() && w->is_array()) {
        Json kept = Json::array();
        for (auto& wave : *w)
            if (known(wave.value("bone", std::string()))) kept.push_back(wave);
        *w = std::move(kept);
    }
}

/// What every copy of one pet shares.
struct BuiltPet {
    // Kept because each copy makes its own skeleton from it, and the bone indices in the meshes'
    // weights refer to it.
    figure::Body body;
    std::vector<std::pair<std::shared_ptr<eng::Mesh>, std::shared_ptr<eng::Material>>> meshes;
    std::shared_ptr<const eng::AnimatorController> controller;
    std::int64_t triangles = 0;
    float shadow = 0.14f;
};

// Compiles one clip for each distinct state name and joins them in a controller. Several states
// may share a kind of motion, and the recipe's "motion" patches go by kind, so one patch reaches
// every state of that kind.
std::shared_ptr<const eng::AnimatorController> PetController(const std::string& name, const Json& recipe,
                                                             const Json& motion, const figure::Body& body) {
    // Every state the model's machine has, so that whatever she is told, her pet can follow.
    std::vector<std::string> states;
    for (const auto& c : figure::Library::Default()->clips)
        if (std::find(states.begin(), states.end(), c.name) == states.end()) states.push_back(c.name);
    const Json& kinds = figure::ObjectField(motion, "kinds");
    const Json& own = figure::ObjectField(recipe, "motion");
    std::vector<std::shared_ptr<const eng::AnimationClip>> clips;
    for (const std::string& state : states) {
        std::string kind = PetMotionFor(motion, state);
        // An unmapped state comes back as an empty kind, and it idles like one mapped to a kind
        // that the table lacks.
        if (!kinds.contains(kind)) kind = "idle";
        // A copy, since the patch and the bone removal below must not change the shared book. The
        // patch goes first so that bones it names are checked as well; it is a JSON merge patch,
        // so null removes a key and an array is replaced whole.
        Json clip = figure::ObjectField(kinds, kind.c_str());
        if (own.contains(kind)) clip.merge_patch(own[kind]);
        KeepBonesOf(clip, body);
        // Set after the patch, so that the clip carries the state's name whatever the recipe says.
        clip["name"] = state;
        if (auto compiled = figure::CompileClip(clip, body)) clips.push_back(std::move(compiled));
    }
    auto controller = figure::BuildController(clips);
    controller->name = "Pet " + name;
    // A pet keeps its own pace while she walks: its trot matches its own short legs, whatever "Speed"
    // her clothes are given.
    for (auto& s : controller->states)
        if (s.name.starts_with("CatWalk ")) s.speedParameter.clear();
    return controller;
}

// Makes the shared part of a pet. Balls are expanded before ParseBody, which sees only lofted
// parts; bits come afterwards because they look up bones in the parsed body.
BuiltPet Build(const std::string& name, const Json& recipe, const Json& motion) {
    BuiltPet out;
    Json expanded = recipe;
    Json parts = Json::array();
    for (auto& p : figure::ArrayField(recipe, "parts")) parts.push_back(ExpandBall(p));
    expanded["parts"] = std::move(parts);
    out.body = figure::ParseBody(expanded);
    out.shadow = recipe.value("shadow", out.shadow);

    std::map<std::string, figure::Surface> groups;  // by material
    for (const figure::PartRecipe& part : out.body.parts) {
        figure::Surface s;
        s.Tube(part.tube);
        s.Apply(part.influences);
        // Normals come last, from the surface as Tube and Apply leave it.
        s.ComputeNormals();
        groups[part.material.empty() ? "fur" : part.material].Append(s);
    }
    for (auto& bit : figure::ArrayField(recipe, "bits")) {
        figure::Surface s = BuildBit(bit, out.body);
        s.ComputeNormals();
        auto& group = groups[Text(bit, "material", "fur")];
        group.Append(s);
        if (bit.value("mirror", false)) group.Append(Mirrored(s, out.body));
    }
    const Json& materials = figure::ObjectField(recipe, "materials");
    for (auto& [material, surface] : groups) {
        const std::string meshName = fmt::format("{} {}", name, material);
        auto mesh = surface.ToMesh(0, meshName);
        if (!mesh) continue;
        // Only a warning: the mesh is still kept and drawn.
        if (!materials.contains(material))
            spdlog::warn("Pets: {} has parts of material {}, which it does not describe", name, material);
        auto m = PetMaterial(figure::ObjectField(materials, material.c_str()));
        m->name = meshName;
        // Must be read before the mesh is moved into the list on the next line.
        out.triangles += mesh->triangleCount();
        out.meshes.emplace_back(std::move(mesh), std::move(m));
    }
    out.controller = PetController(name, recipe, motion, out.body);
    return out;
}

/// The pets of one world.
class PetCache {
  public:
    explicit PetCache(eng::World&) {}
    // Taken when the cache is made and held for its lifetime, so all pets of a world come from the
    // same book.
    std::shared_ptr<const PetBook> book = PetBook::Default();
    std::map<std::string, BuiltPet> built;
};

}  // namespace

// Reads every .json in the folder: "motion" is the common motion table, any other is a pet named
// by its file stem. A bad file is logged and left out, and an unreadable folder gives an empty
// book, never null.
std::shared_ptr<const PetBook> PetBook::Load(const std::filesystem::path& dir) {
    auto book = std::make_shared<PetBook>();
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(dir, ec)) {
        if (e.path().extension() != ".json") continue;
        auto j = ReadJson(e.path());
        if (!j) continue;
        if (e.path().stem() == "motion")
            book->motion = std::move(*j);
        else
            book->pets[e.path().stem().string()] = std::move(*j);
    }
    if (ec) spdlog::error("Pets: {} cannot be read", dir.string());
    return book;
}

// Loads on the first call and returns the same book ever after. The lock is held during loading,
// so threads that ask meanwhile wait for it instead of loading a second one.
std::shared_ptr<const PetBook> PetBook::Default() {
    static std::mutex mutex;
    static std::shared_ptr<const PetBook> book;
    std::lock_guard lock(mutex);
    if (!book) book = Load(eng::AssetFolder() / "pets");
    return book;
}

// Looks for the full state name, then for the name without its last word. Only one word is
// dropped: "CatWalk Slow Turn" tries "CatWalk Slow" but not "CatWalk". Gives an empty string when
// neither is mapped to text.
std::string PetMotionFor(const Json& motion, const std::string& state) {
    const Json& map = figure::ObjectField(motion, "states");
    if (auto it = map.find(state); it != map.end() && it->is_string()) return it->get<std::string>();
    const auto space = state.rfind(' ');
    if (space == std::string::npos) return {};
    const std::string family = state.substr(0, space);
    if (auto it = map.find(family); it != map.end() && it->is_string()) return it->get<std::string>();
    return {};
}

// Searches in order and gives the first match; empty handles are passed over, and an unknown name
// gives null.
eng::Node* PetBody::Bone(std::string_view name) const {
    for (auto& b : bones)
        if (b && b->name == name) return b.Get();
    return nullptr;
}

// Puts a pet on `root`. An unknown name gives null before anything is added to the node. The
// returned component belongs to `root`, as does the animator it points to.
PetBody* BuildPet(eng::Node& root, const std::string& name) {
    eng::World& world = root.world();
    auto& cache = world.Service<PetCache>();
    auto recipe = cache.book->pets.find(name);
    if (recipe == cache.book->pets.end()) return nullptr;
    auto it = cache.built.find(name);
    if (it == cache.built.end())
        it = cache.built.emplace(name, Build(name, recipe->second, cache.book->motion)).first;
    const BuiltPet& built = it->second;

    eng::World::BuildScope scope(world);
    root.Add<eng::Reflected>();
    root.Add<eng::BlobShadow>().radius = built.shadow;
    auto& pet = root.Add<PetBody>();
    pet.petName = name;
    pet.triangles = built.triangles;
    std::vector<glm::mat4> inverseBind;
    // The renderers below copy this list, so it must be filled first, and in the body's bone
    // order, which the vertex weights index.
    for (eng::Node* n : figure::AddSkeleton(root, built.body, inverseBind)) pet.bones.emplace_back(n);
    for (auto& [mesh, material] : built.meshes) {
        auto& r = root.AddChild(mesh->name).Add<eng::SkinnedMeshRenderer>();
        r.mesh = mesh;
        r.SetMaterial(material);
        r.bones = pet.bones;
        r.inverseBindMatrices = inverseBind;
    }
    auto& animator = root.Add<eng::Animator>();
    animator.SetController(built.controller);
    pet.animator = &animator;
    return &pet;
}

// Gives nullopt for a key of another form or for a pet the book lacks.
std::optional<eng::Image> PetIcon(eng::World& world, const std::string& key, int size) {
    constexpr std::string_view kPrefix = "Icon/Pet/";
    if (!key.starts_with(kPrefix) || !key.ends_with(".png")) return std::nullopt;
    // For "Icon/Pet/cat.png", 16 characters less 4 for the ending and 9 for the prefix leaves 3:
    // "cat". The prefix and the ending cannot overlap, so the length never goes below zero.
    const std::string name = key.substr(kPrefix.size(), key.size() - 4 - kPrefix.size());
    eng::Node& stage = world.CreateNode("pet icon stage");
    eng::Node& pet = stage.AddChild(name);
    std::optional<eng::Image> picture;
    // Seen from a little to its right and above, as a tile shows it.
    if (BuildPet(pet, name)) picture = RenderIcon(world, stage, pet, size, {0.55f, 0.35f, 1}, 2.85f);
    // Reached whether or not the pet was built, so the stage does not stay in the world; the pet's
    // shared parts remain cached.
    world.DestroyImmediate(stage);
    return picture;
}

}  // namespace art
