/*
 * Loads the wardrobe's JSON recipes and turns an item's key into meshes and materials that can be
 * hung on a figure. The work is split in two: Draft builds geometry and paints tiles from the book
 * and library alone, and Adopt makes the materials and puts the finished look into the wardrobe's
 * cache. Share and Item run both steps on a miss, and Trim lets the longest unused looks go.
 * Dress, the icon functions and the rack shoes draw on the same cached looks, while materials for
 * a model's skin and face have a cache of weak pointers.
 */
#include "art/wardrobe/Wardrobe.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <mutex>

#include "art/figure/FaceArt.h"
#include "art/figure/Figure.h"
#include "art/figure/FigureClips.h"
#include "art/figure/FigureRecipe.h"
#include "art/wardrobe/IconStage.h"
#include "art/wardrobe/ShapeKit.h"
#include "art/wardrobe/Shapes.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetFolder.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinBinding.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"

namespace art {
namespace {

using Json = nlohmann::json;

std::optional<Json> ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        spdlog::warn("Wardrobe: {} is missing", file.string());
        return std::nullopt;
    }
    // The last two arguments turn exceptions off and allow comments in the file. A syntax error
    // then gives a discarded value, which the next line reports.
    auto j = Json::parse(in, nullptr, false, true);
    if (j.is_discarded() || !j.is_object()) {
        spdlog::error("Wardrobe: {} is not a JSON object", file.string());
        return std::nullopt;
    }
    return j;
}

/// Every file of a folder as one object (later files add to it); names starting with "_" are notes.
std::map<std::string, Json> ReadFolder(const std::filesystem::path& dir) {
    std::map<std::string, Json> out;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code given, a missing folder yields an empty range and not an exception, so
    // the result is simply empty.
    for (auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // A directory lists its files in no fixed order. Sorting decides which file wins when two
    // define the same key: the later one replaces the whole entry, without merging the two.
    std::sort(files.begin(), files.end());
    for (auto& f : files)
        if (auto j = ReadJson(f))
            for (auto& [k, v] : j->items())
                if (!k.starts_with("_")) out[k] = v;
    return out;
}

// "Clothing/x_shirt.prefab" becomes "x_shirt". Without a slash, rfind gives npos and adding 1
// wraps to 0, so the whole key is kept.
std::string NameOf(const std::string& key) {
    std::string name = key.substr(key.rfind('/') + 1);
    if (name.ends_with(".prefab")) name.resize(name.size() - 7);
    return name;
}

// The text before the first underscore: "x_shirt" gives "x". A name without one is its own owner.
std::string OwnerOf(const std::string& name) { return name.substr(0, name.find('_')); }

}  // namespace

// The clamp also guards the score table in Draft, which is indexed by the tier. A tier that is not
// a number makes `value` throw.
int TierOf(const nlohmann::json& recipe) { return std::clamp(recipe.value("tier", 0), 0, 3); }

// ---- The book

std::shared_ptr<const WardrobeBook> WardrobeBook::Load(const std::filesystem::path& dir) {
    auto book = std::make_shared<WardrobeBook>();
    book->shapes = ReadFolder(dir / "shapes");
    book->items = ReadFolder(dir / "items");
    if (auto j = ReadJson(dir / "palettes.json"))
        for (auto& [k, v] : j->items())
            if (!k.starts_with("_")) book->palettes[k] = v;
    if (auto j = ReadJson(dir / "models.json"))
        for (auto& [k, v] : j->items())
            if (!k.starts_with("_")) book->models[k] = v;
    for (auto& [key, recipe] : book->items) {
        // Two keys that end in the same name share one entry here, and the one visited last keeps
        // it; icons are found by this name.
        book->keyOfName[NameOf(key)] = key;
        const std::string shape = recipe.value("shape", std::string());
        // Only reported: the item stays in the book, and ShapeOf gives it an empty shape to start
        // from.
        if (!book->shapes.count(shape)) spdlog::error("Wardrobe: {} names no known shape \"{}\"", key, shape);
    }
    return book;
}

std::shared_ptr<const WardrobeBook> WardrobeBook::Default() {
    static std::mutex mutex;
    static std::shared_ptr<const WardrobeBook> book;
    // The lock is held during loading, so callers arriving together get the same book and the
    // folder is read once. Later changes on disk are not picked up.
    std::lock_guard lock(mutex);
    if (!book) book = Load(eng::AssetFolder() / "wardrobe");
    return book;
}

// ---- Looks

Wardrobe::Wardrobe(eng::World& world) : world_(world) {
    book = WardrobeBook::Default();
    library = figure::Library::Default();
    for (const auto& b : library->body.bones) {
        boneNames_.push_back(b.name);
        // The inverse bind matrix is a plain translation, which holds because the bones have no
        // rotation or scale in the bind pose. Names and matrices are filled in the same order, and
        // Dress hands them out as a pair.
        inverseBind_.push_back(glm::translate(glm::mat4(1), -b.at));
    }
}

Wardrobe::~Wardrobe() = default;

// Puts the final shape together from several layers, and the order matters. The item's changes go
// onto the named shape first, so they can choose another `base`; the figure's style is then slid
// underneath, so its fields give way to those of the shape; the item's trims come last.
Json Wardrobe::ShapeOf(const WardrobeBook& book, const figure::Library& library, const Json& recipe) {
    auto shapeIt = book.shapes.find(recipe.value("shape", std::string()));
    Json shape = shapeIt != book.shapes.end() ? shapeIt->second : Json::object();
    // A merge patch joins objects field by field, replaces arrays whole, and removes a field whose
    // patch value is null.
    if (auto o = recipe.find("shapeChanges"); o != recipe.end()) shape.merge_patch(*o);
    // A hair shape may start from one of the figure's own styles.
    if (auto base = shape.find("base"); base != shape.end() && base->is_string())
        if (const auto* style = library.Hair(base->get<std::string>())) {
            // The style is copied and the shape laid over it, not the other way round, so the
            // shape's own values win.
            Json merged = style->recipe;
            merged.merge_patch(shape);
            shape = std::move(merged);
        }
    // Appended one by one, because a patch would have replaced the shape's own trims. Where the
    // shape has none, the first push_back turns the new null field into an array.
    for (auto& t : figure::ArrayField(recipe, "trims")) shape["trims"].push_back(t);
    return shape;
}

// Answers from a cached look or straight from the recipe, without building any geometry. It does
// not count as a use, so asking does not keep a look in the cache. The fallback category is the
// same as in Draft, so both ways agree.
std::optional<Wardrobe::Summary> Wardrobe::Describe(const std::string& key) const {
    if (auto it = looks_.find(key); it != looks_.end())
        return Summary{it->second.look->name, it->second.look->category};
    auto found = book->items.find(key);
    if (found == book->items.end()) return std::nullopt;
    return Summary{NameOf(key),
                   ShapeOf(*book, *library, found->second).value("category", std::string("Hair"))};
}

// The cache stays the owner: the pointer may end when a later look is adopted and Trim drops this
// one. Hold the result of Share to keep a look for longer.
const ItemLook* Wardrobe::Item(const std::string& key) { return Share(key).get(); }

std::shared_ptr<const ItemLook> Wardrobe::Share(const std::string& key) {
    if (auto it = looks_.find(key); it != looks_.end()) {
        it->second.used = ++uses_;
        return it->second.look;
    }
    // An unknown key gives a null draft, which Adopt passes on as null, so nothing is cached for
    // it.
    if (!Adopt(Draft(key))) return nullptr;
    auto it = looks_.find(key);
    return it == looks_.end() ? nullptr : it->second.look;
}

void Wardrobe::Trim() {
    // Enough for every item a battle or a screen of the dress room shows, and the shoe rack.
    constexpr std::size_t kKeptLooks = 64;
    if (looks_.size() <= kKeptLooks) return;
    // A use count of 1 means that only the cache holds the look. Those held elsewhere are left
    // alone, even if that keeps the cache above its limit.
    std::vector<std::pair<std::uint64_t, std::string>> loose;
    for (const auto& [key, kept] : looks_)
        if (kept.look.use_count() == 1) loose.emplace_back(kept.used, key);
    std::sort(loose.begin(), loose.end());
    // With 70 looks of which 10 are loose, the 6 used longest ago go; with only 3 loose, those 3
    // go and 67 stay.
    const std::size_t drop = std::min(loose.size(), looks_.size() - kKeptLooks);
    for (std::size_t i = 0; i < drop; ++i) looks_.erase(loose[i].second);
    if (drop == 0) return;
    // Tiles held by nothing but the cache belonged to the items let go: they are painted again if needed.
    std::erase_if(tiles_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

std::shared_ptr<ItemDraft> Wardrobe::Draft(const std::string& key) const {
    return Draft(*book, *library, key);
}

// Works from its arguments alone and changes no wardrobe, so the costly part can be done ahead of
// time and the result given to Adopt. The materials are still unset in the look it returns. An
// unknown key gives null.
std::shared_ptr<ItemDraft> Wardrobe::Draft(const WardrobeBook& book, const figure::Library& library,
                                           const std::string& key) {
    auto found = book.items.find(key);
    if (found == book.items.end()) return nullptr;
    const Json& recipe = found->second;
    Json shape = ShapeOf(book, library, recipe);

    auto draft = std::make_shared<ItemDraft>();
    draft->look = std::make_unique<ItemLook>();
    ItemLook* look = draft->look.get();
    look->key = key;
    look->name = NameOf(key);
    look->category = shape.value("category", std::string("Hair"));
    look->tier = TierOf(recipe);
    static constexpr int kScores[] = {2, 3, 4, 6};
    // Without a score of its own, an item gets the one of its tier: tier 2 scores 4.
    look->score = recipe.value("score", kScores[look->tier]);
    for (auto& z : figure::ArrayField(shape, "hides"))
        if (z.is_string()) look->hides.push_back(z.get<std::string>());

    // The palette: a named one, changed by the recipe's own colours; hair may take a model's colour.
    Json colours = Json::object();
    // An unknown palette name is no error; the recipe's own colours then stand alone.
    if (auto p = book.palettes.find(recipe.value("palette", std::string())); p != book.palettes.end())
        colours = p->second;
    if (auto c = recipe.find("colors"); c != recipe.end()) colours.merge_patch(*c);
    // Comes after the palette and the recipe's colours, so a known hair tint overrides both for
    // "main" and "second".
    if (auto hc = recipe.find("hairColor"); hc != recipe.end() && hc->is_string())
        if (const auto* tint = library.HairTint(hc->get<std::string>())) {
            colours["main"] = {tint->top.r, tint->top.g, tint->top.b, 1};
            colours["second"] = {tint->bottom.r, tint->bottom.g, tint->bottom.b, 1};
        }
    draft->palette = wardrobe::Palette::From(colours);
    // The fabric has three layers: the shape's, then the item's, then the piece's own further
    // down.
    Json fabric = shape.value("fabric", Json::object());
    if (auto f = recipe.find("fabric"); f != recipe.end()) fabric.merge_patch(*f);

    if (shape.value("kind", std::string()) == "painted") {
        // Painted on the body: a sleeve line where the model's own skin shows below.
        if (auto line = shape.find("sleeveLine"); line != shape.end()) {
            // The skin tone comes from the model whose name begins the item's name. If the model
            // or its tone is unknown, no "skinBelow" is set.
            const auto m = book.models.find(OwnerOf(look->name));
            const std::string tone = m != book.models.end() ? m->second.value("skin", std::string()) : "";
            if (const auto* skin = library.Skin(tone))
                fabric["skinBelow"] = {line->get<float>(), {skin->color.r, skin->color.g, skin->color.b, 1}};
        }
        fabric["gradient"] = 0;
        draft->paint = fabric;
        // Painted now, so that the tile is at hand in the draft when Adopt asks for the material
        // made from the same fabric, palette and slot.
        wardrobe::PaintFabricTile(fabric, draft->palette, "main", draft->tiles);
    }
    for (auto& piece : wardrobe::BuildShape(shape, library.body)) {
        // A fresh copy for each piece, so one piece's gold buckle does not turn the next piece to
        // gold.
        Json f = fabric;
        if (piece.fabric.is_object()) f.merge_patch(piece.fabric);
        ItemLook::Piece p;
        p.name = piece.name;
        if (piece.rigid) {
            p.mesh = piece.rigid;
        } else {
            p.mesh = piece.surface.ToMesh(0, look->name + " " + piece.name);
            // Needed once the mesh exists, as the seam copies are mesh vertices. Splitting adds
            // vertices but no triangles, so the count below is unaffected.
            if (p.mesh) wardrobe::kit::FixUvSeams(*p.mesh);
            p.skinned = true;
        }
        // A piece without a mesh is left out before anything is recorded, because `fabrics` and
        // `pieces` must grow together: Adopt pairs them by index.
        if (!p.mesh) continue;
        // Has to come before the next line, which moves the fabric away.
        wardrobe::PaintFabricTile(f, draft->palette, piece.slot, draft->tiles);
        draft->fabrics.push_back({std::move(f), piece.slot});
        look->triangles += p.mesh->triangleCount();
        look->pieces.push_back(std::move(p));
    }
    return draft;
}

// Finishes a draft and hands its look to the cache. The look is moved out, so a draft can be
// adopted only once; a second try returns null unless the key is still cached. The pointer
// returned is not owned by the caller.
const ItemLook* Wardrobe::Adopt(std::shared_ptr<ItemDraft> draft) {
    if (!draft || !draft->look) return nullptr;
    // The same key may have been adopted since this draft was begun. The look already there is
    // kept and the draft's dropped, so pointers to it stay good.
    if (auto it = looks_.find(draft->look->key); it != looks_.end()) {
        it->second.used = ++uses_;
        return it->second.look.get();
    }
    // Trimming comes before the new look goes in, so the look about to be returned cannot be the
    // one thrown out. The cache may therefore hold one more than its limit.
    Trim();
    std::shared_ptr<ItemLook> look = std::move(draft->look);
    if (draft->paint) {
        // Receives both the shared tiles and those painted by the draft.
        look->paint = wardrobe::MakeFabric(*draft->paint, draft->palette, "main", tiles_, &draft->tiles);
        look->paint->name = look->name;
    }
    for (std::size_t i = 0; i < look->pieces.size() && i < draft->fabrics.size(); ++i)
        look->pieces[i].material = wardrobe::MakeFabric(draft->fabrics[i].fabric, draft->palette,
                                                        draft->fabrics[i].slot, tiles_, &draft->tiles);
    // Taken before the move below, which leaves `look` empty.
    const ItemLook* out = look.get();
    looks_[out->key] = Kept{std::move(look), ++uses_};
    return out;
}

// Adds one child per piece under `root`. Meshes and materials are assigned from the look and not
// built anew, so a change to one of them reaches every wearer.
void Wardrobe::Dress(eng::Node& root, const ItemLook& look) const {
    for (const ItemLook::Piece& p : look.pieces) {
        eng::Node& n = root.AddChild(p.name);
        if (p.skinned) {
            auto& r = n.Add<eng::SkinnedMeshRenderer>();
            r.mesh = p.mesh;
            r.SetMaterial(p.material);
            // Matrix i belongs to name i in the list added next, so the two must not be reordered
            // apart from each other.
            r.inverseBindMatrices = inverseBind_;
            n.Add<eng::BoneNames>().names = boneNames_;
        } else {
            // A rigid piece has no bones and simply follows its node, so `root` must lie in the
            // holder's space.
            auto& r = n.Add<eng::MeshRenderer>();
            r.mesh = p.mesh;
            r.SetMaterial(p.material);
        }
    }
}

std::shared_ptr<const eng::AnimatorController> Wardrobe::ItemController() {
    // Built at the first call and reused from then on. Clips that do not compile are left out.
    if (itemController_) return itemController_;
    // The body's clips without their tracks: the same states and lengths, touching nothing.
    std::vector<std::shared_ptr<const eng::AnimationClip>> clips;
    for (const auto& r : library->clips)
        if (auto clip = figure::CompileClip(r.recipe, library->body, figure::ClipPart::TimingOnly))
            clips.push_back(std::move(clip));
    itemController_ = figure::BuildController(clips);
    return itemController_;
}

// ---- Models

namespace {

/// A model material's key taken apart: "Face/mia_eyes_open.mat" is a face key of owner "mia", part
/// "eyes_open".
struct MaterialKey {
    bool skin = false, face = false;
    std::string owner, part;
};

std::optional<MaterialKey> ReadMaterialKey(const std::string& key) {
    MaterialKey k{key.starts_with("Skin/"), key.starts_with("Face/")};
    // Other kinds of key are not an error here; the caller gets nothing and gives up.
    if ((!k.skin && !k.face) || !key.ends_with(".mat")) return std::nullopt;
    // Cuts 5 characters in front and the 4 of ".mat" behind. The shortest key that gets this far
    // has 9 characters, so the length cannot wrap below zero.
    const std::string rest = key.substr(5, key.size() - 9);
    k.owner = rest.substr(0, rest.find('_'));
    // Splits at the first underscore only, so a part such as "eyes_open" keeps its own.
    // "Skin/x.mat" has the owner "x" and an empty part.
    k.part = rest.find('_') == std::string::npos ? "" : rest.substr(rest.find('_') + 1);
    return k;
}

const figure::SkinTone& ToneOf(const figure::Library& library, const Json& model) {
    // Static, because the function returns a reference that has to outlive the call.
    static const figure::SkinTone fallback;
    const auto* tone = library.Skin(model.value("skin", std::string()));
    return tone ? *tone : fallback;
}

}  // namespace

// Draws the face with open or closed eyes from the book and library alone, so it can be done ahead
// and handed to ModelMaterial as `face`. The result is an empty image for other keys, for an
// unknown model, for eyes, make-up or hair colour that the library lacks, and when the drawing
// fails. An unknown skin tone is no obstacle, as ToneOf has a fallback.
eng::Image Wardrobe::FacePicture(const WardrobeBook& book, const figure::Library& library,
                                 const std::string& key) {
    const auto k = ReadMaterialKey(key);
    if (!k || !k->face || (k->part != "eyes_open" && k->part != "eyes_closed")) return {};
    auto model = book.models.find(k->owner);
    if (model == book.models.end()) return {};
    const Json& m = model->second;
    const auto* eyes = library.Eyes(m.value("eyes", std::string()));
    const auto* make = library.Make(m.value("makeUp", std::string()));
    const auto* hair = library.HairTint(m.value("hairColor", std::string()));
    if (!eyes || !make || !hair) return {};
    const std::string svg =
        figure::FaceSvg(figure::ResolveFace(ToneOf(library, m), *eyes, *make, *hair), k->part == "eyes_open");
    return eng::Image::FromSvg(svg, 448, 512).value_or(eng::Image{});
}

std::shared_ptr<eng::Material> Wardrobe::ModelMaterial(const std::string& key, const eng::Image* face) {
    // The cache holds weak pointers: a material lives as long as someone uses it, and is made anew
    // afterwards. While one is alive it is returned as it is and `face` is not looked at.
    if (auto it = materials_.find(key); it != materials_.end())
        if (auto held = it->second.lock()) return held;
    const auto k = ReadMaterialKey(key);
    if (!k) return nullptr;
    auto model = book->models.find(k->owner);
    if (model == book->models.end()) return nullptr;
    const figure::SkinTone& tone = ToneOf(*library, model->second);
    // Every accepted part starts from this same skin, so body and face match in colour and gloss
    // where they meet.
    auto skin = eng::Material::Make(tone.color);
    skin->shadowTint = tone.shadow;
    skin->specularStrength = tone.gloss;
    skin->glossiness = 36;
    skin->rimStrength = 0.42f;
    std::shared_ptr<eng::Material> out;
    if (k->skin && (k->part.empty() || k->part == "bare")) {
        out = skin;
    } else if (k->face && k->part == "skin") {
        out = skin;
        out->faceBend = 0.6f;
    } else if (k->face && (k->part == "eyes_open" || k->part == "eyes_closed")) {
        out = skin;
        out->faceBend = 0.6f;
        // The face is drawn here only if the caller brought none. An empty picture, drawn or
        // brought, leaves the material as plain skin without a texture.
        const eng::Image picture = face ? eng::Image{} : FacePicture(*book, *library, key);
        if (const eng::Image& shown = face ? *face : picture; !shown.empty()) {
            out->texture = eng::Texture::FromImage(shown);
            out->textureDecal = true;
        }
    }
    // A part that none of the branches knows gives null and is not cached.
    if (!out) return nullptr;
    out->name = key;
    materials_[key] = out;
    return out;
}

// ---- Icons

eng::Node* Wardrobe::IconStage(const std::string& key) {
    constexpr const char* kPrefix = "Icon/Clothing/";
    if (!key.starts_with(kPrefix) || !key.ends_with(".png")) return nullptr;
    // "Icon/Clothing/x_shirt.png" becomes "x_shirt". The prefix ends in a slash and the suffix
    // starts with a dot, so they cannot overlap and the length stays at zero or more.
    const std::string name =
        key.substr(std::string_view(kPrefix).size(), key.size() - 4 - std::string_view(kPrefix).size());
    auto k = book->keyOfName.find(name);
    if (k == book->keyOfName.end()) return nullptr;
    const ItemLook* look = Item(k->second);
    if (!look) return nullptr;

    // A small stage of its own: the item in its bind pose, lit from the front.
    eng::Node& stage = world_.CreateNode("icon stage");
    // Must stay the stage's first child: Icon and IconTexture pass `child(0)` to the renderer as
    // the thing to show.
    eng::Node& item = stage.AddChild("item");
    Dress(item, *look);
    if (look->paint) {
        // Painted items show on a dress form of the part they paint.
        const Json form =
            look->category == "Shirt"
                ? Json{{"bodice", {{"from", 1.17}, {"to", 0.92}, {"ease", 0.0}}}, {"sleeves", {{"to", 0.9}}}}
                : Json{{"legs", {{"to", 0.5}}}};
        // The form is built like any garment but wears the item's paint. Shirts get a bodice and
        // sleeves, every other painted category gets legs.
        for (auto& piece : wardrobe::BuildShape(form, library->body)) {
            auto& r = item.AddChild("form").Add<eng::SkinnedMeshRenderer>();
            r.mesh = piece.surface.ToMesh(0, "form");
            r.SetMaterial(look->paint);
        }
    }
    return &stage;
}

std::optional<eng::Image> Wardrobe::Icon(const std::string& key, int size) {
    eng::Node* stage = IconStage(key);
    if (!stage) return std::nullopt;
    std::optional<eng::Image> picture = RenderIcon(world_, *stage, stage->child(0), size);
    // The stage lives in the wardrobe's own world, so it goes as soon as the picture is taken and
    // cannot turn up in the next one. Whoever calls IconStage has to do this.
    world_.DestroyImmediate(*stage);
    return picture;
}

std::shared_ptr<eng::Texture> Wardrobe::IconTexture(const std::string& key, int size) {
    eng::Node* stage = IconStage(key);
    if (!stage) return nullptr;
    auto picture = RenderIconTexture(world_, *stage, stage->child(0), size);
    world_.DestroyImmediate(*stage);
    return picture;
}

// ---- Shoes built into a figure

namespace {

/// A shoe of the figure's own, built and bound to her bones the first time it is put on, so that a
/// figure carries the whole shoe rack without building it.
class RackShoe final : public eng::Component {
  public:
    // Not owned; the wardrobe must outlive the shoe nodes, which call it when they are first
    // switched on.
    Wardrobe* wardrobe = nullptr;
    std::string key;
    eng::Ref<FigureBody> figure;

  protected:
    void OnEnable() override {
        // Returns without setting `built_` while the fields are still unset, so a later enable can
        // try again.
        if (built_ || !wardrobe || !figure) return;
        // Set before the lookup, so a key that gives no look is tried once and not at every change
        // of shoes.
        built_ = true;
        const ItemLook* look = wardrobe->Item(key);
        if (!look) return;
        for (const ItemLook::Piece& p : look->pieces) {
            auto& r = node().AddChild(p.name).Add<eng::SkinnedMeshRenderer>();
            r.mesh = p.mesh;
            r.SetMaterial(p.material);
            // Called once the mesh is set. Every piece is treated as skinned, whatever its
            // `skinned` flag says.
            figure->Bind(r);
        }
    }

  private:
    bool built_ = false;
};

}  // namespace

// Gives the figure one switched-off node for each shoe in the book and returns them by name; the
// caller switches on the one to wear. No geometry is built here, which RackShoe leaves to its
// first enable.
std::vector<std::pair<std::string, eng::Node*>> Wardrobe::AddShoes(FigureBody& figure) {
    std::vector<std::pair<std::string, eng::Node*>> shoes;
    // Apart from the shoe holder, which putting on a shoe clears.
    eng::Node* holder = &figure.node().AddChild("Shoes");
    for (const auto& [key, recipe] : book->items) {
        auto shape = book->shapes.find(recipe.value("shape", std::string()));
        // Goes by the category of the named shape alone; a category set through an item's
        // "shapeChanges" is not seen here.
        if (shape == book->shapes.end() || shape->second.value("category", std::string()) != "Shoe") continue;
        const std::string name = NameOf(key);
        eng::Node& n = holder->AddChild(name);
        // Switched off before the component is added, so that OnEnable does not run until the
        // wardrobe, key and figure below are filled in.
        n.SetActive(false);
        auto& shoe = n.Add<RackShoe>();
        shoe.wardrobe = this;
        shoe.key = key;
        shoe.figure = &figure;
        shoes.emplace_back(name, &n);
    }
    return shoes;
}

}  // namespace art
