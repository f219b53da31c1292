#include "scenes/maps/Maps.h"

#include <fmt/format.h>

#include "art/maps/Label.h"
#include "art/maps/Runway.h"
#include "battle/map/Map.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"

namespace scenes {
namespace {

eng::Template MapTemplate(int id, std::shared_ptr<const art::maps::RunwayParts> parts) {
    return {fmt::format("Map_{0}", id), [parts](eng::Node& root) {
                auto& map = root.Add<Map>();
                const art::maps::RunwayAudience audience = art::maps::BuildRunway(root, *parts);
                for (eng::Node* n : audience.viewers) map.mapViewers.emplace_back(n);
                for (eng::Node* n : audience.fans) map.randomMapViewers.emplace_back(n);
                for (eng::Node* n : audience.fanSpots) map.mapRandomPos.emplace_back(n);
                for (eng::Node* n : audience.cheerers) map.randomMapViewersAnim.emplace_back(n);
                for (eng::Node* n : audience.cheerSpots) map.mapRandomPosAnim.emplace_back(n);
                if (eng::Node* light = root.FindDeep(art::maps::kMainLight))
                    map.mainLight = light->Get<eng::Light>();
                if (eng::Node* wins = root.FindDeep(art::maps::kWinEffects))
                    for (std::size_t i = 0; i < wins->childCount(); ++i)
                        if (auto* effect = wins->child(i).Get<eng::ParticleSystem>())
                            map.winEffects.emplace_back(effect);
            }};
}

struct LabelEntry {
    const char* category;  // as the item categories are named
    art::maps::LabelLook look;
};

// One sign a category that a stop may offer, each in its own candy colour.
const LabelEntry kLabels[] = {
    {"FullDress", {"Dress", {1.0f, 0.50f, 0.78f, 1}, {0.86f, 0.18f, 0.56f, 1}}},
    {"Shirt", {"Top", {0.45f, 0.86f, 1.0f, 1}, {0.20f, 0.52f, 0.92f, 1}}},
    {"Skirt", {"Skirt", {0.78f, 0.58f, 1.0f, 1}, {0.50f, 0.28f, 0.90f, 1}}},
    {"Hair", {"Hair", {1.0f, 0.78f, 0.40f, 1}, {0.96f, 0.46f, 0.30f, 1}}},
    {"Glass", {"Glasses", {0.45f, 0.95f, 0.82f, 1}, {0.12f, 0.66f, 0.62f, 1}}},
    {"Shoe", {"Shoes", {1.0f, 0.52f, 0.62f, 1}, {0.88f, 0.20f, 0.38f, 1}}},
    {"Hat", {"Hat", {0.70f, 0.52f, 0.98f, 1}, {0.42f, 0.24f, 0.78f, 1}}},
    {"Neck", {"Necklace", {1.0f, 0.86f, 0.45f, 1}, {0.86f, 0.58f, 0.16f, 1}}},
    {"Wing", {"Wings", {0.62f, 0.88f, 1.0f, 1}, {0.46f, 0.52f, 0.98f, 1}}},
    {"Bag", {"Bag", {1.0f, 0.64f, 0.52f, 1}, {0.92f, 0.34f, 0.42f, 1}}},
};

}  // namespace

void ProvideMaps(eng::AssetStore& store) {
    // A map's meshes and layout are worked out on a worker; the frame it arrives in only makes its nodes.
    for (int id = 1; id <= art::maps::kMapCount; ++id)
        store.Provide<eng::Template, art::maps::RunwayParts>(
            fmt::format("Map/Map_{0}.prefab", id),
            [id] {
                // A map whose recipe is missing still stands, in the kit's own colours.
                return art::maps::PrepareRunway(
                    art::maps::LoadMapRecipe(id).value_or(art::maps::MapRecipe{}));
            },
            [id](std::shared_ptr<art::maps::RunwayParts> parts) {
                return std::make_shared<eng::Template>(MapTemplate(id, std::move(parts)));
            });
    ProvideRunwayLabels(store);
}

void ProvideRunwayLabels(eng::AssetStore& store) {
    for (const LabelEntry& entry : kLabels) {
        const art::maps::LabelLook look = entry.look;
        const std::string name = fmt::format("Label_{}", entry.category);
        // The board's picture and its smaller levels are drawn once on a worker, and shared by every copy.
        store.Provide<eng::Template, art::maps::LabelPixels>(
            fmt::format("Label/{}.prefab", entry.category),
            [look] { return std::make_shared<art::maps::LabelPixels>(art::maps::LabelImage(look)); },
            [look, name](std::shared_ptr<art::maps::LabelPixels> pixels) {
                auto picture = art::maps::LabelPicture(*pixels);
                return std::make_shared<eng::Template>(eng::Template{
                    name, [look, picture](eng::Node& root) { art::maps::BuildLabel(root, picture, look); }});
            });
    }
}

}  // namespace scenes
