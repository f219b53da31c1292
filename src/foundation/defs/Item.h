#pragma once
// The components that every clothing-item template and every pet template carry.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/defs/Enums.h"
#include "foundation/util/JsonFields.h"

namespace eng {
struct Template;
class Material;
}  // namespace eng

/// A clothing item. Its material and icon are asset keys.
class Item : public eng::Component {
  public:
    WhatIsItem _whatIsItem{};      // the item's category
    bool equipByMaterial = false;  // worn as a material of the body instead of a mesh
    std::string mat;               // the material then
    int sessionScore = 0;          // what the item is worth at a choice stop
    std::string iconImg;
    bool useInvisible = false;
    std::vector<WhereInvisible> whereInvisibles;  // body zones hidden while it is worn
    std::string itemName;                         // the name the save record's item lists hold

    // Not stored: set by whoever builds the item.
    /// The template the item was made from: a character hangs a copy of the item by building it again.
    std::shared_ptr<const eng::Template> prefab;
    /// `mat` itself, for items worn as a material.
    std::shared_ptr<eng::Material> material;

    /// The asset folder of the item's category; "" for effects and unknown categories.
    std::string ItemAssetPath() const;
};
JSON_FIELDS(Item, _whatIsItem, equipByMaterial, mat, sessionScore, iconImg, useInvisible, whereInvisibles,
            itemName)

/// A pet. `anim` is the pet's animator, driven with its wearer's animations.
class Pet : public eng::Component {
  public:
    int petId = 0;
    eng::Ref<eng::Component> anim;
};
