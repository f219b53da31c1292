/*
 * Gives the asset store a recipe for each map's picture, drawn from the banner's SVG when it is
 * asked for, under a key that the scene and the store share.
 */
#include "scenes/customize/CustomizePictures.h"

#include <fmt/format.h>

#include "art/maps/Runway.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "scenes/battle/WidgetArt.h"

namespace scenes {

std::string MapPictureKey(int id) { return fmt::format("Customize/map_{}.png", id); }

void ProvideMapPictures(eng::World& world) {
    auto& store = world.Service<eng::AssetStore>();
    // The keys are registered together in one loop, so finding map 1 means they are all there.
    if (store.Has(MapPictureKey(1))) return;
    for (int id = 1; id <= art::maps::kMapCount; ++id)
        store.Provide<eng::Image>(
            MapPictureKey(id),
            [id] {
                auto picture = eng::Image::FromSvg(widget_art::MapBanner(id), 800, 500);
                return picture ? std::make_shared<eng::Image>(std::move(*picture)) : nullptr;
            },
            eng::Work::Worker);
}

}  // namespace scenes
