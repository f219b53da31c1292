#include "scenes/maps/Maps.h"

#include <fmt/format.h>

#include "art/stage/Stage.h"
#include "battle/map/Map.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"

namespace scenes {

void ProvideMaps(eng::AssetStore& store) {
    struct Recipe {
        int id;
        art::StageLook look;
    };
    const Recipe maps[] = {
        {1, {}},  // candy night: plum sky, pink and sky-blue neon
        {2,
         {{0.05f, 0.18f, 0.38f, 1},
          {0.30f, 0.74f, 0.86f, 1},
          {0.35f, 0.95f, 1.0f, 1},
          {1.0f, 0.6f, 0.9f, 1}}},
        {3,
         {{0.33f, 0.10f, 0.30f, 1},
          {1.0f, 0.62f, 0.38f, 1},
          {1.0f, 0.82f, 0.35f, 1},
          {1.0f, 0.45f, 0.7f, 1}}},
    };
    for (const Recipe& m : maps) {
        const std::string key = fmt::format("Map/Map_{0}.prefab", m.id);
        const art::StageLook look = m.look;
        const std::string name = fmt::format("Map_{0}", m.id);
        store.Provide<eng::Template>(key, [name, look] {
            return std::make_shared<eng::Template>(eng::Template{name, [look](eng::Node& root) {
                                                                     root.Add<Map>();
                                                                     art::BuildStage(root, look);
                                                                 }});
        });
    }
}

}  // namespace scenes
