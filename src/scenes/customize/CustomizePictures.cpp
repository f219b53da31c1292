#include "scenes/customize/CustomizePictures.h"

#include <fmt/format.h>

#include <string>

#include "art/figure/Figure.h"
#include "art/wardrobe/IconStage.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "foundation/defs/AllModelData.h"
#include "foundation/defs/CustomizeData.h"
#include "scenes/battle/WidgetArt.h"

namespace scenes {
namespace {

constexpr int kPictureSize = 256;
constexpr int kMaps = 3;  // Map/Map_1 to Map/Map_3

/// `look` built on a stage of its own, in `state` at `moment` (0 to 1 through the clip), photographed
/// from `view`; the stage is gone again afterwards.
std::shared_ptr<eng::Image> Photograph(eng::World& world, const std::string& look, const std::string& state,
                                       float moment, glm::vec3 view, float distance) {
    eng::Node& stage = world.CreateNode("customize picture stage");
    eng::Node& figure = art::BuildFigure(stage, art::FigureLook::Named(look));
    if (auto* body = figure.Get<art::FigureBody>(); body && body->animator) {
        body->animator->Play(state, moment);
        body->animator->Advance(0);
    }
    std::optional<eng::Image> picture = art::RenderIcon(world, stage, figure, kPictureSize, view, distance);
    world.DestroyImmediate(stage);
    return picture ? std::make_shared<eng::Image>(std::move(*picture)) : nullptr;
}

}  // namespace

std::string MapPictureKey(int id) { return fmt::format("Customize/map_{}.png", id); }

void ProvideCustomizePictures(eng::World& world, std::shared_ptr<const AllModelData> models,
                              std::shared_ptr<const CustomizeData> catalogue) {
    auto& store = world.Service<eng::AssetStore>();
    if (store.Has(MapPictureKey(1))) return;
    eng::World* w = &world;
    const std::string poser =
        models && !models->modelData.empty() ? models->modelData.front().modelName : "Mia";
    if (models)
        for (const ModelData& m : models->modelData) {
            if (m.modelUiImg.empty()) continue;
            // She faces the camera, a touch from her right, in her first idle.
            store.Provide<eng::Image>(m.modelUiImg, [w, name = m.modelName] {
                return Photograph(*w, name, "Idle 0", 0.3f, {0.25f, 0.12f, 1}, 2.2f);
            });
        }
    if (catalogue) {
        for (const WinAnimItem& dance : catalogue->winItems)
            store.Provide<eng::Image>(dance.winItemImg, [w, poser, id = dance.winItemID] {
                return Photograph(*w, poser, fmt::format("Win Dance {}", id), 0.45f, {0.35f, 0.15f, 1}, 2.3f);
            });
        for (const WalkAnimItem& walk : catalogue->walkItems)
            store.Provide<eng::Image>(walk.walkItemImg, [w, poser, id = walk.walkItemID] {
                return Photograph(*w, poser, fmt::format("CatWalk {}", id), 0.3f, {0.9f, 0.15f, 1}, 2.3f);
            });
    }
    for (int id = 1; id <= kMaps; ++id)
        store.Provide<eng::Image>(
            MapPictureKey(id),
            [id] {
                auto picture = eng::Image::FromSvg(widget_art::MapBanner(id), 800, 500);
                return picture ? std::make_shared<eng::Image>(std::move(*picture)) : nullptr;
            },
            eng::Work::Worker);
}

}  // namespace scenes
