#pragma once
// The runway maps the home scene stands on, served as templates under "Map/Map_{id}.prefab", and the
// category signs placed along them, under "Label/{category}.prefab" (the keys the topics asset names).

namespace eng {
class AssetStore;
}

namespace scenes {

/// Provides Map/Map_1.prefab to Map/Map_{kMapCount}.prefab, and the runway labels with them.
void ProvideMaps(eng::AssetStore& store);

/// Provides Label/FullDress.prefab, Label/Shirt.prefab ... Label/Bag.prefab: one sign a category.
void ProvideRunwayLabels(eng::AssetStore& store);

}  // namespace scenes
