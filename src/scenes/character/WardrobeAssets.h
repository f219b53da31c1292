#pragma once
// The wardrobe served by asset key: every clothing item as a template carrying its Item, the models'
// skin and face materials, and each item's icon rendered from the item.

#include <string>

#include "foundation/defs/Enums.h"

namespace eng {
class World;
}

namespace scenes {

/// Registers the wardrobe's keys with the world's asset store. Items and icons are made on first load
/// (on the main thread: they need the GL context): "Icon/Clothing/<name>.png" as a picture read back,
/// "IconTexture/Clothing/<name>.png" as a texture left on the graphics card. "ItemDraft/<item key>" is
/// the slow part of building an item, made on a worker (art::Wardrobe::Draft), for screens that show
/// many items to finish with Wardrobe::Adopt before they ask for its icon.
void ProvideWardrobe(eng::World& world);

/// The side in pixels of an icon read back for the interface: 256 on a screen of the canvas's full
/// 1080 x 1920, in proportion on smaller ones (no screen shows an icon larger than that).
int InterfaceIconSize(eng::World& world);

/// The category a wardrobe recipe or catalogue names ("FullDress", "Shirt"...); Hair for an unknown name.
WhatIsItem CategoryOf(const std::string& name);

}  // namespace scenes
