/*
 * Turns JSON recipes into particle effects and draws the icons that show them. A shared book holds
 * the recipes and the list of sprite names; a sprite's place in that list is also its tile in one
 * common sheet, which is drawn from SVG files, on a worker thread if asked for early, and uploaded
 * once. Templates are built from recipes on demand and cached by key, each copy getting one
 * particle system per layer under a silent lead system. An icon is made by staging such a copy in
 * the world, stepping it by hand, rendering it to an image and finishing it with a frame and a
 * mask.
 */
#include "art/effects/Effects.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <mutex>
#include <sstream>

#include "art/figure/FigureRecipe.h"
#include "engine/assets/AssetFolder.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace art {
namespace {

using Json = nlohmann::json;
using eng::ParticleSystem;

// A file that cannot be opened gives an empty string, not an error; the caller notices when
// nothing can be drawn from it.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Accepts a single number or a pair: 2 gives a range of that one value, [0.5, 1.5] gives both
// ends. A missing key or any other shape gives the fallback, without a message.
eng::FloatRange Range(const Json& layer, const char* key, eng::FloatRange fallback) {
    auto it = layer.find(key);
    if (it == layer.end()) return fallback;
    if (it->is_number()) return {it->get<float>()};
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
        return {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return fallback;
}

// Reads [time, value] pairs in the order written, without sorting them. Malformed entries are
// dropped and the rest kept.
std::vector<std::pair<float, float>> Curve(const Json& keys) {
    std::vector<std::pair<float, float>> out;
    for (const Json& k : keys)
        if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number())
            out.emplace_back(k[0].get<float>(), k[1].get<float>());
    return out;
}

// Maps a word in the recipe to an enum value. Unknown words give the fallback just as a missing
// key does, which is why the default's own name need not be listed: "cone" is not among the
// shapes, yet yields Cone.
template <class E>
E Choice(const Json& layer, const char* key, std::initializer_list<std::pair<const char*, E>> names,
         E fallback) {
    const std::string v = layer.value(key, std::string());
    for (const auto& [name, e] : names)
        if (v == name) return e;
    return fallback;
}

/// The icon key's effect: "Icon/FootEffect/ef_2.png" is "FootEffect/ef_2.prefab".
std::string EffectOfIcon(const std::string& key) {
    constexpr std::string_view kIcon = "Icon/", kPng = ".png";
    // An empty result means the key is not an icon key; callers test for that. For the example
    // above, 24 characters less 5 and 4 leave the 15 of "FootEffect/ef_2".
    if (!key.starts_with(kIcon) || !key.ends_with(kPng)) return {};
    return key.substr(kIcon.size(), key.size() - kIcon.size() - kPng.size()) + ".prefab";
}

std::string Stem(const std::string& key) {
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole key is taken. The 7
    // below is the length of ".prefab".
    std::string name = key.substr(key.rfind('/') + 1);
    if (name.ends_with(".prefab")) name.resize(name.size() - 7);
    return name;
}

// ---- Icon badges: a backdrop that shows where the effect is worn, and the badge's frame.

constexpr const char* kBackdropGradient = R"svg(<defs>
<radialGradient id="bg" cx="50%" cy="38%" r="75%"><stop offset="0" stop-color="#7a2f9c"/>
<stop offset="0.6" stop-color="#4a1a6e"/><stop offset="1" stop-color="#2a0c45"/></radialGradient>
<linearGradient id="fig" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#ffffff" stop-opacity="0.55"/>
<stop offset="1" stop-color="#ffb8e6" stop-opacity="0.25"/></linearGradient></defs>
<rect width="256" height="256" fill="url(#bg)"/>)svg";

/// A dress-form silhouette for body effects, a closed eye with lashes for face effects, a heeled shoe
/// for footsteps; nothing for the rest.
std::string Backdrop(const std::string& kind) {
    // Stays empty for an unknown kind, which leaves just the gradient. The shapes fill themselves
    // with "fig", defined in kBackdropGradient, so they only work inside the document put together
    // below.
    std::string shape;
    if (kind == "BodyEffect")
        shape = R"svg(<circle cx="128" cy="52" r="22" fill="url(#fig)"/>
<path d="M120 72 L136 72 L138 84 C160 88 166 100 160 120 L150 146 C178 190 190 224 196 256 L60 256
C66 224 78 190 106 146 L96 120 C90 100 96 88 118 84 Z" fill="url(#fig)"/>)svg";
    else if (kind == "BlinkEffect")
        shape =
            R"svg(<path d="M52 136 C84 176 172 176 204 136" stroke="#ffffff" stroke-opacity="0.7" stroke-width="10"
fill="none" stroke-linecap="round"/>
<path d="M70 152 L56 176 M98 164 L90 192 M128 168 L128 198 M158 164 L166 192 M186 152 L200 176"
stroke="#ffffff" stroke-opacity="0.7" stroke-width="8" stroke-linecap="round"/>
<path d="M64 96 C96 80 160 80 192 96" stroke="#ffffff" stroke-opacity="0.35" stroke-width="8" fill="none"
stroke-linecap="round"/>)svg";
    else if (kind == "FootEffect")
        shape = R"svg(<ellipse cx="128" cy="214" rx="96" ry="20" fill="#ffffff" fill-opacity="0.18"/>
<path d="M58 206 L62 150 C64 128 80 122 92 136 C112 160 148 184 196 186 C214 188 214 206 200 208 L96 208
C92 196 84 190 78 198 L76 206 Z" fill="url(#fig)"/>
<path d="M62 150 L60 212 L70 212 L74 160 Z" fill="url(#fig)"/>)svg";
    return std::string(
               R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">)svg") +
           kBackdropGradient + shape + "</svg>";
}

// Only the alpha of this picture is used: opaque inside the rounded square, transparent in the
// corners. Its edge lies at 6, while the frame's 9-wide stroke centred on 10 reaches out to 5.5,
// so the mask trims the rim's outermost edge.
constexpr const char* kBadgeMask = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256"
viewBox="0 0 256 256"><rect x="6" y="6" width="244" height="244" rx="44" fill="#ffffff"/></svg>)svg";

constexpr const char* kBadgeFrame = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256"
viewBox="0 0 256 256"><defs><linearGradient id="rim" x1="0%" y1="0%" x2="100%" y2="100%">
<stop offset="0" stop-color="#fff6c2"/><stop offset="0.45" stop-color="#ffc93c"/><stop offset="1" stop-color="#ff7ac6"/>
</linearGradient><linearGradient id="sheen" x1="0%" y1="0%" x2="0%" y2="100%">
<stop offset="0" stop-color="#ffffff" stop-opacity="0.32"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
</linearGradient></defs>
<path d="M50 12 L206 12 C228 12 244 28 244 50 L244 92 C180 110 76 110 12 92 L12 50 C12 28 28 12 50 12 Z"
fill="url(#sheen)"/>
<rect x="10" y="10" width="236" height="236" rx="40" fill="none" stroke="url(#rim)" stroke-width="9"/></svg>)svg";

/// Lays `over` on `under` by its alpha.
void Over(eng::Image& under, const eng::Image& over) {
    // Covers only the area both images share, so differing sizes do not read or write out of
    // bounds.
    for (int y = 0; y < under.height && y < over.height; ++y)
        for (int x = 0; x < under.width && x < over.width; ++x) {
            const std::uint8_t* s = over.at(x, y);
            std::uint8_t* d = under.at(x, y);
            const float a = s[3] / 255.0f;
            for (int k = 0; k < 3; ++k)
                d[k] = static_cast<std::uint8_t>(std::lround(s[k] * a + d[k] * (1 - a)));
            // The added 0.5 rounds, since the cast cuts off. For 128 over 255 the sum is 255.5,
            // which the minimum brings back to 255.
            d[3] = static_cast<std::uint8_t>(std::min(255.0f, s[3] + d[3] * (1 - a) + 0.5f));
        }
}

/// Where an icon's camera stands and what it frames, the effect's root being at `root`.
struct IconView {
    glm::vec3 root, eye, target;
    // Vertical angle in degrees.
    float fov;
    float time;  ///< seconds the effect runs before the picture
};

// The kind is the first folder of the effect's key. A new kind needs a case here and in Backdrop;
// otherwise it gets the general view on a plain gradient.
IconView ViewFor(const std::string& kind) {
    if (kind == "BodyEffect") return {{0, 0.75f, 0}, {0, 0.92f, 2.5f}, {0, 0.86f, 0}, 34, 2.6f};
    if (kind == "BlinkEffect") return {{0, 1.35f, 0.1f}, {0, 1.37f, 0.95f}, {0, 1.37f, 0.1f}, 20, 1.3f};
    if (kind == "FootEffect") return {{0, 0, 0}, {0, 0.42f, 0.95f}, {0, 0.1f, 0}, 30, 0.28f};
    return {{0, 0, 0}, {0, 0.2f, 2.2f}, {0, 0.1f, 0}, 40, 0.5f};
}

}  // namespace

// ---- The book

std::shared_ptr<const EffectBook> EffectBook::Load(const std::filesystem::path& dir) {
    auto book = std::make_shared<EffectBook>();
    book->spriteDir = dir / "sprites";
    auto j = figure::ReadRecipe(dir / "effects.json", "Effects");
    // Without a readable recipe file the book is still returned, only empty, so callers get no
    // null; lookups in it simply find nothing.
    if (!j || !j->is_object()) return book;
    // The order matters: a sprite's index here is its tile number in the sheet and in each layer
    // that uses it.
    for (const Json& s : figure::ArrayField(*j, "sprites"))
        if (s.is_string()) book->sprites.push_back(s.get<std::string>());
    // Keys with a leading underscore are left out and cannot be played as effects.
    for (auto& [key, recipe] : figure::ObjectField(*j, "effects").items())
        if (!key.starts_with("_")) book->recipes[key] = recipe;
    return book;
}

std::shared_ptr<const EffectBook> EffectBook::Default() {
    // The book is read once per process and shared by all Effects objects; the lock keeps two
    // threads from loading it at the same time.
    static std::mutex mutex;
    static std::shared_ptr<const EffectBook> book;
    std::lock_guard lock(mutex);
    if (!book) book = Load(eng::AssetFolder() / "effects");
    return book;
}

// ---- Effects

Effects::Effects(eng::World& world) : book(EffectBook::Default()), world_(world) {}

// If the sheet is still being drawn in the background, destruction waits for it, because a future
// from std::async blocks until its task is done.
Effects::~Effects() = default;

bool Effects::Has(const std::string& key) const {
    // Answers for both kinds of key: an effect's own, and an icon's, which exists when the effect
    // it pictures does.
    if (book->recipes.count(key)) return true;
    const std::string effect = EffectOfIcon(key);
    return !effect.empty() && book->recipes.count(effect);
}

namespace {
// May run on a worker thread, so it touches only the book it is given and the image it makes, no
// GL and no Effects members.
eng::Image DrawSheet(const EffectBook& book) {
    const int count = static_cast<int>(book.sprites.size());
    const int tile = Effects::kTile, columns = Effects::kColumns;
    // Rounds up: with 8 columns, 9 sprites need (9 + 7) / 8 = 2 rows. An empty book still gets one
    // row, so the image has a size.
    const int rows = std::max(1, (count + columns - 1) / columns);
    eng::Image sheet = eng::Image::Blank(columns * tile, rows * tile, 0);
    for (int i = 0; i < count; ++i) {
        const std::string& name = book.sprites[static_cast<std::size_t>(i)];
        auto picture = eng::Image::FromSvg(ReadText(book.spriteDir / (name + ".svg")), tile, tile);
        if (!picture || picture->width != tile || picture->height != tile) {
            spdlog::error("Effects: the sprite {} does not draw", name);
            // The failed sprite's tile stays blank instead of being closed up, so the sprites
            // after it keep their numbers.
            continue;
        }
        // Fills row by row: with 8 columns, sprite 9 sits in column 1 of row 1. Pixels are four
        // bytes, hence tile * 4 per copied line.
        const int x0 = (i % columns) * tile, y0 = (i / columns) * tile;
        for (int y = 0; y < tile; ++y) std::copy_n(picture->at(0, y), tile * 4, sheet.at(x0, y0 + y));
    }
    return sheet;
}
}  // namespace

void Effects::PrepareSprites() {
    // Calling this again does nothing once the sheet exists or is on its way.
    if (sheet_ || drawing_.valid()) return;
    // The task holds its own reference to the book rather than `this`, so it shares no members
    // with the main thread.
    drawing_ = std::async(std::launch::async, [book = book] { return DrawSheet(*book); });
}

const eng::Image& Effects::SpriteSheet() {
    // Waits for the background drawing if one was started, otherwise draws here. Taking the result
    // leaves the future invalid, but sheet_ is set by then, so it is taken only once. There is no
    // lock: call it from one thread.
    if (!sheet_) sheet_ = drawing_.valid() ? drawing_.get() : DrawSheet(*book);
    return *sheet_;
}

std::shared_ptr<eng::Texture> Effects::SpriteTexture() {
    // Needs a current GL context the first time, when the sheet is uploaded; later calls return
    // the same texture.
    if (!texture_) texture_ = eng::Texture::FromImage(SpriteSheet(), eng::Texture::Filter::Mipmapped);
    return texture_;
}

// Copies one layer's settings onto a particle system. Each key is optional, and the defaults here
// describe the layer that sets nothing; Template and ParticleBudget repeat some of them (loop,
// duration, life, rate, max) and must change along with these.
void Effects::Configure(ParticleSystem& ps, const Json& layer) {
    ps.looping = layer.value("loop", true);
    ps.playOnAwake = layer.value("playOnAwake", true);
    ps.prewarm = layer.value("prewarm", false);
    ps.duration = layer.value("duration", 1.0f);
    ps.maxParticles = layer.value("max", 60);
    ps.rateOverTime = layer.value("rate", 0.0f);
    // Each burst is a [time, count] pair; entries of another length are skipped.
    for (const Json& b : figure::ArrayField(layer, "bursts"))
        if (b.is_array() && b.size() == 2) ps.bursts.push_back({b[0].get<float>(), b[1].get<int>()});
    ps.startLifetime = Range(layer, "life", 1.0f);
    ps.startSpeed = Range(layer, "speed", 0.0f);
    ps.startSize = Range(layer, "size", 0.05f);
    ps.startRotation = Range(layer, "angle", 0.0f);
    ps.rotationSpeed = Range(layer, "spin", 0.0f);
    ps.startColor = figure::ParseColor(layer.value("color", Json("#ffffff")));
    // Falls back to "color", and only then to white, so a layer with one colour does not blend
    // towards another.
    ps.startColor2 = figure::ParseColor(layer.value("color2", layer.value("color", Json("#ffffff"))));
    ps.gravity = layer.value("gravity", 0.0f);
    ps.drag = layer.value("drag", 0.0f);
    ps.orbit = layer.value("orbit", 0.0f);
    ps.useUnscaledTime = layer.value("unscaled", false);
    ps.simulationSpace =
        Choice(layer, "space", {{"world", ParticleSystem::Space::World}}, ParticleSystem::Space::Local);
    ps.shape = Choice(layer, "shape",
                      {{"sphere", ParticleSystem::Shape::Sphere},
                       {"box", ParticleSystem::Shape::Box},
                       {"circle", ParticleSystem::Shape::Circle}},
                      ParticleSystem::Shape::Cone);
    ps.coneAngle = layer.value("coneAngle", 25.0f);
    ps.radius = layer.value("radius", 0.1f);
    ps.radiusThickness = layer.value("thickness", 1.0f);
    ps.boxSize = figure::ParseVec3(layer.value("box", Json()), glm::vec3(1));
    // Size keys are pairs of life and size. The colour keys below share one list: fade adds white
    // with the given alpha, tint adds its own colour, after any fade keys.
    ps.sizeOverLife = Curve(figure::ArrayField(layer, "sizeOverLife"));
    // "fade" is the alpha over life; "tint" keys a colour over it.
    for (auto& [t, a] : Curve(figure::ArrayField(layer, "fade")))
        ps.colorOverLife.emplace_back(t, glm::vec4(1, 1, 1, a));
    for (const Json& k : figure::ArrayField(layer, "tint"))
        if (k.is_array() && k.size() == 2)
            ps.colorOverLife.emplace_back(k[0].get<float>(), figure::ParseColor(k[1]));
    ps.blend =
        Choice(layer, "blend", {{"alpha", eng::Material::Blend::Alpha}}, eng::Material::Blend::Additive);
    ps.facing =
        Choice(layer, "facing",
               {{"flat", ParticleSystem::Facing::Flat}, {"velocity", ParticleSystem::Facing::Velocity}},
               ParticleSystem::Facing::Camera);
    ps.stretch = layer.value("stretch", 0.0f);

    // The sprite: one picture, several to pick from, or a shape of the shader's own.
    std::vector<std::string> names;
    // A single name and a list end in the same vector, so the code below handles one case.
    if (auto s = layer.find("sprite"); s != layer.end()) {
        if (s->is_string()) names.push_back(s->get<std::string>());
        for (const Json& n : s->is_array() ? *s : Json::array())
            if (n.is_string()) names.push_back(n.get<std::string>());
    }
    // No sprite, or "dot", leaves the system without a texture, on the shader's own shape.
    if (names.empty() || names.front() == "dot") return;
    // Only the first name is looked at for the shader's shapes; names after it are ignored then.
    if (names.front() == "spark" || names.front() == "heartDot") {
        ps.sprite = names.front() == "spark" ? ParticleSystem::Sprite::Star : ParticleSystem::Sprite::Heart;
        return;
    }
    for (const std::string& n : names) {
        auto it = std::find(book->sprites.begin(), book->sprites.end(), n);
        // An unknown name is logged and skipped, and the layer goes on with the sprites that were
        // found.
        if (it == book->sprites.end()) {
            spdlog::error("Effects: no sprite \"{}\"", n);
            continue;
        }
        ps.tiles.push_back(static_cast<int>(it - book->sprites.begin()));
    }
    if (ps.tiles.empty()) return;
    ps.texture = SpriteTexture();
    // The row count must be worked out exactly as in DrawSheet, or the tile numbers would point at
    // the wrong pictures.
    ps.textureTiles = {kColumns,
                       std::max(1, (static_cast<int>(book->sprites.size()) + kColumns - 1) / kColumns)};
}

std::shared_ptr<eng::Template> Effects::Template(const std::string& key) {
    // Each key is built once and its template shared afterwards. An unknown key gives null and is
    // not cached.
    if (auto it = templates_.find(key); it != templates_.end()) return it->second;
    auto found = book->recipes.find(key);
    if (found == book->recipes.end()) return nullptr;
    // A copy, so that the builder below owns its recipe and does not depend on the book.
    const Json recipe = found->second;
    auto t = std::make_shared<eng::Template>();
    t->name = Stem(key);
    SpriteTexture();  // made now, on the main thread with a context, not when a copy is built
    // Runs for each copy made, not now. It calls Configure through `this`, so the template can be
    // built from only while this Effects object lives.
    t->build = [this, recipe, name = t->name](eng::Node& root) {
        root.name = name;
        // The conductor: silent, as long as the longest layer, looping when any layer loops.
        auto& lead = root.Add<ParticleSystem>();
        lead.rateOverTime = 0;
        lead.playOnAwake = recipe.value("playOnAwake", true);
        // Starting values for the loop over the layers, which can only switch looping on and raise
        // the duration. Layers of 1 and 2.5 seconds give a lead of 2.5.
        lead.looping = false;
        lead.duration = 0;
        for (const Json& layer : figure::ArrayField(recipe, "layers")) {
            lead.looping = lead.looping || layer.value("loop", true);
            lead.duration = std::max(lead.duration, layer.value("duration", 1.0f));
            eng::Node& n = root.AddChild(layer.value("name", std::string("layer")));
            n.SetLocalPosition(figure::ParseVec3(layer.value("at", Json())));
            n.SetEulerAngles(figure::ParseVec3(layer.value("rotation", Json())));
            // The effect's own playOnAwake and prewarm hold for every layer that does not say otherwise.
            Json settings = layer;
            // With playOnAwake false on the recipe and nothing on the layer, the layer gets false;
            // a layer that sets it keeps its own value. The change goes into a copy, leaving the
            // recipe as it was for the next build.
            for (const char* flag : {"playOnAwake", "prewarm"})
                if (recipe.contains(flag) && !layer.contains(flag)) settings[flag] = recipe[flag];
            Configure(n.Add<ParticleSystem>(), settings);
        }
        // Covers a recipe without layers, or with none longer than zero.
        if (lead.duration <= 0) lead.duration = 1;
    };
    templates_[key] = t;
    return t;
}

// Estimates how many particles an effect can have alive at once, from the recipe alone, without
// building it.
int Effects::ParticleBudget(const Json& recipe) {
    int total = 0;
    for (const Json& layer : figure::ArrayField(recipe, "layers")) {
        const eng::FloatRange life = Range(layer, "life", 1.0f);
        // The floor keeps a duration of zero from being divided by below.
        const float duration = std::max(layer.value("duration", 1.0f), 1e-3f);
        const bool loop = layer.value("loop", true);
        int bursts = 0;
        for (const Json& b : figure::ArrayField(layer, "bursts"))
            if (b.is_array() && b.size() == 2) bursts += b[1].get<int>();
        // Cycles whose particles can overlap, and what the rate adds over a particle's longest life.
        const float cycles = loop ? std::ceil(life.max / duration) + 1 : 1;
        // A looping layer with life 1.5, duration 1, rate 10 and a burst of 5 has ceil(1.5) + 1 =
        // 3 cycles, so 15 from the rate and 15 from bursts make 30. A layer that plays once emits
        // no longer than its duration, hence the smaller of the two times.
        const float rate = layer.value("rate", 0.0f) * (loop ? life.max : std::min(life.max, duration));
        const int estimate = static_cast<int>(std::ceil(rate + static_cast<float>(bursts) * cycles));
        // The layer's own limit caps the estimate, with the same default of 60 that Configure
        // uses.
        total += std::min(layer.value("max", 60), estimate);
    }
    return total;
}

// Draws the still parts of an icon, which can be reused for icons of the same kind and size. Frame
// and mask are made at the icon's size because Icon applies them pixel for pixel; the backdrop
// stays at 256, since it is stretched over a quad as a texture.
std::shared_ptr<Effects::BadgePictures> Effects::DrawBadge(const std::string& iconKey, int size) {
    auto badge = std::make_shared<BadgePictures>();
    badge->size = size;
    const std::string effectKey = EffectOfIcon(iconKey);
    badge->backdrop = eng::Image::FromSvg(Backdrop(effectKey.substr(0, effectKey.find('/'))), 256, 256);
    badge->frame = eng::Image::FromSvg(kBadgeFrame, size, size);
    badge->mask = eng::Image::FromSvg(kBadgeMask, size, size);
    return badge;
}

// Renders an effect's picture, or returns nullopt when the key is not an icon key or has no
// recipe. A given badge must be of the same kind as the key: only its size is checked here. Needs
// the main thread and a current GL context.
std::optional<eng::Image> Effects::Icon(const std::string& key, int size, const BadgePictures* badge) {
    const std::string effectKey = EffectOfIcon(key);
    auto effect = effectKey.empty() ? nullptr : Template(effectKey);
    if (!effect) return std::nullopt;
    const std::string kind = effectKey.substr(0, effectKey.find('/'));
    const IconView view = ViewFor(kind);
    std::shared_ptr<BadgePictures> drawnHere;
    // drawnHere keeps the new badge alive to the end of the function, as `badge` is only a raw
    // pointer to it.
    if (!badge || badge->size != size) badge = (drawnHere = DrawBadge(key, size)).get();

    eng::Node& stage = world_.CreateNode("effect icon stage");
    eng::Node& cn = stage.AddChild("icon camera");
    cn.SetPosition(view.eye);
    cn.LookAt(view.target);
    auto& camera = cn.Add<eng::Camera>();
    camera.fieldOfView = view.fov;
    camera.nearClip = 0.01f;
    camera.farClip = 20;
    camera.backgroundColor = {0.16f, 0.05f, 0.27f, 1};
    // The camera sees the icon layer alone, so the rest of the world stays out of the picture.
    camera.cullingMask = eng::Camera::LayerBit(kIconLayer);
    camera.SetEnabled(false);  // drawn only here

    // The badge's picture fills the view behind the effect.
    const float far = glm::length(view.target - view.eye) + 1.2f;
    // Height of the view at that distance. For footsteps the eye is about 1.0 from its target, so
    // the quad stands 2.2 away, and at 30 degrees it measures 2 * 2.2 * tan(15) = 1.18.
    const float span = 2 * far * std::tan(glm::radians(view.fov) * 0.5f);
    eng::Node& back = stage.AddChild("icon backdrop");
    back.SetPosition(view.eye + cn.forward() * far);
    back.SetRotation(cn.rotation());
    auto& quad = back.Add<eng::MeshRenderer>();
    quad.mesh = std::make_shared<eng::Mesh>();
    eng::MeshBuilder b;
    b.Quad({0, 0, 0}, span, span);
    b.Build(*quad.mesh);
    auto material = eng::Material::Make({1, 1, 1, 1}, eng::Material::Shading::Unlit);
    // Visible from both sides, so it does not matter which way the quad faces with the camera's
    // rotation.
    material->doubleSided = true;
    if (badge->backdrop) material->texture = eng::Texture::FromImage(*badge->backdrop);
    quad.SetMaterial(material);

    eng::Node& copy = world_.Instantiate(*effect, &stage);
    copy.SetPosition(view.root);
    std::vector<eng::Node*> nodes{&stage};
    // Walks the whole tree by index because the vector grows during the loop, which would break
    // iterators. It has to come after the copy is made, or the effect's nodes would miss the layer
    // and not be drawn.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i]->layer = kIconLayer;
        for (const auto& c : nodes[i]->children()) nodes.push_back(c.get());
    }
    auto systems = copy.GetAllInChildren<ParticleSystem>();
    if (!systems.empty()) systems.front()->Play();
    constexpr float kStep = 1.0f / 30;
    // No frames pass here, so time is stepped by hand at a fixed rate. Footsteps, with 0.28
    // seconds, take 9 steps and end at 0.3.
    for (float t = 0; t < view.time; t += kStep)
        for (ParticleSystem* ps : systems) ps->Simulate(kStep);

    eng::Image picture = world_.Service<eng::Renderer>().RenderToImage(camera, size, size);
    // Removed at once rather than at the end of the frame, so the stage does not linger in the
    // world. The node and system pointers above are dead after this.
    world_.DestroyImmediate(stage);
    // The frame goes on before the mask, which then replaces the alpha outright. The other way
    // round, the frame's blending would change the alpha along the masked edge again.
    if (badge->frame) Over(picture, *badge->frame);
    if (const auto& mask = badge->mask)
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) picture.at(x, y)[3] = mask->at(x, y)[3];
    return picture;
}

}  // namespace art
