#include "scenes/character/EffectAssets.h"

#include "art/effects/Effects.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "scenes/character/WardrobeAssets.h"

namespace scenes {

void ProvideEffects(eng::World& world) {
    auto& store = world.Service<eng::AssetStore>();
    art::Effects* effects = &world.Service<art::Effects>();
    // Drawn while the game starts: the first effect put on, in a battle, finds its sprites ready.
    effects->PrepareSprites();
    store.AddResolver([&world, effects](const std::string& key, eng::AssetStore& s) {
        if (!effects->Has(key)) return;
        if (key.ends_with(".prefab")) {
            s.Provide<eng::Template>(key, [effects, key] { return effects->Template(key); });
        } else {
            // The badge's pictures are drawn on a worker; the main thread renders the effect on them, a
            // few icons a frame.
            s.Provide<eng::Image, art::Effects::BadgePictures>(
                key, [key, size = InterfaceIconSize(world)] { return art::Effects::DrawBadge(key, size); },
                [&world, effects,
                 key](std::shared_ptr<art::Effects::BadgePictures> badge) -> std::shared_ptr<eng::Image> {
                    auto icon = effects->Icon(key, InterfaceIconSize(world), badge.get());
                    return icon ? std::make_shared<eng::Image>(std::move(*icon)) : nullptr;
                },
                eng::Cost::Heavy);
        }
    });
}

}  // namespace scenes
