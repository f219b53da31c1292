/*
 * Turns a model's recipe into a portrait and serves it as a picture by asset key.
 * ProvideModelAvatars asks the world for the AvatarProvider service, whose constructor adds a
 * resolver; for a matching key the resolver has ModelPortraitSvg compose the text and registers a
 * loader that rasterises it.
 */
#include "scenes/character/ModelPortrait.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "art/figure/FaceArt.h"
#include "art/figure/FigureRecipe.h"
#include "art/wardrobe/Wardrobe.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"

namespace scenes {
namespace {

// Writes a colour as #rrggbb, dropping alpha. Channels are clamped to 0..1 first, so each fits two
// digits: 0.5 becomes 128, written 80, and 1.7 becomes ff.
std::string Hex(glm::vec4 c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return fmt::format("#{:02x}{:02x}{:02x}", byte(c.r), byte(c.g), byte(c.b));
}

struct AvatarProvider {
    explicit AvatarProvider(eng::World& world) {
        eng::World* w = &world;
        world.Service<eng::AssetStore>().AddResolver([w](const std::string& key, eng::AssetStore& store) {
            constexpr std::string_view prefix = "Model/", suffix = "_avatar.png";
            // Prefix and suffix cannot overlap, so a key that passes is at least 17 characters
            // long and the length below does not underflow.
            if (!key.starts_with(prefix) || !key.ends_with(suffix)) return;
            const std::string model = key.substr(prefix.size(), key.size() - prefix.size() - suffix.size());
            std::string svg = ModelPortraitSvg(*w, model);
            // An unknown model leaves the key unserved by this resolver.
            if (svg.empty()) return;
            // The loader holds the finished text and not the world, so it can run without the
            // wardrobe.
            store.Provide<eng::Image>(key, [svg]() -> std::shared_ptr<eng::Image> {
                auto img =
                    eng::Image::FromSvg(svg, art::figure::kFaceWidth / 2, art::figure::kFaceHeight / 2);
                return img ? std::make_shared<eng::Image>(std::move(*img)) : nullptr;
            });
        });
    }
};

}  // namespace

std::string ModelPortraitSvg(eng::World& world, const std::string& owner) {
    auto& wardrobe = world.Service<art::Wardrobe>();
    auto model = wardrobe.book->models.find(owner);
    if (model == wardrobe.book->models.end()) return {};
    const nlohmann::json& m = model->second;
    const auto& lib = *wardrobe.library;
    // A missing field reads as an empty name, and a part not found ends in the empty result below.
    // A field that is not a string throws.
    const auto* skin = lib.Skin(m.value("skin", std::string()));
    const auto* eyes = lib.Eyes(m.value("eyes", std::string()));
    const auto* make = lib.Make(m.value("makeUp", std::string()));
    const auto* hair = lib.HairTint(m.value("hairColor", std::string()));
    if (!skin || !eyes || !make || !hair) return {};
    std::string svg = art::figure::FaceSvg(art::figure::ResolveFace(*skin, *eyes, *make, *hair), true);
    // Under the painted features: the hair behind, the face, and a fringe over the brow.
    const std::string head = fmt::format(
        R"svg(<ellipse cx="205" cy="230" rx="200" ry="228" fill="{0}"/>
<ellipse cx="205" cy="262" rx="168" ry="196" fill="{1}"/>
<path d="M40 200 Q60 40 205 36 Q350 40 370 200 Q300 120 205 118 Q110 120 40 200 Z" fill="{2}"/>)svg",
        Hex(hair->bottom), Hex(skin->color), Hex(hair->top));
    // SVG paints in document order, so shapes put right after the definitions lie under the
    // features that follow. The 7 is the length of the closing tag.
    const std::size_t defs = svg.find("</defs>");
    if (defs == std::string::npos) return {};
    svg.insert(defs + 7, head);
    return svg;
}

void ProvideModelAvatars(eng::World& world) { world.Service<AvatarProvider>(); }

}  // namespace scenes
