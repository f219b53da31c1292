#pragma once
// The world's preference store: `preferences.json` in its data folder, read when first asked for.

#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"

namespace eng {

class Preferences : public PreferenceStore {
  public:
    explicit Preferences(World& world) : PreferenceStore(world.dataDir()) {}
};

}  // namespace eng
