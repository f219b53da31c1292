/*
 * Finds an item's asset folder in a table indexed by the number of its category.
 */
#include "foundation/defs/Item.h"

#include <array>

std::string Item::ItemAssetPath() const {
    // Entries must stay in the order of WhatIsItem.
    static constexpr std::array<const char*, EnumSize(WhatIsItem{})> kFolders = {
        "Lumevia/Dresses",
        "Lumevia/Shirts",
        "Lumevia/Trousers&Skirts",
        "Lumevia/Hairstyles",
        "Lumevia/Glasses",
        "Lumevia/Shoes",
        "Lumevia/Accessories",
        "Lumevia/Accessories",
        "Lumevia/Wing",
        "",
        "Lumevia/Bag",
    };
    auto index = static_cast<int>(_whatIsItem);
    // A negative number fails the first test and gives "" without touching the table.
    return index >= 0 && index < static_cast<int>(kFolders.size()) ? kFolders[index] : "";
}
