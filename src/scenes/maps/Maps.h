#pragma once
// The maps the home scene stands on, served as templates under "Map/Map_{id}.prefab".

namespace eng {
class AssetStore;
}

namespace scenes {

/// Provides Map/Map_1.prefab to Map/Map_3.prefab.
void ProvideMaps(eng::AssetStore& store);

}  // namespace scenes
